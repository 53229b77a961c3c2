#pragma once
// Runs rsvg-convert on SVG text and reads the picture back. Each rasteriser
// keeps a private temporary folder for the files it hands to the program.
#include <string>

#include "Picture.h"

namespace content {

class Rasteriser {
public:
    Rasteriser();
    ~Rasteriser();
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;

    // Exactly width x height; throws when the program fails or gives another size.
    Picture render(const std::string& svgText, int width, int height);

private:
    std::string folder_;
    int count_ = 0;
};

}  // namespace content
