#pragma once
// The picture a grid game shows behind its tiles, named by prefix + scene
// under the game's first child: the one shown before gets its own alpha back
// and is hidden; the new one keeps the alpha the document gave it, with no
// fade running, and is shown.
#include <string>

namespace lum {

class xuiControl;
class xuiImage;

// Answers the new picture, or null when holder has none of that id (the old
// one is put away all the same). alpha holds the shown picture's own alpha.
xuiImage* swapMiniGamePicture(xuiControl* holder, const std::wstring& id, xuiImage* shown, float& alpha);

}  // namespace lum
