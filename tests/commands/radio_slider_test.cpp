// Radio groups and volume sliders loaded from documents through the game's
// element factory and driven by real mouse input and the real update pass:
// a group keeps exactly one box on and mirrors its first three boxes on the
// linked ones; a volume slider dragged while the options are attached sets
// the audio layer's global music or effects volume, heard in what the
// no-sound device mixes, and changes nothing before they are.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "../audio/audio_node_fixture.h"
#include "application/kaNodeKinds.h"
#include "button_stage.h"
#include "controls/xuiCheckbox.h"
#include "widgets/kaRadioButton.h"
#include "widgets/kaSlider.h"

namespace lum::commands_test {
namespace {

// Group g<i> at y = 40 i holds boxes g<i>c0..2 at x = 10 + 30 j, mirrored by
// g<i>m0..2 elsewhere.
struct RadioCase {
    const char* name;
    enum Action { kClick, kHover, kSwitchOn } action;
    std::vector<int> boxes;  // clicked or hovered: one; switched on in code: any
    // Children's and then linked boxes' states, e.g. "300/300": right after
    // the action, after one update and after a second one.
    const char* now;
    const char* next;
    const char* then;
};

const RadioCase kRadioCases[] = {
    {"click the second box", RadioCase::kClick, {1}, "330/300", "030/030", "030/030"},
    {"click the third box", RadioCase::kClick, {2}, "303/300", "003/003", "003/003"},
    {"click the box that is on", RadioCase::kClick, {0}, "000/300", "300/300", "300/300"},
    {"pointer resting on the chosen box", RadioCase::kHover, {0}, "200/300", "300/300", "300/300"},
    {"pointer over another box", RadioCase::kHover, {1}, "310/300", "310/300", "310/300"},
    {"two boxes on at once", RadioCase::kSwitchOn, {1, 2}, "333/300", "033/030", "003/003"},
};

std::string radioDocument() {
    std::string groups;
    std::string mirrors = "<container id=\"mirrors\" x=\"0\" y=\"500\" w=\"800\" h=\"100\">";
    for (size_t i = 0; i < std::size(kRadioCases); ++i) {
        const std::string g = "g" + std::to_string(i);
        groups += "<ka:radiobutton id=\"" + g + "\" x=\"0\" y=\"" + std::to_string(40 * i) +
                  "\" w=\"800\" h=\"40\" gencheck=\"" + g + "m0\" malecheck=\"" + g + "m1\" femalecheck=\"" + g +
                  "m2\">";
        for (int j = 0; j < 3; ++j) {
            groups += "<checkbox id=\"" + g + "c" + std::to_string(j) + "\" x=\"" + std::to_string(10 + 30 * j) +
                      "\" y=\"10\" w=\"20\" h=\"20\"/>";
            mirrors += "<checkbox id=\"" + g + "m" + std::to_string(j) + "\" x=\"" + std::to_string(100 * j) +
                       "\" y=\"" + std::to_string(i) + "\" w=\"1\" h=\"1\"/>";
        }
        groups += "</ka:radiobutton>";
    }
    // A group without boxes, one with a label among them, and references
    // to nodes that are no check boxes.
    groups +=
        "<ka:radiobutton id=\"empty\" x=\"0\" y=\"300\" w=\"10\" h=\"10\" gencheck=\"lonely\"/>"
        "<ka:radiobutton id=\"odd\" x=\"0\" y=\"320\" w=\"800\" h=\"40\" gencheck=\"mirrors\" malecheck=\"oddlabel\""
        " femalecheck=\"nobody\"><label id=\"oddlabel\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>"
        "<checkbox id=\"oddbox\" x=\"40\" y=\"10\" w=\"20\" h=\"20\"/></ka:radiobutton>";
    mirrors += "<checkbox id=\"lonely\" x=\"700\" y=\"0\" w=\"1\" h=\"1\"/></container>";
    return "<xui>" + groups + mirrors + "</xui>";
}

class RadioGroup : public ButtonStage {
protected:
    RadioGroup() { open(radioDocument()); }
    xuiCheckbox* box(const std::string& id) const {
        return find<xuiCheckbox>(std::wstring(id.begin(), id.end()).c_str(), kNodeCheckbox);
    }
    // "300/300": the group's boxes, then their mirrors.
    std::string states(size_t group) const {
        const std::string g = "g" + std::to_string(group);
        std::string text;
        for (const char* part : {"c", "m"}) {
            for (int j = 0; j < 3; ++j) text += std::to_string(box(g + part + std::to_string(j))->getState());
            if (*part == 'c') text += '/';
        }
        return text;
    }
};

TEST_F(RadioGroup, ReadsItsLinkedBoxesOfTheirKindOnly) {
    auto* group = find<kaRadioButton>(L"g0", kKindRadioButton);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getChildCount(), 3);
    EXPECT_EQ(group->getLinkedBox(0), box("g0m0"));
    EXPECT_EQ(group->getLinkedBox(2), box("g0m2"));
    auto* odd = find<kaRadioButton>(L"odd", kKindRadioButton);
    ASSERT_NE(odd, nullptr);
    for (int i = 0; i < kaRadioButton::kLinkedBoxes; ++i) EXPECT_EQ(odd->getLinkedBox(i), nullptr) << i;
}

TEST_F(RadioGroup, KeepsOneBoxOnAndMirrorsItsChoice) {
    // The first frame has turned each group's first box on.
    for (size_t i = 0; i < std::size(kRadioCases); ++i) EXPECT_EQ(states(i), "300/300") << i;
    for (size_t i = 0; i < std::size(kRadioCases); ++i) {
        const RadioCase& c = kRadioCases[i];
        SCOPED_TRACE(c.name);
        const std::string g = "g" + std::to_string(i);
        for (int j : c.boxes) {
            const int x = 10 + 30 * j + 5;
            const int y = 40 * static_cast<int>(i) + 15;
            switch (c.action) {
            case RadioCase::kClick: EXPECT_TRUE(press(x, y)); break;
            case RadioCase::kHover: EXPECT_TRUE(move(x, y)); break;
            case RadioCase::kSwitchOn: box(g + "c" + std::to_string(j))->setState(kCheckboxOn); break;
            }
        }
        EXPECT_EQ(states(i), c.now);
        frame();
        EXPECT_EQ(states(i), c.next);
        frame();
        EXPECT_EQ(states(i), c.then);
    }
}

TEST_F(RadioGroup, GroupsWithoutBoxesOrWithOtherChildrenStayQuiet) {
    EXPECT_EQ(box("lonely")->getState(), kCheckboxOff);
    // The label is child 0, the chosen one: no box to turn on, and the box
    // beside it stays as the user leaves it.
    EXPECT_EQ(box("oddbox")->getState(), kCheckboxOff);
    box("oddbox")->setState(kCheckboxOn);
    frame();
    frame();
    EXPECT_EQ(box("oddbox")->getState(), kCheckboxOn);
    EXPECT_EQ(find<kaRadioButton>(L"odd", kKindRadioButton)->getChosenIndex(), 1);
    box("oddbox")->setState(kCheckboxOff);
    frame();
    EXPECT_EQ(box("oddbox")->getState(), kCheckboxOn) << "the choice is on again";
    EXPECT_EQ(box("lonely")->getState(), kCheckboxOff);
}

// Sliders 0..100 over a 200 px back with a 20 px knob, at x 100.
constexpr const char* kSliders =
    "<xui><group><texture id=\"back\" uri=\"gfx/back.png\"/><texture id=\"knob\" uri=\"gfx/knob.png\"/></group>"
    "<ka:slider id=\"music\" x=\"100\" y=\"100\" w=\"200\" h=\"20\" min=\"0\" max=\"100\" texback=\"back\""
    " texnob=\"knob\" texnobtrack=\"knob\" texnobover=\"knob\" typevalue=\"1\"/>"
    "<ka:slider id=\"effects\" x=\"100\" y=\"200\" w=\"200\" h=\"20\" min=\"0\" max=\"100\" texback=\"back\""
    " texnob=\"knob\" texnobtrack=\"knob\" texnobover=\"knob\"/>"
    "<ka:slider id=\"other\" x=\"100\" y=\"300\" w=\"200\" h=\"20\" min=\"0\" max=\"100\" texback=\"back\""
    " texnob=\"knob\" texnobtrack=\"knob\" texnobover=\"knob\" typevalue=\"7\" value=\"50\"/>"
    "<ka:slider id=\"huge\" typevalue=\"99999999999\"/><ka:slider id=\"low\" typevalue=\"-99999999999\"/>"
    "<ka:slider id=\"words\" typevalue=\" 1 music\"/><ka:slider id=\"junk\" typevalue=\"music\"/></xui>";

class VolumeSlider : public ButtonStage {
protected:
    VolumeSlider() {
        write("gfx/back.png", testing_support::solidPng(200, 20, 0xFF404040));
        write("gfx/knob.png", testing_support::solidPng(20, 20, 0xFFE0E0E0));
        open(kSliders);
        // A steady level on a looping stream (music) and a looping sample (effects).
        stream_ = BASS_StreamCreateFile(true, streamData_.data(), 0, streamData_.size(), kAudioLoop);
        const AudioHandle sample = BASS_SampleLoad(true, sampleData_.data(), 0,
                                                   static_cast<uint32_t>(sampleData_.size()), 1, kAudioLoop);
        effect_ = BASS_SampleGetChannel(sample, false);
        EXPECT_TRUE(BASS_ChannelPlay(stream_, true));
        EXPECT_TRUE(BASS_ChannelPlay(effect_, true));
    }
    kaSlider* slider(const wchar_t* id) const { return find<kaSlider>(id, kKindSlider); }
    // What one mixed frame holds of one channel, the other silenced meanwhile.
    int level(AudioHandle only) const {
        const AudioHandle other = only == stream_ ? effect_ : stream_;
        BASS_ChannelSetAttributes(other, kAudioKeepFrequency, 0, kAudioKeepPan);
        int16_t frame[2];
        platform::audioDeviceMixer()->mix(frame, 1);
        BASS_ChannelSetAttributes(other, kAudioKeepFrequency, 100, kAudioKeepPan);
        return frame[0];
    }
    int musicLevel() const { return level(stream_); }
    int effectsLevel() const { return level(effect_); }
    // Grabs the knob of a slider at y and drags its left edge to x.
    void drag(int y, int fromX, int toX) {
        EXPECT_TRUE(press(fromX + 5, y + 5));
        InputEvent e;
        e.type = kInputMouseMotion;
        e.motion.state = 1;
        e.motion.x = static_cast<int16_t>(toX + 5);
        e.motion.y = static_cast<int16_t>(y + 5);
        EXPECT_TRUE(offer(e));
        EXPECT_TRUE(release(toX + 5, y + 5));
    }
    // The slider only tests whether options are attached and never reads
    // them, so any address serves as the attached options here.
    kaOptions* attached() { return reinterpret_cast<kaOptions*>(&optionsStandIn_); }

private:
    // The channels play straight from these bytes, and the device's mixer
    // thread reads them until the device closes: they must outlive it.
    audio_test::Block streamData_ = audio_test::monoWav(audio_test::constant(44100, 8000));
    audio_test::Block sampleData_ = audio_test::monoWav(audio_test::constant(44100, 8000));
    audio_test::AudioDevice device_;
    AudioHandle stream_ = 0;
    AudioHandle effect_ = 0;
    int optionsStandIn_ = 0;
};

TEST_F(VolumeSlider, TheTypeValueIsAnIntegerClampedToInt) {
    const std::pair<const wchar_t*, int> kinds[] = {{L"music", 1},      {L"effects", 0},   {L"other", 7},
                                                    {L"huge", INT_MAX}, {L"low", INT_MIN}, {L"words", 1},
                                                    {L"junk", 0}};
    for (const auto& [id, kind] : kinds) {
        ASSERT_NE(slider(id), nullptr);
        EXPECT_EQ(slider(id)->getKind(), kind) << std::string(id, id + std::wcslen(id));
        EXPECT_TRUE(slider(id)->isKindOf(kNodeSlider));
    }
}

TEST_F(VolumeSlider, NothingChangesBeforeTheOptionsAreAttached) {
    ASSERT_EQ(musicLevel(), 8000);
    ASSERT_EQ(effectsLevel(), 8000);
    EXPECT_EQ(slider(L"other")->getValue(), 50) << "the document's value is set without a change";
    drag(100, 100, 172);
    drag(200, 100, 100 + 36);
    EXPECT_EQ(slider(L"music")->getValue(), 40);
    EXPECT_EQ(musicLevel(), 8000);
    EXPECT_EQ(effectsLevel(), 8000);
    EXPECT_EQ(slider(L"effects")->getKind(), 0) << "no change yet";
}

TEST_F(VolumeSlider, ADragSetsTheGlobalVolumeOfItsKindAtOnce) {
    struct Case {
        const wchar_t* id;
        int y;
        int toX;  // the knob's left edge: 100 + 1.8 x value
        int value;
        int kindAfter;
        int music;
        int effects;
    };
    const Case cases[] = {
        {L"music", 100, 172, 40, 1, 3200, 8000},
        // Any kind but music drives the effects and becomes 2.
        {L"effects", 200, 136, 20, 2, 3200, 1600},
        {L"other", 300, 280, 100, 2, 3200, 8000},
        {L"music", 100, 100, 0, 1, 0, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id, c.id + std::wcslen(c.id)) + " to " + std::to_string(c.value));
        kaSlider* s = slider(c.id);
        s->setOptions(attached());
        const int knobX = s->getRect(false).x + s->getKnobPosition();
        drag(c.y, knobX, c.toX);
        EXPECT_EQ(s->getValue(), c.value);
        EXPECT_EQ(s->getKind(), c.kindAfter);
        EXPECT_NEAR(musicLevel(), c.music, 2);
        EXPECT_NEAR(effectsLevel(), c.effects, 2);
    }
}

}  // namespace
}  // namespace lum::commands_test
