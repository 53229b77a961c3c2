#include "Content.h"

#include <cstring>
#include <regex>

namespace contentcheck {

namespace {

std::optional<int> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(text);
}

}  // namespace

std::optional<content::PictureInfo> Content::picture(const std::string& name) const {
    auto cached = pictures_.find(name);
    if (cached != pictures_.end()) return cached->second;
    std::optional<content::PictureInfo> info;
    if (auto bytes = source.read(name)) {
        content::PictureInfo header = content::pictureInfo(*bytes);
        if (header.format != content::PictureInfo::kUnknown && header.width > 0 && header.height > 0) info = header;
    }
    pictures_[name] = info;
    return info;
}

std::optional<content::Picture> Content::decodedPng(const std::string& name) const {
    auto bytes = source.read(name);
    if (!bytes) return std::nullopt;
    try {
        return content::decodePng(*bytes, name);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<GlyphStripInfo> Content::glyphStrip(const std::string& name) const {
    auto cached = strips_.find(name);
    if (cached != strips_.end()) return cached->second;
    std::optional<GlyphStripInfo> info;
    if (auto strip = decodedPng(name)) {
        info = GlyphStripInfo{scanGlyphWidths(*strip), std::nullopt};
        std::optional<std::string> baseline = content::pngText(*source.read(name), content::kBaselineKeyword);
        if (baseline) info->baseline = wholeNumber(*baseline);
    }
    strips_[name] = info;
    return info;
}

std::optional<std::string> stringSectionOf(const std::string& document) {
    static const std::regex scene("scene_([a-z]+)\\.msl");
    std::smatch match;
    static const std::regex levels("levels[0-9]+\\.xui");
    if (std::regex_match(document, match, scene)) return "scene_" + match[1].str() + ".xml#scene_" + match[1].str();
    if (document == "envs.mse" || document == "highscore.mse" || document == "unlimited.xui" ||
        std::regex_match(document, levels)) {
        return std::string("strings.xml#main");
    }
    if (document.size() > 4 && document.compare(document.size() - 4, 4, ".wsg") == 0) return std::string("strings.xml#wordsearch");
    if (document.size() > 4 && document.compare(document.size() - 4, 4, ".wjg") == 0) return std::string("strings.xml#wordjumble");
    return std::nullopt;
}

namespace {

uint32_t little32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::string wavProblem(const std::vector<uint8_t>& bytes) {
    size_t at = 12;
    bool format = false;
    while (at + 8 <= bytes.size()) {
        uint32_t size = little32(&bytes[at + 4]);
        if (memcmp(&bytes[at], "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
            uint16_t tag = little16(&bytes[at + 8]), channels = little16(&bytes[at + 10]);
            uint16_t bits = little16(&bytes[at + 22]);
            if (tag != 1) return "not PCM";
            if (channels != 1 && channels != 2) return "neither mono nor stereo";
            if (bits != 8 && bits != 16) return "neither 8 nor 16 bits";
            format = true;
        } else if (memcmp(&bytes[at], "data", 4) == 0) {
            if (!format) return "data before its format";
            if (size == 0) return "no samples";
            return "";
        }
        at += 8 + size + (size & 1);
    }
    return "no format or data chunk";
}

}  // namespace

std::string soundProblem(const std::vector<uint8_t>& bytes, bool oggAllowed) {
    if (bytes.size() >= 12 && memcmp(bytes.data(), "RIFF", 4) == 0 && memcmp(&bytes[8], "WAVE", 4) == 0) {
        return wavProblem(bytes);
    }
    if (bytes.size() >= 36 && memcmp(bytes.data(), "OggS", 4) == 0) {
        if (memcmp(&bytes[29], "vorbis", 6) != 0) return "an Ogg file without Vorbis";
        return oggAllowed ? "" : "Ogg Vorbis, but sound effects are played from WAV only";
    }
    return "neither WAV nor Ogg Vorbis";
}

std::vector<int> scanGlyphWidths(const content::Picture& strip) {
    std::vector<int> widths;
    int open = -1;
    for (int x = 0; x < strip.width() && widths.size() < 256; ++x) {
        bool ink = false;
        for (int y = 0; y < strip.height() && !ink; ++y) ink = strip.at(x, y).a > 4;
        if (ink && open < 0) open = x;
        if (!ink && open >= 0) {
            widths.push_back(x - open);
            open = -1;
        }
    }
    if (open >= 0 && widths.size() < 256) widths.push_back(0);
    return widths;
}

bool isTextEntry(const std::string& name) {
    static const char* extensions[] = {".xui", ".xml", ".txt", ".mse", ".mso", ".msl", ".pog", ".std", ".mtg",
                                       ".mog", ".m2g", ".jsw", ".tgl", ".trg", ".wsg", ".wjg", ".ssl"};
    for (const char* ext : extensions) {
        size_t n = strlen(ext);
        if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return true;
    }
    return false;
}

bool isArchiveName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '/';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace contentcheck
