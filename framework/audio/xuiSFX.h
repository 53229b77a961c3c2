#pragma once
// A sound effect: one sample of the audio layer with a single playback, so
// playing it while it still sounds starts it again from the beginning. Main
// thread only.
#include "Audio.h"
#include "tree/xuiResource.h"

namespace lum {

class xuiSFX : public xuiResource {
public:
    xuiSFX() : xuiResource(kNodeSFX) {}
    ~xuiSFX() override;
    xuiSFX(const xuiSFX&) = delete;

    // Used by the next load: a looping effect sounds until its sample is stopped.
    void setLoop(bool loop) { loop_ = loop; }
    bool getLoop() const { return loop_; }

    // Replaces the sample by the file at uri when that file is a block in
    // memory; otherwise no sound. A missing archive entry throws IOException.
    void load(const wchar_t* uri);
    // The engine's sound operation: from the start, on the sample's one channel.
    void play();

    AudioHandle getSample() const { return sample_; }
    AudioHandle getChannel() const { return channel_; }

private:
    AudioHandle sample_ = 0;
    AudioHandle channel_ = 0;
    bool loop_ = false;
};

}  // namespace lum
