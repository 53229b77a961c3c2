#pragma once
// One named entry of a music player: a name and the stream it plays (not
// owned). A track without a stream, or whose stream has no sound, is silence.
#include <string>

#include "tree/xuiResource.h"

namespace lum {

class xuiAudioStream;

class xuiMusicTrack : public xuiResource {
public:
    xuiMusicTrack() : xuiResource(kNodeMusicTrack) {}
    xuiMusicTrack(const xuiMusicTrack&) = delete;

    const std::wstring& getTrackName() const { return trackName_; }
    void setTrackName(const std::wstring& name) { trackName_ = name; }
    xuiAudioStream* getStream() const { return stream_; }
    void setStream(xuiAudioStream* stream) { stream_ = stream; }
    bool hasSound() const;

private:
    std::wstring trackName_;
    xuiAudioStream* stream_ = nullptr;
};

}  // namespace lum
