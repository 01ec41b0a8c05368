/*
 * Turns a text recipe into 16-bit samples and then into WAV bytes: ParseSfxRecipe, RenderSfx and
 * WaveFileBytes, each fed from the result before it. The parser splits a line into words, and that
 * line's LineReader checks counts and ranges and holds the fault until it is returned with the
 * line number. Settings ahead of the first 'layer' belong to the recipe, later ones to the newest
 * layer. Rendering adds the layers into one buffer of doubles and clips once at the end. It relies
 * on the parser's limits, such as filter cutoffs of at least 10 Hz, because Glide divides by them.
 */
#include "SfxSynth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>

namespace tarvek {

namespace {

// Also bounds memory: 10 seconds at the highest rate of 48000 is 480000 samples.
constexpr double kMaxSeconds = 10.0;
constexpr double kMaxHz = 20000.0;

// The layer settings that take one number.
struct ScalarKey {
    std::string_view key;
    double low;
    double high;
    // A pointer to member lets one loop in ReadLayerKey store the value of whichever key matched.
    double SfxLayer::*field;
};
// Both limits are inclusive. A written length is at least 0.001, so the default of 0 can mean "not
// given". Duty stops short of 0 and 1, where a square wave would be a constant.
constexpr ScalarKey kScalarKeys[] = {
    {"freq", 0.0, kMaxHz, &SfxLayer::freq},
    {"start", 0.0, kMaxSeconds, &SfxLayer::start},
    {"length", 0.001, kMaxSeconds, &SfxLayer::length},
    {"gain", 0.0, 4.0, &SfxLayer::gain},
    {"duty", 0.05, 0.95, &SfxLayer::duty},
};

// The items are views into the recipe text, so they are valid only while that text is.
struct Words {
    std::vector<std::string_view> items;
};

// Runs of blanks count as one separator, so "  freq   440 " gives "freq" and "440". A blank line
// gives no items.
Words SplitWords(std::string_view line)
{
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        if (j > i)
            words.items.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be used up, so "440Hz" is refused. from_chars ignores the locale but does
// accept "inf" and "nan", which the isfinite test turns away.
std::optional<double> Number(std::string_view word)
{
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One line's reading, so every key checks its values the same way.
class LineReader {
public:
    // Keeps a reference to the words, which must outlive the reader; the parser makes both in the
    // same turn of its loop.
    LineReader(const Words& words, int line) : words_(words), line_(line) {}

    // Counts the values after the key. The list must hold at least the key, or the subtraction
    // wraps around; the parser skips blank lines before it gets here.
    bool Count(size_t low, size_t high)
    {
        const size_t n = words_.items.size() - 1;
        if (n >= low && n <= high)
            return true;
        std::ostringstream text;
        text << "'" << words_.items[0] << "' takes ";
        if (low == high)
            text << low << (low == 1 ? " value" : " values");
        else
            text << low << " to " << high << " values";
        text << ", not " << n;
        problem_ = SfxProblem{line_, text.str()};
        return false;
    }

    // Index 1 is the first value after the key. Call Count first: nothing here checks that the
    // index exists.
    std::optional<double> Value(size_t index, double low, double high)
    {
        const std::string_view word = words_.items[index];
        const std::optional<double> value = Number(word);
        if (!value) {
            problem_ = SfxProblem{line_, "'" + std::string(word) + "' is not a number"};
            return std::nullopt;
        }
        if (*value < low || *value > high) {
            std::ostringstream text;
            text << "'" << words_.items[0] << "' value " << word << " is outside " << low << " to " << high;
            problem_ = SfxProblem{line_, text.str()};
            return std::nullopt;
        }
        return value;
    }

    std::optional<SfxProblem> problem_;

private:
    const Words& words_;
    int line_;
};

std::optional<SfxWave> WaveNamed(std::string_view name)
{
    if (name == "sine")
        return SfxWave::Sine;
    if (name == "square")
        return SfxWave::Square;
    if (name == "saw")
        return SfxWave::Saw;
    if (name == "triangle")
        return SfxWave::Triangle;
    if (name == "noise")
        return SfxWave::Noise;
    return std::nullopt;
}

// Returns false with reader.problem_ set when the line is wrong.
bool ReadLayerKey(std::string_view key, LineReader& reader, const Words& words, SfxLayer& layer, bool& known)
{
    // Lets the caller tell two failures apart: false with known still true is a bad value, false
    // with known cleared is a key that does not exist.
    known = true;
    if (key == "wave") {
        if (!reader.Count(1, 1))
            return false;
        const auto wave = WaveNamed(words.items[1]);
        if (!wave) {
            reader.problem_ = SfxProblem{0, "unknown wave '" + std::string(words.items[1])
                                                + "' (sine, square, saw, triangle or noise)"};
            return false;
        }
        layer.wave = *wave;
        return true;
    }
    for (const ScalarKey& scalar : kScalarKeys) {
        if (key != scalar.key)
            continue;
        // Value runs only once Count has passed, since it would otherwise index past the words.
        // The comma expression below stores the number and then yields true.
        auto v = reader.Count(1, 1) ? reader.Value(1, scalar.low, scalar.high) : std::nullopt;
        return v ? (layer.*scalar.field = *v, true) : false;
    }
    if (key == "slide") {
        // The end must be above 0: an exponential glide to 0 would fall to 0 straight after the
        // first sample.
        auto v = reader.Count(1, 1) ? reader.Value(1, 1.0, kMaxHz) : std::nullopt;
        return v ? (layer.slide = *v, true) : false;
    }
    if (key == "seed") {
        // The upper limit is the largest uint32_t. A double holds each whole number up to it
        // exactly, so the cast loses nothing.
        auto v = reader.Count(1, 1) ? reader.Value(1, 1.0, 4294967295.0) : std::nullopt;
        if (v && *v != std::floor(*v)) {
            reader.problem_ = SfxProblem{0, "'seed' takes a whole number"};
            return false;
        }
        return v ? (layer.seed = static_cast<uint32_t>(*v), true) : false;
    }
    if (key == "adsr") {
        if (!reader.Count(4, 4))
            return false;
        // Each value is read only if the one before it was good, so the message names the first
        // bad one and r is set only when all four are. The layer is not touched until then.
        auto a = reader.Value(1, 0.0, kMaxSeconds);
        auto d = a ? reader.Value(2, 0.0, kMaxSeconds) : std::nullopt;
        auto s = d ? reader.Value(3, 0.0, 1.0) : std::nullopt;
        auto r = s ? reader.Value(4, 0.0, kMaxSeconds) : std::nullopt;
        if (!r)
            return false;
        layer.attack = *a;
        layer.decay = *d;
        layer.sustain = *s;
        layer.release = *r;
        return true;
    }
    if (key == "lowpass" || key == "highpass") {
        if (!reader.Count(1, 2))
            return false;
        auto from = reader.Value(1, 10.0, kMaxHz);
        // Three words mean two cutoffs. With one, both ends are equal: "lowpass 800" glides from
        // 800 to 800, a steady filter.
        auto to = from && words.items.size() == 3 ? reader.Value(2, 10.0, kMaxHz) : from;
        if (!from || !to)
            return false;
        auto& start = key == "lowpass" ? layer.lowpass : layer.highpass;
        auto& end = key == "lowpass" ? layer.lowpassEnd : layer.highpassEnd;
        start = *from;
        end = *to;
        return true;
    }
    known = false;
    return false;
}

// One-pole filter coefficient for a cutoff.
double PoleFor(double cutoff, double rate)
{
    // The cutoff is capped at 0.45 of the rate: at 22050, a cutoff of 20000 becomes 9922.5 and the
    // coefficient about 0.94. The result stays between 0 and 1, so the filter moves towards its
    // input without overshooting.
    return 1.0 - std::exp(-2.0 * std::numbers::pi * std::min(cutoff, rate * 0.45) / rate);
}

// Equal steps of u give equal ratios: from 400 to 100, u = 0.5 gives 200. Needs from above 0.
double Glide(double from, double to, double u) { return from * std::pow(to / from, u); }

class NoiseSource {
public:
    // A state of 0 would stay 0 through every shift and xor, so seed 0 becomes 1.
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 1) {}
    // xorshift32: the same numbers on every machine.
    double Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 2^32 - 1, so the result lies strictly between -1 and 1.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Zero attack or decay skips its branch, so neither division meets a zero. With attack 0.1, decay
// 0.1 and sustain 0.5, t = 0.15 gives 1 - 0.5 * 0.05 / 0.1 = 0.75.
double Envelope(const SfxLayer& layer, double t)
{
    double level;
    if (t < layer.attack)
        level = t / layer.attack;
    else if (t < layer.attack + layer.decay)
        level = 1.0 - (1.0 - layer.sustain) * (t - layer.attack) / layer.decay;
    else
        level = layer.sustain;
    // Release is measured back from the layer's end and scales whatever level was reached, so it
    // may overlap attack or decay. With length 1 and release 0.2, t = 0.9 halves the level.
    if (layer.release > 0.0)
        level *= std::clamp((layer.length - t) / layer.release, 0.0, 1.0);
    return level;
}

void RenderLayer(const SfxLayer& layer, double rate, std::vector<double>& mix)
{
    const auto first = static_cast<size_t>(std::lround(layer.start * rate));
    const auto count = static_cast<size_t>(std::lround(layer.length * rate));
    NoiseSource noise(layer.seed);
    double held = noise.Next();
    double phase = 0.0;
    double low = 0.0, highTrack = 0.0;
    // A recipe length shorter than the layers cuts them off here; a layer starting past the end
    // adds nothing.
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Runs from 0 at the first sample to exactly 1 at the last; a layer of one sample would
        // divide by zero.
        const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        const double freq = layer.slide && layer.freq > 0.0 ? Glide(layer.freq, *layer.slide, u) : layer.freq;
        double x = 0.0;
        switch (layer.wave) {
        case SfxWave::Sine: x = std::sin(2.0 * std::numbers::pi * phase); break;
        case SfxWave::Square: x = phase < layer.duty ? 1.0 : -1.0; break;
        case SfxWave::Saw: x = 2.0 * phase - 1.0; break;
        case SfxWave::Triangle: x = 4.0 * std::abs(phase - 0.5) - 1.0; break;
        // With a rate, one value is held until the phase wraps: 1000 Hz at 22050 changes it about
        // every 22 samples.
        case SfxWave::Noise: x = freq > 0.0 ? held : noise.Next(); break;
        }
        // Adding up the phase, instead of computing it from t, keeps the wave continuous while the
        // frequency slides.
        phase += freq / rate;
        if (phase >= 1.0) {
            // One step can pass several cycles: 20000 Hz at a rate of 8000 adds 2.5, which leaves
            // 0.5.
            phase -= std::floor(phase);
            if (layer.wave == SfxWave::Noise)
                held = noise.Next();
        }
        // highTrack follows the slow part of the signal, and subtracting it leaves the fast part.
        // The lowpass then works on that result, so using both keeps a band.
        if (layer.highpass) {
            highTrack += PoleFor(Glide(*layer.highpass, *layer.highpassEnd, u), rate) * (x - highTrack);
            x -= highTrack;
        }
        if (layer.lowpass) {
            low += PoleFor(Glide(*layer.lowpass, *layer.lowpassEnd, u), rate) * (x - low);
            x = low;
        }
        mix[first + i] += x * Envelope(layer, t) * layer.gain;
    }
}

}

std::variant<SfxRecipe, SfxProblem> ParseSfxRecipe(std::string_view text)
{
    SfxRecipe recipe;
    SfxLayer* layer = nullptr;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Cutting the comment first also drops a '\r' behind it. On other lines it must be removed
        // below, or it would stick to the last word and "440\r" would not be a number.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const Words words = SplitWords(line);
        if (words.items.empty())
            continue;
        const std::string_view key = words.items[0];
        LineReader reader(words, lineNumber);
        auto fail = [&]() -> SfxProblem {
            SfxProblem problem = reader.problem_.value_or(SfxProblem{});
            problem.line = lineNumber;
            return problem;
        };
        if (key == "layer") {
            if (!reader.Count(0, 0))
                return fail();
            recipe.layers.emplace_back();
            // Must be taken again after each emplace_back, as growth can move the layers.
            layer = &recipe.layers.back();
            layer->line = lineNumber;
            continue;
        }
        if (!layer) {
            if (key == "rate") {
                auto v = reader.Count(1, 1) ? reader.Value(1, 8000, 48000) : std::nullopt;
                // A fraction passes Value, so the reader holds no message for it and one is made
                // here.
                if (!v || *v != std::floor(*v))
                    return v ? SfxProblem{lineNumber, "'rate' takes a whole number"} : fail();
                recipe.rate = static_cast<int32_t>(*v);
            } else if (key == "volume") {
                auto v = reader.Count(1, 1) ? reader.Value(1, 0.0, 4.0) : std::nullopt;
                if (!v)
                    return fail();
                recipe.volume = *v;
            } else if (key == "length") {
                auto v = reader.Count(1, 1) ? reader.Value(1, 0.001, kMaxSeconds) : std::nullopt;
                if (!v)
                    return fail();
                recipe.length = *v;
            } else {
                return SfxProblem{lineNumber, "unknown setting '" + std::string(key) + "' before the first 'layer'"};
            }
            continue;
        }
        bool known = true;
        if (!ReadLayerKey(key, reader, words, *layer, known)) {
            if (!known)
                return SfxProblem{lineNumber, "unknown layer setting '" + std::string(key) + "'"};
            return fail();
        }
    }
    if (recipe.layers.empty())
        return SfxProblem{std::max(lineNumber, 1), "the recipe has no 'layer'"};
    // These checks wait for the end because a layer's settings may come in any order. Start and
    // length can each be within range and still add up to more than 10 seconds.
    for (const SfxLayer& l : recipe.layers) {
        if (l.length <= 0.0)
            return SfxProblem{l.line, "the layer has no 'length'"};
        if (l.start + l.length > kMaxSeconds)
            return SfxProblem{l.line, "the layer ends after 10 seconds"};
        if (l.slide && l.freq <= 0.0)
            return SfxProblem{l.line, "'slide' needs a 'freq' above 0"};
        if (l.wave != SfxWave::Noise && l.freq <= 0.0)
            return SfxProblem{l.line, "an oscillator needs a 'freq' above 0"};
    }
    return recipe;
}

std::vector<int16_t> RenderSfx(const SfxRecipe& recipe)
{
    const double rate = recipe.rate;
    double seconds = 0.0;
    for (const SfxLayer& layer : recipe.layers)
        seconds = std::max(seconds, layer.start + layer.length);
    // A given length replaces the computed one: longer adds silence at the end, shorter cuts.
    if (recipe.length)
        seconds = *recipe.length;
    std::vector<double> mix(static_cast<size_t>(std::lround(seconds * rate)), 0.0);
    for (const SfxLayer& layer : recipe.layers)
        RenderLayer(layer, rate, mix);
    std::vector<int16_t> samples(mix.size());
    // Volume applies to the whole mix before clipping. Scaling by 32767 keeps both peaks within
    // int16_t: -1.0 becomes -32767.
    std::transform(mix.begin(), mix.end(), samples.begin(), [&](double v) {
        return static_cast<int16_t>(std::lround(std::clamp(v * recipe.volume, -1.0, 1.0) * 32767.0));
    });
    return samples;
}

std::vector<uint8_t> WaveFileBytes(std::span<const int16_t> samples, int32_t rate)
{
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(s[i]));
    };
    // Pushes the low byte first, as WAV requires, whatever the machine's byte order.
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 10 samples give 20 data bytes, a size of 56
    // and a file of 64.
    u32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // 16-bit mono and must change together.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataSize);
    for (int16_t s : samples)
        u16(static_cast<uint16_t>(s));
    return out;
}

} // namespace tarvek
