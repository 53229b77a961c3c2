// A document of the archive loaded as the game loads its documents, then
// drawn for two frames: the engine's vocabulary and the game's element
// factory, the main string table, and the sample archive around it, so the
// pictures, fonts and entities it names are the sample's. The input is one
// more entry of a copy of the sample pair, "fuzz.xui": its bytes at the end
// of the data file, its record at the end of the index.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Text.h"
#include "base/Exception.h"
#include "factory/kaXMLExtension.h"
#include "fuzz_support.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"
#include "traversal/xuiInvalidateTraversal.h"
#include "traversal/xuiRenderingTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiDocument.h"
#include "vfs/tzvfs.h"
#include "xml/xmlStringParser.h"
#include "xml/xmlStringTable.h"
#include "xml/xuiXMLParser.h"

namespace {

using namespace lum;
namespace fs = std::filesystem;

void appendLe32(std::string& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift & 0xFF);
}

class SampleWithEntry {
public:
    SampleWithEntry() {
        const std::string sample = fuzzing::sampleGameFolder();
        fs::copy_file(sample + "/Brindlemoor.z", dataPath_, fs::copy_options::overwrite_existing);
        sampleDataSize_ = fs::file_size(dataPath_);
        std::ifstream index(sample + "/Brindlemoor.o", std::ios::binary);
        sampleIndex_.assign(std::istreambuf_iterator<char>(index), std::istreambuf_iterator<char>());
    }

    // Mounts the pair with the input as its entry "fuzz.xui", the default mount.
    void mount(const uint8_t* data, size_t size) {
        fs::resize_file(dataPath_, sampleDataSize_);
        std::ofstream(dataPath_, std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        std::string index = sampleIndex_;
        appendLe32(index, static_cast<uint32_t>(sampleDataSize_));
        appendLe32(index, static_cast<uint32_t>(size));
        appendLe32(index, static_cast<uint32_t>(size));
        appendLe32(index, 8);
        for (char c : std::string("fuzz.xui")) index += {c, '\0'};
        fuzzing::writeInput(indexPath_, reinterpret_cast<const uint8_t*>(index.data()), index.size());
        vfsMountArchive(L"archive", platform::fromUtf8(dataPath_), platform::fromUtf8(indexPath_));
        vfsSetDefaultMount(L"archive");
    }

private:
    const std::string dataPath_ = fuzzing::scratchFolder() + "/Brindlemoor.z";
    const std::string indexPath_ = fuzzing::scratchFolder() + "/Brindlemoor.o";
    uint64_t sampleDataSize_ = 0;
    std::string sampleIndex_;
};

const xmlStringTable& mainStrings() {
    static const xmlStringTable strings = [] {
        xmlStringTable table;
        xmlStringParser(table).load(L"main", L"strings.xml");
        return table;
    }();
    return strings;
}

// The first two frames of a document the game shows: updated, invalidated, drawn.
void drawFrames(xuiDocument& document) {
    xuiTexture target;
    target.create(800, 600);
    for (float seconds : {0.0f, 0.04f}) {
        xuiUpdateTraversal(seconds).traverse(&document);
        xuiInvalidateTraversal().traverse(&document);
        RenderContext ctx(&target);
        xuiRenderingTraversal(ctx).traverse(&document);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startSampleContent();
    mainStrings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SampleWithEntry archive;
    archive.mount(data, size);
    xuiXMLParser parser;
    registerGameVocabulary(parser);
    parser.setStringTable(&mainStrings());
    try {
        if (std::unique_ptr<xuiDocument> document = parser.load(L"fuzz.xui")) drawFrames(*document);
    } catch (const Exception&) {
        // Refused content: the game ends in the error box with this exception.
    }
    return 0;
}
