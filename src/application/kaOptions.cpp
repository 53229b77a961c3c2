/*
 * Holds the shared options and moves them between the fields and their text files. Lines of
 * config.txt are matched against a key table, options.mso is parsed into a document whose label
 * captions carry the values, and music.txt is split into a map. Volumes from either options source
 * pass through the clamping setters. What save writes is built by document, whose labels are the
 * ones load looks for.
 */
#include "application/kaOptions.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

#include "Text.h"
#include "Win32.h"
#include "application/kaLabelSearch.h"
#include "application/kaSaveFileText.h"
#include "base/Exception.h"
#include "base/Numbers.h"
#include "controls/xuiLabel.h"
#include "factory/kaXMLExtension.h"
#include "tree/xuiDocument.h"
#include "vfs/TextLines.h"
#include "xml/xuiXMLParser.h"

namespace lum {

namespace {

constexpr size_t kLongestFolderName = 255;  // bytes, as the file system counts them

// "80%" gives 80, and text that doesn't start with a number gives 0. The parsed long may be wider
// than int, hence the clamp.
int leadingInteger(const std::wstring& text) { return clampedToInt(std::wcstol(text.c_str(), nullptr, 10)); }

bool isDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The rest of the line from its first character that is neither one of the
// key's letters nor "=": "musicvol=80" gives "80", "fullscreen=false" gives
// "alse". False when the whole line is made of them.
bool valueAfterKey(const std::wstring& line, const std::wstring& key, std::wstring& value) {
    const size_t start = line.find_first_not_of(key + L"=");
    if (start == std::wstring::npos) return false;
    value = line.substr(start);
    return true;
}

enum class ConfigKey { link, company, fullScreen, separator, music, sound };

// In the order they are tried: the first one a line holds decides it.
struct ConfigEntry {
    const wchar_t* key;
    ConfigKey what;
};
constexpr ConfigEntry kConfigKeys[] = {
    {L"distributorlink", ConfigKey::link},  {L"distributorname", ConfigKey::company},
    {L"fullscreen", ConfigKey::fullScreen}, {L"numberseparator", ConfigKey::separator},
    {L"musicvol", ConfigKey::music},        {L"sfxvol", ConfigKey::sound},
};

// The caption goes in unescaped, which suits numbers and true or false; text holding quotes or "&"
// would need escaping first.
std::string labelLine(const char* id, const std::string& caption) {
    return std::string("<label id=\"") + id + "\" caption=\"" + caption + "\"/>\n";
}

std::string trueOrFalse(bool on) { return on ? "true" : "false"; }

}  // namespace

// --- The data folder ---

std::wstring kaOptions::createDefaultFolder() const {
    std::wstring folder = platform::dataFolder(companyName_, kGameFolderName);
    if (folder.empty()) throw Exception("src\\kaOptions", 44, "unable to create default folder");
    return folder;
}

const std::wstring& kaOptions::userFolder() {
    // An empty path means not built yet. If building it throws, the path stays empty and the next
    // call tries again.
    if (userFolderPath_.empty()) userFolderPath_ = createDefaultFolder();
    return userFolderPath_;
}

// --- options.mso ---

bool kaOptions::load(const std::wstring& path) {
    // Set before reading, so that save has its path even when there is no file yet.
    optionsPath_ = path;
    if (path.empty()) return true;
    std::unique_ptr<xuiDocument> document;
    try {
        xuiXMLParser parser;
        registerGameVocabulary(parser);
        document = parser.load(path);
    } catch (const Exception&) {
        return true;  // what the file names can't be had: as malformed as a file that doesn't parse
    }
    if (!document) return true;
    // A missing label calls nothing, so its field keeps the value it had from config.txt or the
    // defaults.
    auto read = [&document](const wchar_t* id, auto apply) {
        if (const xuiLabel* label = findLabelNode(id, document.get())) apply(label->getCaption());
    };
    read(L"soundmusic", [this](const std::wstring& text) { setMusicVolume(leadingInteger(text)); });
    read(L"soundvolume", [this](const std::wstring& text) { setSoundVolume(leadingInteger(text)); });
    // Only the exact text "true" turns a flag on; "1" or "TRUE" turns it off.
    read(L"relaxedmode", [this](const std::wstring& text) { relaxedMode_ = text == L"true"; });
    read(L"unlimitedhints", [this](const std::wstring& text) { unlimitedHints_ = text == L"true"; });
    read(L"fullscreen", [this](const std::wstring& text) { fullScreen_ = text == L"true"; });
    read(L"hardwareacceleration", [this](const std::wstring& text) { hardwareAcceleration_ = text == L"true"; });
    return true;
}

std::string kaOptions::document() const {
    // The xui element is closed at the end of this method, so saveFileStart has to leave it open.
    // The ids below must stay the same as those in load, or a saved option would not be found
    // again.
    std::string text = saveFileStart(versionText_);
    text += labelLine("soundmusic", std::to_string(soundMusic_));
    text += labelLine("soundvolume", std::to_string(soundVolume_));
    text += labelLine("relaxedmode", trueOrFalse(relaxedMode_));
    text += labelLine("unlimitedhints", trueOrFalse(unlimitedHints_));
    text += labelLine("fullscreen", trueOrFalse(fullScreen_));
    text += labelLine("hardwareacceleration", trueOrFalse(hardwareAcceleration_));
    text += "</xui>\n";
    return text;
}

FileWriteResult kaOptions::save() const { return writeFileAtomically(optionsPath_, document()); }

// --- config.txt and music.txt ---

bool kaOptions::loadConfig(const std::wstring& path, std::wstring& link) {
    std::vector<std::wstring> lines;
    if (!readTextFileLines(path, lines)) return false;
    for (const std::wstring& line : lines) applyConfigLine(line, link);
    return true;
}

void kaOptions::applyConfigLine(const std::wstring& line, std::wstring& link) {
    for (const ConfigEntry& entry : kConfigKeys) {
        if (line.find(entry.key) == std::wstring::npos) continue;
        std::wstring value;
        const bool hasValue = valueAfterKey(line, entry.key, value);
        // The separator alone is set without a value: empty turns grouping off.
        if (entry.what == ConfigKey::separator) {
            setNumberSeparator(value);
            return;
        }
        // A key without a value, such as "musicvol=", leaves its option alone, and no later key is
        // tried on that line.
        if (!hasValue) return;
        switch (entry.what) {
        case ConfigKey::link: link = value; break;
        case ConfigKey::company: setCompanyName(value); break;
        case ConfigKey::fullScreen:
            // "fullscreen=1" is read as a number, and "fullscreen=true" keeps "true" because t is
            // not among the key's letters. "fullscreen=false" arrives as "alse", which still gives
            // false. value has at least one character here, so value[0] exists.
            fullScreen_ = isDecimalDigit(value[0]) ? leadingInteger(value) == 1 : value == L"true";
            break;
        case ConfigKey::music: setMusicVolume(leadingInteger(value)); break;
        case ConfigKey::sound: setSoundVolume(leadingInteger(value)); break;
        // Handled above; the case only completes the switch.
        case ConfigKey::separator: break;
        }
        return;
    }
}

bool kaOptions::loadMusicTable(const std::wstring& path, std::map<std::wstring, std::wstring>& table) {
    // Emptied before the file is opened, so a failed read leaves no old tracks behind.
    table.clear();
    std::vector<std::wstring> lines;
    if (!readTextFileLines(path, lines)) return false;
    for (const std::wstring& line : lines) {
        const size_t equals = line.find(L'=');
        // Split at the first "=", so "a=b=c" maps "a" to "b=c". Spaces are kept, a later line for
        // the same scene replaces the earlier one, and lines without "=" are skipped.
        if (equals != std::wstring::npos) table[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return true;
}

// --- Fields ---

bool kaOptions::isPlainFolderName(const std::wstring& name) {
    if (name.empty() || name[0] == L'.') return false;
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
    if (name.find_first_of(L"/\\") != std::wstring::npos || name.find(L"..") != std::wstring::npos) return false;
    const bool control = std::any_of(name.begin(), name.end(),
                                     [](wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
    // Measured in UTF-8, not in characters: 200 letters of two bytes each make 400 bytes and are
    // refused.
    return !control && platform::toUtf8(name).size() <= kLongestFolderName;
}

void kaOptions::setCompanyName(const std::wstring& name) {
    // The name becomes a level of the data folder's path, which is why a text like "../x" is
    // replaced by the default.
    companyName_ = isPlainFolderName(name) ? name : kDefaultCompanyName;
}

// 150 is stored as 100 and -5 as 0.
void kaOptions::setMusicVolume(int volume) { soundMusic_ = std::clamp(volume, 0, kLoudest); }

void kaOptions::setSoundVolume(int volume) { soundVolume_ = std::clamp(volume, 0, kLoudest); }

}  // namespace lum
