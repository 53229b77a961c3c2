/*
 * Turns a memory block holding WAV or Ogg Vorbis into interleaved stereo floats on the 16-bit
 * scale. openAudioDecoder() picks a decoder by the block's first bytes, and later stages see just
 * the common decoder interface. AudioSource pulls blocks from it piece by piece and interpolates
 * to the output rate, looping if asked, while decodeWholeBlock() sends everything through
 * AudioResampler and rounds it to shorts. The decoders keep pointers into the caller's block,
 * which must outlive them. A decode of zero frames ends a pass; damage is reported apart from
 * that, through failed().
 */
#include "AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "AudioResampler.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace platform {

namespace {

constexpr int kBufferFrames = 1024;
constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;
// The fixed tail of an extensible format's subformat: its first two bytes
// are the plain format tag, then these 14.
constexpr unsigned char kSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Both readers assemble little-endian values byte by byte, so neither alignment nor the machine's
// byte order matters.
uint16_t readU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// An empty result means the rate is within the limits, both ends included.
std::string rateProblem(long rate) {
    if (rate < kAudioMinRate)
        return "sample rate " + std::to_string(rate) + " Hz, below the " + std::to_string(kAudioMinRate) +
               " Hz the audio layer plays";
    if (rate > kAudioMaxRate)
        return "sample rate " + std::to_string(rate) + " Hz, above the " + std::to_string(kAudioMaxRate) +
               " Hz the audio layer plays";
    return "";
}

// RIFF/WAVE with a "fmt " chunk and a "data" chunk: integers of 8, 16, 24 or
// 32 bits or 32-bit floats, plain or in the extensible format, any number
// of channels (the first two are played). A data chunk that claims more than
// the block holds is cut to what is there.
class WavDecoder : public AudioDecoder {
public:
    static std::unique_ptr<AudioDecoder> open(const unsigned char* data, size_t length, std::string& problem) {
        auto decoder = std::unique_ptr<WavDecoder>(new WavDecoder);
        bool haveFormat = false, haveData = false;
        // Chunks start after the 12 bytes of RIFF, size and WAVE, which openAudioDecoder() has
        // checked are there. The two chunks may come in either order.
        uint64_t position = 12;
        while (position + 8 <= length && !(haveFormat && haveData)) {
            const unsigned char* chunk = data + position;
            uint64_t size = readU32(chunk + 4);
            uint64_t body = position + 8;
            // The loop condition keeps body within the block, so the subtraction can't wrap.
            uint64_t available = std::min<uint64_t>(size, length - body);
            // A format chunk under 16 bytes is passed over, and the file then counts as having
            // none.
            if (memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
                problem = decoder->readFormat(chunk + 8, available);
                if (!problem.empty()) return nullptr;
                haveFormat = true;
            } else if (memcmp(chunk, "data", 4) == 0) {
                decoder->samples_ = data + body;
                decoder->sampleBytes_ = available;
                haveData = true;
            }
            // Chunks are padded to an even length: a body at 44 with size 5 puts the next chunk at
            // 50. In 64 bits a huge claimed size can't wrap back; it just ends the loop.
            position = body + size + (size & 1);
        }
        if (!haveFormat || !haveData) {
            problem = haveFormat ? "a WAV file without a data chunk" : "a WAV file without a format chunk";
            return nullptr;
        }
        // readFormat() has refused zero channels and zero bytes per sample, so this never divides
        // by zero. A partial frame at the end is dropped: 10 bytes of 16-bit stereo make 2 frames.
        decoder->frameCount_ = decoder->sampleBytes_ / decoder->frameBytes();
        return decoder;
    }

    int rate() const override { return rate_; }

    int decode(float* out, int frames) override {
        int count = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(frames), frameCount_ - frame_));
        const unsigned char* p = samples_ + frame_ * frameBytes();
        for (int i = 0; i < count; ++i, p += frameBytes()) {
            out[2 * i] = readSample(p);
            // Mono goes to both sides; channels past the second are skipped by the frame stride.
            out[2 * i + 1] = channels_ > 1 ? readSample(p + bytes_) : out[2 * i];
        }
        frame_ += static_cast<uint64_t>(count);
        return count;
    }

    bool rewind() override {
        frame_ = 0;
        return true;
    }

private:
    WavDecoder() = default;

    // Empty when the format is one we play, else why not.
    std::string readFormat(const unsigned char* format, uint64_t size) {
        uint32_t tag = readU16(format);
        channels_ = readU16(format + 2);
        uint32_t rate = readU32(format + 4);
        int bits = readU16(format + 14);
        if (tag == kTagExtensible) {
            // The subformat ends at byte 40, and the extension's own length must cover its 22
            // bytes, or the reads below would leave the chunk.
            if (size < 40 || readU16(format + 16) < 22) return "an extensible WAV format chunk that is cut short";
            // The real tag replaces the extensible one, so the checks below treat both kinds of
            // format alike.
            tag = readU16(format + 24);
            if (memcmp(format + 26, kSubformatTail, sizeof kSubformatTail) != 0 || (tag != kTagPcm && tag != kTagFloat))
                return "an extensible WAV format whose subformat is neither PCM nor float";
        }
        float_ = tag == kTagFloat;
        bytes_ = bits / 8;
        if (tag != kTagPcm && tag != kTagFloat)
            return "WAV format tag " + std::to_string(tag) + ": only PCM and float samples are played";
        if (tag == kTagPcm && (bits % 8 != 0 || bits < 8 || bits > 32))
            return std::to_string(bits) + "-bit PCM: 8, 16, 24 or 32 bits are played";
        if (tag == kTagFloat && bits != 32) return std::to_string(bits) + "-bit float: only 32-bit floats are played";
        if (channels_ == 0) return "a WAV file of no channels";
        // The rate is capped before the cast so it fits an int; the check below still gets the
        // value from the file.
        rate_ = static_cast<int>(std::min<uint32_t>(rate, kAudioMaxRate));
        return rateProblem(rate);
    }

    uint64_t frameBytes() const { return static_cast<uint64_t>(channels_) * static_cast<uint64_t>(bytes_); }

    // Every format reduced to the range of 16 bits.
    float readSample(const unsigned char* p) const {
        switch (bytes_) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -32768 and 255 gives 32512.
        case 1: return (static_cast<int>(p[0]) - 128) * 256.0f;
        case 2: return static_cast<float>(static_cast<int16_t>(readU16(p)));
        case 3: {
            // The three bytes go to the top of the word so that the sign bit lands in place:
            // 0x400000 becomes 0x40000000, which divided by 65536 is 16384.
            uint32_t top = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                           static_cast<uint32_t>(p[2]) << 24;
            return static_cast<float>(static_cast<int32_t>(top)) / 65536.0f;
        }
        default: break;
        }
        uint32_t bits = readU32(p);
        if (!float_) return static_cast<float>(static_cast<int32_t>(bits)) / 65536.0f;
        float value;
        memcpy(&value, &bits, sizeof value);
        // Infinities and NaN become silence, since one of them would spoil every sum it is mixed
        // or filtered into.
        return std::isfinite(value) ? value * 32767.0f : 0.0f;
    }

    const unsigned char* samples_ = nullptr;
    uint64_t sampleBytes_ = 0;
    uint64_t frameCount_ = 0;
    uint64_t frame_ = 0;
    int channels_ = 0;
    int bytes_ = 0;
    bool float_ = false;
    int rate_ = 0;
};

// libvorbisfile reading the block through memory callbacks.
struct MemoryFile {
    const unsigned char* data;
    size_t length;
    size_t position;
};

size_t memoryRead(void* buffer, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    // Whole items only, as with fread. The position never passes the length, which memorySeek()
    // also keeps true, so the subtraction can't wrap.
    size_t items = std::min(count, (file->length - file->position) / size);
    memcpy(buffer, file->data + file->position, items * size);
    file->position += items * size;
    return items;
}

int memorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->position)
                                            : static_cast<ogg_int64_t>(file->length);
    ogg_int64_t target = base + offset;
    // The end itself is a valid target; a refused seek leaves the position unchanged.
    if (target < 0 || target > static_cast<ogg_int64_t>(file->length)) return -1;
    file->position = static_cast<size_t>(target);
    return 0;
}

long memoryTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

class VorbisDecoder : public AudioDecoder {
public:
    static std::unique_ptr<AudioDecoder> open(const unsigned char* data, size_t length, std::string& problem) {
        // The decoder lives on the heap from the start because the library keeps the address of
        // memory_ for its callbacks.
        auto decoder = std::unique_ptr<VorbisDecoder>(new VorbisDecoder(data, length));
        // There is no close callback, as the block belongs to the caller.
        ov_callbacks callbacks = {memoryRead, memorySeek, nullptr, memoryTell};
        // On failure the library has already cleared the file.
        if (ov_open_callbacks(&decoder->memory_, &decoder->file_, nullptr, 0, callbacks) != 0) {
            problem = "an Ogg file that isn't Vorbis, or whose headers are damaged";
            return nullptr;
        }
        // Set only after a successful open, so that the destructor clears the file on the later
        // error returns but not after a failed open.
        decoder->open_ = true;
        vorbis_info* info = ov_info(&decoder->file_, -1);
        if (!info || info->channels < 1) {
            problem = "an Ogg Vorbis stream of no channels";
            return nullptr;
        }
        problem = rateProblem(info->rate);
        if (!problem.empty()) return nullptr;
        decoder->rate_ = static_cast<int>(info->rate);
        decoder->total_ = ov_pcm_total(&decoder->file_, -1);
        return decoder;
    }

    ~VorbisDecoder() override {
        if (open_) ov_clear(&file_);
    }

    int rate() const override { return rate_; }
    bool failed() const override { return failed_; }

    // The first two channels of each link. A hole in the data is skipped; an
    // error ends the pass, and so does a damaged page that the library drops
    // without a word: then the pass ends short of the length the file gives.
    int decode(float* out, int frames) override {
        int done = 0;
        // At most 64 holes are skipped in one call, so badly torn data can't keep it busy. After
        // an error broken_ makes further calls return 0 until rewind().
        for (int holes = 0; done < frames && holes < 64 && !broken_;) {
            float** pcm = nullptr;
            int link = 0;
            long count = ov_read_float(&file_, &pcm, frames - done, &link);
            // A hole counts as damage too, although decoding goes on after it.
            if (count < 0) failed_ = true;
            if (count == OV_HOLE) {
                ++holes;
                continue;
            }
            broken_ = count < 0;
            if (count == 0 && decoded_ < total_) failed_ = true;
            if (count <= 0) break;
            // Counted per pass, to be compared with total_ when the data ends.
            decoded_ += count;
            // Chained links may differ in channels, so the count is asked for after each read.
            vorbis_info* info = ov_info(&file_, link);
            int channels = info ? info->channels : 1;
            for (long i = 0; i < count; ++i, ++done) {
                out[2 * done] = pcm[0][i] * 32767.0f;
                out[2 * done + 1] = (channels > 1 ? pcm[1][i] : pcm[0][i]) * 32767.0f;
            }
        }
        return done;
    }

    // failed_ is kept, so damage met in one pass is still known in the next.
    bool rewind() override {
        broken_ = false;
        decoded_ = 0;
        return ov_raw_seek(&file_, 0) == 0;
    }

private:
    VorbisDecoder(const unsigned char* data, size_t length) : memory_{data, length, 0} {}

    MemoryFile memory_;
    OggVorbis_File file_{};
    bool open_ = false;
    bool failed_ = false;
    bool broken_ = false;  // an error ended this pass
    int rate_ = 0;
    ogg_int64_t total_ = 0;  // frames, as the file gives them
    ogg_int64_t decoded_ = 0;
};

short toPcm16(float value) { return static_cast<short>(lrintf(std::clamp(value, -32768.0f, 32767.0f))); }

}  // namespace

// On failure the result is null and problem, if given, says why; on success problem is emptied.
std::unique_ptr<AudioDecoder> openAudioDecoder(const unsigned char* data, size_t length, std::string* problem) {
    std::string why;
    std::unique_ptr<AudioDecoder> decoder;
    if (!data || length == 0) {
        why = "an empty block";
    } else if (length >= 12 && memcmp(data, "RIFF", 4) == 0 && memcmp(data + 8, "WAVE", 4) == 0) {
        decoder = WavDecoder::open(data, length, why);
    } else if (length >= 4 && memcmp(data, "OggS", 4) == 0) {
        decoder = VorbisDecoder::open(data, length, why);
    } else {
        why = "neither a WAV file nor an Ogg Vorbis stream";
    }
    if (problem) *problem = decoder ? "" : why;
    return decoder;
}

// Decodes the whole block, because damage in the middle shows only when it is reached. Damage is
// tested before emptiness, so a block that fails at once is reported as damaged.
std::string audioBlockProblem(const unsigned char* data, size_t length) {
    std::string problem;
    auto decoder = openAudioDecoder(data, length, &problem);
    if (!decoder) return problem;
    std::vector<float> block(2 * kBufferFrames);
    uint64_t frames = 0;
    while (int got = decoder->decode(block.data(), kBufferFrames)) frames += static_cast<uint64_t>(got);
    if (decoder->failed()) return "damaged: part of the sound doesn't decode (as music it plays once, then stops)";
    if (frames == 0) return "no samples";
    return "";
}

// step_ is the number of file frames per output frame: 22050 Hz played at 44100 Hz gives 0.5.
AudioSource::AudioSource(std::unique_ptr<AudioDecoder> decoder, int outputRate, bool loop)
    : decoder_(std::move(decoder)),
      step_(static_cast<double>(decoder_->rate()) / outputRate),
      loop_(loop),
      buffer_(2 * kBufferFrames) {}

// The next block at the file's rate. At the end of a pass a looping source
// starts the next, unless this one failed or gave nothing.
int AudioSource::decodeBlock() {
    if (failed_) return 0;
    int frames = decoder_->decode(buffer_.data(), kBufferFrames);
    if (frames == 0) {
        // A pass without a single frame counts as failed; otherwise a looping source would rewind
        // over nothing again and again.
        failed_ = decoder_->failed() || passFrames_ == 0;
        if (failed_ || !loop_ || !decoder_->rewind()) return 0;
        passFrames_ = 0;
        frames = decoder_->decode(buffer_.data(), kBufferFrames);
    }
    passFrames_ += static_cast<uint64_t>(frames);
    return frames;
}

// Hands out one frame, refilling the buffer when it is used up. When looping, the frame after the
// last is the first of the next pass, so read() interpolates across the seam.
bool AudioSource::fetch(float frame[2]) {
    if (bufferPosition_ == bufferFrames_) {
        bufferPosition_ = 0;
        bufferFrames_ = decodeBlock();
        if (bufferFrames_ == 0) return false;
    }
    frame[0] = buffer_[2 * bufferPosition_];
    frame[1] = buffer_[2 * bufferPosition_ + 1];
    ++bufferPosition_;
    return true;
}

bool AudioSource::start() {
    started_ = true;
    if (!fetch(current_)) {
        ended_ = true;
        return false;
    }
    hasNext_ = fetch(next_);
    // With no second frame the first stands in for it, so interpolation holds its level.
    if (!hasNext_) std::copy(current_, current_ + 2, next_);
    return true;
}

// Output frame j lies at j * step in the file: between current_ and next_,
// fraction_ of the way.
int AudioSource::read(float* out, int frames) {
    // The first frames are decoded on the first read, not when the source is made or rewound.
    if (ended_ || (!started_ && !start())) return 0;
    int produced = 0;
    while (produced < frames && !ended_) {
        for (int c = 0; c < 2; ++c)
            out[2 * produced + c] = current_[c] + (next_[c] - current_[c]) * static_cast<float>(fraction_);
        ++produced;
        fraction_ += step_;
        // A step above 1 can pass several file frames for one output frame, hence a loop.
        while (fraction_ >= 1.0) {
            fraction_ -= 1.0;
            // The last frame is held for its full length before the end: 3 frames at step 0.5 give
            // 6 output frames, the last two equal.
            if (!hasNext_) {
                ended_ = true;
                break;
            }
            std::copy(next_, next_ + 2, current_);
            hasNext_ = fetch(next_);
            if (!hasNext_) std::copy(current_, current_ + 2, next_);
        }
    }
    return produced;
}

// A decoder that has met damaged data is never rewound: the source stays failed.
void AudioSource::rewind() {
    // Drops the buffered frames, which belong to the old position.
    bufferFrames_ = bufferPosition_ = 0;
    fraction_ = 0;
    hasNext_ = false;
    started_ = false;
    passFrames_ = 0;
    failed_ = failed_ || decoder_->failed();
    // The order matters: the decoder is rewound only if nothing failed, and a rewind that fails
    // also ends the source.
    ended_ = failed_ || !decoder_->rewind();
}

// False only when the block can't be opened, and pcm is then untouched. Data that breaks off later
// still gives true, with the frames decoded so far, which may be none.
bool decodeWholeBlock(const unsigned char* data, size_t length, int outputRate, std::vector<short>& pcm) {
    auto decoder = openAudioDecoder(data, length);
    if (!decoder) return false;
    AudioResampler resampler(*decoder, outputRate);
    // The limit is in output frames, so it bounds the length in seconds, and with it the memory,
    // whatever the file's own rate.
    const size_t limit = static_cast<size_t>(kAudioMaxSampleSeconds) * static_cast<size_t>(outputRate);
    std::vector<float> block(2 * kBufferFrames);
    pcm.clear();
    while (pcm.size() / 2 < limit) {
        int wanted = static_cast<int>(std::min<size_t>(kBufferFrames, limit - pcm.size() / 2));
        int frames = resampler.read(block.data(), wanted);
        if (frames == 0) break;
        std::transform(block.begin(), block.begin() + 2 * frames, std::back_inserter(pcm), toPcm16);
    }
    return true;
}

// The samples are interleaved and on the 16-bit scale whatever bits is. The header takes 44 bytes.
std::vector<unsigned char> encodeWav(int rate, int channels, int bits, const std::vector<int>& samples) {
    std::vector<unsigned char> file;
    // Writes the low bytes of the value, lowest first, as WAV wants.
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    auto tag = [&](const char* text) { file.insert(file.end(), text, text + 4); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * static_cast<size_t>(bits / 8));
    tag("RIFF");
    // The RIFF size counts what follows it: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header make 36, plus the samples.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
    put(static_cast<uint32_t>(rate * channels * bits / 8), 4);
    put(static_cast<uint32_t>(channels * bits / 8), 2);
    put(static_cast<uint32_t>(bits), 2);
    tag("data");
    put(dataBytes, 4);
    for (int sample : samples) {
        int value = std::clamp(sample, -32768, 32767);
        // 8-bit WAV is unsigned, so the value is scaled down and shifted: -32768 gives 0, 0 gives
        // 128 and 32767 gives 255.
        if (bits == 8)
            put(static_cast<uint32_t>(value / 256 + 128), 1);
        else
            put(static_cast<uint32_t>(static_cast<uint16_t>(value)), 2);
    }
    return file;
}

}  // namespace platform
