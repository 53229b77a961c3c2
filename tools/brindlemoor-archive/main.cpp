// The archive tool for content authors.
//   brindlemoor-archive pack SRCDIR OUTDIR   write OUTDIR/Brindlemoor.o and .z
//   brindlemoor-archive list DIR             name, size, stored size per entry
//   brindlemoor-archive cat DIR NAME         an entry's bytes on standard output
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "vfs/ArchiveWriter.h"
#include "base/Exception.h"
#include "Text.h"
#include "vfs/tzvfs.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    fputs("usage: brindlemoor-archive pack SRCDIR OUTDIR | list DIR | cat DIR NAME\n", stderr);
    return 2;
}

std::wstring pairPath(const std::string& dir, const char* name) {
    return platform::fromUtf8((fs::path(dir) / name).string());
}

void mountPair(const std::string& dir) {
    if (!fs::exists(fs::path(dir) / "Brindlemoor.o") || !fs::exists(fs::path(dir) / "Brindlemoor.z")) {
        throw IOException("tzvfs", 222, "no archive pair in " + dir);
    }
    lum::vfsMountArchive(L"archive", pairPath(dir, "Brindlemoor.z"), pairPath(dir, "Brindlemoor.o"));
    lum::vfsSetDefaultMount(L"archive");
}

int pack(const std::string& source, const std::string& out) {
    lum::ArchiveWriter writer;
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(source)) {
        if (item.is_regular_file()) files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string relative = fs::relative(file, source).generic_string();
        FILE* in = fopen(file.c_str(), "rb");
        if (!in) {
            fprintf(stderr, "brindlemoor-archive: %s: %s\n", file.c_str(), strerror(errno));
            return 1;
        }
        std::vector<unsigned char> bytes;
        unsigned char chunk[65536];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
        fclose(in);
        writer.add(platform::fromUtf8(relative), bytes);
    }
    fs::create_directories(out);
    std::string error;
    if (!writer.write((fs::path(out) / "Brindlemoor.o").string(), (fs::path(out) / "Brindlemoor.z").string(), error)) {
        fprintf(stderr, "brindlemoor-archive: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int list(const std::string& dir) {
    mountPair(dir);
    for (const auto& [name, entry] : lum::vfsFindMount(L"archive")->entries) {
        printf("%s\t%u\t%u\n", platform::toUtf8(name).c_str(), entry.size, entry.storedSize);
    }
    return 0;
}

int cat(const std::string& dir, const std::string& name) {
    mountPair(dir);
    lum::VfsStreamPtr stream(lum::vfsOpen(L"archive:" + platform::fromUtf8(name)));
    if (!stream) return 1;
    std::vector<unsigned char> bytes = lum::vfsReadAll(stream.get());
    return fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string command = argv[1];
    try {
        if (command == "pack" && argc == 4) return pack(argv[2], argv[3]);
        if (command == "list" && argc == 3) return list(argv[2]);
        if (command == "cat" && argc == 4) return cat(argv[2], argv[3]);
    } catch (const Exception& e) {
        fprintf(stderr, "Exception: %s\n", e.getDescription().c_str());
        return 1;
    } catch (const fs::filesystem_error& e) {
        fprintf(stderr, "brindlemoor-archive: %s\n", e.what());
        return 1;
    }
    return usage();
}
