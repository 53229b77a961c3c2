// The tile games' binding: each game reports its end to the application.
#include "application/kaApplication.h"
#include "minigames/tilerot/kaTileRotGame.h"
#include "minigames/tileswap/kaTileGame.h"

namespace lum {

void kaApplication::bindTileGames() {
    if (auto* game = dynamic_cast<kaTileGame*>(tileGame_)) game->setHost(this);
    if (auto* game = dynamic_cast<kaTileRotGame*>(tileRotGame_)) game->setHost(this);
}

}  // namespace lum
