#include "Picture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace content {

Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {
    if (width < 0 || height < 0) throw std::runtime_error("negative picture size");
}

bool Picture::opaque() const {
    for (const Rgba& p : pixels_) {
        if (p.a != 255) return false;
    }
    return true;
}

Picture Picture::crop(int x, int y, int w, int h) const {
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
    size_t i = 2;
    while (i + 9 < bytes.size()) {
        if (bytes[i] != 0xFF) return info;
        uint8_t marker = bytes[i + 1];
        size_t length = (size_t(bytes[i + 2]) << 8) | bytes[i + 3];
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            info.format = PictureInfo::kJpeg;
            info.height = (bytes[i + 5] << 8) | bytes[i + 6];
            info.width = (bytes[i + 7] << 8) | bytes[i + 8];
            return info;
        }
        i += 2 + length;
    }
    return info;
}

}  // namespace

PictureInfo pictureInfo(const std::vector<uint8_t>& bytes) {
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PictureInfo info;
    if (bytes.size() >= 33 && memcmp(bytes.data(), pngSignature, 8) == 0 && memcmp(&bytes[12], "IHDR", 4) == 0) {
        info.format = PictureInfo::kPng;
        info.width = static_cast<int>(bigEndian(&bytes[16]));
        info.height = static_cast<int>(bigEndian(&bytes[20]));
        uint8_t colourType = bytes[25];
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

void writePng(const Picture& picture, const std::string& path, bool alpha) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width());
    image.height = static_cast<png_uint_32>(picture.height());
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgb;
    const void* pixels = &picture.at(0, 0);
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
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) {
        throw std::runtime_error(path + ": " + image.message);
    }
}

namespace {

struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};

uint8_t over(uint8_t top, uint8_t bottom, uint8_t alpha) {
    return static_cast<uint8_t>((top * alpha + bottom * (255 - alpha) + 127) / 255);
}

}  // namespace

void writeJpeg(const Picture& picture, const std::string& path, int quality, Rgba background) {
    std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error(path + ": cannot write");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(picture.width()) * 3);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba& p = picture.at(x, y);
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
