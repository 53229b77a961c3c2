// The archive tool for content authors.
//   brindlemoor-archive pack SRCDIR OUTDIR   write OUTDIR/Brindlemoor.o and .z
//   brindlemoor-archive list DIR             name, size, stored size per entry;
//                                            non-zero when the pair is damaged
//   brindlemoor-archive cat DIR NAME         an entry's bytes on standard output
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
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
    lum::vfsMountArchive(L"archive", pairPath(dir, "Brindlemoor.z"), pairPath(dir, "Brindlemoor.o"));
    lum::vfsSetDefaultMount(L"archive");
}

int fail(const std::string& text) {
    fprintf(stderr, "brindlemoor-archive: %s\n", text.c_str());
    return 1;
}

// True when out is source or lies inside it: the next pack would take in the pair.
bool insideSource(const fs::path& source, const fs::path& out) {
    fs::path relative = fs::weakly_canonical(out).lexically_relative(fs::weakly_canonical(source));
    return !relative.empty() && *relative.begin() != "..";
}

// The archive keeps names lower-cased: two that differ only in case would leave one entry.
bool reportCaseCollisions(const std::vector<std::string>& names) {
    std::map<std::wstring, std::string> seen;
    bool collided = false;
    for (const std::string& name : names) {
        auto [earlier, fresh] = seen.emplace(lum::vfsLowerCase(platform::fromUtf8(name)), name);
        if (!fresh) {
            fail(earlier->second + " and " + name + " are one name in the archive (names are lower-cased)");
            collided = true;
        }
    }
    return collided;
}

bool readBytes(const fs::path& file, std::vector<unsigned char>& bytes) {
    if (fs::file_size(file) > INT_MAX) {
        errno = EFBIG;  // the archive holds entries under 2 GiB
        return false;
    }
    FILE* in = fopen(file.c_str(), "rb");
    if (!in) return false;
    unsigned char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    bool ok = !ferror(in);
    fclose(in);
    return ok;
}

int pack(const std::string& source, const std::string& out) {
    if (insideSource(source, out)) return fail("won't pack into " + out + ": it lies inside the source " + source);
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(source)) {
        if (item.is_regular_file()) files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const fs::path& file : files) names.push_back(fs::relative(file, source).generic_string());
    if (reportCaseCollisions(names)) return 1;
    lum::ArchiveWriter writer;
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<unsigned char> bytes;
        if (!readBytes(files[i], bytes)) return fail(files[i].string() + ": " + strerror(errno));
        writer.add(platform::fromUtf8(names[i]), bytes);
    }
    fs::create_directories(out);
    std::string error;
    if (!writer.write((fs::path(out) / "Brindlemoor.o").string(), (fs::path(out) / "Brindlemoor.z").string(), error)) {
        return fail(error);
    }
    return 0;
}

// Lists every whole record; a damaged index or an entry that can't be read
// makes the status non-zero.
int list(const std::string& dir) {
    mountPair(dir);
    const lum::VfsMount& mount = *lum::vfsFindMount(L"archive");
    std::vector<std::string> faults;
    for (const auto& [name, entry] : mount.entries) {
        std::string text = platform::toUtf8(name);
        printf("%s\t%u\t%u\n", text.c_str(), entry.size, entry.storedSize);
        if (const char* fault = lum::vfsEntryFault(mount, entry)) faults.push_back(text + ": archive entry " + fault);
    }
    if (!mount.indexWhole) faults.push_back("the index is damaged: it ends inside a record");
    fflush(stdout);
    for (const std::string& fault : faults) fail(fault);
    return faults.empty() ? 0 : 1;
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
