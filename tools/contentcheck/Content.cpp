#include "Content.h"

#include <cstring>
#include <regex>

namespace contentcheck {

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

std::optional<std::string> stringSectionOf(const std::string& document) {
    static const std::regex scene("scene_([a-z]+)\\.msl");
    std::smatch match;
    if (std::regex_match(document, match, scene)) return "scene_" + match[1].str() + ".xml#scene_" + match[1].str();
    if (document == "envs.mse" || document == "highscore.mse" || document == "unlimited.xui" ||
        std::regex_match(document, std::regex("levels[0-9]+\\.xui"))) {
        return std::string("strings.xml#main");
    }
    if (document.size() > 4 && document.compare(document.size() - 4, 4, ".wsg") == 0) return std::string("strings.xml#wordsearch");
    if (document.size() > 4 && document.compare(document.size() - 4, 4, ".wjg") == 0) return std::string("strings.xml#wordjumble");
    return std::nullopt;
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

}  // namespace contentcheck
