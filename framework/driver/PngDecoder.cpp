// PNG files decoded with libpng into ARGB, every colour type and bit depth,
// palettes and tRNS transparency turned into colours and alpha.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "driver/PictureDecoder.h"
#include "driver/PictureFile.h"
#include "driver/PngChunks.h"
#include "driver/SurfaceFormat.h"

namespace lum {
namespace {

// The read position over the caller's bytes, which are borrowed and not copied; at never exceeds
// size.
struct MemoryInput {
    const unsigned char* bytes;
    size_t size;
    size_t at;
};

void readInput(png_structp png, png_bytep out, png_size_t count) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // png_error does not return, so a short read copies nothing and ends the decode through fail.
    if (input->size - input->at < count) png_error(png, "cut short");
    std::memcpy(out, input->bytes + input->at, count);
    input->at += count;
}

// libpng's errors end the decode; the message is kept as the reason.
void fail(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = std::string("damaged: ") + message;
    // libpng requires an error handler not to return. The temporary string above is already
    // destroyed, so the jump skips no destructor.
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Owns libpng's two structs, so that decodePng frees them on every return. It stays in that frame,
// outside the one the error jump lands in. The problem string is held by address as the error
// target and must outlive the reader.
class PngReader {
public:
    explicit PngReader(std::string& problem)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &problem, fail, ignoreWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~PngReader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    // A copy would destroy the same structs a second time.
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool ready() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// Whatever the file holds, libpng hands out 8-bit ARGB words.
void askForArgb(png_structp png, png_infop info) {
    // These describe the file as stored, so png_read_info must come first; the requests below take
    // effect at png_read_update_info.
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparency) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    // Palette types carry the colour bit and were expanded above, so this concerns grey with or
    // without alpha.
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // Pixels without any transparency get an opaque fourth byte; with tRNS the alpha comes from
    // the file instead.
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Red 1, green 2, blue 3 becomes the bytes 03 02 01 FF, which a little-endian machine reads as
    // the word 0xFF010203.
    png_set_bgr(png);
#else
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    png_set_swap_alpha(png);
#endif
}

png_bytep rowOf(SDL_Surface* surface, png_uint_32 y) {
    // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
    return static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
}

// libpng leaves by longjmp on any error, so nothing that needs a destructor
// lives in this frame; the surface is freed by hand.
SDL_Surface* readArgb(png_structp png, png_infop info) {
    // Assigned after setjmp, so without volatile its value would be indeterminate after the jump.
    // While it is still null, SDL_FreeSurface does nothing.
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    png_read_info(png, info);
    askForArgb(png, info);
    // Gives 7 for an interlaced file and 1 otherwise; it has to be asked before
    // png_read_update_info.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // png_read_row writes a full libpng row, so a row must be four bytes per pixel to fit: 100
    // pixels, 400 bytes.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "rows are not ARGB");
    surface = newArgbSurface(static_cast<int>(w), static_cast<int>(h)).release();
    if (!surface) png_error(png, "no memory for the picture");
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass adds its own pixels to what the earlier ones left, so all passes must use the
        // same rows.
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, rowOf(surface, y), nullptr);
    }
    return surface;
}

}  // namespace

SdlSurfacePtr decodePng(const unsigned char* bytes, size_t size, std::string& problem) {
    uint32_t w = 0, h = 0;
    // The declared size is judged before libpng starts, so a refused picture costs no decoder or
    // surface, and the casts to int in readArgb stay in range.
    pngDeclaredSize(bytes, w, h);
    problem = declaredSizeProblem(w, h);
    if (!problem.empty()) return nullptr;
    PngReader reader(problem);
    if (!reader.ready()) {
        problem = "no memory for the decoder";
        return nullptr;
    }
    MemoryInput input{bytes, size, 0};
    // libpng keeps the address of input, which therefore has to live until readArgb returns.
    png_set_read_fn(reader.png(), &input, readInput);
    return SdlSurfacePtr(readArgb(reader.png(), reader.info()));
}

}  // namespace lum
