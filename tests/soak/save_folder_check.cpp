/*
 * Finds the save files whose mark on disk is new or differs from the one last seen and loads each
 * of them through the game's document loader. check() returns at the first fault, so files after
 * it wait for the next call. seen_ lives as long as the object, so an unchanged file costs one
 * stat per call.
 */
#include "save_folder_check.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <memory>
#include <vector>

#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "base/Exception.h"
#include "tree/xuiDocument.h"

namespace soak_test {

using namespace lum;

namespace {

bool isSaveName(const std::string& name) {
    const std::string head = "save", tail = ".mse";
    // The strict length test demands at least one character between head and tail: save.mse is
    // refused, save12.mse goes on to the digit test.
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    for (size_t i = head.size(); i < name.size() - tail.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool isChecked(const std::string& name) {
    return name == "players.mse" || name == "highscore.mse" || name == "options.mso" || isSaveName(name);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, not a fault; the deleter is not run for
    // a null pointer.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get()))
        if (isChecked(entry->d_name)) names.emplace_back(entry->d_name);
    return names;
}

}  // namespace

std::string SaveFolderCheck::check(kaApplication& app) {
    for (const std::string& name : namesIn(folder_)) {
        struct stat info;
        if (stat((folder_ + "/" + name).c_str(), &info) != 0) continue;
        // A save replaces the file by a new one: its inode tells it apart
        // even when size and time are the same.
        const Mark mark{static_cast<unsigned long long>(info.st_ino), static_cast<unsigned long long>(info.st_size),
                        static_cast<unsigned long long>(info.st_mtim.tv_sec),
                        static_cast<unsigned long long>(info.st_mtim.tv_nsec)};
        auto found = seen_.find(name);
        if (found != seen_.end() && found->second == mark) continue;
        // Stored before the file is read, so a faulty file is reported once and not again until it
        // changes.
        seen_[name] = mark;
        std::string fault = checkFile(app, name);
        if (!fault.empty()) return fault;
    }
    return std::string();
}

std::string SaveFolderCheck::checkFile(kaApplication& app, const std::string& name) {
    ++reads_;
    std::unique_ptr<xuiDocument> document;
    try {
        document = app.loadDocument(platform::fromUtf8(folder_ + "/" + name));
    } catch (const Exception& e) {
        return name + " does not parse: " + e.getDescription();
    }
    if (document == nullptr) return name + " does not parse";
    // Only numbered saves must hold a profile; the other names pass once they parse.
    if (isSaveName(name) && kaApplication::findFirstByType(kKindPlayerProfile, document.get()) == nullptr)
        return name + " holds no player profile";
    return std::string();
}

}  // namespace soak_test
