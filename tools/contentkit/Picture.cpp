/*
 * Holds pictures as RGBA pixels in memory and converts them to and from image files. PNG goes both
 * ways through libpng's simplified API, with text chunks added to and found in the encoded bytes
 * by hand; JPEG is only written, through libjpeg. pictureInfo reads format and size from the
 * leading bytes without decoding pixels. Failures are mostly thrown as runtime_error with the
 * file's name, while pictureInfo and pngText report an unrecognised input through their return
 * value.
 */
#include "Picture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace content {

Picture::Picture(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {
    if (width < 0 || height < 0) throw std::runtime_error("negative picture size");
}

bool Picture::opaque() const {
    for (const Rgba& p : pixels_) {
        if (p.a != 255) return false;
    }
    return true;
}

Picture Picture::crop(int x, int y, int w, int h) const {
    // The rectangle may touch the right and bottom edges but not cross them. Unlike paste, crop
    // refuses a bad rectangle instead of clipping it.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
        throw std::runtime_error("crop rectangle outside the picture");
    }
    Picture part(w, h);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) part.at(col, row) = at(x + col, y + row);
    }
    return part;
}

void Picture::paste(const Picture& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row) {
        for (int col = 0; col < source.width(); ++col) {
            int tx = x + col, ty = y + row;
            // Pixels that fall outside are dropped, so x and y may be negative. The source
            // replaces the target pixel, alpha included; nothing is blended.
            if (tx >= 0 && ty >= 0 && tx < width_ && ty < height_) at(tx, ty) = source.at(col, row);
        }
    }
}

namespace {

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

PictureInfo jpegInfo(const std::vector<uint8_t>& bytes) {
    PictureInfo info;
    // Starts behind the two-byte start marker and steps from segment to segment until a frame
    // header gives the size.
    size_t i = 2;
    while (i + 9 < bytes.size()) {
        if (bytes[i] != 0xFF) return info;
        uint8_t marker = bytes[i + 1];
        size_t length = (size_t(bytes[i + 2]) << 8) | bytes[i + 3];
        // Frame headers use the markers C0 to CF, except C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic coding conditioning).
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            info.format = PictureInfo::kJpeg;
            // A frame header stores the height before the width, behind one byte of sample
            // precision.
            info.height = (bytes[i + 5] << 8) | bytes[i + 6];
            info.width = (bytes[i + 7] << 8) | bytes[i + 8];
            return info;
        }
        // The length counts its own two bytes but not the two of the marker: a segment at 2 with
        // length 16 is followed by one at 20.
        i += 2 + length;
    }
    return info;
}

}  // namespace

PictureInfo pictureInfo(const std::vector<uint8_t>& bytes) {
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PictureInfo info;
    // 33 bytes are the signature and a complete IHDR chunk, so the fixed offsets below stay inside
    // the data.
    if (bytes.size() >= 33 && memcmp(bytes.data(), pngSignature, 8) == 0 && memcmp(&bytes[12], "IHDR", 4) == 0) {
        info.format = PictureInfo::kPng;
        info.width = static_cast<int>(bigEndian(&bytes[16]));
        info.height = static_cast<int>(bigEndian(&bytes[20]));
        uint8_t colourType = bytes[25];
        // Types 4 and 6 are grey and RGB with an alpha channel. Transparency given by a tRNS chunk
        // isn't counted.
        info.alpha = colourType == 4 || colourType == 6;
        return info;
    }
    if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8) return jpegInfo(bytes);
    return info;
}

Picture decodePng(const std::vector<uint8_t>& bytes, const std::string& name) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw std::runtime_error(name + ": not a PNG: " + image.message);
    }
    // Asks libpng to convert whatever the file holds to four bytes per pixel, the layout it then
    // writes straight into the picture's pixels.
    image.format = PNG_FORMAT_RGBA;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, &picture.at(0, 0), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error(name + ": " + image.message);
    }
    return picture;
}

std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Picture readPng(const std::string& path) { return decodePng(readFileBytes(path), path); }

namespace {

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

std::vector<uint8_t> textChunk(const PngText& text) {
    if (text.keyword.empty() || text.keyword.size() > 79 || text.keyword.find('\0') != std::string::npos) {
        throw std::runtime_error("a PNG text keyword has 1 to 79 characters");
    }
    std::vector<uint8_t> chunk;
    // The length covers keyword, separator and text only. Keyword "Title" with text "Hi" gives 5 +
    // 1 + 2 = 8, and 20 bytes for the whole chunk.
    putBigEndian(chunk, static_cast<uint32_t>(text.keyword.size() + 1 + text.text.size()));
    chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
    chunk.insert(chunk.end(), text.keyword.begin(), text.keyword.end());
    chunk.push_back(0);
    chunk.insert(chunk.end(), text.text.begin(), text.text.end());
    // The checksum covers the chunk type and data but not the length field, so it skips the first
    // four bytes.
    putBigEndian(chunk, static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
    return chunk;
}

constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;  // the signature and the IHDR chunk

}  // namespace

std::vector<uint8_t> encodePng(const Picture& picture, bool alpha, const std::vector<PngText>& texts) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width());
    image.height = static_cast<png_uint_32>(picture.height());
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgb;
    const void* pixels = &picture.at(0, 0);
    // Without alpha the colours are copied as they are; transparent pixels are not blended with
    // anything.
    if (!alpha) {
        image.format = PNG_FORMAT_RGB;
        rgb.reserve(static_cast<size_t>(picture.width()) * picture.height() * 3);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const Rgba& p = picture.at(x, y);
                rgb.insert(rgb.end(), {p.r, p.g, p.b});
            }
        }
        pixels = rgb.data();
    }
    png_alloc_size_t size = 0;
    std::vector<uint8_t> bytes;
    // The first call, with no buffer, only works out the size; the second fills the buffer.
    // Failure of either leaves bytes empty and leads to the throw.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) {
        bytes.resize(size);
        if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr)) bytes.clear();
    }
    if (bytes.empty()) throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    bytes.resize(size);
    // Every chunk goes in right behind IHDR, which must come first in a PNG. Inserting from last
    // to first therefore leaves them in the order given.
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        std::vector<uint8_t> chunk = textChunk(*text);
        bytes.insert(bytes.begin() + kHeaderEnd, chunk.begin(), chunk.end());
    }
    return bytes;
}

void writePng(const Picture& picture, const std::string& path, bool alpha, const std::vector<PngText>& texts) {
    // Encoding comes before the file is opened, so a failure there leaves an existing file
    // untouched.
    std::vector<uint8_t> bytes = encodePng(picture, alpha, texts);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error(path + ": cannot write");
}

std::optional<std::string> pngText(const std::vector<uint8_t>& bytes, const std::string& keyword) {
    if (pictureInfo(bytes).format != PictureInfo::kPng) return std::nullopt;
    // The zero byte makes the whole keyword match: "Title" doesn't find "Title2".
    std::string prefix = keyword + '\0';
    for (size_t at = 8; at + 12 <= bytes.size();) {
        size_t length = bigEndian(&bytes[at]);
        // The loop condition guarantees 12 bytes from here, so the subtraction can't wrap, and a
        // chunk reaching past the end stops the search.
        if (length > bytes.size() - at - 12 || memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
        const char* data = reinterpret_cast<const char*>(&bytes[at + 8]);
        if (memcmp(&bytes[at + 4], "tEXt", 4) == 0 && length >= prefix.size() &&
            memcmp(data, prefix.data(), prefix.size()) == 0) {
            return std::string(data + prefix.size(), length - prefix.size());
        }
        at += 12 + length;
    }
    return std::nullopt;
}

namespace {

struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};

uint8_t over(uint8_t top, uint8_t bottom, uint8_t alpha) {
    // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 gives 38427 / 255 = 150.
    // Alpha 255 returns top exactly and alpha 0 bottom.
    return static_cast<uint8_t>((top * alpha + bottom * (255 - alpha) + 127) / 255);
}

}  // namespace

void writeJpeg(const Picture& picture, const std::string& path, int quality, Rgba background) {
    std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error(path + ": cannot write");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and they would overwrite the
    // quality if set after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(picture.width()) * 3);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba& p = picture.at(x, y);
            // JPEG has no alpha channel, so each pixel is blended over the background, whose own
            // alpha is ignored.
            row[x * 3] = over(p.r, background.r, p.a);
            row[x * 3 + 1] = over(p.g, background.g, p.a);
            row[x * 3 + 2] = over(p.b, background.b, p.a);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

}  // namespace content
