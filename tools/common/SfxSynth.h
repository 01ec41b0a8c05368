#pragma once
// The sound-effect synthesiser behind tarvek-sfx: a short text recipe of layers (an oscillator
// or noise, an envelope, a pitch slide, simple filters) mixed into 16-bit mono samples, and the
// canonical 44-byte WAV file the game reads. The same recipe always gives the same bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvek {

enum class SfxWave { Sine, Square, Saw, Triangle, Noise };

struct SfxLayer {
    SfxWave wave = SfxWave::Sine;
    double freq = 0.0;                 // Hz at the start (oscillators need one); for noise the hold
                                       // rate, 0 meaning a new value every sample
    std::optional<double> slide;       // Hz at the end, reached along an exponential glide
    double start = 0.0;                // seconds
    double length = 0.0;               // seconds, release included
    double attack = 0.0, decay = 0.0, sustain = 1.0, release = 0.0;
    double gain = 1.0;
    double duty = 0.5;                 // square only
    std::optional<double> lowpass, lowpassEnd;
    std::optional<double> highpass, highpassEnd;
    uint32_t seed = 1;                 // noise
    int line = 0;                      // where the layer began, for messages
};

struct SfxRecipe {
    int32_t rate = 22050;
    double volume = 1.0;
    std::optional<double> length; // seconds; default: where the last layer ends
    std::vector<SfxLayer> layers;
};

struct SfxProblem {
    int line = 0;
    std::string message;
};

// Reads a recipe; on a fault, the line and what is wrong with it.
std::variant<SfxRecipe, SfxProblem> ParseSfxRecipe(std::string_view text);
std::vector<int16_t> RenderSfx(const SfxRecipe& recipe);
// RIFF/WAVE, "fmt " of 16 bytes (PCM, mono, 16 bits), "data" at 36, samples from 44.
std::vector<uint8_t> WaveFileBytes(std::span<const int16_t> samples, int32_t rate);

} // namespace tarvek
