// Cost of opening archive entries through the virtual file system against the
// physical work alone (fread, and zlib's uncompress for packed entries). Each
// iteration runs both sides, in turn first, so that the machine's drift
// touches them alike; the counters give each side's time per open.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <zlib.h>

#include "vfs/ArchiveWriter.h"
#include "test_support.h"
#include "Text.h"
#include "vfs/tzvfs.h"

namespace {

using Clock = std::chrono::steady_clock;

// Both entries unpack to this size, so their per-open times differ only by how they are stored.
constexpr size_t kEntrySize = 256 * 1024;

// A linear congruential generator with a fixed seed: each Random starts the same sequence, and the
// unsigned arithmetic wraps modulo 2^32.
struct Random {
    uint32_t x = 1;
    uint32_t next(uint32_t below) {
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so the upper half is used. The bound
        // must not be zero. The first step from 1 gives 1103527590, whose upper half is 16838, so
        // next(256) returns 198.
        return (x >> 16) % below;
    }
};

// Like a picture or a song: zlib can't make it smaller, so it is stored raw.
std::vector<unsigned char> noise() {
    std::vector<unsigned char> bytes(kEntrySize);
    Random random;
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random.next(256));
    return bytes;
}

// Elements with names, places and picture paths at random: zlib packs it about
// 4.5 to 1, as it packs the sample content's documents.
std::vector<unsigned char> documentText() {
    static const char* const kWords[] = {"image",   "button", "label", "frame",  "scene",  "harbour", "lantern",
                                         "compass", "anchor", "shown", "hidden", "frozen", "caption", "font",
                                         "title",   "menu",   "map",   "clock",  "dialog", "use"};
    Random random;
    // The bound must match the number of words in the table, or the index runs past its end.
    auto word = [&random] { return std::string(kWords[random.next(20)]); };
    auto number = [&random](uint32_t below) { return std::to_string(random.next(below)); };
    std::string text;
    while (text.size() < kEntrySize) {
        std::string kind = word(), name = word();
        text += "<" + kind + " id=\"" + name + number(1000) + "\" x=\"" + number(800) + "\" y=\"" + number(600) +
                "\" w=\"" + number(400) + "\" h=\"" + number(300) + "\" src=\"gfx/" + name + "/" + kind + number(100) +
                ".png\"/>\n";
    }
    // The loop stops past the target size, so the text is cut to exact length, perhaps in the
    // middle of an element. It is only packed and read back, not parsed.
    return std::vector<unsigned char>(text.begin(), text.begin() + kEntrySize);
}

// The archive has to be on disk before it is mounted, and the directory lives as long as the
// fixture, since compareOpen opens the data file again by path.
struct Fixture {
    testing_support::TempDir dir;
    Fixture() {
        lum::ArchiveWriter writer;
        writer.add(L"song.ogg", noise());
        writer.add(L"scene.xui", documentText());
        std::string error;
        writer.write(dir.file("Brindlemoor.o"), dir.file("Brindlemoor.z"), error);
        lum::vfsMountArchive(L"archive", platform::fromUtf8(dir.file("Brindlemoor.z")),
                             platform::fromUtf8(dir.file("Brindlemoor.o")));
        // Makes names without a mount prefix, as the benchmarks pass them, resolve to this
        // archive.
        lum::vfsSetDefaultMount(L"archive");
    }
    // The returned reference points into the mount's own table, so it holds only while the archive
    // stays mounted.
    const lum::VfsArchiveEntry& entry(const std::wstring& name) const {
        return lum::vfsFindMount(L"archive")->entries.at(name);
    }
};

// Built on the first call and then shared, so the archive is written and mounted once, outside the
// timed spans.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The stream is released before the function returns, so the time covers freeing as well as
// opening, just as readDirectly's buffers are freed within its span.
void openThroughVfs(const wchar_t* name) {
    lum::VfsStreamPtr stream(lum::vfsOpen(name));
    benchmark::DoNotOptimize(stream->bytes.data());
}

// The caller keeps the file open across iterations, so this side pays for seek, read, allocation
// and unpacking, but not for opening a file.
void readDirectly(FILE* data, const lum::VfsArchiveEntry& entry) {
    std::vector<unsigned char> stored(entry.storedSize);
    fseek(data, static_cast<long>(entry.offset), SEEK_SET);
    benchmark::DoNotOptimize(fread(stored.data(), 1, stored.size(), data));
    // Equal sizes mark an entry stored raw: the bytes just read are already the content.
    if (entry.size == entry.storedSize) return;
    std::vector<unsigned char> out(entry.size);
    // Goes in as the capacity of the output buffer and comes back as the number of bytes written.
    uLongf length = entry.size;
    uncompress(out.data(), &length, stored.data(), stored.size());
    benchmark::DoNotOptimize(out.data());
}

template <typename Work>
Clock::duration timed(Work work) {
    Clock::time_point start = Clock::now();
    work();
    return Clock::now() - start;
}

void compareOpen(benchmark::State& state, const wchar_t* name) {
    Fixture& f = fixture();
    // The table is keyed in lower case, so "SCENE.XUI" is looked up as "scene.xui", while vfsOpen
    // still gets the name as the caller spelled it.
    const lum::VfsArchiveEntry& entry = f.entry(lum::vfsLowerCase(name));
    FILE* data = fopen(f.dir.file("Brindlemoor.z").c_str(), "rb");
    auto throughVfs = [name] { openThroughVfs(name); };
    auto directly = [data, &entry] { readDirectly(data, entry); };
    Clock::duration vfs{}, direct{};
    bool vfsFirst = true;
    for (auto _ : state) {
        if (vfsFirst) {
            vfs += timed(throughVfs);
            direct += timed(directly);
        } else {
            direct += timed(directly);
            vfs += timed(throughVfs);
        }
        // Whichever side runs second finds the caches warmed by the first, so the advantage
        // changes hands on each iteration.
        vfsFirst = !vfsFirst;
    }
    fclose(data);
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    // kAvgIterations divides the total by the iteration count: 0.002 s over 1000 iterations shows
    // as 2 microseconds per open. The ratio below needs no such division, as the count cancels
    // out.
    state.counters["vfs"] = benchmark::Counter(seconds(vfs), benchmark::Counter::kAvgIterations);
    state.counters["direct"] = benchmark::Counter(seconds(direct), benchmark::Counter::kAvgIterations);
    state.counters["vfs/direct"] = seconds(vfs) / seconds(direct);
    state.counters["stored"] = entry.storedSize;
}

void BM_OpenRaw(benchmark::State& state) { compareOpen(state, L"song.ogg"); }
void BM_OpenPacked(benchmark::State& state) { compareOpen(state, L"SCENE.XUI"); }

BENCHMARK(BM_OpenRaw);
BENCHMARK(BM_OpenPacked);

}  // namespace
