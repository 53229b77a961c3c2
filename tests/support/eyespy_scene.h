#pragma once
// A hidden-object scene built in code, for the scene tests and the bench:
// a document holding the scene area (its scene container with the pieces,
// the item list and the animation templates, and the ten strike-through
// lines) and a heads-up panel with its slide bar already up, a clock, a
// scorekeeper and its pop-up text.
//
// Every set has one piece: a 40 x 40 picture, opaque in its middle
// 30 x 30 and transparent around, laid out on a grid in the play field.
// Sets and pieces start as a scene document leaves them: the lines hidden,
// the pieces drawn but frozen. The display driver must be up (textures).
#include <memory>
#include <string>
#include <vector>

#include "base/Rect.h"
#include "tree/xuiDocument.h"

namespace lum {
class kaClock;
class kaEyeSpyAnimation;
class kaEyeSpyArea;
class kaEyeSpyImage;
class kaEyeSpyObjects;
class kaEyeSpyPlaylist;
class kaEyeSpySet;
class kaFloatingPoints;
class kaImage;
class kaPda;
class kaScore;
class xuiFont;
class xuiTexture;
}  // namespace lum

namespace testing_support {

class EyeSpyScene {
public:
    static constexpr int kPieceSize = 40;
    static constexpr int kOpaqueInset = 5;
    static constexpr int kPiecePoints = 100;
    static constexpr int kMissPenalty = 50;

    explicit EyeSpyScene(int sets);
    ~EyeSpyScene();
    EyeSpyScene(const EyeSpyScene&) = delete;
    EyeSpyScene& operator=(const EyeSpyScene&) = delete;

    // Hands the document over (once); the nodes stay reachable here.
    std::unique_ptr<lum::xuiDocument> takeDocument();

    // The centre of a piece (screen), an opaque point, and its see-through corner.
    static lum::Point centreOf(lum::kaEyeSpyImage* piece);
    static lum::Point cornerOf(lum::kaEyeSpyImage* piece);
    // Shown sets in slot order; pool sets not shown.
    std::vector<lum::kaEyeSpySet*> shownSets() const;
    std::vector<lum::kaEyeSpySet*> unshownSets() const;

    lum::kaEyeSpyArea* area = nullptr;
    lum::kaEyeSpyObjects* objects = nullptr;
    lum::kaEyeSpyPlaylist* list = nullptr;
    std::vector<lum::kaEyeSpySet*> sets;
    std::vector<lum::kaEyeSpyImage*> pieces;
    lum::kaEyeSpyAnimation* success = nullptr;
    lum::kaEyeSpyAnimation* wrong = nullptr;
    lum::kaEyeSpyAnimation* hint = nullptr;
    lum::kaImage* strikes[10] = {};
    lum::kaPda* pda = nullptr;
    lum::kaImage* bar = nullptr;
    lum::kaClock* clock = nullptr;
    lum::kaScore* score = nullptr;
    lum::kaFloatingPoints* popup = nullptr;

private:
    void buildArea(int setCount);
    void buildPanel();
    lum::xuiTexture* keep(std::unique_ptr<lum::xuiTexture> texture);

    std::vector<std::unique_ptr<lum::xuiTexture>> textures_;
    std::unique_ptr<lum::xuiFont> font_;
    std::unique_ptr<lum::xuiDocument> document_;
};

}  // namespace testing_support
