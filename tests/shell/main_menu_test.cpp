// The main menu loaded from a document: its references and timings, the fog
// cycle and the lights stepped by the real update pass, the lights' draws
// from the seeded game generator, and the welcome text.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "base/Random.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "game_document.h"
#include "traversal/xuiUpdateTraversal.h"
#include "widgets/kaImageFader.h"
#include "widgets/kaMainMenu.h"

namespace lum::shell_test {
namespace {

// "menu" names a node of every kind it keeps (the mode button is a plain
// button, not a navigation button) and holds the fogs and lights 1 and 3 to
// 6; its light 2 is a label. "wrong" names nodes of other kinds only.
constexpr const char* kMenus =
    "<xui><container id=\"page\">"
    "<image id=\"gen\"/><image id=\"boy\"/><image id=\"girl\"/><image id=\"cert\"/><image id=\"lock1\"/>"
    "<image id=\"lock2\"/><image id=\"anim\"/><image id=\"logo\"/><label id=\"who\"/><button id=\"plainbtn\"/>"
    "<ka:imagefader id=\"f1\"/><ka:imagefader id=\"f2\"/><ka:imagefader id=\"f3\"/>"
    "<ka:imagefader id=\"f4\"/><ka:imagefader id=\"f5\"/><ka:imagefader id=\"f6\"/>"
    "<ka:mainmenu id=\"menu\" generic=\"gen\" male=\"boy\" female=\"girl\" certified=\"cert\""
    " imagelockunlimited=\"lock1\" imagelockbonusgame=\"lock2\" anim=\"anim\" mmlink=\"logo\" playername=\"who\""
    " welcomestring=\"Welcome, %s!\" levelsstart=\"f1\" levelsplayed=\"f2\" unlimitedlocked=\"f3\""
    " unlimitedstart=\"f4\" unlimitedbonuslocked=\"f5\" unlimitedbonusstart=\"f6\" unlimitedbtn=\"plainbtn\""
    " fogspeed=\"0.2\" lightsdelay=\"2\" lightsfadetime=\"0.1\">"
    "<image id=\"mmfog01\"/><image id=\"mmfog02\"/><image id=\"mmlight01\"/><label id=\"mmlight02\"/>"
    "<container><image id=\"mmlight03\"/><image id=\"mmlight04\"/></container>"
    "<image id=\"mmlight05\"/><image id=\"mmlight06\"/></ka:mainmenu>"
    "<ka:mainmenu id=\"plain\"/>"
    "<ka:mainmenu id=\"wrong\" generic=\"who\" mmlink=\"f1\" levelsstart=\"gen\" playername=\"gen\""
    " disunlimitedbtn=\"f2\"/>"
    "<ka:mainmenu id=\"onlyfog1\" fogspeed=\"0.1\"><image id=\"mmfog01\"/></ka:mainmenu>"
    "<ka:mainmenu id=\"onlyfog2\" fogspeed=\"0.1\"><image id=\"mmfog02\"/></ka:mainmenu>";

// Menus "t0", "t1" and so on with all three timings written as text: a
// number of seconds that can't be used counts as none given; a text that is
// no number reads as 0.
struct TimingCase {
    // Written into all three timing attributes of one menu, so the reader of each gets the same
    // input.
    const char* text;
    bool refused;
    // Left at 0 in the refused rows, where the test compares with the defaults 0.5, 3 and 0.15
    // instead.
    float value;  // when not refused
};
// "1e999" is a well-formed number but too large for a float, so it belongs with the infinities.
// "fast" is not refused: its 0 replaces the default.
constexpr TimingCase kTimings[] = {{"0.25", false, 0.25f}, {"nan", true, 0},   {"inf", true, 0},
                                   {"-inf", true, 0},      {"1e999", true, 0}, {"fast", false, 0.0f}};

// A row's position in kTimings becomes the menu's id, and the timing test finds its menu by that
// same index. Row 0 gives id "t0" with fogspeed, lightsdelay and lightsfadetime all "0.25".
std::string timedMenus() {
    std::string xml;
    for (size_t i = 0; i < std::size(kTimings); ++i) {
        const std::string text = kTimings[i].text;
        xml += "<ka:mainmenu id=\"t" + std::to_string(i) + "\" fogspeed=\"" + text + "\" lightsdelay=\"" + text +
               "\" lightsfadetime=\"" + text + "\"/>";
    }
    return xml;
}

class MainMenu : public GameDocument {
protected:
    MainMenu() {
        // kMenus leaves its container and root element open, so the timed menus can be added as
        // further children before both are closed here. Markup added after the closing tags would
        // no longer be part of the document.
        doc = load(std::string(kMenus) + timedMenus() + "</container></xui>");
        // A constructor can't use the ASSERT macros, which return from the function. A failed load
        // is therefore only reported here, and the tests check their menu pointers themselves.
        EXPECT_TRUE(doc) << parser_.lastError();
    }
    kaMainMenu* menu(const wchar_t* id) { return find<kaMainMenu>(id, kKindMainMenu); }
    // The defaults fit images. For another class both the type and the kind have to be given, as
    // in node<xuiLabel>(L"who", kNodeLabel), since the kind isn't derived from T.
    template <class T = xuiImage>
    T* node(const wchar_t* id, int kind = kNodeImage) {
        return find<T>(id, kind);
    }
    // One frame of 40 ms for the whole document, so menus and images advance together. Times in
    // the tests convert by this step: 50 frames are 2 s.
    void frame() { xuiUpdateTraversal(0.04f).traverse(doc.get()); }

    // Owns the tree that the pointers from menu() and node() lead into. They must not be used
    // after it is replaced or destroyed.
    std::unique_ptr<xuiDocument> doc;
};

TEST_F(MainMenu, ReadsItsReferencesOfTheirKindsAndItsTimings) {
    kaMainMenu* m = menu(L"menu");
    ASSERT_NE(m, nullptr);
    for (int kind : {174, 5, 2}) EXPECT_TRUE(m->isKindOf(kind)) << kind;
    for (int kind : {6, 8, 170}) EXPECT_FALSE(m->isKindOf(kind)) << kind;
    EXPECT_EQ(m->getGenderPicture(kaMainMenu::kGeneric), node(L"gen"));
    EXPECT_EQ(m->getGenderPicture(kaMainMenu::kMale), node(L"boy"));
    EXPECT_EQ(m->getGenderPicture(kaMainMenu::kFemale), node(L"girl"));
    EXPECT_EQ(m->getCertifiedPicture(), node(L"cert"));
    EXPECT_EQ(m->getLockPicture(kaMainMenu::kUnlimitedLock), node(L"lock1"));
    EXPECT_EQ(m->getLockPicture(kaMainMenu::kBonusLock), node(L"lock2"));
    EXPECT_EQ(m->getAnimationPicture(), node(L"anim"));
    EXPECT_EQ(m->getDistributorLogo(), node(L"logo"));
    EXPECT_EQ(m->getPlayerNameLabel(), (node<xuiLabel>(L"who", kNodeLabel)));
    EXPECT_EQ(m->getWelcomeFormat(), L"Welcome, %s!");
    // In the order of the fader indices: getFader(0) is levelsstart with f1, and so on up to
    // getFader(5), unlimitedbonusstart with f6. A reordered index shows up here as a wrong
    // pointer.
    const wchar_t* faders[] = {L"f1", L"f2", L"f3", L"f4", L"f5", L"f6"};
    for (int i = 0; i < kaMainMenu::kFaders; ++i)
        EXPECT_EQ(m->getFader(i), (node<kaImageFader>(faders[i], kKindImageFader))) << i;
    // Only a navigation button will do; none of the four is one here.
    for (int i = 0; i < kaMainMenu::kModeButtons; ++i) EXPECT_EQ(m->getModeButton(i), nullptr) << i;
    EXPECT_EQ(m->getFogFadeTime(), 0.2f);
    EXPECT_EQ(m->getLightsDelay(), 2.0f);
    EXPECT_EQ(m->getLightsFadeTime(), 0.1f);
    EXPECT_EQ(m->getFogState(), kaMainMenu::kFogOneIn);

    // Without attributes: nothing referenced, and the reader's timings, not the constructor's.
    for (const wchar_t* id : {L"plain", L"wrong"}) {
        kaMainMenu* other = menu(id);
        ASSERT_NE(other, nullptr);
        for (int i = 0; i < kaMainMenu::kGenders; ++i) EXPECT_EQ(other->getGenderPicture(i), nullptr);
        for (int i = 0; i < kaMainMenu::kFaders; ++i) EXPECT_EQ(other->getFader(i), nullptr);
        EXPECT_EQ(other->getModeButton(kaMainMenu::kUnlimitedDisabled), nullptr);
        EXPECT_EQ(other->getPlayerNameLabel(), nullptr);
        EXPECT_EQ(other->getDistributorLogo(), nullptr);
        EXPECT_EQ(other->getWelcomeFormat(), L"");
        EXPECT_EQ(other->getFogFadeTime(), 0.5f);
        EXPECT_EQ(other->getLightsDelay(), 3.0f);
        EXPECT_EQ(other->getLightsFadeTime(), 0.15f);
    }
    // A menu built in code never passes through the reader, so it shows the constructor's own
    // 0.333 rather than the 0.5 found above.
    EXPECT_EQ(kaMainMenu().getFogFadeTime(), 0.333f);
}

TEST_F(MainMenu, ATimingThatIsNoUsableNumberOfSecondsKeepsItsDefault) {
    for (size_t i = 0; i < std::size(kTimings); ++i) {
        const TimingCase& c = kTimings[i];
        SCOPED_TRACE(c.text);
        kaMainMenu* m = menu((L"t" + std::to_wstring(i)).c_str());
        ASSERT_NE(m, nullptr);
        // The three defaults differ from each other, so a refused text that fell back to another
        // timing's default would be noticed.
        EXPECT_EQ(m->getFogFadeTime(), c.refused ? 0.5f : c.value);
        EXPECT_EQ(m->getLightsDelay(), c.refused ? 3.0f : c.value);
        EXPECT_EQ(m->getLightsFadeTime(), c.refused ? 0.15f : c.value);
    }
}

TEST_F(MainMenu, BindImagesFindsTheImagesAmongItsOwnDescendants) {
    kaMainMenu* m = menu(L"menu");
    ASSERT_NE(m, nullptr);
    m->bindImages();
    EXPECT_NE(m->getFog(0), nullptr);
    EXPECT_NE(m->getFog(1), nullptr);
    EXPECT_NE(m->getFog(0), m->getFog(1));
    // The id mmfog01 occurs again under "onlyfog1", so a lookup over the whole document could
    // return the wrong image. The parent shows that the search stayed below this menu.
    EXPECT_EQ(m->getFog(0)->getParent(), m);
    EXPECT_EQ(m->getLight(1), nullptr);  // a label
    // Index i is light i + 1. Lights 3 and 4 sit in a nested container, so the check is for being
    // anywhere inside the menu, not for being a direct child.
    for (int i : {0, 2, 3, 4, 5}) {
        ASSERT_NE(m->getLight(i), nullptr) << i;
        EXPECT_TRUE(m->getLight(i)->isInside(m)) << i;
    }
    kaMainMenu* plain = menu(L"plain");
    plain->bindImages();
    // "plain" has no children, while other menus in the document do have images of these names.
    // Null shows that none of those were borrowed.
    EXPECT_EQ(plain->getFog(0), nullptr);
    EXPECT_EQ(plain->getLight(0), nullptr);
}

TEST_F(MainMenu, TheFogCyclesEndlesslyFadeByFade) {
    kaMainMenu* m = menu(L"menu");
    ASSERT_NE(m, nullptr);
    m->bindImages();
    xuiImage* fog1 = m->getFog(0);
    xuiImage* fog2 = m->getFog(1);
    ASSERT_NE(fog1, nullptr);
    ASSERT_NE(fog2, nullptr);
    // Values that are neither end of a fade, so that the zeros expected below can only come from
    // startAnimation.
    fog1->setAlpha(0.7f);
    fog2->setAlpha(0.4f);
    m->startAnimation();
    EXPECT_EQ(m->getFogState(), kaMainMenu::kFogOneIn);
    EXPECT_EQ(fog1->getAlpha(), 0.0f);
    EXPECT_EQ(fog1->getFadeTarget(), 1.0f);
    EXPECT_EQ(fog1->getFadeDuration(), 0.2f);
    EXPECT_EQ(fog2->getAlpha(), 0.0f);
    // A duration of 0 means that no fade is running: fog 2 is cleared but waits until fog 1 is
    // fully in.
    EXPECT_EQ(fog2->getFadeDuration(), 0.0f);

    // Each fade of 0.2 s takes five or six 40 ms frames; the menu moves on in
    // the frame after it ended (it is updated before its images).
    std::vector<int> states;
    int state = m->getFogState();
    int lastChange = 0;
    // Six changes need at most 42 frames at seven each. The limit of 200 only ends the loop when
    // the cycle is stuck, and the comparison of the states after it then fails.
    for (int f = 1; f <= 200 && states.size() < 6; ++f) {
        // Taken before the frame, because in the frame of a change the menu starts the next fade
        // and the images already step it. Afterwards the end value of the finished fade may be
        // gone.
        const float alpha1 = fog1->getAlpha();
        const float alpha2 = fog2->getAlpha();
        frame();
        if (m->getFogState() == state) continue;
        state = m->getFogState();
        states.push_back(state);
        SCOPED_TRACE(states.size());
        // A fade begun by the menu in frame f gets its first step in that same frame. With five
        // steps it ends in f + 4 and the menu reacts in f + 5. The first fade starts before frame
        // 1, ends in frame 5 at the earliest and is noticed in frame 6; a sixth step through
        // rounding makes that 7.
        EXPECT_GE(f - lastChange, 5);
        EXPECT_LE(f - lastChange, 7);
        lastChange = f;
        if (state == kaMainMenu::kFogTwoIn) {
            EXPECT_EQ(alpha1, 1.0f);
            EXPECT_EQ(fog1->getAlpha(), 1.0f);
            EXPECT_EQ(fog2->getFadeTarget(), 1.0f);
            EXPECT_LT(fog2->getAlpha(), 0.5f);  // from 0, one frame in
        } else if (state == kaMainMenu::kFogTwoOut) {
            EXPECT_EQ(alpha2, 1.0f);
            EXPECT_EQ(fog1->getAlpha(), 0.0f);  // cut away beneath the opaque fog 2
            EXPECT_EQ(fog2->getFadeTarget(), 0.0f);
            EXPECT_GT(fog2->getAlpha(), 0.5f);  // from where it stood
        } else {
            EXPECT_EQ(alpha2, 0.0f);
            EXPECT_EQ(fog1->getFadeTarget(), 1.0f);
            EXPECT_LT(fog1->getAlpha(), 0.5f);
        }
    }
    // Two full rounds: 2 is kFogTwoIn, 0 is kFogTwoOut and 1 is kFogOneIn, the state the cycle
    // started from.
    EXPECT_EQ(states, (std::vector<int>{2, 0, 1, 2, 0, 1}));
}

TEST_F(MainMenu, AMissingFogStopsTheCycleWhereItNeedsIt) {
    struct Case {
        const wchar_t* menu;
        int start;
        int end;
        const char* what;
    };
    const Case cases[] = {
        {L"onlyfog1", kaMainMenu::kFogOneIn, kaMainMenu::kFogTwoIn, "fog 1 fades in, then waits for fog 2"},
        {L"onlyfog1", kaMainMenu::kFogTwoOut, kaMainMenu::kFogTwoOut, "without fog 2 nothing moves"},
        {L"onlyfog2", kaMainMenu::kFogTwoOut, kaMainMenu::kFogOneIn, "without fog 1 once to state 1"},
        {L"plain", kaMainMenu::kFogTwoIn, kaMainMenu::kFogTwoIn, "no fogs at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kaMainMenu* m = menu(c.menu);
        ASSERT_NE(m, nullptr);
        m->bindImages();
        // startAnimation goes on from the state it finds, so the start state has to be set first.
        m->setFogState(c.start);
        m->startAnimation();
        // In the case of "onlyfog2" this makes the fade out of fog 2 count as finished. The menu
        // can then move to kFogOneIn, where the missing fog 1 holds it.
        if (m->getFog(1) != nullptr) m->getFog(1)->setAlpha(0.0f);
        // 2 s, several times the longest fade time among these menus (0.5 s, the default of
        // "plain"), so a state that could still move on would have done so.
        for (int f = 0; f < 50; ++f) frame();
        EXPECT_EQ(m->getFogState(), c.end);
    }
}

// The lights' states before a roll: 1 and 5 lit, 3 and 6 off, 4 halfway
// through a fade out (which counts as off).
void setLights(kaMainMenu& m) {
    // Index i is light i + 1. The entry for light 2 is never applied, as that node is a label and
    // getLight(1) is null.
    const float alphas[kaMainMenu::kLights] = {1.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.0f};
    for (int i = 0; i < kaMainMenu::kLights; ++i) {
        xuiImage* light = m.getLight(i);
        if (light == nullptr) continue;
        light->setAlpha(alphas[i]);
        // Ends whatever fade the previous seed left behind, so that each roll starts from the same
        // states.
        light->setFadeDuration(0.0f);
    }
    // Used without a null check, so bindImages must have run on a menu that has light 4. The
    // duration of 1 s and the elapsed 0.3 s differ from what a roll writes (0.1 and 0), which
    // shows later whether this fade was replaced.
    xuiImage* fading = m.getLight(3);
    fading->setFadeTarget(0.0f);
    fading->setFadeDuration(1.0f);
    fading->setFadeElapsed(0.3f);
}

TEST_F(MainMenu, EachLightDrawsItsTargetAndAChangingOneItsDelay) {
    kaMainMenu* m = menu(L"menu");
    ASSERT_NE(m, nullptr);
    m->bindImages();
    int changed = 0, kept = 0, restarted = 0, leftFading = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        setLights(*m);
        // What the generator gives from this seed: one number per light and
        // a second one right after it for a light that changes.
        struct Expected {
            bool on, changes;
            float delay;
        };
        std::vector<Expected> expected;
        // The expectation is worked out first, since it reads the alphas that the roll will
        // overwrite. Seeding again with the same number then gives rollLights the same sequence.
        seedGameRandom(seed);
        for (int i = 0; i < kaMainMenu::kLights; ++i) {
            if (m->getLight(i) == nullptr) continue;
            const bool lit = m->getLight(i)->getAlpha() >= 1.0f;
            // The limit is strict: a draw of 16384 gives just over 0.5 and turns the light on,
            // 16383 just under and turns it off.
            const bool on = static_cast<float>(gameRandom()) / 32767.0f > 0.5f;
            // The second number is drawn only in the branch of a changing light. Drawing it for
            // every light would shift all later ones. The factor 2 is the menu's lightsdelay, so a
            // draw of 8192 gives a delay of about 0.5 s.
            const float delay = on != lit ? 2.0f * (static_cast<float>(gameRandom()) / 32767.0f) : 0.0f;
            expected.push_back({on, on != lit, delay});
        }
        // The number after the last one used marks the position in the sequence. If rollLights
        // drew one more or one fewer, its next number would come from another place.
        const int following = gameRandom();

        seedGameRandom(seed);
        m->rollLights();
        EXPECT_EQ(gameRandom(), following);  // no more and no fewer numbers drawn
        size_t e = 0;
        for (int i = 0; i < kaMainMenu::kLights; ++i) {
            xuiImage* light = m->getLight(i);
            if (light == nullptr) continue;
            SCOPED_TRACE(i);
            // expected has no entry for the missing light 2, so it needs its own index: light 3
            // has i = 2 but e = 1.
            const Expected& x = expected[e++];
            if (x.changes) {
                ++changed;
                if (i == 3) ++restarted;
                // A changing light starts from the opposite end of its fade. Light 4, standing at
                // 0.5, therefore jumps to 0 when it is drawn on.
                EXPECT_EQ(light->getAlpha(), x.on ? 0.0f : 1.0f);
                EXPECT_EQ(light->getFadeTarget(), x.on ? 1.0f : 0.0f);
                EXPECT_EQ(light->getFadeDuration(), 0.1f);
                EXPECT_EQ(light->getFadeElapsed(), 0.0f);
                EXPECT_FLOAT_EQ(light->getFadeDelay(), x.delay);
                EXPECT_GE(light->getFadeDelay(), 0.0f);
                EXPECT_LE(light->getFadeDelay(), 2.0f);
            } else if (i == 3) {
                ++leftFading;  // its own fade goes on
                EXPECT_EQ(light->getAlpha(), 0.5f);
                EXPECT_EQ(light->getFadeDuration(), 1.0f);
                EXPECT_EQ(light->getFadeElapsed(), 0.3f);
            } else {
                ++kept;
                EXPECT_EQ(light->getFadeDuration(), 0.0f);
            }
        }
        // Past the longest delay and fade every light shows its target.
        for (int f = 0; f < 60; ++f) frame();
        e = 0;
        for (int i = 0; i < kaMainMenu::kLights; ++i) {
            if (m->getLight(i) == nullptr) continue;
            EXPECT_EQ(m->getLight(i)->getAlpha(), expected[e++].on ? 1.0f : 0.0f) << i;
        }
    }
    // The seeds took every road.
    EXPECT_GT(changed, 0);
    EXPECT_GT(kept, 0);
    EXPECT_GT(restarted, 0);
    EXPECT_GT(leftFading, 0);
}

TEST_F(MainMenu, TheWelcomeTextFillsTheFormatWithTheNameAndShowsTheLabel) {
    kaMainMenu* m = menu(L"menu");
    ASSERT_NE(m, nullptr);
    xuiLabel* label = m->getPlayerNameLabel();
    ASSERT_NE(label, nullptr);
    // Long enough to pass the limit of the caption: 255 characters in all, so after "Hi " only 252
    // of the 300 remain.
    const std::wstring longName(300, L'x');
    struct Case {
        const wchar_t* format;  // null: as read
        std::wstring name;
        std::wstring caption;
    };
    // Only the first %s is replaced, other format codes stay as text, and a %s inside the name
    // isn't expanded again. An empty format gives an empty caption, yet the label is still shown.
    const Case cases[] = {
        {nullptr, L"Ann", L"Welcome, Ann!"},
        {nullptr, L"", L"Welcome, !"},
        {L"", L"Ann", L""},
        {L"%d points for %s", L"Bo", L"%d points for Bo"},
        {L"%s and %s", L"Cy", L"Cy and %s"},
        {L"Hi %s", L"a%sb", L"Hi a%sb"},
        {L"Hi %s", longName, L"Hi " + std::wstring(252, L'x')},
    };
    // A copy taken before the loop, because the cases overwrite the menu's format and those with a
    // null format need the one from the document again.
    const std::wstring asRead = m->getWelcomeFormat();
    for (const Case& c : cases) {
        // The trace is cut to 20 characters so that the long name doesn't flood a failure message.
        SCOPED_TRACE(std::string(c.caption.begin(), c.caption.begin() + std::min<size_t>(c.caption.size(), 20)));
        m->setWelcomeFormat(c.format != nullptr ? c.format : asRead);
        // Hidden again for each case, otherwise the flags checked below could be left over from
        // the case before.
        label->hide();
        m->setWelcomeText(c.name);
        EXPECT_EQ(label->getCaption(), c.caption);
        EXPECT_EQ(label->getFlags(), kNodeAllFlags);
    }
    menu(L"plain")->setWelcomeText(L"Ann");  // no label: nothing to do
}

}  // namespace
}  // namespace lum::shell_test
