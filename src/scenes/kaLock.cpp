/*
 * Turns a press on a waiting lock into a pick, tells the host and the score, and later reports the
 * arrival to the host.
 */
#include "scenes/kaLock.h"

#include "application/kaScore.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyHost.h"

namespace lum {

bool kaLock::handleEvent(const InputEvent& event) {
    if (!isPickingPress(event)) return false;
    pick();
    if (kaEyeSpyHost* host = getHost()) host->onLockFound(this);
    // The scene's scorekeeper is the application's.
    kaEyeSpyArea* area = getArea();
    // Without an area or its score, the lock is still picked and reported.
    if (area != nullptr && area->getScore() != nullptr)
        area->getScore()->scoreLockFound(event.button.x, event.button.y);
    invalidateRect(getRect(false));
    return true;
}

void kaLock::onCollected() {
    if (kaEyeSpyHost* host = getHost()) host->onLockCollected(this, true);
}

}  // namespace lum
