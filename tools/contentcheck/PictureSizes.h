#pragma once
// The sizes the pictures of the sample are drawn at, where the game's layout
// fixes them: a picture of another size is cut, scaled or laid out wrong.
#include <string>

#include "Picture.h"

namespace contentcheck {

// Why the picture at uri has the wrong size; empty when it fits or no size is fixed for it.
std::string pictureSizeProblem(const std::string& uri, const content::PictureInfo& picture);

}  // namespace contentcheck
