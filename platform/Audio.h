#pragma once
// Our audio library: one sound device (SDL audio at 44100 Hz, stereo, 16-bit,
// or the no-sound device), samples for sound effects and looping streams for
// music, each decoded from a block of memory (WAV of 8-, 16-, 24- or 32-bit
// integers or 32-bit floats, plain or extensible, the first two channels
// played; Ogg Vorbis; at 4000 Hz or more), resampled to the output rate and
// mixed with the global sample and stream volumes and each channel's own
// volume. Samples decode whole at load (at most a minute of them) through a
// band-limited filter; streams decode as they play, linearly interpolated.
// The layer (Audio*.cpp) is the only code that includes SDL audio or
// vorbisfile; the engine sees only this header.
//
// Handles are nonzero and never reused within a process; 0 is failure. No
// call raises an error or lets an exception out: a bad handle, a call before
// BASS_Init, a block that doesn't decode or memory running short fails
// quietly (0 or false), and the rest plays on. A stream whose data turns out
// damaged while it plays stops where the damage ends its pass and stays
// silent: it never starts over.
//
// Time: volume slides run on the device's clock, the frames it has mixed, on
// every channel whether it is playing, paused or stopped. The no-sound device
// keeps that clock running in real time, silently, in steps of about 10 ms.
//
// Threads: BASS_Init and BASS_Free belong to the main thread; every other call
// may come from any thread, sync procedures included. Sync procedures run on
// the layer's sync thread, one at a time, holding none of the layer's locks,
// so a procedure may take the caller's own locks and call back into the layer.
#include <cstdint>

namespace platform {
class AudioMixer;
}

using AudioHandle = uint32_t;
// sync: the handle BASS_ChannelSetSync gave; channel: the channel whose slide
// ended; data: always 0 here; user: as given to BASS_ChannelSetSync.
using AudioSyncProc = void (*)(AudioHandle sync, AudioHandle channel, uint32_t data, void* user);

// BASS_Init devices and flags.
constexpr int kAudioDefaultDevice = -1;
constexpr int kAudioNoSoundDevice = 0;
constexpr uint32_t kAudioInitLatency = 256;  // accepted; nothing to measure here

// BASS_SetConfig options; values 0 to 100, larger ones taken as 100 and
// negative ones (the int the caller passed, seen unsigned) as 0.
constexpr uint32_t kAudioConfigSampleVolume = 4;
constexpr uint32_t kAudioConfigStreamVolume = 5;

// Sample and stream flags.
constexpr uint32_t kAudioLoop = 4;
constexpr uint32_t kAudioSampleTakeOverFurthest = 0x20000;  // no free channel: reuse the one furthest along
constexpr uint32_t kAudioWideNames = 0x80000000;            // file names are wide text (memory blocks have none)

// Attribute values meaning "leave as it is", and the slide target that fades out and stops.
constexpr int kAudioKeepFrequency = -1;
constexpr int kAudioKeepVolume = -1;
constexpr int kAudioKeepPan = -101;
constexpr int kAudioSlideToStop = -2;

// Sync types: a volume slide of the channel has ended; one-shot removes the sync after it fires.
constexpr uint32_t kAudioSyncSlideEnd = 5;
constexpr uint32_t kAudioSyncOneShot = 0x80000000;

// device: kAudioDefaultDevice opens SDL audio; kAudioNoSoundDevice runs the
// silent clock. frequency is taken as 44100 whatever is passed; window and
// classId are not needed here. False when a device is already open or SDL
// audio can't be opened.
bool BASS_Init(int device, uint32_t frequency, uint32_t flags, void* window, const void* classId);
bool BASS_SetConfig(uint32_t option, uint32_t value);
// Closes the device and releases every sample, stream and sync. Pending syncs
// are dropped; one that is running finishes first. A device still open when
// the program ends is closed the same way.
bool BASS_Free();

// memory must be true: file is the block's address, offset + length its
// bytes (decoded and copied, so the block may be freed at once). maxPlaybacks
// (1 to 64) channels are kept for the sample. flags: kAudioLoop,
// kAudioSampleTakeOverFurthest, kAudioWideNames.
AudioHandle BASS_SampleLoad(bool memory, const void* file, uint64_t offset, uint32_t length, uint32_t maxPlaybacks,
                            uint32_t flags);
bool BASS_SampleFree(AudioHandle sample);
// A stopped channel of the sample; with none free and kAudioSampleTakeOverFurthest
// (and onlyNew false), the playing one furthest along, stopped. The channel
// starts again at full volume with no slide and no syncs. 0 when none.
AudioHandle BASS_SampleGetChannel(AudioHandle sample, bool onlyNew);
// Stops every channel of the sample.
bool BASS_SampleStop(AudioHandle sample);

// memory must be true: the block is read while the stream plays, so it must
// stay valid until BASS_StreamFree. flags: kAudioLoop (starts again at the
// end), kAudioWideNames.
AudioHandle BASS_StreamCreateFile(bool memory, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
// After it returns no sync procedure of the stream runs or is running, unless
// it is called from that procedure itself: so it waits for a running one, and
// must not be called holding a lock that procedure takes.
bool BASS_StreamFree(AudioHandle stream);

// restart: from the beginning. Otherwise a paused or stopped channel goes on
// where it was (from the beginning when it had played to its end).
bool BASS_ChannelPlay(AudioHandle channel, bool restart);
// Stops the channel where it is; false when it isn't playing.
bool BASS_ChannelPause(AudioHandle channel);
// volume 0 to 100 at once (a running slide is cancelled without ending; others
// are clamped to that), or kAudioKeepVolume. Frequency and pan stay as they are whatever is passed:
// every channel plays at its own rate, centred.
bool BASS_ChannelSetAttributes(AudioHandle channel, int frequency, int volume, int pan);
// Slides the volume from where it is to volume (0 to 100, clamped, or
// kAudioSlideToStop: to silence, then the channel stops) over milliseconds, replacing a running
// slide. A slide of 0 ms ends at once. Frequency and pan as above.
bool BASS_ChannelSlideAttributes(AudioHandle channel, int frequency, int volume, int pan, uint32_t milliseconds);
// type: kAudioSyncSlideEnd, optionally with kAudioSyncOneShot; param unused.
// proc runs on the sync thread after each end of a slide of the channel.
AudioHandle BASS_ChannelSetSync(AudioHandle channel, uint32_t type, uint64_t param, AudioSyncProc proc, void* user);

namespace platform {
// The open device's mixer, for tests and tools that look at channels; null
// when no device is open.
AudioMixer* audioDeviceMixer();
}  // namespace platform
