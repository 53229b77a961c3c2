/*
 * Moves the music from one track to the next through three pointers guarded by the global critical
 * section. A change sets fadingOut_ to the old track and pending_ to the new; onFadeOutDone then
 * clears the old one and starts the fade-in, and onFadeInDone makes the new one current_.
 * Operations call each other while holding the lock, so the section must be re-entrant. With
 * waitingStreams_ the destructor can find every stream that reported a callback for this player.
 */
#include "audio/xuiMusicPlayer.h"

#include <algorithm>

#include "base/GlobalCriticalSection.h"
#include "audio/xuiAudioStream.h"
#include "audio/xuiMusicTrack.h"

namespace lum {

// Callbacks run inside the global critical section: holding it, none runs.
xuiMusicPlayer::~xuiMusicPlayer() {
    GlobalLock lock;
    // Moved out first: a stream that drops its callback reports to noteCallback, which erases from
    // waitingStreams_ and would disturb this loop.
    std::vector<xuiAudioStream*> waiting = std::move(waitingStreams_);
    for (xuiAudioStream* stream : waiting) stream->cancelCallbacksFor(this);
}

void xuiMusicPlayer::noteCallback(xuiAudioStream* stream, void (*callback)(void*), void* user, bool pending) {
    // The callback is checked before user is cast, because only the player's own callbacks carry a
    // player there.
    if (!user || (callback != onFadeInDone && callback != onFadeOutDone && callback != onPauseDone)) return;
    std::vector<xuiAudioStream*>& waiting = static_cast<xuiMusicPlayer*>(user)->waitingStreams_;
    auto found = std::find(waiting.begin(), waiting.end(), stream);
    // A stream is listed once, however often it reports.
    if (pending && found == waiting.end()) waiting.push_back(stream);
    if (!pending && found != waiting.end()) waiting.erase(found);
}

void xuiMusicPlayer::addTrack(xuiMusicTrack* track) {
    if (track) tracks_.push_back(track);
}

void xuiMusicPlayer::setFadeInInterval(float seconds) {
    // onFadeOutDone reads this on the sync thread through fadeInPending. A fade already started
    // keeps the length it was given.
    GlobalLock lock;
    fadeInInterval_ = seconds;
}

void xuiMusicPlayer::setFadeOutInterval(float seconds) {
    // Pause fades use this length too.
    GlobalLock lock;
    fadeOutInterval_ = seconds;
}

float xuiMusicPlayer::getFadeInInterval() const {
    GlobalLock lock;
    return fadeInInterval_;
}

float xuiMusicPlayer::getFadeOutInterval() const {
    GlobalLock lock;
    return fadeOutInterval_;
}

void xuiMusicPlayer::play(const std::wstring& name) {
    xuiMusicTrack* track = nullptr;
    for (xuiMusicTrack* t : tracks_) {
        if (t->getTrackName() == name) {
            track = t;
            break;
        }
    }
    if (!track) return;
    GlobalLock lock;
    pauseAfterChange_ = false;  // a change supersedes a pause
    // Must come before startTrack, which looks at fadingOut_ to decide whether the new track
    // waits; the other way round both would sound together. Asking for the current track fades it
    // out and in again.
    fadeOutCurrent();
    startTrack(track);
}

void xuiMusicPlayer::fadeOutCurrent() {
    GlobalLock lock;
    if (fadingOut_) return;
    if (current_ && !current_->hasSound()) {
        current_ = nullptr;  // silence needs no fade, and no callback would end one
        return;
    }
    fadingOut_ = current_;
    if (!fadingOut_) return;
    xuiAudioStream* stream = fadingOut_->getStream();
    // The stream has room for one pending callback. If onPauseDone kept it, onFadeOutDone could go
    // unregistered and fadingOut_ would stay set, blocking later changes.
    stream->cancelCallback(onPauseDone);  // its pause fade gives way to the fade-out
    stream->fadeOutAndStop(fadeOutInterval_, this);
}

void xuiMusicPlayer::startTrack(xuiMusicTrack* track) {
    GlobalLock lock;
    if (pending_ || !track) return;
    pending_ = track;
    if (!fadingOut_) fadeInPending();
    // Otherwise onFadeOutDone starts the fade-in once the old track has stopped.
}

// From its beginning, or from where it paused when its stream is still marked paused.
void xuiMusicPlayer::fadeInPending() {
    if (!pending_->hasSound()) {
        current_ = pending_;
        pending_ = nullptr;
        return;
    }
    // pending_ stays set until onFadeInDone, so a request made during the fade-in counts as made
    // during a change.
    pending_->getStream()->playNotify(0, 1, fadeInInterval_, this);
}

void xuiMusicPlayer::pause() {
    GlobalLock lock;
    if (changing()) {
        pauseAfterChange_ = true;
        return;
    }
    if (current_ && current_->hasSound()) startPause();
}

// Needs the lock held and a current_ that has a stream. current_ stays set while paused, which is
// how resume finds the track.
void xuiMusicPlayer::startPause() { current_->getStream()->fadeTo(onPauseDone, 0, fadeOutInterval_, this); }

void xuiMusicPlayer::resume() {
    GlobalLock lock;
    if (pauseAfterChange_) {
        pauseAfterChange_ = false;  // the change's fade-in already brings the music back
        return;
    }
    if (changing() || !current_ || !current_->hasSound()) return;
    xuiAudioStream* stream = current_->getStream();
    // A pause still fading ends here, so the track goes on where it is.
    if (stream->cancelCallback(onPauseDone)) stream->pause();
    // No callback is needed here: the track is already current_, so nothing changes when the fade
    // ends.
    stream->play(0, 1, fadeInInterval_);
}

xuiMusicTrack* xuiMusicPlayer::getCurrentTrack() const {
    GlobalLock lock;
    return current_;
}

xuiMusicTrack* xuiMusicPlayer::getPendingTrack() const {
    GlobalLock lock;
    return pending_;
}

xuiMusicTrack* xuiMusicPlayer::getFadingOutTrack() const {
    GlobalLock lock;
    return fadingOut_;
}

void xuiMusicPlayer::onFadeInDone(void* user) {
    auto* player = static_cast<xuiMusicPlayer*>(user);
    GlobalLock lock;
    if (!player->pending_) return;
    player->current_ = player->pending_;
    player->pending_ = nullptr;
    // A pause held back by changing() is carried out here, once the new track is current_.
    if (player->pauseAfterChange_ && !player->fadingOut_) {
        player->pauseAfterChange_ = false;
        player->startPause();
    }
}

void xuiMusicPlayer::onFadeOutDone(void* user) {
    auto* player = static_cast<xuiMusicPlayer*>(user);
    GlobalLock lock;
    if (!player->fadingOut_) return;
    player->fadingOut_ = nullptr;
    player->current_ = nullptr;
    // pending_ is null when fadeOutCurrent was called alone; the player is then idle.
    if (player->pending_) player->fadeInPending();
}

void xuiMusicPlayer::onPauseDone(void* user) {
    auto* player = static_cast<xuiMusicPlayer*>(user);
    GlobalLock lock;
    if (player->current_ && player->current_->hasSound()) player->current_->getStream()->pause();
}

}  // namespace lum
