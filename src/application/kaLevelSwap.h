#pragma once
// A grid game's level in and out of its page: the level's content in the
// placeholder's place, handed to the game as its level root, and taken out
// again once the game has let go of it.
#include <memory>
#include <utility>

#include "application/kaLevelContent.h"
#include "tree/xuiDocument.h"

namespace lum {

template <class Level, class Game>
bool swapLevelIn(Game& game, kaLevelContent& content, std::unique_ptr<xuiDocument> document, xuiNode* placeholder,
                 int kind) {
    xuiNode* level = content.swapIn(std::move(document), placeholder, kind);
    game.setLevelRoot(dynamic_cast<Level*>(level));
    return level != nullptr;
}

// The tiles go first: they stand in the level's containers.
template <class Game>
void takeLevelOut(Game& game, kaLevelContent& content) {
    game.clear();
    game.setLevelRoot(nullptr);
    content.clear();
}

}  // namespace lum
