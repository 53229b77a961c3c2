#include "audio/xuiSFX.h"

#include "audio/AudioBlock.h"

namespace lum {

xuiSFX::~xuiSFX() {
    if (sample_) BASS_SampleFree(sample_);
}

// The layer copies the data, so the file is closed again at once.
void xuiSFX::load(const wchar_t* uri) {
    VfsStreamPtr file(vfsOpen(uri));
    if (!isAudioBlock(file.get())) return;
    if (sample_) BASS_SampleFree(sample_);
    channel_ = 0;
    uint32_t flags = kAudioWideNames | kAudioSampleTakeOverFurthest | (loop_ ? kAudioLoop : 0);
    sample_ = BASS_SampleLoad(true, file->bytes.data(), 0, static_cast<uint32_t>(file->size), 1, flags);
}

void xuiSFX::play() {
    if (!sample_) return;
    channel_ = BASS_SampleGetChannel(sample_, false);
    if (channel_) BASS_ChannelPlay(channel_, true);
}

}  // namespace lum
