// The archive pair as the file system mounts it, from an index and a data
// file someone damaged: the input is a 4-byte little-endian index length,
// the index, then the data file. Every entry the index names is opened and
// read the ways the readers read it: by lines, by seeking, whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Text.h"
#include "base/Exception.h"
#include "fuzz_support.h"
#include "vfs/tzvfs.h"

namespace {

using namespace lum;

void readEntry(const std::wstring& path) {
    try {
        VfsStreamPtr stream(vfsOpen(path));
        if (!stream) return;
        wchar_t line[kVfsLineCapacity];
        while (vfsReadLine(stream.get(), line)) {
        }
        vfsSeek(stream.get(), -4, 2);
        unsigned char tail[8];
        vfsRead(stream.get(), tail, 1, sizeof tail);
        vfsSeek(stream.get(), 0, 0);
        vfsReadAll(stream.get());
    } catch (const Exception&) {
        // A damaged entry is refused: what the readers see too.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string indexPath = fuzzing::scratchFolder() + "/fuzz.o";
    static const std::string dataPath = fuzzing::scratchFolder() + "/fuzz.z";
    if (size < 4) return 0;
    const size_t indexLength = std::min<size_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24,
                                                size - 4);
    fuzzing::writeInput(indexPath, data + 4, indexLength);
    fuzzing::writeInput(dataPath, data + 4 + indexLength, size - 4 - indexLength);
    try {
        vfsMountArchive(L"fuzz", platform::fromUtf8(dataPath), platform::fromUtf8(indexPath));
    } catch (const IOException&) {
        return 0;
    }
    for (const auto& entry : vfsFindMount(L"fuzz")->entries) readEntry(L"fuzz:" + entry.first);
    vfsUnmount(L"fuzz");
    return 0;
}
