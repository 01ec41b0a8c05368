// tarvek-font: bakes a font file into the game's 256-frame VSP16 font.

#include "FontBaker.h"
#include "ToolArgs.h"
#include "ToolCommand.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

namespace {

// Exit codes: kBadInput when baking or writing failed, kUsage when the command line itself was
// refused.
constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = 2;

constexpr const char* kHelp =
    "Usage: tarvek-font OUT.vsp --font FILE.ttf|.otb --size PX [options]\n"
    "\n"
    "Writes 256 frames, frame i the glyph of Windows-1252 code i, all of one height, each as\n"
    "wide as its glyph's advance. Codes without a glyph or outside first..last are empty frames.\n"
    "\n"
    "  --first C, --last C    codes to bake (default 0 and 255); C is a number (65, 0x41)\n"
    "                         or a single non-digit character (A)\n"
    "  --colour RRGGBB        glyph colour (default FFFFFF)\n"
    "  --outline              a 1-pixel dark ring around each glyph, for text over pictures\n"
    "  --outline-colour RRGGBB  ring colour (default 000000)\n"
    "  --mono                 render monochrome (crisp, hinted for one bit)\n"
    "  --threshold N          otherwise, anti-aliased coverage of N or more (1..255, default\n"
    "                         128) is ink; frames have a colour key, not alpha\n"
    "\n"
    "Colours that would pack to the colour key are drawn with the darkest grey instead.\n";

// Prints the message and hands back kUsage, so main can refuse an argument with a single return
// statement.
int Usage(const std::string& message)
{
    std::fprintf(stderr, "tarvek-font: %s\nRun 'tarvek-font --help' for the options.\n", message.c_str());
    return kUsage;
}

// A single character that is not a digit stands for its own byte value; anything else must be a
// number from 0 to 255. So A and 65 both give 65, but 5 gives code 5, not the digit's own code 53.
// For 300 the result is false although code has been written, so callers must not go on with it.
bool ParseCode(std::string_view text, int& code)
{
    if (text.size() == 1 && (text[0] < '0' || text[0] > '9')) {
        // Goes through unsigned char because plain char may be signed, and a byte such as 0xE9
        // would then come out negative instead of 233.
        code = static_cast<unsigned char>(text[0]);
        return true;
    }
    return ParseInt(text, code) && code >= 0 && code <= 255;
}

} // namespace

} // namespace tarvek

using namespace tarvek;

// Reads the options from left to right into one FontBakeOptions, then bakes, then writes. Help is
// printed when the loop reaches it, so a faulty argument before --help is reported instead.
int main(int argc, char** argv)
{
    if (AnswerVersion(argc, argv, "tarvek-font"))
        return 0;
    // The views point into argv, which lives as long as the program; argv[0] is left out.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    FontBakeOptions options;
    std::string out;
    bool haveFont = false, haveSize = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return kOk;
        }
        // The last argument has nothing after it, so value is empty then and the branches must
        // test hasValue first.
        const bool hasValue = i + 1 < args.size();
        const std::string_view value = hasValue ? args[i + 1] : std::string_view();
        if (arg == "--outline") {
            options.outline = true;
        } else if (arg == "--mono") {
            options.monochrome = true;
        } else if (arg == "--font") {
            if (!hasValue)
                return Usage("--font needs a font file");
            options.fontFile = std::string(value);
            haveFont = true;
            // Steps over the value, which would otherwise be taken for the output file in the next
            // round.
            ++i;
        } else if (arg == "--size") {
            if (!hasValue || !ParseInt(value, options.pixelSize) || options.pixelSize < 1)
                return Usage("--size needs a size in pixels");
            haveSize = true;
            ++i;
        } else if (arg == "--first" || arg == "--last") {
            // The conditional yields a reference to the chosen member, so ParseCode writes
            // straight into options.
            if (!hasValue || !ParseCode(value, arg == "--first" ? options.first : options.last))
                return Usage(std::string(arg) + " needs a character code 0..255 or a single character");
            ++i;
        } else if (arg == "--colour" || arg == "--outline-colour") {
            if (!hasValue || !ParseColour(value, arg == "--colour" ? options.colour : options.outlineColour))
                return Usage(std::string(arg) + " needs a colour as RRGGBB");
            ++i;
        } else if (arg == "--threshold") {
            if (!hasValue || !ParseInt(value, options.threshold) || options.threshold < 1 || options.threshold > 255)
                return Usage("--threshold needs a coverage of 1..255");
            ++i;
        } else if (arg.starts_with("--")) {
            return Usage("unknown option " + std::string(arg));
        } else if (out.empty()) {
            out = std::string(arg);
        } else {
            return Usage("only one output file, please: " + std::string(arg));
        }
    }
    // Can only be checked after the loop, because the arguments may come in any order.
    if (out.empty() || !haveFont || !haveSize)
        return Usage("needs an output file, --font and --size");

    std::string error;
    const auto frames = BakeFont(options, error);
    if (!frames) {
        std::fprintf(stderr, "tarvek-font: %s\n", error.c_str());
        return kBadInput;
    }
    // Reached only with a complete set of frames, so a failed bake never gets as far as the output
    // file.
    if (!WriteVsp16(out, *frames, error)) {
        std::fprintf(stderr, "tarvek-font: %s\n", error.c_str());
        return kBadInput;
    }
    return kOk;
}
