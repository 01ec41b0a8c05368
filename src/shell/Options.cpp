/*
 * Turns the argument list into ProgramOptions and stores the help text that goes with it.
 * ParseOptions walks the arguments once from left to right, and each one becomes either a script
 * parameter or an engine option whose value may sit after "=" or in the next argument. The first
 * mistake ends the walk with a message in error, so the caller must check error before using the
 * options. RunProgram does so even before help, which means "--help --bogus" reports the unknown
 * option.
 */
#include "shell/Options.h"

#include <charconv>

namespace tarvek {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves end short of the text's end and fails. Leading spaces and a plus sign fail too, as
// does a minus for an unsigned T. A value too large for T sets ec and leaves out unchanged.
template <typename T> bool ParseNumber(const std::string& text, T& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

} // namespace

const char* OptionsHelp()
{
    // One literal, kept in step by hand with the branches of ParseOptions and the defaults in
    // ProgramOptions.
    return "usage: tarvek [options] [--] [script parameters...]\n"
           "  --window             play in a window (missing files are reported)\n"
           "  --scale N            window size: 640 x 480 times N (default: the settings file's)\n"
           "  --no-music           start with music off\n"
           "  --no-sound           start with sound effects off\n"
           "  --data DIR           the data folder (archives, Art16, music, Items, Monsters)\n"
           "  --save-dir DIR       where save games go (default $XDG_DATA_HOME/tarvek)\n"
           "  --seed N             fixed random numbers\n"
           "  --headless           no window or sound device; a virtual clock\n"
           "  --script FILE        drive the game from an input script\n"
           "  --record FILE        write the input played as a script\n"
           "  --shot-dir DIR       the folder a script's shots go in (default: the working folder)\n"
           "  --timeout MS         fail a scripted run after MS of game time (default 600000)\n"
           "  --pixel-format 555   use a 5-5-5 display\n"
           "  --settings FILE      the settings file (default $XDG_CONFIG_HOME/tarvek/settings.ini;\n"
           "                       scripted and headless runs use none unless given)\n"
           "  -h, --help           this help\n"
           "  --log                report missing files and unknown statements on stderr\n"
           "Other arguments become the script variables param1, param2, ...\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args)
{
    ParsedOptions parsed;
    ProgramOptions& o = parsed.options;
    bool optionsDone = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The short form every program answers; a script parameter "-h" goes after "--".
        if (!optionsDone && arg == "-h") {
            o.help = true;
            continue;
        }
        // An argument under three characters cannot name an option, so "-", "-x" and an empty
        // string become parameters. The first bare "--" is swallowed; a second one is passed on as
        // a parameter.
        if (optionsDone || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (arg == "--" && !optionsDone) {
                optionsDone = true;
                continue;
            }
            o.params.push_back(arg.substr(0, 255));
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // Only the first "=" splits, so "--data=a=b" gives the value "a=b". "--data=" gives a
        // value that is present but empty, which differs from having none.
        if (size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        // Without "=", this steps i past the next argument whatever it looks like: "--data --log"
        // takes "--log" as the folder.
        auto take = [&]() -> std::optional<std::string> {
            if (value)
                return value;
            if (i + 1 < args.size())
                return args[++i];
            parsed.error = "--" + name + " needs a value";
            return std::nullopt;
        };
        // A switch can only be turned on; "--log=0" is an error rather than a way to turn it off.
        auto flag = [&](bool& target) {
            if (value) {
                parsed.error = "--" + name + " takes no value";
                return;
            }
            target = true;
        };
        if (name == "window" || name == "windowed")
            flag(o.window);
        else if (name == "no-music")
            flag(o.noMusic);
        else if (name == "no-sound")
            flag(o.noSound);
        else if (name == "headless")
            flag(o.headless);
        else if (name == "log")
            flag(o.log);
        else if (name == "help")
            flag(o.help);
        else if (name == "data" || name == "save-dir" || name == "script" || name == "record" || name == "shot-dir" ||
                 name == "settings") {
            auto v = take();
            if (!v)
                break;
            // An empty value would silently mean the default (or the working folder).
            if (v->empty()) {
                parsed.error = "--" + name + " needs a non-empty value";
                break;
            }
            (name == "data" ? o.dataDir : name == "save-dir" ? o.saveDir : name == "script" ? o.script
                           : name == "record" ? o.record : name == "settings" ? o.settings : o.shotDir) = *v;
        } else if (name == "scale") {
            auto v = take();
            // Zero is refused because a scale of 0 in ProgramOptions means that none was given.
            // When take fails, v is empty and its own message stays.
            if (v && (!ParseNumber(*v, o.scale) || o.scale < 1 || o.scale > 8))
                parsed.error = "--scale takes a whole number from 1 to 8";
        } else if (name == "seed") {
            // Parsed into a local first, so o.seed is set only by a valid number. A seed of 0
            // still counts as given, since the optional then holds a value.
            auto v = take();
            uint64_t seed = 0;
            if (v && !ParseNumber(*v, seed))
                parsed.error = "--seed takes a whole number";
            else if (v)
                o.seed = seed;
        } else if (name == "timeout") {
            auto v = take();
            if (v && (!ParseNumber(*v, o.timeoutMs) || o.timeoutMs == 0))
                parsed.error = "--timeout takes milliseconds";
        } else if (name == "pixel-format") {
            // "565" clears the flag, so the last --pixel-format on the line wins.
            auto v = take();
            if (v && *v != "555" && *v != "565")
                parsed.error = "--pixel-format is 555 or 565";
            else if (v)
                o.force555 = *v == "555";
        } else {
            parsed.error = "unknown option --" + name + " (script parameters starting with -- go after a bare --)";
        }
        if (!parsed.error.empty())
            break;
    }
    return parsed;
}

} // namespace tarvek
