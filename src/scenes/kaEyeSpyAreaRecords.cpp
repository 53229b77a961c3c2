// The scene area's found-object records: written for every find, applied
// when a scene is set up again.
#include <algorithm>
#include <map>
#include <set>

#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyHost.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "scenes/kaInteractiveStartItem.h"

namespace lum {

namespace {

// The piece id between "['" and "']"; empty when the text holds no "['obj" or
// no "']" after it.
std::wstring pieceIdOf(const std::wstring& text) {
    // Example: from "Lamp (attic:2,5,3):4['obj7']" the result is "obj7". p marks the bracket, p +
    // 2 skips the bracket and the quote, and the id runs up to the closing "']".
    const size_t p = text.find(L"['obj");
    if (p == std::wstring::npos) return {};
    const size_t q = text.find(L"']", p + 2);
    if (q == std::wstring::npos) return {};
    return text.substr(p + 2, q - (p + 2));
}

// The slot written just before the piece id: ":<digits>['obj"; -1 when the
// text has no such part or the number names no slot.
int slotBeforePiece(const std::wstring& text) {
    const size_t p = text.find(L"['obj");
    if (p == std::wstring::npos || p == 0) return -1;
    const size_t colon = text.rfind(L':', p - 1);
    if (colon == std::wstring::npos || colon + 1 == p) return -1;
    int slot = 0;
    for (size_t i = colon + 1; i < p; ++i) {
        if (text[i] < L'0' || text[i] > L'9') return -1;
        slot = slot * 10 + (text[i] - L'0');
        // Testing inside the loop stops a long run of digits before slot can overflow. A minus
        // sign fails the digit test above, so a record written with slot -1 is refused.
        if (slot >= kaEyeSpyPlaylist::kSlotCount) return -1;
    }
    return slot;
}

kaEyeSpyImage* pieceNamed(const kaEyeSpySet& set, const std::wstring& id) {
    for (int i = 0; i < set.getPieceCount(); ++i) {
        if (set.getPiece(i)->getName() == id) return set.getPiece(i);
    }
    return nullptr;
}

// Goes through the pool in child order and returns the first set that holds a piece of this name.
// *piece is written only on success.
kaEyeSpySet* setWithPiece(const kaEyeSpyPlaylist& list, const std::wstring& id, kaEyeSpyImage** piece) {
    for (int i = 0; i < list.getChildCount(); ++i) {
        auto* set = dynamic_cast<kaEyeSpySet*>(list.getChild(i));
        if (set == nullptr) continue;
        if (kaEyeSpyImage* found = pieceNamed(*set, id)) {
            *piece = found;
            return set;
        }
    }
    return nullptr;
}

}  // namespace

// The closing bracket is part of the match, so the visit "2,5,3)" is not found in a record of
// "2,5,33)". Without a profile the three numbers are 0.
std::wstring kaEyeSpyArea::visitPart() const {
    const int games = profile_ != nullptr ? profile_->gamesplayed : 0;
    const int levels = profile_ != nullptr ? profile_->levels : 0;
    const int level = profile_ != nullptr ? profile_->level : 0;
    return L" (" + sceneName_ + L":" + std::to_wstring(games) + L"," + std::to_wstring(levels) + L"," +
           std::to_wstring(level) + L")";
}

void kaEyeSpyArea::addPickedRecord(const std::wstring& lineText, int x, int y, int slot, const std::wstring& pieceName,
                                   bool unlimited) {
    xuiLabel record;
    // The slot stands between the last colon and the bracket because slotBeforePiece() and the
    // playlist's restoreSlot() both read it there.
    record.assignCaption(lineText + visitPart() + L":" + std::to_wstring(slot) + L"['" + pieceName + L"']");
    record.setRect(x, y, kRecordWidth, kRecordHeight, false);
    getPickedRecords(unlimited).push_back(std::move(record));
}

void kaEyeSpyArea::clearPickedRecords(bool unlimited) { getPickedRecords(unlimited).clear(); }

void kaEyeSpyArea::applyPickedRecords(bool unlimited) {
    if (list_ == nullptr) return;
    list_->makeSlots();
    std::vector<xuiLabel>& records = getPickedRecords(unlimited);
    const std::wstring scenePart = L" (" + sceneName_;
    const std::wstring visit = visitPart();
    std::map<size_t, kaEyeSpySet*> older;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::wstring& text = records[i].getCaption();
        if (sceneName_.empty() || text.find(scenePart) == std::wstring::npos) continue;
        const std::wstring id = pieceIdOf(text);
        // A record read from a save that names no slot of the list is left alone.
        if (id.empty() || slotBeforePiece(text) < 0) continue;
        kaEyeSpyImage* piece = nullptr;
        kaEyeSpySet* set = setWithPiece(*list_, id, &piece);
        if (set == nullptr) continue;
        // Unlimited play knows no older visits: a record that got this far is applied whatever
        // numbers it carries.
        if (!unlimited && text.find(visit) == std::wstring::npos) {
            older[i] = set;
            continue;
        }
        // The piece must be done before restoreSlot() runs, which asks the set whether all its
        // pieces are done and marks the line cleared or open accordingly.
        piece->setFound(true);
        piece->setDone(true);
        piece->hide();
        list_->restoreSlot(text, set);
    }
    // A set that a slot shows stays, whatever older records name it: only
    // those records go, so its other pieces can be found again.
    std::vector<size_t> erased;
    std::set<kaEyeSpySet*> leaving;
    // Judged only after the loop above, since a later record of this visit may still put the same
    // set into a slot.
    for (const auto& [index, set] : older) {
        if (list_->isShown(set)) {
            erased.push_back(index);
        } else {
            leaving.insert(set);
        }
    }
    // Example: 14 children with 2 leaving would keep 12, and the sets leave only if that number
    // still reaches kSlotCount. Their records stay, so a later set-up can leave them out again.
    if (list_->getChildCount() - static_cast<int>(leaving.size()) >= kaEyeSpyPlaylist::kSlotCount) {
        for (kaEyeSpySet* set : leaving) {
            // removeChild() hands back ownership and the result is dropped, which destroys the
            // set. The pieces hold a plain pointer to it and must forget it first.
            for (int p = 0; p < set->getPieceCount(); ++p) set->getPiece(p)->setOwner(nullptr);
            list_->removeChild(set);
        }
    } else {
        // Too few sets would remain, so no set leaves and every older record goes, those of shown
        // sets included.
        erased.clear();
        for (const auto& entry : older) erased.push_back(entry.first);
    }
    // Highest index first, so that an erase does not shift the positions still to be erased.
    std::sort(erased.rbegin(), erased.rend());
    for (size_t index : erased) records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
}

void kaEyeSpyArea::completeInteractivePair(kaInteractiveStartItem* startItem) {
    if (startItem == nullptr || startItem->getEndItem() == nullptr) return;
    const Rect r = startItem->getEndItem()->getRect(false);
    playSuccessAnimation(r);
    if (score_ != nullptr) {
        score_->scoreISpyObjectPicked(r.x, r.y);
        if (score_->getHost() != nullptr) score_->scoreSetCompleted(hintUsed_);
    }
    // Animation and score need no set. A start item without an owner stops here, before the host
    // report and the record.
    kaEyeSpySet* set = startItem->getOwner();
    if (set == nullptr) return;
    if (host_ != nullptr) host_->onEyeSpySetFound(set);
    addPickedRecord(set->currentLineText(), r.x, r.y, set->getSlot(), startItem->getName(), playingUnlimited());
}

}  // namespace lum
