#pragma once
// Music: a looping stream of the audio layer over a file kept open in
// memory, with volume slides that can call back when they end.
//
// At most one callback is pending per stream. It is set, with a one-shot
// slide-end sync, by the operation that starts a slide (when none is
// pending) and consumed when that sync fires: at the next end of a slide of
// the stream, whichever operation started it. The layer's sync thread runs
// syncProcedure, which takes the global critical section and calls it there. Every operation here
// takes that section too, so the main thread and the callbacks never race on
// the paused flag or the pending callback.
//
// Volumes are fractions 0..1 (the layer gets trunc(v x 100), 0 to 100) and
// times seconds (trunc(t x 1000) milliseconds).
#include "Audio.h"
#include "vfs/tzvfs.h"
#include "tree/xuiResource.h"

namespace lum {

class xuiAudioStream : public xuiResource {
public:
    using Callback = void (*)(void* user);

    xuiAudioStream() : xuiResource(kNodeAudioStream) {}
    // Cancels the pending callback, frees the stream (waiting for a callback
    // of it that is running, so it must not run holding the global critical
    // section), then closes the file: no callback runs afterwards.
    ~xuiAudioStream() override;
    xuiAudioStream(const xuiAudioStream&) = delete;

    // Keeps the file at uri open; a block in memory becomes the stream, a
    // loose disk file gives no sound. A missing archive entry throws IOException.
    void load(const wchar_t* uri);

    // Volume from, a slide to `to`, then playing: on from where it paused
    // when paused, else from the beginning.
    void play(float from, float to, float seconds);
    // As play, and the music player's fade-in-done callback waits for the slide.
    void playNotify(float from, float to, float seconds, void* user);
    // The music player's fade-out-done callback waits for a slide to silence
    // that then stops the stream; the paused mark is cleared.
    void fadeOutAndStop(float seconds, void* user);
    // A slide to volume; callback, when given, waits for it.
    void fadeTo(Callback callback, float volume, float seconds, void* user);
    // Pauses the channel where it is and marks the stream paused.
    void pause();
    // Clears the pending callback when it is this one; true when it was.
    bool cancelCallback(Callback callback);
    // Clears the pending callback when it was given this user pointer.
    void cancelCallbacksFor(void* user);

    bool hasSound() const { return stream_ != 0; }
    AudioHandle getStream() const { return stream_; }
    bool isPaused() const;
    bool hasPendingCallback() const;

    // Registered with the layer; user is the stream.
    static void syncProcedure(AudioHandle sync, AudioHandle channel, uint32_t data, void* user);

private:
    void setVolume(float volume);
    void slideTo(int percent, float seconds);
    void startPlaying();
    void waitForSlide(Callback callback, void* user);
    // Inside the global critical section; the music player hears of its own callbacks.
    void setPending(Callback callback, void* user, AudioHandle sync);
    void clearPending();

    VfsStreamPtr file_;
    AudioHandle stream_ = 0;
    bool paused_ = false;
    Callback pending_ = nullptr;
    void* pendingUser_ = nullptr;
    AudioHandle pendingSync_ = 0;  // the sync set with it
};

}  // namespace lum
