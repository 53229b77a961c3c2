/*
 * Counts a null stream as silence, so after true getStream() is not null.
 */
#include "audio/xuiMusicTrack.h"

#include "audio/xuiAudioStream.h"

namespace lum {

bool xuiMusicTrack::hasSound() const { return stream_ && stream_->hasSound(); }

}  // namespace lum
