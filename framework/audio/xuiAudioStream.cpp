#include "audio/xuiAudioStream.h"

#include <algorithm>

#include "base/Numbers.h"
#include "audio/AudioBlock.h"
#include "base/GlobalCriticalSection.h"
#include "audio/xuiMusicPlayer.h"

namespace lum {

namespace {

int percent(float volume) { return clampedToInt(volume * 100.0, 0, 100); }

// A slide of more than a day is as good as one that never ends.
uint32_t milliseconds(float seconds) { return static_cast<uint32_t>(clampedToInt(seconds * 1000.0, 0, 86400000)); }

}  // namespace

// The callback is dropped inside the global critical section, so a procedure
// about to run finds none; the free then waits for one still running.
xuiAudioStream::~xuiAudioStream() {
    AudioHandle stream = 0;
    {
        GlobalLock lock;
        clearPending();
        std::swap(stream, stream_);
    }
    if (stream) BASS_StreamFree(stream);
}

void xuiAudioStream::setPending(Callback callback, void* user, AudioHandle sync) {
    pending_ = callback;
    pendingUser_ = user;
    pendingSync_ = sync;
    xuiMusicPlayer::noteCallback(this, callback, user, true);
}

void xuiAudioStream::clearPending() {
    if (pending_) xuiMusicPlayer::noteCallback(this, pending_, pendingUser_, false);
    pending_ = nullptr;
    pendingUser_ = nullptr;
    pendingSync_ = 0;
}

// A second load replaces the stream; the old one is freed outside the
// global critical section, since freeing waits for its running callback.
void xuiAudioStream::load(const wchar_t* uri) {
    VfsStreamPtr file(vfsOpen(uri));
    AudioHandle old = 0;
    {
        GlobalLock lock;
        std::swap(old, stream_);
        paused_ = false;
        clearPending();
    }
    if (old) BASS_StreamFree(old);
    file_ = std::move(file);
    if (!isAudioBlock(file_.get())) return;
    AudioHandle created = BASS_StreamCreateFile(true, file_->bytes.data(), 0, static_cast<uint64_t>(file_->size),
                                                kAudioWideNames | kAudioLoop);
    GlobalLock lock;
    stream_ = created;
}

void xuiAudioStream::setVolume(float volume) {
    BASS_ChannelSetAttributes(stream_, kAudioKeepFrequency, percent(volume), kAudioKeepPan);
}

void xuiAudioStream::slideTo(int target, float seconds) {
    BASS_ChannelSlideAttributes(stream_, kAudioKeepFrequency, target, kAudioKeepPan, milliseconds(seconds));
}

void xuiAudioStream::startPlaying() {
    bool restart = !paused_;
    paused_ = false;
    BASS_ChannelPlay(stream_, restart);
}

// Only when no callback is pending: the one already waiting keeps its place.
void xuiAudioStream::waitForSlide(Callback callback, void* user) {
    if (pending_ || !callback) return;
    AudioHandle sync = BASS_ChannelSetSync(stream_, kAudioSyncSlideEnd | kAudioSyncOneShot, 0, syncProcedure, this);
    if (sync) setPending(callback, user, sync);  // without a sync nothing would ever call it
}

void xuiAudioStream::play(float from, float to, float seconds) {
    GlobalLock lock;
    if (!stream_) return;
    setVolume(from);
    slideTo(percent(to), seconds);
    startPlaying();
}

void xuiAudioStream::playNotify(float from, float to, float seconds, void* user) {
    GlobalLock lock;
    if (!stream_) return;
    setVolume(from);
    waitForSlide(xuiMusicPlayer::onFadeInDone, user);
    slideTo(percent(to), seconds);
    startPlaying();
}

void xuiAudioStream::fadeOutAndStop(float seconds, void* user) {
    GlobalLock lock;
    if (!stream_) return;
    waitForSlide(xuiMusicPlayer::onFadeOutDone, user);
    paused_ = false;
    slideTo(kAudioSlideToStop, seconds);
}

void xuiAudioStream::fadeTo(Callback callback, float volume, float seconds, void* user) {
    GlobalLock lock;
    if (!stream_) return;
    waitForSlide(callback, user);
    slideTo(percent(volume), seconds);
}

void xuiAudioStream::pause() {
    GlobalLock lock;
    if (!stream_) return;
    paused_ = true;
    BASS_ChannelPause(stream_);
}

bool xuiAudioStream::cancelCallback(Callback callback) {
    GlobalLock lock;
    if (!pending_ || pending_ != callback) return false;
    clearPending();
    return true;
}

void xuiAudioStream::cancelCallbacksFor(void* user) {
    GlobalLock lock;
    if (pending_ && pendingUser_ == user) clearPending();
}

bool xuiAudioStream::isPaused() const {
    GlobalLock lock;
    return paused_;
}

bool xuiAudioStream::hasPendingCallback() const {
    GlobalLock lock;
    return pending_ != nullptr;
}

// Only the sync set with the pending callback takes it: one left over from a
// cancelled callback may end an earlier slide. The callback is cleared
// before it runs, so it may set the next one.
void xuiAudioStream::syncProcedure(AudioHandle sync, AudioHandle, uint32_t, void* user) {
    auto* stream = static_cast<xuiAudioStream*>(user);
    if (!stream) return;
    GlobalLock lock;
    if (!stream->pending_ || sync != stream->pendingSync_) return;
    Callback callback = stream->pending_;
    void* callbackUser = stream->pendingUser_;
    stream->clearPending();
    callback(callbackUser);
}

}  // namespace lum
