#pragma once
// The options shared by every player, the per-user data folder where every
// save file lives, and the three plain sources they come from: config.txt and
// music.txt beside the executable, options.mso in the data folder. Not a node:
// the application embeds one. Main thread only.
//
// Start-up order: the defaults, then config.txt (company name, full screen,
// volumes, distributor link, number separator), then options.mso (volumes and
// the four flags, where its labels are present). The data folder is built on
// first use, which is the options load, so config.txt's company name decides
// it for the whole run.
//
// The volumes are 0 to 100 (the audio layer's range) whatever the source says.
#include <map>
#include <string>

#include "vfs/AtomicFile.h"

namespace lum {

class kaOptions {
public:
    static constexpr const wchar_t* kDefaultCompanyName = L"Velmora Games";
    static constexpr const wchar_t* kGameFolderName = L"Brindlemoor";
    static constexpr int kLoudest = 100;

    kaOptions() = default;

    // The data folder, each missing level created; ends with "/". Throws
    // Exception when the system gives no folder or a level can't be made.
    std::wstring createDefaultFolder() const;
    // The data folder, built on the first call and kept for the run.
    const std::wstring& userFolder();

    // Remembers path for save, then reads the saved labels over the fields. A
    // missing or malformed file changes nothing. Always true.
    bool load(const std::wstring& path);
    // Writes options.mso to the remembered path, replacing the old file only
    // once the new one is whole; a failure keeps the old file and says why.
    FileWriteResult save() const;
    // The options file's text, as save writes it (UTF-8, LF).
    std::string document() const;

    // config.txt: each line is decided by the first key it holds; the
    // distributor link goes to link and the number separator to formatNumber.
    // False (nothing changed) when the file can't be opened.
    bool loadConfig(const std::wstring& path, std::wstring& link);
    // music.txt: "scene=track" lines; the table is emptied first. False when
    // the file can't be opened.
    static bool loadMusicTable(const std::wstring& path, std::map<std::wstring, std::wstring>& table);
    // A name that can be one level of a folder path: not empty, no separator,
    // no "..", no leading ".", no control character, at most 255 bytes.
    static bool isPlainFolderName(const std::wstring& name);

    const std::wstring& getOptionsPath() const { return optionsPath_; }
    const std::wstring& getCompanyName() const { return companyName_; }
    // A name that is no plain folder name gives the default company.
    void setCompanyName(const std::wstring& name);
    const std::wstring& getVersionText() const { return versionText_; }
    void setVersionText(const std::wstring& text) { versionText_ = text; }
    int getMusicVolume() const { return soundMusic_; }
    void setMusicVolume(int volume);
    int getSoundVolume() const { return soundVolume_; }
    void setSoundVolume(int volume);
    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool on) { fullScreen_ = on; }
    // Relaxed mode: the scene clock is not drawn, never warns, never runs out,
    // and gives no time bonus.
    bool isRelaxedMode() const { return relaxedMode_; }
    void setRelaxedMode(bool on) { relaxedMode_ = on; }
    // Unlimited hints: the hint recharges in a second, no speed bonus.
    bool hasUnlimitedHints() const { return unlimitedHints_; }
    void setUnlimitedHints(bool on) { unlimitedHints_ = on; }
    // Shown, set and saved; nothing else acts on it.
    bool isHardwareAcceleration() const { return hardwareAcceleration_; }
    void setHardwareAcceleration(bool on) { hardwareAcceleration_ = on; }

private:
    void applyConfigLine(const std::wstring& line, std::wstring& link);

    std::wstring optionsPath_;
    std::wstring userFolderPath_;
    std::wstring companyName_ = kDefaultCompanyName;
    std::wstring versionText_;
    int soundMusic_ = 95;
    int soundVolume_ = 75;
    bool fullScreen_ = false;
    bool relaxedMode_ = false;
    bool unlimitedHints_ = false;
    bool hardwareAcceleration_ = true;
};

}  // namespace lum
