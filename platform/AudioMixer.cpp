/*
 * Plays decoded samples and streams as voices kept in one map, adds them up in floats and rounds
 * the sum to 16-bit output. Loading a sample makes its channels at once, sharing one decoded
 * buffer; sampleChannel() hands out an idle one, which play() then starts. A mix() call pulls
 * frames from the playing voices and moves slides on; a slide that ends copies its syncs into a
 * queue. runDueSyncs() empties that queue and calls the procedures without the lock, so they may
 * call back into the mixer. Freeing a channel waits for a procedure still running for it on
 * another thread.
 */
#include "AudioMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "AudioSource.h"

namespace platform {

namespace {

constexpr uint32_t kMaxPlaybacks = 64;

// Handles are unique for the whole process, so a stale handle kept across
// BASS_Free and BASS_Init never names a new channel.
std::atomic<AudioHandle> nextHandle{1};
// One counter serves samples, channels, streams and syncs, so no two share a number. It starts at
// 1 because 0 is the failure result.
AudioHandle newHandle() { return nextHandle.fetch_add(1); }

// Out-of-range volumes are clamped, not refused: 150 gives 1.0 and -5 gives 0.0. Callers test for
// the special volume values before they come here.
float volumeFraction(int volume) { return static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f; }

// The sum of several voices can pass the 16-bit range, so it is clamped before the conversion:
// 30000 + 10000 becomes 32767 instead of wrapping.
int16_t toPcm16(float value) { return static_cast<int16_t>(lrintf(std::clamp(value, -32768.0f, 32767.0f))); }

}  // namespace

// Constructor and destructor are defined here because the header only declares AudioSource, and
// destroying a voice's unique_ptr needs the complete type.
AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

AudioMixer::Voice* AudioMixer::findVoice(AudioHandle channel) {
    auto found = voices_.find(channel);
    return found == voices_.end() ? nullptr : &found->second;
}

AudioHandle AudioMixer::loadSample(const void* data, size_t length, uint32_t maxPlaybacks, uint32_t flags) {
    if (maxPlaybacks < 1 || maxPlaybacks > kMaxPlaybacks) return 0;
    auto pcm = std::make_shared<std::vector<short>>();
    // Decoding runs before the lock is taken, so a long sample doesn't hold up mix(). The data is
    // needed only during this call.
    if (!decodeWholeBlock(static_cast<const unsigned char*>(data), length, kRate, *pcm)) return 0;

    std::lock_guard<std::mutex> lock(mutex_);
    Sample sample;
    sample.pcm = pcm;
    sample.flags = flags;
    sample.channels.reserve(maxPlaybacks);
    try {
        for (uint32_t i = 0; i < maxPlaybacks; ++i) {
            AudioHandle channel = newHandle();
            // The handle is listed before its voice is made, so the catch block can undo a load
            // that fails halfway; erasing a handle that has no voice yet does nothing.
            sample.channels.push_back(channel);
            Voice& voice = voices_[channel];
            voice.pcm = pcm;
            voice.loop = (flags & kAudioLoop) != 0;
        }
        AudioHandle handle = newHandle();
        samples_[handle] = std::move(sample);
        return handle;
    } catch (...) {
        for (AudioHandle channel : sample.channels) voices_.erase(channel);
        throw;
    }
}

bool AudioMixer::freeSample(AudioHandle sample) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto found = samples_.find(sample);
    if (found == samples_.end()) return false;
    // The handles are moved out and the sample erased first, because forgetChannel() may release
    // the lock while it waits, and other threads may then change the map.
    std::vector<AudioHandle> channels = std::move(found->second.channels);
    samples_.erase(found);
    for (AudioHandle channel : channels) forgetChannel(channel, lock);
    return true;
}

// Makes a sample channel ready for its next use. The shared frames, the loop flag and the count of
// starts stay as they are.
void AudioMixer::resetChannel(Voice& voice) {
    voice.state = ChannelState::Stopped;
    voice.position = 0;
    voice.played = 0;
    voice.atEnd = false;
    voice.volume = 1;
    voice.slide = Slide();
    voice.syncs.clear();
}

// The chosen channel comes back stopped and isn't reserved: a second call before play() can return
// the same one. Returns 0 when every channel is busy and none may be taken over.
AudioHandle AudioMixer::sampleChannel(AudioHandle sample, bool onlyNew) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = samples_.find(sample);
    if (found == samples_.end()) return 0;
    AudioHandle chosen = 0;
    for (AudioHandle channel : found->second.channels) {
        ChannelState state = voices_[channel].state;
        if (state != ChannelState::Playing && state != ChannelState::Paused) {
            chosen = channel;
            break;
        }
    }
    if (!chosen && !onlyNew && (found->second.flags & kAudioSampleTakeOverFurthest)) {
        size_t furthest = 0;
        for (AudioHandle channel : found->second.channels) {
            // The test for no choice yet lets the first channel win even when all positions are 0.
            // On a tie the earlier one stays: positions 100, 900, 900 pick the second.
            if (!chosen || voices_[channel].position > furthest) {
                chosen = channel;
                furthest = voices_[channel].position;
            }
        }
    }
    if (chosen) resetChannel(voices_[chosen]);
    return chosen;
}

bool AudioMixer::stopSample(AudioHandle sample) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = samples_.find(sample);
    if (found == samples_.end()) return false;
    // A sample's channels stay in voices_ as long as the sample exists, so this lookup never
    // inserts one. Positions are kept.
    for (AudioHandle channel : found->second.channels) voices_[channel].state = ChannelState::Stopped;
    return true;
}

AudioHandle AudioMixer::createStream(const void* data, size_t length, uint32_t flags) {
    // The built-in decoders read straight from the caller's block, so it must stay in place until
    // the stream is freed.
    auto decoder = openAudioDecoder(static_cast<const unsigned char*>(data), length);
    if (!decoder) return 0;
    Voice voice;
    voice.isStream = true;
    voice.loop = (flags & kAudioLoop) != 0;
    voice.source = std::make_unique<AudioSource>(std::move(decoder), kRate, voice.loop);

    std::lock_guard<std::mutex> lock(mutex_);
    AudioHandle handle = newHandle();
    voices_[handle] = std::move(voice);
    return handle;
}

bool AudioMixer::freeStream(AudioHandle stream) {
    std::unique_lock<std::mutex> lock(mutex_);
    Voice* voice = findVoice(stream);
    // Sample channels are refused here; they go only with their sample.
    if (!voice || !voice->isStream) return false;
    forgetChannel(stream, lock);
    return true;
}

// The channel goes first, so a running procedure can't give it new syncs;
// then its queued syncs; then a procedure running for it on another thread
// is waited for.
void AudioMixer::forgetChannel(AudioHandle channel, std::unique_lock<std::mutex>& lock) {
    voices_.erase(channel);
    due_.erase(std::remove_if(due_.begin(), due_.end(), [&](const DueSync& due) { return due.channel == channel; }),
               due_.end());
    // A procedure may free its own channel. Waiting for it on its own thread would never end, so
    // that case passes at once.
    std::thread::id self = std::this_thread::get_id();
    condition_.wait(lock, [&] { return runningChannel_ != channel || runningThread_ == self; });
}

void AudioMixer::rewind(Voice& voice) {
    voice.position = 0;
    voice.played = 0;
    voice.atEnd = false;
    if (voice.source) voice.source->rewind();
}

// Without restart a paused or stopped channel goes on from its position, unless it had played to
// its end. Only a start from the beginning counts in starts.
bool AudioMixer::play(AudioHandle channel, bool restart) {
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* voice = findVoice(channel);
    if (!voice) return false;
    if (restart || voice->atEnd) {
        rewind(*voice);
        ++voice->starts;
    }
    voice->state = ChannelState::Playing;
    return true;
}

bool AudioMixer::pause(AudioHandle channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* voice = findVoice(channel);
    if (!voice || voice->state != ChannelState::Playing) return false;
    voice->state = ChannelState::Paused;
    return true;
}

bool AudioMixer::setVolume(AudioHandle channel, int volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* voice = findVoice(channel);
    if (!voice) return false;
    if (volume == kAudioKeepVolume) return true;
    voice->volume = volumeFraction(volume);
    // A set volume cancels a running slide, and its syncs don't fire; they stay for the next slide
    // that ends. The keep value returns earlier and leaves the slide alone.
    voice->slide = Slide();
    return true;
}

bool AudioMixer::slideVolume(AudioHandle channel, int volume, uint32_t milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* voice = findVoice(channel);
    if (!voice) return false;
    if (volume == kAudioKeepVolume) return true;
    Slide& slide = voice->slide;
    // A new slide begins where a running one has got to, so the volume doesn't jump.
    slide.from = voice->volume;
    slide.to = volume == kAudioSlideToStop ? 0.0f : volumeFraction(volume);
    slide.stopAtEnd = volume == kAudioSlideToStop;
    // Milliseconds become frames, rounded to nearest in 64 bits: 10 ms gives 441 frames, 1 ms
    // gives 44.
    slide.length = (static_cast<uint64_t>(milliseconds) * kRate + 500) / 1000;
    slide.done = 0;
    // A length of 0 means no slide to mixVoice(), so a slide of 0 ms has to end here, syncs
    // included.
    if (slide.length == 0) {
        endSlide(channel, *voice);
        condition_.notify_all();
    }
    return true;
}

AudioHandle AudioMixer::setSync(AudioHandle channel, uint32_t type, AudioSyncProc proc, void* user) {
    // With the one-shot bit masked off, slide end is the one type accepted.
    if (!proc || (type & ~kAudioSyncOneShot) != kAudioSyncSlideEnd) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* voice = findVoice(channel);
    if (!voice) return 0;
    AudioHandle handle = newHandle();
    voice->syncs.push_back({handle, (type & kAudioSyncOneShot) != 0, proc, user});
    return handle;
}

void AudioMixer::setSampleVolume(int volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    sampleVolume_ = volumeFraction(volume);
}

void AudioMixer::setStreamVolume(int volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    streamVolume_ = volumeFraction(volume);
}

// Needs the lock held. It doesn't wake waiting threads; slideVolume() and mix() do that after it.
void AudioMixer::endSlide(AudioHandle channel, Voice& voice) {
    voice.volume = voice.slide.to;
    if (voice.slide.stopAtEnd) voice.state = ChannelState::Stopped;
    voice.slide = Slide();
    // The queue gets copies, so one-shot syncs can leave the voice before they have run.
    for (const Sync& sync : voice.syncs) due_.push_back({channel, sync});
    voice.syncs.erase(std::remove_if(voice.syncs.begin(), voice.syncs.end(), [](const Sync& s) { return s.oneShot; }),
                      voice.syncs.end());
}

// Up to frames frames of the voice's sound; a channel that plays to its end
// without looping stops there.
int AudioMixer::fetch(Voice& voice, float* out, int frames) {
    int got = 0;
    if (voice.source) {
        got = voice.source->read(out, frames);
    } else {
        const std::vector<short>& pcm = *voice.pcm;
        size_t total = pcm.size() / 2;
        while (got < frames && total > 0) {
            // Copies up to the end of the sample, then wraps if looping. With 100 frames, position
            // 90 and 30 wanted, it copies 10, returns to 0 and copies 20.
            size_t count = std::min(static_cast<size_t>(frames - got), total - voice.position);
            std::copy(pcm.begin() + 2 * voice.position, pcm.begin() + 2 * (voice.position + count), out + 2 * got);
            got += static_cast<int>(count);
            voice.position += count;
            if (voice.position < total) continue;
            if (!voice.loop) break;
            voice.position = 0;
        }
    }
    // A short read is the end. A sample that finishes exactly with the request is caught by the
    // second test, so it stops now and not a block later. An empty sample stops even when looping.
    if (got < frames || (!voice.source && !voice.loop && voice.position >= voice.pcm->size() / 2)) {
        voice.state = ChannelState::Stopped;
        voice.atEnd = true;
    }
    return got;
}

// A slide moves on with the clock whether the voice plays or not; while it
// runs the volume ramps frame by frame.
void AudioMixer::mixVoice(AudioHandle channel, Voice& voice, float* out, int frames) {
    float global = voice.isStream ? streamVolume_ : sampleVolume_;
    for (int done = 0; done < frames;) {
        Slide& slide = voice.slide;
        int span = frames - done;
        // The span is cut where the slide ends. With 41 frames of slide left in a block of 512,
        // spans of 41 and 471 follow, the second at the final volume, or silent if the slide
        // stopped the voice.
        if (slide.length) span = static_cast<int>(std::min<uint64_t>(span, slide.length - slide.done));
        if (voice.state == ChannelState::Playing) {
            int got = fetch(voice, voiceBuffer_.data(), span);
            voice.played += static_cast<uint64_t>(got);
            float* target = out + 2 * done;
            for (int i = 0; i < got; ++i) {
                float volume = voice.volume;
                if (slide.length)
                    volume = slide.from + (slide.to - slide.from) * static_cast<float>(slide.done + i) /
                                              static_cast<float>(slide.length);
                float gain = volume * global;
                target[2 * i] += voiceBuffer_[2 * i] * gain;
                target[2 * i + 1] += voiceBuffer_[2 * i + 1] * gain;
            }
        }
        if (slide.length) {
            // The slide moves by the whole span, even if the voice gave fewer frames.
            slide.done += static_cast<uint64_t>(span);
            voice.volume = slide.from +
                           (slide.to - slide.from) * static_cast<float>(slide.done) / static_cast<float>(slide.length);
            if (slide.done == slide.length) endSlide(channel, voice);
        }
        done += span;
    }
}

// Called from the device's C callback, so nothing may escape: when memory
// runs out the block is silence.
void AudioMixer::mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Under this lock mix() only adds to the queue, so a changed size means new syncs. They are
    // announced even when the block turned to silence.
    size_t dueBefore = due_.size();
    try {
        mixBuffer_.assign(2 * static_cast<size_t>(frames), 0.0f);
        voiceBuffer_.resize(2 * static_cast<size_t>(frames));
        for (auto& [channel, voice] : voices_) mixVoice(channel, voice, mixBuffer_.data(), frames);
        std::transform(mixBuffer_.begin(), mixBuffer_.end(), out, toPcm16);
    } catch (...) {
        std::fill(out, out + 2 * static_cast<size_t>(frames), int16_t(0));
    }
    if (due_.size() != dueBefore) condition_.notify_all();
}

int AudioMixer::runDueSyncs() {
    std::unique_lock<std::mutex> lock(mutex_);
    int ran = 0;
    while (!due_.empty()) {
        // The entry is copied and removed before the lock goes, since the procedure may queue more
        // or free channels. Syncs it queues run in this same loop.
        DueSync next = due_.front();
        due_.pop_front();
        runningChannel_ = next.channel;
        runningThread_ = std::this_thread::get_id();
        lock.unlock();
        next.sync.proc(next.sync.handle, next.channel, 0, next.sync.user);
        lock.lock();
        runningChannel_ = 0;
        runningThread_ = std::thread::id();
        // Wakes a forgetChannel() that waits for this procedure to return.
        condition_.notify_all();
        ++ran;
    }
    return ran;
}

bool AudioMixer::waitForDueSyncs() {
    std::unique_lock<std::mutex> lock(mutex_);
    condition_.wait(lock, [&] { return stopWaiting_ || !due_.empty(); });
    return !stopWaiting_;
}

// The flag stays set: from then on waitForDueSyncs() returns false at once, even with syncs
// queued.
void AudioMixer::stopWaiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopWaiting_ = true;
    condition_.notify_all();
}

AudioMixer::ChannelInfo AudioMixer::channelInfo(AudioHandle channel) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = voices_.find(channel);
    // An unknown handle gives the default values, with the state Missing.
    if (found == voices_.end()) return {};
    const Voice& voice = found->second;
    bool failed = voice.source && voice.source->failed();
    return {voice.state, voice.volume, voice.slide.length != 0, voice.played, voice.starts, failed};
}

}  // namespace platform
