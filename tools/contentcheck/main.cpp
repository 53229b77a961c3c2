// Checks the sample content against the rules the engine and the game rely on.
//   contentcheck [--loose FOLDER [--copy-to GAME]] CONTENT
// CONTENT is a staged folder or a folder with the archive pair; FOLDER holds
// config.txt and music.txt, copied into GAME when nothing is wrong, so a
// rejected file never lands beside the game. Prints one line per problem;
// exits 1 when any.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "Checker.h"

int main(int argc, char** argv) {
    std::string loose, copyTo, folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--loose" && i + 1 < argc) {
            loose = argv[++i];
        } else if (arg == "--copy-to" && i + 1 < argc) {
            copyTo = argv[++i];
        } else if (folder.empty() && arg[0] != '-') {
            folder = arg;
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty() || (!copyTo.empty() && loose.empty())) {
        fputs("usage: contentcheck [--loose FOLDER [--copy-to GAME]] CONTENT\n", stderr);
        return 2;
    }
    try {
        auto source = contentcheck::openContent(folder);
        contentcheck::Report report;
        contentcheck::Content content(*source, report);
        contentcheck::Checker checker(content);
        checker.checkArchive();
        if (!loose.empty()) checker.checkLooseFiles(loose);
        fprintf(stderr, "contentcheck: %zu entries, %d documents: %d problem%s\n", source->names().size(),
                checker.documents(), report.problems(), report.problems() == 1 ? "" : "s");
        if (report.problems() > 0) return 1;
        if (!copyTo.empty()) checker.copyLooseFiles(loose, copyTo);
        return 0;
    } catch (const std::exception& e) {
        fprintf(stderr, "contentcheck: %s\n", e.what());
        return 2;
    }
}
