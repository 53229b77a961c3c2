#pragma once
// The virtual file system: named mounts (a folder on disk or an archive pair
// of index and data file) and one default mount. The only code that opens the
// archive pair. Main thread only.
//
// Paths: "mount:rest" names a mount; a path without a colon, or with a mount
// name that isn't mounted, names the default mount. Archive names are only
// lower-cased (A-Z); disk paths are opened as written, "\\" read as "/".
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;

namespace lum {

enum VfsKind { kVfsDisk = 1, kVfsArchive = 2, kVfsReserved = 3, kVfsModule = 4 };

struct VfsArchiveEntry {
    uint32_t offset = 0;      // in the data file
    uint32_t size = 0;        // once read
    uint32_t storedSize = 0;  // in the data file; == size when stored raw
};

struct VfsMount {
    int kind = kVfsDisk;
    std::wstring name;
    std::map<std::wstring, VfsArchiveEntry> entries;  // lower-cased names
    FILE* dataFile = nullptr;
    uint64_t dataSize = 0;   // of the data file, when mounted
    bool indexWhole = true;  // false when the index ends inside a record

    VfsMount(int kind, std::wstring name) : kind(kind), name(std::move(name)) {}
    ~VfsMount();
    VfsMount(const VfsMount&) = delete;
    VfsMount& operator=(const VfsMount&) = delete;
};

struct VfsStream {
    int kind = kVfsReserved;
    FILE* file = nullptr;              // disk streams; null when the file didn't open
    int error = 0;                     // why it didn't: the errno (EISDIR for a folder)
    std::vector<unsigned char> bytes;  // archive streams own their bytes
    int size = 0;
    int position = 0;
};

// A disk path as the file system takes it: UTF-8, "\\" read as "/".
std::string vfsDiskPath(const std::wstring& path);

// A new disk mount; enter it with vfsAddMount.
std::unique_ptr<VfsMount> vfsCreateDiskMount(const std::wstring& name);
// Enters a mount under its name; one already there is released first. When
// the released mount was the default, the new one takes its place.
void vfsAddMount(std::unique_ptr<VfsMount> mount);
// Reads the index whole and keeps the data file open for the mount's life.
// A damaged index keeps the whole records before the damage. When either file
// can't be opened or read, throws IOException naming the file and the
// system's reason, and the mount table is left as it was.
void vfsMountArchive(const std::wstring& name, const std::wstring& dataPath, const std::wstring& indexPath);
void vfsSetDefaultMount(const std::wstring& name);
void vfsUnmount(const std::wstring& name);
const VfsMount* vfsFindMount(const std::wstring& name);

// Parses an index file's bytes into entries; stops at the first incomplete
// record. True when the records fill the bytes exactly.
bool vfsParseIndex(const unsigned char* data, size_t length, std::map<std::wstring, VfsArchiveEntry>& entries);
// Why an entry of an archive mount can't be read ("lies beyond the data
// file", ...), or null when it can. The index is not trusted: an entry must lie
// inside the data file, fit a stream (under 2 GiB) and, when packed, claim no
// more than zlib can produce from its stored bytes.
const char* vfsEntryFault(const VfsMount& mount, const VfsArchiveEntry& entry);
std::wstring vfsLowerCase(const std::wstring& name);

// Null for an empty path or when there's no mount. A missing archive entry, or
// one whose record or bytes are damaged, throws IOException before anything
// the record claims is allocated; a loose file that is missing, can't be
// opened or is a folder gives a stream that reads nothing, with the reason
// in its error.
VfsStream* vfsOpen(const std::wstring& path);
size_t vfsRead(VfsStream* stream, void* buffer, size_t elementSize, size_t count);
// whence 0 set, 1 current, 2 end; 0 on success, 1 on failure.
int vfsSeek(VfsStream* stream, long offset, int whence);
int vfsClose(VfsStream* stream);

constexpr int kVfsLineCapacity = 256;
// One line of 8-bit text, each byte widened; at most 255 characters per call.
// Returns the buffer, or null once nothing more can be read.
wchar_t* vfsReadLine(VfsStream* stream, wchar_t* buffer);

// Every remaining byte of a stream.
std::vector<unsigned char> vfsReadAll(VfsStream* stream);

struct VfsStreamCloser {
    void operator()(VfsStream* stream) const { vfsClose(stream); }
};
using VfsStreamPtr = std::unique_ptr<VfsStream, VfsStreamCloser>;

// SDL read streams over a VfsStream; closing the SDL stream closes the VfsStream.
SDL_RWops* vfsRwFromStream(VfsStream* stream);
int vfsRwSeek(SDL_RWops* context, int offset, int whence);
int vfsRwRead(SDL_RWops* context, void* buffer, int size, int count);
int vfsRwWrite(SDL_RWops* context, const void* buffer, int size, int count);
int vfsRwClose(SDL_RWops* context);

}  // namespace lum
