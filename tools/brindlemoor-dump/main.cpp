// The document dumper for content authors: loads a document with the engine's
// loader and prints its tree, one node a line, indented by depth:
//   kind (type) id="..." rect=(x,y,w,h) auto=x,y,w,h flags=... [unlinked]
// Unlinked nodes (found by id only, such as a texture inside a container) are
// listed under the node they were written in, after its children.
//
//   brindlemoor-dump ARCHIVEDIR NAME   a document inside the archive pair in ARCHIVEDIR
//   brindlemoor-dump FILE              a document on disk
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/DisplayDriver.h"
#include "base/Exception.h"
#include "Text.h"
#include "vfs/tzvfs.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "tree/xuiGroup.h"
#include "xml/xuiXMLParser.h"
#include "elements/xuicmnXMLExtension.h"
#include "elements/xuiVocabulary.h"

namespace fs = std::filesystem;
using namespace lum;

namespace {

int usage() {
    fputs("usage: brindlemoor-dump ARCHIVEDIR NAME | brindlemoor-dump FILE\n", stderr);
    return 2;
}

std::string displayName(int type) {
    const char* name = kindName(type);
    return *name ? name : "game";
}

std::string flagWords(int flags) {
    static const struct {
        int bit;
        const char* word;
    } kWords[] = {{kNodeTraverse, "traverse"},
                  {kNodeUpdate, "update"},
                  {kNodeRender, "render"},
                  {kNodeEvents, "events"}};
    std::string text;
    for (const auto& w : kWords) {
        if (flags & w.bit) text += (text.empty() ? "" : " ") + std::string(w.word);
    }
    return "\"" + text + "\"";
}

class Printer {
public:
    explicit Printer(const xuiDocument& document) {
        for (int i = 0; i < document.getUnlinkedCount(); ++i) {
            xuiNode* node = document.getUnlinked(i);
            unlinkedUnder_[node->getParent()].push_back(node);
        }
    }

    void print(xuiNode* node, int depth, bool linked) {
        printLine(node, depth, linked);
        if (node->isKindOf(kNodeContainer)) {
            auto* container = static_cast<xuiContainer*>(node);
            for (int i = 0; i < container->getChildCount(); ++i) print(container->getChild(i), depth + 1, true);
        } else if (node->isKindOf(kNodeGroup)) {
            auto* group = static_cast<xuiGroup*>(node);
            for (int i = 0; i < group->getChildCount(); ++i) print(group->getChild(i), depth + 1, true);
        }
        for (xuiNode* unlinked : unlinkedUnder(node)) print(unlinked, depth + 1, false);
    }

    // Nodes written outside the document element.
    void printOutside() {
        const std::vector<xuiNode*>& outside = unlinkedUnder(nullptr);
        if (outside.empty()) return;
        printf("outside the document:\n");
        for (xuiNode* node : outside) print(node, 1, false);
    }

private:
    const std::vector<xuiNode*>& unlinkedUnder(xuiNode* parent) {
        static const std::vector<xuiNode*> kNone;
        auto found = unlinkedUnder_.find(parent);
        return found == unlinkedUnder_.end() ? kNone : found->second;
    }

    static void printLine(xuiNode* node, int depth, bool linked) {
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += displayName(node->getTypeId()) + std::string(" (") + std::to_string(node->getTypeId()) + ")";
        if (!node->getName().empty()) line += " id=\"" + platform::toUtf8(node->getName()) + "\"";
        if (node->isKindOf(kNodeControl)) {
            Rect r = static_cast<xuiControl*>(node)->getRect(false);
            line += " rect=(" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
                    std::to_string(r.h) + ")";
        }
        if (node->isKindOf(kNodeContainer)) line += autoText(*static_cast<xuiContainer*>(node));
        line += " flags=" + flagWords(node->getFlags());
        if (!linked) line += " unlinked";
        puts(line.c_str());
    }

    static std::string autoText(const xuiContainer& c) {
        std::string axes;
        if (c.getAutoX()) axes += ",x";
        if (c.getAutoY()) axes += ",y";
        if (c.getAutoW()) axes += ",w";
        if (c.getAutoH()) axes += ",h";
        return axes.empty() ? std::string() : " auto=" + axes.substr(1);
    }

    std::map<xuiNode*, std::vector<xuiNode*>> unlinkedUnder_;
};

void mountPair(const std::string& dir) {
    fs::path index = fs::path(dir) / "Brindlemoor.o", data = fs::path(dir) / "Brindlemoor.z";
    if (!fs::exists(index) || !fs::exists(data)) throw IOException("tzvfs", 222, "no archive pair in " + dir);
    vfsMountArchive(L"archive", platform::fromUtf8(data.string()), platform::fromUtf8(index.string()));
    vfsSetDefaultMount(L"archive");
}

int dump(const std::vector<std::string>& args) {
    std::wstring name;
    if (args.size() == 2) {
        mountPair(args[0]);
        name = platform::fromUtf8(args[1]);
    } else {
        // An absolute path, so the loader reads it from the disk.
        name = platform::fromUtf8(fs::absolute(args[0]).string());
    }
    xuiXMLParser parser;
    registerEngineVocabulary(parser);
    std::unique_ptr<xuiDocument> document = parser.load(name);
    if (!document) {
        fprintf(stderr, "brindlemoor-dump: %s\n", parser.lastError().c_str());
        return 1;
    }
    Printer printer(*document);
    printer.print(document.get(), 0, true);
    printer.printOutside();
    return 0;
}

// Pictures decode and cursors exist only with the driver started; no window
// is needed, so SDL's dummy video serves unless the environment names another.
class DriverSession {
public:
    DriverSession() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        started_ = driverCall(&DisplayDriver::init, "");
    }
    ~DriverSession() {
        if (started_) driverCall(&DisplayDriver::quit);
    }
    explicit operator bool() const { return started_; }

private:
    bool started_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    DriverSession driver;
    if (!driver) {
        fputs("brindlemoor-dump: the display driver didn't start\n", stderr);
        return 1;
    }
    try {
        return dump(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Exception& e) {
        fprintf(stderr, "brindlemoor-dump: %s\n", e.getDescription().c_str());
        return 1;
    }
}
