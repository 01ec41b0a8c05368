#pragma once
// Wave output and MIDI music. The game talks to an AudioBackend: the real one mixes through
// SDL_mixer, tests install a fake that records what was asked. Chunks and channels are plain
// numbers so that no mixer type leaks into the game.

#include <cstdint>
#include <filesystem>
#include <span>

// Sample data as it comes from a wave file: interleaved, little-endian; 1 byte per sample is
// unsigned 8-bit, 2 is signed 16-bit, 4 is signed 32-bit.

namespace tarvek {

struct PcmFormat {
    int32_t channels = 1;
    int32_t rate = 22050;
    int32_t bytesPerSample = 2;
};

// The game's pan: hundredths of a decibel of attenuation on the far side, -10000 (only the left
// speaker) to 10000 (only the right). Values outside are clamped.
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;

struct StereoGains {
    uint8_t left = 255;
    uint8_t right = 255;
};
// The near side keeps full level; the far side falls by |pan| / 100 dB.
StereoGains GainsFromPan(int32_t pan);

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Opens the output device; false when there is none. Closing stops everything.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // A loaded effect, converted to the device's format. 0 means it could not be made.
    virtual int32_t CreateChunk(std::span<const uint8_t> pcm, const PcmFormat& format) = 0;
    // Another chunk over the same converted samples: it plays, stops and is freed on its own,
    // so one effect can sound over itself without being converted again. 0 when there is none.
    virtual int32_t ShareChunk(int32_t chunk) = 0;
    // Stops every channel still playing the chunk, then frees it.
    virtual void FreeChunk(int32_t chunk) = 0;
    // Starts the chunk on a free channel with the pan already in place, so the first samples
    // are panned too. Returns the channel, or -1 when nothing could be started.
    virtual int32_t PlayChunk(int32_t chunk, int32_t pan, bool looping) = 0;
    virtual void SetChannelPan(int32_t channel, int32_t pan) = 0;
    // True while the channel still plays (or holds paused) this very chunk; channels are reused.
    virtual bool ChannelPlaying(int32_t channel, int32_t chunk) const = 0;
    virtual void StopChannel(int32_t channel) = 0;
    // Pauses or resumes every effect channel; music is not affected.
    virtual void PauseEffects(bool paused) = 0;

    // True when MIDI files can be played: a device and a General MIDI soundfont for the
    // synthesiser, which loads it once and keeps it while the device is open.
    virtual bool MidiAvailable() const = 0;
    // Loads a music file, replacing (and stopping) any loaded one. The first tune after opening
    // may wait for the soundfont; every later one takes about a millisecond.
    virtual bool MusicOpen(const std::filesystem::path& file) = 0;
    // Plays the loaded music once from its start.
    virtual bool MusicPlay() = 0;
    virtual void MusicClose() = 0;
    virtual bool MusicPlaying() const = 0;
    // True once after the music ended by itself since the last call.
    virtual bool MusicTakeFinished() = 0;
    // The player's levels in percent; effects already playing follow at once. Backends without
    // levels (the tests' fakes) ignore them.
    virtual void SetVolumes(int32_t musicPercent, int32_t effectsPercent)
    {
        (void)musicPercent;
        (void)effectsPercent;
    }
};

// The installed backend: the SDL_mixer one unless a test put in its own.
AudioBackend& Audio();
// nullptr puts the SDL_mixer backend back.
void SetAudioBackend(AudioBackend* backend);

// The soundfont the MIDI synthesiser uses: $SDL_SOUNDFONTS when set, else the first General
// MIDI set found among the system's usual places; empty when there is none.
std::filesystem::path FindSoundFont();

// Starts loading the sound font for the rate the game asks of the device, so that it runs beside
// the rest of the start-up instead of after it; the SDL_mixer backend takes it when the device
// opens at that rate with that font, and loads anew otherwise. DropPreparedSynth waits for and
// frees one that no device took.
void PrepareSynth();
void DropPreparedSynth();

} // namespace tarvek
