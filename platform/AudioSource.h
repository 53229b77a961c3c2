#pragma once
// Decoded sound for the mixer: a block of memory holding a WAV file (PCM 8 or
// 16 bit, mono or stereo, any rate) or an Ogg Vorbis stream, read as stereo
// frames at the output rate. Samples are -32768 to 32767, as floats.
// Part of the audio layer; not thread-safe (the mixer serialises it).
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// One format's decoder at the file's own rate, every frame made stereo.
class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    virtual int rate() const = 0;
    // Up to frames frames into out (2 floats each); 0 at the end.
    virtual int decode(float* out, int frames) = 0;
    // Back to the first frame; false when that isn't possible.
    virtual bool rewind() = 0;
};

// Null when the block isn't a WAV or Ogg Vorbis file we can read. The block
// must outlive the decoder.
std::unique_ptr<AudioDecoder> openAudioDecoder(const unsigned char* data, size_t length);

// A decoder resampled to the output rate by linear interpolation; a looping
// source starts again at the end, interpolating across the seam.
class AudioSource {
public:
    AudioSource(std::unique_ptr<AudioDecoder> decoder, int outputRate, bool loop);
    // Up to frames frames into out; fewer only at the end, which a looping
    // source with any frames never reaches.
    int read(float* out, int frames);
    void rewind();
    bool ended() const { return ended_; }

private:
    bool fetch(float frame[2]);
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
};

// Every frame of a non-looping block at the output rate, as 16-bit stereo;
// false when the block doesn't decode.
bool decodeWholeBlock(const unsigned char* data, size_t length, int outputRate, std::vector<short>& pcm);

// A PCM WAV file of interleaved samples (bits 8 or 16, values -32768 to
// 32767): for tools and tests that make their own sounds.
std::vector<unsigned char> encodeWav(int rate, int channels, int bits, const std::vector<int>& samples);

}  // namespace platform
