/*
 * Turns settings text into a Settings value and back, and reads and writes the file that holds it.
 * ParseSettings tracks the current section and passes each pair to TakeLine, which sets one field
 * or returns a complaint. FormatSettings writes the same section and key names that TakeLine
 * compares, so the two must change together. KeepSettings saves the global settings to the global
 * path.
 */
#include "media/Settings.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace tarvek {

Settings gSettings;
std::filesystem::path gSettingsPath;

namespace {

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr size_t kMaxSettingsFile = size_t{64} * 1024;

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Lines are split at the newline alone, so a CRLF file leaves a carriage return at the end of
    // each.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// An unknown word leaves out untouched, so the setting keeps the value it had.
bool ReadSwitch(std::string_view value, bool& out)
{
    const std::string v = LowerAscii(value);
    if (v == "on" || v == "true" || v == "yes" || v == "1") {
        out = true;
        return true;
    }
    if (v == "off" || v == "false" || v == "no" || v == "0") {
        out = false;
        return true;
    }
    return false;
}

bool ReadNumber(std::string_view value, int32_t low, int32_t high, int32_t& out)
{
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // The whole value must be the number: 80% stops at the percent sign and is refused, as are an
    // empty value and one too large for int32_t.
    if (ec != std::errc() || end != value.data() + value.size() || n < low || n > high)
        return false;
    out = n;
    return true;
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

// One "key = value" line of a known section; the problem text, or empty when it was taken.
std::string TakeLine(Settings& s, std::string_view section, std::string_view key, std::string_view value)
{
    if (section == "sound") {
        if (key == "music")
            return ReadSwitch(value, s.music) ? "" : "music must be on or off";
        if (key == "effects")
            return ReadSwitch(value, s.effects) ? "" : "effects must be on or off";
        if (key == "music_volume")
            return ReadNumber(value, 0, 100, s.musicVolume) ? "" : "music_volume must be 0 to 100";
        if (key == "effects_volume")
            return ReadNumber(value, 0, 100, s.effectsVolume) ? "" : "effects_volume must be 0 to 100";
        return {};
    }
    if (section == "display") {
        if (key == "fullscreen")
            return ReadSwitch(value, s.fullScreen) ? "" : "fullscreen must be on or off";
        if (key == "scale")
            return ReadNumber(value, 1, 8, s.scale) ? "" : "scale must be 1 to 8";
        return {};
    }
    if (section == "keys") {
        for (size_t i = 0; i < kGameActionCount; ++i) {
            const auto action = static_cast<GameAction>(i);
            if (ActionInfo(action).name != key)
                continue;
            const auto code = KeyFromName(value);
            if (!code || !BindableKey(*code))
                return "no key \"" + std::string(value) + "\" for " + std::string(key);
            // Bind swaps keys, so a line can move an action set by an earlier one. From the usual
            // keys, sword = X gives run Ctrl; a following tool = X gives the tool X and the sword
            // Alt.
            s.keys.Bind(action, *code);
            return {};
        }
    }
    return {};
}

} // namespace

SettingsRead ParseSettings(std::string_view text)
{
    SettingsRead read;
    std::string section;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // The last line may lack a newline. There end + 1 would wrap to 0, remove nothing and loop
        // forever, so all the text is dropped instead.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (const size_t comment = raw.find_first_of(";#"); comment != std::string_view::npos)
            raw = raw.substr(0, comment);
        const std::string_view l = Trim(raw);
        if (l.empty())
            continue;
        if (l.front() == '[') {
            // A lone [ fails this test too, so size - 2 below works on at least two characters and
            // cannot wrap.
            if (l.back() != ']') {
                read.problems.push_back("line " + std::to_string(line) + ": a section name ends with ]");
                // Without a section, the lines under a broken header are ignored rather than
                // applied to the section before it.
                section.clear();
                continue;
            }
            section = LowerAscii(Trim(l.substr(1, l.size() - 2)));
            continue;
        }
        const size_t eq = l.find('=');
        if (eq == std::string_view::npos) {
            read.problems.push_back("line " + std::to_string(line) + ": expected name = value");
            continue;
        }
        const std::string key = LowerAscii(Trim(l.substr(0, eq)));
        const std::string problem = TakeLine(read.settings, section, key, Trim(l.substr(eq + 1)));
        if (!problem.empty())
            read.problems.push_back("line " + std::to_string(line) + ": " + problem);
    }
    return read;
}

std::string FormatSettings(const Settings& s)
{
    std::string out = "; Tarvek's settings; the options menu writes this file too.\n[sound]\n";
    out += std::string("music = ") + OnOff(s.music) + "\n";
    out += std::string("effects = ") + OnOff(s.effects) + "\n";
    out += "music_volume = " + std::to_string(s.musicVolume) + "\n";
    out += "effects_volume = " + std::to_string(s.effectsVolume) + "\n";
    out += "[display]\n";
    out += std::string("fullscreen = ") + OnOff(s.fullScreen) + "\n";
    out += "scale = " + std::to_string(s.scale) + "\n";
    out += "[keys]\n";
    // Every action gets a line, moved or not. As no two share a key, reading the lines back in
    // this order only swaps keys with actions whose own line is still to come, so the bindings end
    // as written.
    for (size_t i = 0; i < kGameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        out += std::string(ActionInfo(action).name) + " = " + KeyName(s.keys.KeyFor(action)) + "\n";
    }
    return out;
}

std::filesystem::path DefaultSettingsPath()
{
    // A relative XDG_CONFIG_HOME is passed over, and HOME decides.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "tarvek" / "settings.ini";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "tarvek" / "settings.ini";
    return {};
}

SettingsRead LoadSettings(const std::filesystem::path& path)
{
    std::error_code ec;
    // A path that cannot be looked up also counts as missing: this form of exists puts the error
    // in ec and returns false.
    if (path.empty() || !std::filesystem::exists(path, ec))
        return {};
    const auto bytes = ReadWholeFile(path, kMaxSettingsFile);
    if (!bytes) {
        SettingsRead read;
        read.problems.push_back("cannot be read");
        return read;
    }
    return ParseSettings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool SaveSettings(const std::filesystem::path& path, const Settings& settings)
{
    std::error_code ec;
    // The error is not examined here; a folder that could not be made shows up as a failed write.
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::string text = FormatSettings(settings);
    return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool KeepSettings() { return gSettingsPath.empty() || SaveSettings(gSettingsPath, gSettings); }

} // namespace tarvek
