/*
 * Works out what a finished level earned, moves those points into the profile and reveals the
 * figures in two timed waves. prepare comes first: it reads the profile and the score panel, banks
 * the total and fills the labels while they are transparent. show then fades in the first group
 * and keeps the dialog, and update waits for that fade before starting the second group once.
 * waveState_ links the three: 1 only between show and the second wave, otherwise 0.
 */
#include "application/kaWinContainer.h"

#include <cwchar>

#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/ContentText.h"
#include "base/Numbers.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaImageFade.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum {
namespace {

// Captions whose text prepare leaves alone; it only hides them, whereas the value labels are
// hidden by setValue as they are filled.
const wchar_t* const kCaptionLabels[] = {L"cluescorelabel",  L"cluetimelabel",   L"locksfoundlabel", L"speedbonuslabel",
                                         L"levelscorelabel", L"perfectwinlabel", L"deadlinelabel",   L"itemsfoundlabel",
                                         L"ranklabel",       L"totalscorelabel"};
// update watches levelscorelabel to learn when this wave has finished, so that id has to stay in
// this list.
const wchar_t* const kFirstWave[] = {L"cluescore",      L"cluetime",        L"perfectwin",          L"locksfound",
                                     L"speedbonus",     L"levelscore",      L"cluescollectedlabel", L"cluescorelabel",
                                     L"cluetimelabel",  L"locksfoundlabel", L"speedbonuslabel",     L"levelscorelabel",
                                     L"perfectwinlabel"};
const wchar_t* const kSecondWave[] = {L"rank",          L"deadline",        L"itemsfound",     L"totalscore",
                                      L"deadlinelabel", L"itemsfoundlabel", L"totalscorelabel"};

// Hours, minutes and seconds of a count of seconds, two digits each.
std::wstring clockText(int seconds) {
    // Hours are not wrapped at 24. 3725 seconds gives 1, 62 % 60 = 2 and 5, so "01:02:05".
    wchar_t text[48];
    std::swprintf(text, 48, L"%.02d:%.02d:%.02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

std::wstring numberText(int value) { return formatNumber(value); }

// Makes the label transparent and stops its updates; fadeIn turns them on again. Null is accepted
// because a label may be missing from the document.
void hideText(xuiLabel* label) {
    if (label == nullptr) return;
    label->setTextAlpha(0.0f);
    label->setFlagBits(kNodeUpdate, false);
}

}  // namespace

kaWinContainer::kaWinContainer() : xuiContainer(kKindWinContainer) {}

bool kaWinContainer::isKindOf(int kind) const {
    return kind == kKindWinContainer || kind == kNodeContainer || kind == kNodeControl;
}

void kaWinContainer::setUnderline(int i, xuiImage* image) {
    if (i >= 0 && i < 2) underlines_[i] = image;
}

void kaWinContainer::setText(int i, const std::wstring& text) {
    if (i >= 0 && i < kTexts) texts_[i] = text;
}

// An index out of range yields a shared empty string, so the returned reference stays valid.
const std::wstring& kaWinContainer::getText(int i) const {
    static const std::wstring kNone;
    return i >= 0 && i < kTexts ? texts_[i] : kNone;
}

xuiLabel* kaWinContainer::label(const wchar_t* id) { return dynamic_cast<xuiLabel*>(findNode(id, kNodeLabel, this)); }

// Fills a value label and hides it at once, so the new figure is not seen before its wave.
void kaWinContainer::setValue(const wchar_t* id, const std::wstring& text) {
    xuiLabel* value = label(id);
    if (value == nullptr) return;
    value->setCaption(text.c_str());
    hideText(value);
}

void kaWinContainer::prepare(bool relaxed) {
    if (profile_ == nullptr || panel_ == nullptr) return;
    // Without a score the figures and the banking are skipped, but the captions are still hidden
    // and the wave state is still reset.
    if (kaScore* score = panel_->getScore()) {
        kaPlayerProfile& p = *profile_;
        const int perfect = score->getLastPerfectBonus();
        const int timeBonus = p.leveltimebonus;
        // The perfect bonus is taken out of the level's points here and added back in the next
        // line. With levelscore 5000, minigamescore 1200, perfect 1000 and time bonus 300,
        // levelPoints is 5200 and clueScore 6500; a profile score of 10000 becomes 16500.
        const int levelPoints = p.levelscore + p.minigamescore - perfect;
        const int clueScore = levelPoints + perfect + timeBonus;
        const int total = p.score + clueScore;
        const int levelSeconds = static_cast<int>(p.leveltime);
        // The sums and levelSeconds are already held in locals, because these lines clear the
        // level's score and time that the labels below still have to show.
        p.setScore(total);
        p.setLevelScore(0);
        p.leveltime = 0.0f;
        p.invalidateRect(p.getRect(false));

        if (xuiLabel* clues = label(L"cluescollected")) {
            const std::wstring text = p.clues < kLastClue ? formatContentText(texts_[kCluesCollected], {p.clues})
                                                          : formatContentText(texts_[kLastClueCollected], {});
            clues->setCaption(text.c_str());
            clues->setFlagBits(kNodeUpdate, false);
        }
        setValue(L"cluescore", numberText(clueScore));
        setValue(L"cluetime", clockText(levelSeconds));
        setValue(L"totalscore", numberText(total));
        if (relaxed) {
            xuiLabel* relaxedLabel = panel_->getLabel(kaPda::kRelaxedLabel);
            setValue(L"deadline", relaxedLabel != nullptr ? relaxedLabel->getCaption() : std::wstring());
        } else {
            // Time left of the campaign: 3725 seconds played leaves 57600 - 3725 = 53875, shown as
            // "14:57:55".
            setValue(L"deadline", clockText(kDeadlineSeconds - static_cast<int>(p.time)));
        }
        setValue(L"itemsfound", formatContentText(texts_[kItemsFound], {p.clues}));
        setValue(L"locksfound", std::to_wstring(p.levellocks));
        setValue(L"speedbonus", numberText(timeBonus));
        setValue(L"levelscore", numberText(levelPoints));
        setValue(L"perfectwin", perfect > 0 ? texts_[kYes] : texts_[kMaybe]);
        if (auto* splash = dynamic_cast<xuiImage*>(findNode(L"imagesplash", kNodeImage, this))) {
            splash->setAlpha(0.0f);
            splash->setFlagBits(kNodeUpdate, false);
        }
    }
    for (const wchar_t* id : kCaptionLabels) hideText(label(id));
    waveState_ = 0;
}

void kaWinContainer::fadeIn(const wchar_t* id) {
    xuiLabel* text = label(id);
    if (text == nullptr) return;
    // Starting from zero makes the fade run its full length even if the label was already partly
    // visible.
    text->setTextAlpha(0.0f);
    text->fadeTextAlpha(1.0f, kWaveSeconds);
    text->setFlagBits(kNodeUpdate | kNodeRender, true);
}

void kaWinContainer::fadeInPicture() {
    auto* splash = dynamic_cast<xuiImage*>(findNode(L"imagesplash", kNodeImage, this));
    if (splash == nullptr) return;
    splash->setAlpha(0.0f);
    splash->setFlagBits(kNodeUpdate | kNodeRender, true);
    fadeImageTo(*splash, 1.0f, kWaveSeconds);
}

void kaWinContainer::playSound() {
    if (sound_ != nullptr) sound_->play();
}

// Call after prepare, which sets the texts and resets the wave state to 0.
void kaWinContainer::show(kaLeaveDialog* dialog) {
    for (const wchar_t* id : kFirstWave) fadeIn(id);
    fadeInPicture();
    playSound();
    dialog_ = dialog;
    waveState_ = 1;
}

void kaWinContainer::update(float dt) {
    xuiContainer::update(dt);
    // The second wave is held back while the dialog is not open.
    if (waveState_ != 1 || dialog_ == nullptr || !dialog_->isOpen()) return;
    xuiLabel* levelScore = label(L"levelscorelabel");
    // All first-wave fades start together and last kWaveSeconds, so this one label stands for the
    // whole wave. If the document lacks it, the second wave does not start.
    if (levelScore == nullptr || levelScore->getTextAlpha() < 1.0f) return;
    for (const wchar_t* id : kSecondWave) fadeIn(id);
    playSound();
    // Leaving state 1 keeps the second wave and its sound from restarting on the next update.
    waveState_ = 0;
}

}  // namespace lum
