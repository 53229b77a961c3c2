/*
 * Builds a hidden-object scene from painted pictures and one generated font, without reading a
 * scene file. The constructor makes the font first, then the area, then the panel: both parts use
 * the font, and the panel's end ties score, clock and panel to the finished area. The document
 * owns the nodes and the public pointers only look into it. Textures and font stay with this
 * object, so it has to outlive the use of the document even after takeDocument.
 */
#include "eyespy_scene.h"

#include <algorithm>

#include "../controls/font_image_canvas.h"
#include "application/kaScore.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyObjects.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "widgets/kaClock.h"
#include "widgets/kaFloatingPoints.h"
#include "widgets/kaImage.h"
#include "widgets/kaPda.h"

namespace testing_support {

using namespace lum;

namespace {

constexpr uint32_t kInk = 0xFF3070C0;
constexpr wchar_t kCharacters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
// One glyph per entry of kCharacters: 26 letters and 10 digits. The two must change together.
constexpr int kGlyphs = 36;
// The rectangle every set starts with, and the origin from which the strike-through lines are laid
// out.
const Rect kFirstLine{150, 520, 100, 18};

// Gives the node its rectangle, then passes ownership to the parent. The caller's unique_ptr is
// empty afterwards, so the returned pointer is the way to reach the node.
template <class T>
T* placed(xuiContainer& parent, std::unique_ptr<T> node, const Rect& r) {
    node->setRect(r.x, r.y, r.w, r.h, false);
    return parent.addChild(std::move(node));
}

template <class T>
std::unique_ptr<T> fullScreen(std::unique_ptr<T> container) {
    container->setAutoGeometry(false, false, false, false);
    container->setRect(0, 0, 800, 600, false);
    return container;
}

// Texts differ for i from 0 to 259: the letter comes from i % 26, the digit from i / 26. So 27
// gives "thing b1", and 260 gives "thing a0" again.
std::wstring lineText(int i) {
    std::wstring text = L"thing ";
    text += kCharacters[i % 26];
    text += kCharacters[26 + i / 26 % 10];
    return text;
}

}  // namespace

EyeSpyScene::EyeSpyScene(int sets) : document_(std::make_unique<xuiDocument>()) {
    std::vector<std::pair<int, int>> glyphs;
    // Glyphs stand 8 pixels apart, so number 35 starts at 280 and the strip is 288 wide.
    for (int i = 0; i < kGlyphs; ++i) glyphs.emplace_back(i * 8, 6);
    xuiTexture* strip = keep(canvas::makeStrip(kGlyphs * 8, 12, glyphs));
    font_ = canvas::makeFont(strip);
    font_->setCharacterSet(kCharacters);
    buildArea(sets);
    buildPanel();
}

// Defined here, where the types held by the unique_ptr members are complete. Members go in reverse
// order, so a document still held is destroyed before the font and textures its nodes point to.
EyeSpyScene::~EyeSpyScene() = default;

// The pointer stays valid while textures_ grows, because the vector moves the unique_ptrs and not
// the textures.
xuiTexture* EyeSpyScene::keep(std::unique_ptr<xuiTexture> texture) {
    textures_.push_back(std::move(texture));
    return textures_.back().get();
}

void EyeSpyScene::buildArea(int setCount) {
    // The scene's picture behind everything.
    xuiTexture* backdrop = keep(canvas::makePicture(800, 600));
    canvas::paint(*backdrop, Rect{0, 0, 800, 600}, 0xFF204020);
    auto picture = std::make_unique<xuiImage>();
    picture->setTexture(backdrop);
    picture->setRect(0, 0, 800, 600, false);
    document_->addChild(std::move(picture));
    auto areaNode = std::make_unique<kaEyeSpyArea>();
    areaNode->setAutoGeometry(false, false, false, false);
    areaNode->setRect(0, 0, 800, 600, false);
    area = document_->addChild(std::move(areaNode));
    xuiContainer* scene = area->addChild(fullScreen(std::make_unique<xuiContainer>()));
    objects = scene->addChild(fullScreen(std::make_unique<kaEyeSpyObjects>()));
    auto listNode = fullScreen(std::make_unique<kaEyeSpyPlaylist>());
    listNode->setName(L"ka:eyespyplaylist");
    list = scene->addChild(std::move(listNode));
    list->setArea(area);

    // The pieces: opaque in the middle, see-through around.
    xuiTexture* pieceTexture = keep(canvas::makePicture(kPieceSize, kPieceSize));
    canvas::paint(*pieceTexture,
                  Rect{kOpaqueInset, kOpaqueInset, kPieceSize - 2 * kOpaqueInset, kPieceSize - 2 * kOpaqueInset}, kInk);
    for (int i = 0; i < setCount; ++i) {
        auto piece = std::make_unique<kaEyeSpyImage>();
        piece->setTexture(pieceTexture);
        piece->setName(L"piece" + std::to_wstring(i));
        // Eight columns at a pitch of 90: piece 9 is in column 1, row 1, at 130,150. Five rows, or
        // 40 sets, end at y 460; a sixth would reach from 510 into the lines at 520.
        kaEyeSpyImage* p = placed(*objects, std::move(piece), Rect{40 + i % 8 * 90, 60 + i / 8 * 90, 40, 40});
        p->freeze();
        pieces.push_back(p);
        auto set = std::make_unique<kaEyeSpySet>();
        set->addLineText(lineText(i));
        // The set only refers to the piece, which belongs to the objects container.
        set->addPiece(p);
        kaEyeSpySet* s = placed(*list, std::move(set), kFirstLine);
        s->setFlags(kNodeTraverse);
        sets.push_back(s);
    }

    // The templates: four frames of 20 x 20, never drawn themselves.
    xuiTexture* frames = keep(canvas::makePicture(80, 20));
    canvas::paint(*frames, Rect{0, 0, 80, 20}, 0xFFFFE040);
    // Pairs each template's name with the member that receives its node, so one loop fills all
    // three.
    const struct {
        const wchar_t* id;
        kaEyeSpyAnimation** out;
    } templates[] = {{L"eyespyanimsucess", &success}, {L"eyespyanimwrong", &wrong}, {L"eyespyanimhint", &hint}};
    for (const auto& t : templates) {
        auto animation = std::make_unique<kaEyeSpyAnimation>();
        animation->setTexture(frames);
        animation->setFrameSize(20, 20);
        animation->setName(t.id);
        *t.out = placed(*scene, std::move(animation), Rect{0, 0, 20, 20});
        (*t.out)->setFlags(kNodeTraverse);
    }

    // The strike-through lines of the ten slots.
    xuiTexture* line = keep(canvas::makePicture(kFirstLine.w, 2));
    canvas::paint(*line, Rect{0, 0, kFirstLine.w, 2}, 0xFF000000);
    // strikes has room for ten, so kSlotCount must not exceed that.
    for (int i = 0; i < kaEyeSpyPlaylist::kSlotCount; ++i) {
        auto strike = std::make_unique<kaImage>();
        strike->setTexture(line);
        strike->setName(L"scroll_line" + std::to_wstring(i));
        // Two rows of five, one pixel apart. Slot 7 is column 2, row 1: x is 150 + 2 * 101 = 352
        // and y is 520 + 19 + 8 = 547. The 8 centres the 2-pixel line in the 18-pixel row.
        const Rect r{kFirstLine.x + i % 5 * (kFirstLine.w + 1), kFirstLine.y + i / 5 * (kFirstLine.h + 1) + 8,
                     kFirstLine.w, 2};
        strikes[i] = placed(*area, std::move(strike), r);
        strikes[i]->setFlags(kNodeTraverse);
    }
    for (int i = 0; i < kaEyeSpyArea::kFontCount; ++i) area->setFont(i, font_.get());
    // Comes last, when the list, templates and strikes are in the tree under their names.
    area->bindAnimations();
}

void EyeSpyScene::buildPanel() {
    auto panel = std::make_unique<kaPda>();
    panel->setAutoGeometry(false, false, false, false);
    panel->setRect(0, 0, 800, 600, false);
    pda = document_->addChild(std::move(panel));
    xuiTexture* barPicture = keep(canvas::makePicture(800, 4));
    canvas::paint(*barPicture, Rect{0, 0, 800, 4}, 0xFF806040);
    bar = placed(*pda, std::make_unique<kaImage>(), Rect{0, kaPda::kBarTop[0], 800, 4});
    bar->setTexture(barPicture);
    pda->setSlideBar(0, bar);
    clock = placed(*pda, std::make_unique<kaClock>(), Rect{650, 570, 120, 20});
    clock->label().setFont(font_.get());
    pda->setClock(clock);
    score = placed(*pda, std::make_unique<kaScore>(), Rect{300, 570, 200, 20});
    score->setCaptionFont(font_.get());
    score->setValueFont(font_.get());
    score->setConstant(ScoreConstant::ISpyObjectPicked, kPiecePoints);
    score->setConstant(ScoreConstant::ISpyObjectRandomClickPenalty, kMissPenalty);
    pda->setScore(score);
    auto text = std::make_unique<kaFloatingPoints>();
    text->setFont(font_.get());
    popup = placed(*pda, std::move(text), Rect{0, 0, 200, 60});
    score->setPointsNode(popup);
    area->setScore(score);
    area->setClock(clock);
    area->setPda(pda);
}

// A second call returns null, as the first one leaves document_ empty.
std::unique_ptr<xuiDocument> EyeSpyScene::takeDocument() { return std::move(document_); }

Point EyeSpyScene::centreOf(kaEyeSpyImage* piece) {
    const Rect r = piece->getRect(true);
    return Point{r.x + r.w / 2, r.y + r.h / 2};
}

// One pixel in from the edge, well inside the see-through border of kOpaqueInset pixels: a piece
// at 40,60 gives 41,61.
Point EyeSpyScene::cornerOf(kaEyeSpyImage* piece) {
    const Rect r = piece->getRect(true);
    return Point{r.x + 1, r.y + 1};
}

// Empty slots are left out, so an index into the result is not a slot number.
std::vector<kaEyeSpySet*> EyeSpyScene::shownSets() const {
    std::vector<kaEyeSpySet*> shown;
    for (kaEyeSpySet* set : list->getSlots()) {
        if (set != nullptr) shown.push_back(set);
    }
    return shown;
}

std::vector<kaEyeSpySet*> EyeSpyScene::unshownSets() const {
    std::vector<kaEyeSpySet*> rest;
    for (kaEyeSpySet* set : sets) {
        if (!list->isShown(set)) rest.push_back(set);
    }
    return rest;
}

}  // namespace testing_support
