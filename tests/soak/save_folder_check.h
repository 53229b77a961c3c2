#pragma once
// Every save file of the data folder read back through the game's own
// document loader whenever it changed on disk: players.mse, each
// save<n>.mse (which must hold a player profile), highscore.mse and
// options.mso. A file the game would take for malformed is a fault.
#include <array>
#include <map>
#include <string>
#include <utility>

namespace lum {
class kaApplication;
}

namespace soak_test {

class SaveFolderCheck {
public:
    explicit SaveFolderCheck(std::string folder) : folder_(std::move(folder)) {}

    // Empty when every changed file parsed; else what was wrong.
    std::string check(lum::kaApplication& app);
    // How many times a changed file was read back.
    int readsBack() const { return reads_; }

private:
    std::string checkFile(lum::kaApplication& app, const std::string& name);

    std::string folder_;
    // Inode, size and modification time (seconds, nanoseconds) of each file
    // when it was last read.
    using Mark = std::array<unsigned long long, 4>;
    std::map<std::string, Mark> seen_;
    int reads_ = 0;
};

}  // namespace soak_test
