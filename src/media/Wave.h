#pragma once
// Sound effects as the game stores them: WAV members with the canonical 44-byte PCM header, read
// at fixed offsets (and the longer format chunks of other writers), and the sound buffer that
// holds one loaded effect.

#include "platform/Audio.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tarvek {

struct WaveInfo {
    PcmFormat format;
    int32_t blockAlign = 0;
    int32_t bitsPerSample = 0;
    uint16_t formatTag = 0; // as stored; the samples are taken as PCM whatever it says
    std::span<const uint8_t> samples;
};

// "WAVE" at 8, channels at 22, the low 16 bits of the rate at 24, average bytes per second at
// 28, data size at 40, samples from 44; where the "fmt " chunk is longer than 16 bytes or other
// chunks come before "data", the data size and samples are those of the "data" chunk. Bytes per sample come from avg / rate / channels. The
// samples never reach past the member and always hold whole frames; nothing else is accepted.
std::optional<WaveInfo> ParseWave(std::span<const uint8_t> member);

// One loaded effect with its own chunk in the mixer, freed with the buffer. It remembers the
// channel it last played on, so "still playing" asks about this buffer and nothing else.
class SoundBuffer {
public:
    SoundBuffer() = default;
    ~SoundBuffer();
    SoundBuffer(SoundBuffer&& other) noexcept;
    SoundBuffer& operator=(SoundBuffer&& other) noexcept;
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Replaces what the buffer held; false (and an empty buffer) when the mixer refuses.
    bool Create(std::span<const uint8_t> pcm, const PcmFormat& format);
    void Release();
    bool Loaded() const { return chunk_ != 0; }
    // A second buffer over the same converted samples, playing and stopping on its own (as a
    // duplicated sound buffer did); empty when this one holds nothing.
    SoundBuffer Share() const;

    // Kept for the next play and applied at once to a sound still playing.
    void SetPan(int32_t pan);
    int32_t Pan() const { return pan_; }
    // Does nothing while the buffer still plays.
    void Play(bool looping);
    void Stop();
    bool Playing() const;

private:
    AudioBackend* backend_ = nullptr;
    int32_t chunk_ = 0;
    int32_t channel_ = -1;
    int32_t pan_ = 0;
};

// Parses a WAV member and loads it into the buffer; true only when the buffer now holds it.
bool LoadWaveBytes(std::span<const uint8_t> member, SoundBuffer& buffer);

} // namespace tarvek
