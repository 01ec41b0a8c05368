/*
 * Checks the sound effect synthesiser from recipe text to finished wave file. Text is parsed into
 * a recipe, rendered to 16-bit samples and, in two tests, wrapped in a wave header. Sound is
 * judged by measurable traits, namely sign changes for pitch, summed squares for loudness and peak
 * values for the envelope, rather than by stored reference samples. A table of faulty recipes
 * checks the reported line and message, and the example recipes in the source tree are rendered at
 * the end.
 */
#include "SfxSynth.h"

#include "media/Wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

namespace tarvek {

namespace {

// A function that returns a value cannot use ASSERT, so a parse problem is recorded as a failure
// and an empty recipe is handed back. The calling test carries on with it.
SfxRecipe Parse(std::string_view text)
{
    auto parsed = ParseSfxRecipe(text);
    if (const auto* problem = std::get_if<SfxProblem>(&parsed)) {
        ADD_FAILURE() << "line " << problem->line << ": " << problem->message;
        return {};
    }
    return std::get<SfxRecipe>(parsed);
}

std::vector<int16_t> Render(std::string_view text) { return RenderSfx(Parse(text)); }

// Counts sign changes between neighbours in [from, to), with zero taken as positive. A plain tone
// gives two per cycle. The end must not exceed the sample count.
int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to)
{
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// Sums in double, because three full-scale squares already overflow a 32-bit int. The result grows
// with length, so only clips of equal length can be compared.
double Energy(const std::vector<int16_t>& s)
{
    double e = 0.0;
    for (int16_t v : s)
        e += static_cast<double>(v) * v;
    return e;
}

TEST(SfxSynth, WritesTheCanonicalHeader)
{
    // 0.1 s at 11025 Hz is 1102.5 samples, which has to round up to 1103.
    const SfxRecipe recipe = Parse("rate 11025\nlayer\nwave sine\nfreq 440\nlength 0.1\n");
    const std::vector<int16_t> samples = RenderSfx(recipe);
    ASSERT_EQ(samples.size(), 1103u); // 0.1 s rounded to whole samples
    const std::vector<uint8_t> file = WaveFileBytes(samples, recipe.rate);
    ASSERT_EQ(file.size(), 44u + 2 * 1103);
    const std::vector<uint8_t> header(file.begin(), file.begin() + 44);
    // The sample data takes 2206 bytes. The RIFF size leaves out its own first 8 bytes, giving 44
    // - 8 + 2206 = 2242, stored low byte first as 0xC2 0x08. Both sizes fit in 16 bits, so the
    // upper two bytes are written as plain zeros.
    const uint32_t data = 2 * 1103;
    const std::vector<uint8_t> expected = {
        'R', 'I', 'F', 'F', static_cast<uint8_t>(36 + data), static_cast<uint8_t>((36 + data) >> 8), 0, 0,
        'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
        1, 0,                       // PCM
        1, 0,                       // mono
        0x11, 0x2B, 0, 0,           // 11025 Hz
        0x22, 0x56, 0, 0,           // 22050 bytes a second
        2, 0, 16, 0,                // block alignment, bits
        'd', 'a', 't', 'a', static_cast<uint8_t>(data), static_cast<uint8_t>(data >> 8), 0, 0};
    EXPECT_EQ(header, expected);
    // The samples follow little-endian.
    EXPECT_EQ(file[44 + 2 * 10] | file[45 + 2 * 10] << 8, static_cast<uint16_t>(samples[10]));
}

TEST(SfxSynth, TheGameReadsWhatItWrites)
{
    // Render drops the recipe's rate, so it is passed again here. It must equal the default of
    // 22050, since this recipe sets none.
    const std::vector<uint8_t> file =
        WaveFileBytes(Render("layer\nwave noise\nlength 0.05\n"), 22050);
    const auto info = ParseWave(file);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->format.rate, 22050);
    EXPECT_EQ(info->format.channels, 1);
    EXPECT_EQ(info->format.bytesPerSample, 2);
    EXPECT_EQ(info->samples.size(), file.size() - 44);
}

TEST(SfxSynth, TheSameRecipeGivesTheSameBytes)
{
    const char* recipe = "layer\nwave noise\nfreq 3000\nlength 0.2\nlowpass 4000 500\nadsr 0.01 0.05 0.5 0.1\n"
                         "layer\nwave saw\nfreq 200\nslide 90\nlength 0.2\nhighpass 100\n";
    const std::vector<int16_t> first = Render(recipe);
    EXPECT_EQ(Render(recipe), first);
    // Two silent results would also be equal, so this makes sure there is something to compare.
    EXPECT_GT(Energy(first), 0.0);
    // The seed changes the noise and nothing else.
    const std::string reseeded = std::string("layer\nwave noise\nseed 7\nlength 0.2\n");
    EXPECT_NE(Render(reseeded), Render("layer\nwave noise\nlength 0.2\n"));
    EXPECT_EQ(Render(reseeded), Render(reseeded));
}

TEST(SfxSynth, OscillatorsSoundAtTheirPitchAndSlide)
{
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        const std::vector<int16_t> s =
            Render(std::string("layer\nwave ") + wave + "\nfreq 441\nlength 1\n");
        // One second at the default rate. At 441 Hz a cycle is exactly 50 samples, and the margin
        // of 4 below allows for crossings at the two ends.
        ASSERT_EQ(s.size(), 22050u);
        // 441 cycles, two zero crossings each.
        EXPECT_NEAR(ZeroCrossings(s, 0, s.size()), 882, 4) << wave;
    }
    const std::vector<int16_t> slid = Render("layer\nwave sine\nfreq 200\nslide 1600\nlength 1\n");
    // Each window is a tenth of a second. A slide by equal ratios averages about 222 Hz in the
    // first one, or 44 crossings. A straight-line slide would average 270 Hz, or 54, and fall
    // outside the margin of 6.
    const int early = ZeroCrossings(slid, 0, 2205);
    const int late = ZeroCrossings(slid, slid.size() - 2205, slid.size());
    // An eighth of the pitch at the start, the full at the end: about 2 x 200 x 1.1 / 10 and 2 x 1600 x 0.9 / 10.
    EXPECT_NEAR(early, 44, 6);
    EXPECT_NEAR(late, 300, 25);
}

TEST(SfxSynth, TheEnvelopeRisesHoldsAndFades)
{
    // The adsr values are attack, decay, sustain level and release. Over 0.5 s the level climbs
    // until 0.1, falls to half by 0.2, holds until 0.4 and fades to the end. A square wave is used
    // because its absolute value follows the envelope directly.
    const std::vector<int16_t> s = Render("layer\nwave square\nfreq 100\nlength 0.5\nadsr 0.1 0.1 0.5 0.1\n");
    ASSERT_EQ(s.size(), 11025u);
    EXPECT_EQ(s[0], 0);
    // Takes a window in seconds and returns its largest absolute sample. Values are widened to int
    // first, as -32768 has no positive 16-bit counterpart.
    auto peak = [&](double from, double to) {
        int p = 0;
        for (size_t i = static_cast<size_t>(from * 22050); i < static_cast<size_t>(to * 22050); ++i)
            p = std::max(p, std::abs(static_cast<int>(s[i])));
        return p;
    };
    EXPECT_LT(peak(0.0, 0.02), 32767 / 4);   // still rising
    EXPECT_NEAR(peak(0.09, 0.11), 32767, 400); // the top of the attack
    EXPECT_NEAR(peak(0.25, 0.35), 16384, 100); // sustain at half
    EXPECT_NEAR(peak(0.45, 0.46), 8192, 200);  // half way through the release
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 100);
}

TEST(SfxSynth, FiltersTakeAwayTheirSideOfTheSpectrum)
{
    // Unfiltered noise of the same length is the yardstick. The limits are loose, so they test
    // which side of the cutoff is removed and not the exact slope of the filter.
    const double noise = Energy(Render("layer\nwave noise\nlength 0.5\n"));
    const double low = Energy(Render("layer\nwave noise\nlength 0.5\nlowpass 500\n"));
    EXPECT_LT(low, noise * 0.2);
    const double hum = Energy(Render("layer\nwave sine\nfreq 60\nlength 0.5\n"));
    const double humHigh = Energy(Render("layer\nwave sine\nfreq 60\nlength 0.5\nhighpass 3000\n"));
    EXPECT_LT(humHigh, hum * 0.01);
    // The other half of the check: a tone far above the cutoff must keep at least 90% of its
    // energy.
    const double toneHigh = Energy(Render("layer\nwave sine\nfreq 6000\nlength 0.5\nhighpass 100\n"));
    EXPECT_GT(toneHigh, Energy(Render("layer\nwave sine\nfreq 6000\nlength 0.5\n")) * 0.9);
}

TEST(SfxSynth, LayersStartLateAndMixWithClipping)
{
    // A length before the first layer sets the length of the whole sound: 0.3 s is 6615 samples.
    // The layer sounds from 0.1 to 0.2 s, which is samples 2205 to 4410, with silence on both
    // sides.
    const std::vector<int16_t> s = Render("length 0.3\nlayer\nwave sine\nfreq 300\nstart 0.1\nlength 0.1\n");
    ASSERT_EQ(s.size(), 6615u);
    for (size_t i = 0; i < 2205; ++i)
        ASSERT_EQ(s[i], 0) << i;
    EXPECT_GT(Energy(std::vector<int16_t>(s.begin() + 2205, s.begin() + 4410)), 0.0);
    for (size_t i = 4410; i < s.size(); ++i)
        ASSERT_EQ(s[i], 0) << i;

    // Two full squares in phase: clipped to full scale, never wrapped round.
    const std::vector<int16_t> loud =
        Render("layer\nwave square\nfreq 100\nlength 0.1\nlayer\nwave square\nfreq 100\nlength 0.1\n");
    // The sum is 65534, which would wrap to -2 in 16 bits. The lower limit is -32767, so clipping
    // is symmetric.
    for (int16_t v : loud)
        ASSERT_TRUE(v == 32767 || v == -32767) << v;
}

struct BadRecipe {
    const char* what;
    // The recipe text; lines are counted from 1, with blank and comment lines included.
    const char* text;
    int line;
    const char* message;
};

class SfxRecipeErrors : public testing::TestWithParam<BadRecipe> {};

TEST_P(SfxRecipeErrors, NameTheLineAndTheFault)
{
    const auto parsed = ParseSfxRecipe(GetParam().text);
    const auto* problem = std::get_if<SfxProblem>(&parsed);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->line, GetParam().line);
    EXPECT_NE(problem->message.find(GetParam().message), std::string::npos) << problem->message;
}

// Faults that belong to a whole layer are reported at its 'layer' line, as in noLength, noPitch
// and tooLong, where 9 + 2 seconds passes the limit of 10. A recipe without layers is reported at
// its last line. The final lambda turns the label into the test name, so labels must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SfxRecipeErrors,
    testing::Values(
        BadRecipe{"noLayer", "# nothing\nrate 22050\n", 2, "no 'layer'"},
        BadRecipe{"unknownSetting", "layer\nlength 1\nwobble 3\n", 3, "unknown layer setting 'wobble'"},
        BadRecipe{"layerSettingFirst", "freq 440\nlayer\n", 1, "before the first 'layer'"},
        BadRecipe{"tooFewValues", "layer\nlength 1\nadsr 0.1 0.1 0.5\n", 3, "'adsr' takes 4 values, not 3"},
        BadRecipe{"notANumber", "layer\nwave sine\nfreq high\nlength 1\n", 3, "'high' is not a number"},
        BadRecipe{"trailingJunk", "layer\nfreq 440hz\nlength 1\n", 2, "'440hz' is not a number"},
        BadRecipe{"outOfRange", "layer\nlength 1\nfreq 440\nadsr 0 0 1.5 0\n", 4, "outside 0 to 1"},
        BadRecipe{"unknownWave", "layer\n\n  wave sin   # typo\nlength 1\n", 3, "unknown wave 'sin'"},
        BadRecipe{"layerTakesNothing", "layer 2\n", 1, "'layer' takes 0 values"},
        BadRecipe{"fractionalRate", "rate 22050.5\nlayer\n", 1, "whole number"},
        BadRecipe{"noLength", "layer\nwave noise\nlayer\nwave noise\nlength 1\n", 1, "no 'length'"},
        BadRecipe{"noPitch", "layer\nwave sine\nlength 1\n", 1, "needs a 'freq'"},
        BadRecipe{"tooLong", "layer\nwave noise\nstart 9\nlength 2\n", 1, "after 10 seconds"}),
    [](const testing::TestParamInfo<BadRecipe>& info) { return std::string(info.param.what); });

TEST(SfxSynth, AcceptsCommentsBlankLinesAndWindowsLineEnds)
{
    // Mixes carriage returns, a tab, leading spaces and a trailing comment. At 8000 Hz a length of
    // 0.25 s gives the 2000 samples checked below.
    const SfxRecipe recipe = Parse("# swish\r\n\r\nrate 8000\r\nlayer   # first\r\n\twave noise\r\n  length 0.25\r\n");
    EXPECT_EQ(recipe.rate, 8000);
    ASSERT_EQ(recipe.layers.size(), 1u);
    EXPECT_EQ(recipe.layers[0].wave, SfxWave::Noise);
    EXPECT_EQ(RenderSfx(recipe).size(), 2000u);
}

}

namespace {

// A file that cannot be opened yields an empty string, which the test below reports by name.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The recipes shipped for modders must stay valid and must not clip.
TEST(SfxSynth, TheExampleRecipesRenderCleanly)
{
    for (const char* name : {"swish", "hit", "pickup"}) {
        const std::string text = ReadFile(std::string(TARVEK_SOURCE_DIR) + "/tools/tarvek-sfx/examples/" + name + ".sfx");
        ASSERT_FALSE(text.empty()) << name;
        const std::vector<int16_t> s = Render(text);
        ASSERT_GT(s.size(), 2205u) << name;
        // Clipped samples sit exactly at 32767, so the peak must stay below that. The lower bound
        // of 8000, about a quarter of full scale, catches an example that is nearly silent.
        int peak = 0;
        for (int16_t v : s)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << name;
        EXPECT_LT(peak, 32767) << name;
    }
}

}

} // namespace tarvek
