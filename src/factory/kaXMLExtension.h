#pragma once
// The game's element vocabulary: the extension registered under the prefix
// "ka" with the engine's prefix as its base, so the engine reads the engine
// part of every game node first (rect, flags, a label's text...) and this one
// the game's attributes after it.
//
// createNode compares the local name exactly with the creation table;
// initNode hands the node to the reader of the first kind it answers, in a
// fixed order, so a game container reaches its own reader before the plain
// container's. Readers marked "pass 1" only run in pass 1; the others get
// every pass and pick their own.
#include <memory>
#include <string>

#include "xml/xuiXMLExtension.h"

namespace lum {

class kaPauseButton;
class xmlAttributeList;
class xuiContainer;
class xuiNode;
class xuiXMLNodeCache;
class xuiXMLParser;

class kaXMLExtension : public xuiXMLExtension {
public:
    kaXMLExtension() : xuiXMLExtension(L"ka", L"") {}

    std::unique_ptr<xuiNode> createNode(const std::wstring& localName) override;
    void initNode(xuiNode* parent, xuiNode* node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                  int pass) override;
    // 154 for "imagefader", 0 for any other name.
    int getTypeId(const std::wstring& prefix, const std::wstring& localName) override;

    // A plain container with the id "pauseoverlay" or "eyespypauseoverlay",
    // read in pass 1 after a pause button of this load, is that button's overlay.
    void readOverlayContainer(xuiContainer& node, const xmlAttributeList& attributes, int pass);

    // The pause button read last in this load, or null: a load forgets the
    // earlier one at its first game element.
    kaPauseButton* lastPauseButton() const { return lastPauseButton_; }

protected:
    void rememberPauseButton(kaPauseButton* button) { lastPauseButton_ = button; }

private:
    kaPauseButton* lastPauseButton_ = nullptr;
};

// Registers the engine's vocabulary and then the game's with a parser.
void registerGameVocabulary(xuiXMLParser& parser);

}  // namespace lum
