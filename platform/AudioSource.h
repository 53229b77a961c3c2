#pragma once
// Decoded sound for the mixer: a block of memory holding a WAV file (integer
// samples of 8, 16, 24 or 32 bits or 32-bit floats, plain or in the extensible
// format, any number of channels of which the first two are played) or an
// Ogg Vorbis stream, at 4000 Hz or more, read as stereo frames at the output
// rate. Samples are -32768 to 32767, as floats.
// Part of the audio layer; not thread-safe (the mixer serialises it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Rates below the minimum are refused: resampled to the output rate, a few
// kilobytes of them would decode to gigabytes.
constexpr int kAudioMinRate = 4000;
constexpr int kAudioMaxRate = 1000000;
// An effect decodes whole at load: longer ones are cut to this.
constexpr int kAudioMaxSampleSeconds = 60;

// One format's decoder at the file's own rate, every frame made stereo.
class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    virtual int rate() const = 0;
    // Up to frames frames into out (2 floats each); 0 at the end.
    virtual int decode(float* out, int frames) = 0;
    // Damaged data has been met (skipped where it could be); it stays so.
    virtual bool failed() const { return false; }
    // Back to the first frame; false when that isn't possible.
    virtual bool rewind() = 0;
};

// Null when the block isn't a WAV or Ogg Vorbis file we can read; then
// problem, when given, says why. The block must outlive the decoder.
std::unique_ptr<AudioDecoder> openAudioDecoder(const unsigned char* data, size_t length,
                                               std::string* problem = nullptr);

// Empty when the block decodes from its first frame to its last with no
// damage, else what is wrong: for the tools that check content.
std::string audioBlockProblem(const unsigned char* data, size_t length);

// A decoder resampled to the output rate by linear interpolation (cheap
// enough to run in the mixer); a looping source starts again at the end,
// interpolating across the seam. A pass through the file that met damaged
// data or gave no frames fails the source: it ends there, and never rewinds
// its decoder again (a damaged Ogg stream decoded again can bring the
// library down).
class AudioSource {
public:
    AudioSource(std::unique_ptr<AudioDecoder> decoder, int outputRate, bool loop);
    // Up to frames frames into out; fewer only at the end, which a looping
    // source that hasn't failed never reaches.
    int read(float* out, int frames);
    void rewind();
    bool ended() const { return ended_; }
    bool failed() const { return failed_; }

private:
    bool fetch(float frame[2]);
    int decodeBlock();
    bool start();

    std::unique_ptr<AudioDecoder> decoder_;
    double step_;  // source frames per output frame
    bool loop_;
    std::vector<float> buffer_;
    int bufferFrames_ = 0;
    int bufferPosition_ = 0;
    float current_[2] = {0, 0};
    float next_[2] = {0, 0};
    bool hasNext_ = false;
    double fraction_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool failed_ = false;
    uint64_t passFrames_ = 0;  // decoded since the last rewind
};

// Every frame of a non-looping block at the output rate, as 16-bit stereo,
// resampled with a band-limited filter and cut to kAudioMaxSampleSeconds;
// false when the block doesn't decode.
bool decodeWholeBlock(const unsigned char* data, size_t length, int outputRate, std::vector<short>& pcm);

// A PCM WAV file of interleaved samples (bits 8 or 16, values -32768 to
// 32767): for tools and tests that make their own sounds.
std::vector<unsigned char> encodeWav(int rate, int channels, int bits, const std::vector<int>& samples);

}  // namespace platform
