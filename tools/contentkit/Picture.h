#pragma once
// Pictures for the content tools: 8-bit RGBA pixels (not premultiplied), read
// from and written to PNG and JPEG. Errors throw std::runtime_error naming the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Picture {
public:
    Picture() = default;
    Picture(int width, int height);  // fully transparent

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    bool opaque() const;
    // The part inside the picture; throws when the rectangle reaches outside.
    Picture crop(int x, int y, int w, int h) const;
    // Copies every pixel of source to (x, y), clipped to this picture.
    void paste(const Picture& source, int x, int y);

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> pixels_;
};

struct PictureInfo {
    enum Format { kUnknown, kPng, kJpeg } format = kUnknown;
    int width = 0, height = 0;
    bool alpha = false;  // a PNG with an alpha channel (colour type 4 or 6)
};

// From the header alone; kUnknown for anything else or a damaged header.
PictureInfo pictureInfo(const std::vector<uint8_t>& bytes);

Picture decodePng(const std::vector<uint8_t>& bytes, const std::string& name);
Picture readPng(const std::string& path);
// A PNG text chunk (tEXt): a Latin-1 keyword of 1 to 79 characters and its text.
struct PngText {
    std::string keyword, text;
};

// RGBA (colour type 6), or RGB (colour type 2) with alpha false; the texts follow the header.
std::vector<uint8_t> encodePng(const Picture& picture, bool alpha = true, const std::vector<PngText>& texts = {});
void writePng(const Picture& picture, const std::string& path, bool alpha = true,
              const std::vector<PngText>& texts = {});
// The text of the first tEXt chunk with this keyword; nothing when there is none.
std::optional<std::string> pngText(const std::vector<uint8_t>& bytes, const std::string& keyword);

// The text under which glyphstrip records the baseline value a strip's font element needs.
constexpr const char* kBaselineKeyword = "baseline";

// Flattens the picture over the background first.
void writeJpeg(const Picture& picture, const std::string& path, int quality, Rgba background);

std::vector<uint8_t> readFileBytes(const std::string& path);

}  // namespace content
