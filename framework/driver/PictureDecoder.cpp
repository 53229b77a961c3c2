/*
 * Chooses a decoder by the leading bytes and turns a file in memory into either a surface or a
 * reason. Structure comes first on both paths: a PNG passes its chunk walk before decodePng runs,
 * and a JPEG has its frame header judged before SDL_image gets the bytes. The problem string is
 * passed along the steps, and while it is empty the work goes on.
 */
#include "driver/PictureDecoder.h"

#include <SDL/SDL_image.h>

#include <climits>

#include "driver/JpegHeader.h"
#include "driver/PictureFile.h"
#include "driver/PngChunks.h"
#include "driver/SurfaceFormat.h"

namespace lum {
namespace {

// SDL_image reads a four-component JPEG as if its inks were ARGB, so CMYK
// and YCCK pictures are refused like any undecodable one.
std::string jpegFrameProblem(const unsigned char* bytes, size_t size) {
    JpegFrame frame;
    if (!readJpegFrame(bytes, size, frame)) return "damaged: no JPEG frame header before the image data";
    if (frame.components == 4) return "a CMYK JPEG: only grey and RGB JPEGs load";
    if (frame.components != 1 && frame.components != 3) {
        return "a JPEG of " + std::to_string(frame.components) + " colour components: only grey and RGB JPEGs load";
    }
    return declaredSizeProblem(frame.width, frame.height);
}

SdlSurfacePtr decodeJpeg(const unsigned char* bytes, size_t size, std::string& problem) {
    problem = jpegFrameProblem(bytes, size);
    if (!problem.empty()) return nullptr;
    // SDL_RWFromConstMem takes an int, so a larger size would not survive the cast below.
    if (size > INT_MAX) {
        problem = "too large a file";
        return nullptr;
    }
    SDL_RWops* input = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!input) {
        problem = "no memory for the decoder";
        return nullptr;
    }
    SdlSurfacePtr decoded(IMG_LoadJPG_RW(input));
    // IMG_LoadJPG_RW leaves its stream open, so it is closed here whether or not the decode
    // worked.
    SDL_RWclose(input);
    if (!decoded) {
        problem = std::string("damaged: ") + SDL_GetError();
        return nullptr;
    }
    // A null copy leaves problem empty; decodePicture then supplies the reason.
    return argbCopy(decoded.get());
}

}  // namespace

DecodedPicture decodePicture(const unsigned char* bytes, size_t size) {
    DecodedPicture picture;
    if (hasPngSignature(bytes, size)) {
        picture.problem = pngChunkProblem(bytes, size);
        // decodePng reads the IHDR fields without a bounds check, so it must run only after the
        // chunk walk has passed.
        if (picture.problem.empty()) picture.surface = decodePng(bytes, size, picture.problem);
    } else if (hasJpegSignature(bytes, size)) {
        picture.surface = decodeJpeg(bytes, size, picture.problem);
    } else {
        picture.problem = "neither a PNG nor a JPEG file";
    }
    if (!picture.surface && picture.problem.empty()) picture.problem = "no memory for the picture";
    if (picture.surface) picture.problem.clear();
    return picture;
}

}  // namespace lum
