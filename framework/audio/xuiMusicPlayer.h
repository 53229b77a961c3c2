#pragma once
// Switches between named tracks: the current one fades out and stops, then
// the next fades in from its beginning (no overlap); pause fades the current
// track to silence and pauses it, resume fades it back in where it paused.
//
// States: idle (no current) -> fading in (pending set) -> playing (current)
// -> changing (fading-out = the old current, pending = the new) -> fading in
// -> playing. While a change runs, a further request is dropped.
//
// The end-of-fade callbacks run on the audio layer's sync thread inside the
// global critical section; every operation here takes that section too, so
// current, pending and fading-out never race.
//
// Beyond the plain state machine, no sequence of requests may leave the
// player stuck: a track without sound is current at once (silence) and is
// never waited for; a pause asked for while a change runs waits for the
// change to end; a change or a resume supersedes a pause still fading.
#include <string>
#include <vector>

#include "tree/xuiResource.h"

namespace lum {

class xuiAudioStream;
class xuiMusicTrack;

class xuiMusicPlayer : public xuiResource {
public:
    xuiMusicPlayer() : xuiResource(kNodeMusicPlayer) {}
    // Cancels every callback a stream still holds for the player and waits
    // for one that is running, so none reaches it afterwards (a document may
    // delete the player before its streams, in the middle of a change).
    ~xuiMusicPlayer() override;
    xuiMusicPlayer(const xuiMusicPlayer&) = delete;

    // Document order; the tracks are not owned.
    void addTrack(xuiMusicTrack* track);
    const std::vector<xuiMusicTrack*>& getTracks() const { return tracks_; }

    // Seconds. The crossfade interval is kept and not used.
    void setCrossfadeInterval(float seconds) { crossfadeInterval_ = seconds; }
    float getCrossfadeInterval() const { return crossfadeInterval_; }
    void setFadeInInterval(float seconds);
    void setFadeOutInterval(float seconds);
    float getFadeInInterval() const;
    float getFadeOutInterval() const;

    // The first track of that exact name: the current one fades out, then it
    // fades in. An unknown name does nothing.
    void play(const std::wstring& name);
    // When no track is fading out already, the current one fades out and stops.
    void fadeOutCurrent();
    void pause();
    void resume();
    // Dropped when a track is already pending.
    void startTrack(xuiMusicTrack* track);

    xuiMusicTrack* getCurrentTrack() const;
    xuiMusicTrack* getPendingTrack() const;
    xuiMusicTrack* getFadingOutTrack() const;

    // The end-of-fade callbacks (user = the player).
    static void onFadeInDone(void* player);
    static void onFadeOutDone(void* player);
    static void onPauseDone(void* player);
    // Streams report, inside the global critical section, each callback they
    // take (pending) or drop; those of the player's own carry the player as
    // user, and it keeps the streams that hold one.
    static void noteCallback(xuiAudioStream* stream, void (*callback)(void*), void* user, bool pending);

private:
    bool changing() const { return pending_ || fadingOut_; }
    void fadeInPending();
    void startPause();

    std::vector<xuiMusicTrack*> tracks_;
    float crossfadeInterval_ = 0;
    float fadeInInterval_ = 0;
    float fadeOutInterval_ = 0;
    xuiMusicTrack* current_ = nullptr;
    xuiMusicTrack* pending_ = nullptr;
    xuiMusicTrack* fadingOut_ = nullptr;
    bool pauseAfterChange_ = false;
    std::vector<xuiAudioStream*> waitingStreams_;  // holding a callback for the player
};

}  // namespace lum
