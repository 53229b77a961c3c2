// Cost of opening archive entries through the virtual file system against the
// physical work alone (fread, and zlib's uncompress for packed entries).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <zlib.h>

#include "vfs/ArchiveWriter.h"
#include "test_support.h"
#include "Text.h"
#include "vfs/tzvfs.h"

namespace {

constexpr size_t kEntrySize = 256 * 1024;

struct Fixture {
    testing_support::TempDir dir;
    lum::VfsArchiveEntry raw, packed;
    Fixture() {
        std::vector<unsigned char> noise(kEntrySize), text(kEntrySize);
        uint32_t x = 1;
        for (size_t i = 0; i < kEntrySize; ++i) {
            x = x * 1103515245u + 12345u;
            noise[i] = static_cast<unsigned char>(x >> 24);
            text[i] = static_cast<unsigned char>("the skylark sings "[i % 18]);
        }
        lum::ArchiveWriter writer;
        writer.add(L"raw.bin", noise);
        writer.add(L"packed.txt", text);
        std::string error;
        writer.write(dir.file("Brindlemoor.o"), dir.file("Brindlemoor.z"), error);
        lum::vfsMountArchive(L"archive", platform::fromUtf8(dir.file("Brindlemoor.z")),
                             platform::fromUtf8(dir.file("Brindlemoor.o")));
        lum::vfsSetDefaultMount(L"archive");
        raw = lum::vfsFindMount(L"archive")->entries.at(L"raw.bin");
        packed = lum::vfsFindMount(L"archive")->entries.at(L"packed.txt");
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void openThroughVfs(benchmark::State& state, const wchar_t* name) {
    fixture();
    for (auto _ : state) {
        lum::VfsStreamPtr stream(lum::vfsOpen(name));
        benchmark::DoNotOptimize(stream->bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kEntrySize));
}

void readDirectly(benchmark::State& state, bool inflate) {
    Fixture& f = fixture();
    const lum::VfsArchiveEntry& entry = inflate ? f.packed : f.raw;
    FILE* data = fopen(f.dir.file("Brindlemoor.z").c_str(), "rb");
    for (auto _ : state) {
        std::vector<unsigned char> stored(entry.storedSize);
        fseek(data, static_cast<long>(entry.offset), SEEK_SET);
        benchmark::DoNotOptimize(fread(stored.data(), 1, stored.size(), data));
        if (inflate) {
            std::vector<unsigned char> out(entry.size);
            uLongf length = entry.size;
            uncompress(out.data(), &length, stored.data(), stored.size());
            benchmark::DoNotOptimize(out.data());
        }
    }
    fclose(data);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kEntrySize));
}

void BM_VfsOpenRaw(benchmark::State& state) { openThroughVfs(state, L"raw.bin"); }
void BM_FreadRaw(benchmark::State& state) { readDirectly(state, false); }
void BM_VfsOpenPacked(benchmark::State& state) { openThroughVfs(state, L"PACKED.TXT"); }
void BM_FreadUncompressPacked(benchmark::State& state) { readDirectly(state, true); }

BENCHMARK(BM_VfsOpenRaw);
BENCHMARK(BM_FreadRaw);
BENCHMARK(BM_VfsOpenPacked);
BENCHMARK(BM_FreadUncompressPacked);

}  // namespace
