#pragma once
// Sound effects for the control tests: short WAV effects packed into a real
// archive, loaded as xuiSFX nodes and played on the no-sound device. An
// effect has been played once it holds a channel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Audio.h"
#include "AudioSource.h"
#include "base/GlobalCriticalSection.h"
#include "test_support.h"
#include "Text.h"
#include "audio/xuiSFX.h"

namespace controls_test {

class EffectSounds {
public:
    explicit EffectSounds(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            const std::vector<unsigned char> wav = platform::encodeWav(44100, 1, 16, std::vector<int>(441, 1000));
            testing_support::writeFile(content_.file("sfx/" + name + ".wav"), std::string(wav.begin(), wav.end()));
        }
        archive_ = std::make_unique<testing_support::MountedArchive>(content_.path());
        lum::createGlobalCriticalSection();
        EXPECT_TRUE(BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr));
        for (const std::string& name : names) {
            auto sound = std::make_unique<lum::xuiSFX>();
            sound->load(platform::fromUtf8("sfx/" + name + ".wav").c_str());
            EXPECT_NE(sound->getSample(), 0u) << name;
            sounds_[name] = std::move(sound);
        }
    }
    ~EffectSounds() {
        sounds_.clear();
        BASS_Free();
        lum::deleteGlobalCriticalSection();
    }
    EffectSounds(const EffectSounds&) = delete;
    EffectSounds& operator=(const EffectSounds&) = delete;

    lum::xuiSFX* operator[](const std::string& name) { return sounds_.at(name).get(); }
    bool played(const std::string& name) { return (*this)[name]->getChannel() != 0; }

private:
    testing_support::TempDir content_;
    std::unique_ptr<testing_support::MountedArchive> archive_;
    std::map<std::string, std::unique_ptr<lum::xuiSFX>> sounds_;
};

}  // namespace controls_test
