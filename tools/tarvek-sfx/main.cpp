// tarvek-sfx OUT.wav RECIPE: renders a sound-effect recipe into a WAV file the game can play.

#include "SfxSynth.h"
#include "ToolCommand.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

namespace tarvek {

namespace {

// The ranges and defaults below are plain text, so a limit changed in the recipe code has to be
// changed here by hand.
const char* const kUsage =
    "usage: tarvek-sfx OUT.wav RECIPE\n"
    "\n"
    "Renders a sound-effect recipe into a 16-bit mono PCM WAV file with the plain 44-byte\n"
    "header the game reads. The same recipe always gives the same file.\n"
    "\n"
    "A recipe is text, one setting a line, '#' starts a comment:\n"
    "  rate HZ            sample rate, 8000 to 48000 (default 22050)\n"
    "  volume G           gain of the whole mix, 0 to 4 (default 1); the mix is clipped to full scale\n"
    "  length S           length of the file in seconds (default: where the last layer ends)\n"
    "  layer              starts a layer; the settings below belong to the newest layer\n"
    "    wave W           sine, square, saw, triangle or noise (default sine)\n"
    "    freq HZ          pitch at the start; for noise the rate at which it changes (0: every sample)\n"
    "    slide HZ         pitch at the end, reached along an exponential glide\n"
    "    start S          when the layer begins, in seconds (default 0)\n"
    "    length S         how long it lasts, release included (required)\n"
    "    adsr A D S R     attack, decay and release in seconds, sustain level 0 to 1\n"
    "    gain G           level of the layer, 0 to 4 (default 1)\n"
    "    duty D           share of a square wave spent high, 0.05 to 0.95 (default 0.5)\n"
    "    lowpass HZ [HZ]  one-pole low-pass filter, optionally sweeping to the second cutoff\n"
    "    highpass HZ [HZ] one-pole high-pass filter, likewise\n"
    "    seed N           noise seed, 1 to 4294967295 (default 1)\n";

// Binary mode hands the bytes over without line-end translation. An empty file counts as read and
// gives an empty text; text is left alone when the file cannot be opened.
bool ReadText(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}

} // namespace tarvek

using namespace tarvek;

// Exit status is 0 for success, help or a version answer, 1 when reading, parsing or writing
// fails, and 2 for a wrong argument count.
int main(int argc, char** argv)
{
    // Has to come before the count check, which would turn a call with a single argument into a
    // usage error.
    if (AnswerVersion(argc, argv, "tarvek-sfx"))
        return 0;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The output comes first on the command line, so swapped arguments would make the recipe the
    // file to be overwritten.
    const char* outPath = argv[1];
    const char* recipePath = argv[2];
    std::string text;
    if (!ReadText(recipePath, text)) {
        std::fprintf(stderr, "tarvek-sfx: %s: cannot read the recipe\n", recipePath);
        return 1;
    }
    // Parsing finishes before the output is opened, because opening truncates it: a recipe with a
    // mistake leaves an earlier sound in place.
    const auto parsed = ParseSfxRecipe(text);
    // problem points into parsed and is null when parsing gave a recipe. The message reads
    // path:line: text, as in "beep.txt:7: ...".
    if (const auto* problem = std::get_if<SfxProblem>(&parsed)) {
        std::fprintf(stderr, "tarvek-sfx: %s:%d: %s\n", recipePath, problem->line, problem->message.c_str());
        return 1;
    }
    // The problem case has returned above; get_if keeps main without a throwing path.
    const SfxRecipe& recipe = *std::get_if<SfxRecipe>(&parsed);
    // recipe refers into parsed, which must therefore outlive this call. The rate is passed
    // separately from the rendered samples.
    const std::vector<uint8_t> bytes = WaveFileBytes(RenderSfx(recipe), recipe.rate);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so the test comes after it. Stream errors stick,
    // which lets this one test cover a failed open, write or close.
    out.close();
    if (!out) {
        std::fprintf(stderr, "tarvek-sfx: %s: cannot write the sound\n", outPath);
        return 1;
    }
    return 0;
}
