#include "AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace platform {

namespace {

constexpr int kMaxRate = 1000000;
constexpr int kBufferFrames = 1024;

uint16_t readU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// RIFF/WAVE with a PCM "fmt " chunk and a "data" chunk. A data chunk that
// claims more than the block holds is cut to what is there.
class WavDecoder : public AudioDecoder {
public:
    static std::unique_ptr<AudioDecoder> open(const unsigned char* data, size_t length) {
        if (length < 12 || memcmp(data, "RIFF", 4) != 0 || memcmp(data + 8, "WAVE", 4) != 0) return nullptr;
        auto decoder = std::unique_ptr<WavDecoder>(new WavDecoder);
        bool haveFormat = false, haveData = false;
        uint64_t position = 12;
        while (position + 8 <= length && !(haveFormat && haveData)) {
            const unsigned char* chunk = data + position;
            uint64_t size = readU32(chunk + 4);
            uint64_t body = position + 8;
            uint64_t available = std::min<uint64_t>(size, length - body);
            if (memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
                haveFormat = decoder->readFormat(chunk + 8);
                if (!haveFormat) return nullptr;
            } else if (memcmp(chunk, "data", 4) == 0) {
                decoder->samples_ = data + body;
                decoder->sampleBytes_ = available;
                haveData = true;
            }
            position = body + size + (size & 1);
        }
        if (!haveFormat || !haveData) return nullptr;
        decoder->frameCount_ = decoder->sampleBytes_ / decoder->frameBytes();
        return decoder;
    }

    int rate() const override { return rate_; }

    int decode(float* out, int frames) override {
        int count = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(frames), frameCount_ - frame_));
        const unsigned char* p = samples_ + frame_ * frameBytes();
        for (int i = 0; i < count; ++i) {
            float left = readSample(p);
            p += bits_ / 8;
            float right = left;
            if (channels_ == 2) {
                right = readSample(p);
                p += bits_ / 8;
            }
            out[2 * i] = left;
            out[2 * i + 1] = right;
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

    bool readFormat(const unsigned char* format) {
        int tag = readU16(format);
        channels_ = readU16(format + 2);
        uint32_t rate = readU32(format + 4);
        bits_ = readU16(format + 14);
        rate_ = static_cast<int>(std::min<uint32_t>(rate, kMaxRate));
        return tag == 1 && (channels_ == 1 || channels_ == 2) && (bits_ == 8 || bits_ == 16) && rate > 0 &&
               rate <= kMaxRate;
    }

    uint64_t frameBytes() const { return static_cast<uint64_t>(channels_ * bits_ / 8); }

    float readSample(const unsigned char* p) const {
        if (bits_ == 8) return (static_cast<int>(p[0]) - 128) * 256.0f;
        return static_cast<float>(static_cast<int16_t>(readU16(p)));
    }

    const unsigned char* samples_ = nullptr;
    uint64_t sampleBytes_ = 0;
    uint64_t frameCount_ = 0;
    uint64_t frame_ = 0;
    int channels_ = 0;
    int bits_ = 0;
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
    size_t items = std::min(count, (file->length - file->position) / size);
    memcpy(buffer, file->data + file->position, items * size);
    file->position += items * size;
    return items;
}

int memorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->position)
                                                                   : static_cast<ogg_int64_t>(file->length);
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(file->length)) return -1;
    file->position = static_cast<size_t>(target);
    return 0;
}

long memoryTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

class VorbisDecoder : public AudioDecoder {
public:
    static std::unique_ptr<AudioDecoder> open(const unsigned char* data, size_t length) {
        auto decoder = std::unique_ptr<VorbisDecoder>(new VorbisDecoder(data, length));
        ov_callbacks callbacks = {memoryRead, memorySeek, nullptr, memoryTell};
        // On failure the library has already cleared the file.
        if (ov_open_callbacks(&decoder->memory_, &decoder->file_, nullptr, 0, callbacks) != 0) return nullptr;
        decoder->open_ = true;
        vorbis_info* info = ov_info(&decoder->file_, -1);
        if (!info || info->channels < 1 || info->rate <= 0 || info->rate > kMaxRate) return nullptr;
        decoder->rate_ = static_cast<int>(info->rate);
        return decoder;
    }

    ~VorbisDecoder() override {
        if (open_) ov_clear(&file_);
    }

    int rate() const override { return rate_; }

    // The first two channels of each link; a hole in the data is skipped.
    int decode(float* out, int frames) override {
        int done = 0;
        for (int holes = 0; done < frames && holes < 64;) {
            float** pcm = nullptr;
            int link = 0;
            long count = ov_read_float(&file_, &pcm, frames - done, &link);
            if (count == OV_HOLE) {
                ++holes;
                continue;
            }
            if (count <= 0) break;
            vorbis_info* info = ov_info(&file_, link);
            int channels = info ? info->channels : 1;
            for (long i = 0; i < count; ++i, ++done) {
                out[2 * done] = pcm[0][i] * 32767.0f;
                out[2 * done + 1] = (channels > 1 ? pcm[1][i] : pcm[0][i]) * 32767.0f;
            }
        }
        return done;
    }

    bool rewind() override { return ov_raw_seek(&file_, 0) == 0; }

private:
    VorbisDecoder(const unsigned char* data, size_t length) : memory_{data, length, 0} {}

    MemoryFile memory_;
    OggVorbis_File file_{};
    bool open_ = false;
    int rate_ = 0;
};

short toPcm16(float value) { return static_cast<short>(lrintf(std::clamp(value, -32768.0f, 32767.0f))); }

}  // namespace

std::unique_ptr<AudioDecoder> openAudioDecoder(const unsigned char* data, size_t length) {
    if (!data || length == 0) return nullptr;
    if (auto wav = WavDecoder::open(data, length)) return wav;
    if (length >= 4 && memcmp(data, "OggS", 4) == 0) return VorbisDecoder::open(data, length);
    return nullptr;
}

AudioSource::AudioSource(std::unique_ptr<AudioDecoder> decoder, int outputRate, bool loop)
    : decoder_(std::move(decoder)),
      step_(static_cast<double>(decoder_->rate()) / outputRate),
      loop_(loop),
      buffer_(2 * kBufferFrames) {}

// The next frame at the file's rate; a looping source rewinds at the end.
bool AudioSource::fetch(float frame[2]) {
    if (bufferPosition_ == bufferFrames_) {
        bufferPosition_ = 0;
        bufferFrames_ = decoder_->decode(buffer_.data(), kBufferFrames);
        if (bufferFrames_ == 0 && loop_ && decoder_->rewind())
            bufferFrames_ = decoder_->decode(buffer_.data(), kBufferFrames);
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
    if (!hasNext_) std::copy(current_, current_ + 2, next_);
    return true;
}

// Output frame j lies at j * step in the file: between current_ and next_,
// fraction_ of the way.
int AudioSource::read(float* out, int frames) {
    if (ended_ || (!started_ && !start())) return 0;
    int produced = 0;
    while (produced < frames && !ended_) {
        for (int c = 0; c < 2; ++c)
            out[2 * produced + c] = current_[c] + (next_[c] - current_[c]) * static_cast<float>(fraction_);
        ++produced;
        fraction_ += step_;
        while (fraction_ >= 1.0) {
            fraction_ -= 1.0;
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

void AudioSource::rewind() {
    bufferFrames_ = bufferPosition_ = 0;
    fraction_ = 0;
    hasNext_ = false;
    started_ = false;
    ended_ = !decoder_->rewind();
}

bool decodeWholeBlock(const unsigned char* data, size_t length, int outputRate, std::vector<short>& pcm) {
    auto decoder = openAudioDecoder(data, length);
    if (!decoder) return false;
    AudioSource source(std::move(decoder), outputRate, false);
    std::vector<float> block(2 * kBufferFrames);
    pcm.clear();
    while (int frames = source.read(block.data(), kBufferFrames))
        std::transform(block.begin(), block.begin() + 2 * frames, std::back_inserter(pcm), toPcm16);
    return true;
}

std::vector<unsigned char> encodeWav(int rate, int channels, int bits, const std::vector<int>& samples) {
    std::vector<unsigned char> file;
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    auto tag = [&](const char* text) { file.insert(file.end(), text, text + 4); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * static_cast<size_t>(bits / 8));
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * bits / 8), 4);
    put(static_cast<uint32_t>(channels * bits / 8), 2);
    put(static_cast<uint32_t>(bits), 2);
    tag("data");
    put(dataBytes, 4);
    for (int sample : samples) {
        int value = std::clamp(sample, -32768, 32767);
        if (bits == 8)
            put(static_cast<uint32_t>(value / 256 + 128), 1);
        else
            put(static_cast<uint32_t>(static_cast<uint16_t>(value)), 2);
    }
    return file;
}

}  // namespace platform
