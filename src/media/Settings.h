#pragma once
// The player's settings, kept between runs in "settings.ini" ($XDG_CONFIG_HOME/tarvek, else
// ~/.config/tarvek):
//
//   [sound]
//   music = on                ; on or off
//   effects = on
//   music_volume = 80         ; 0 to 100
//   effects_volume = 100
//   [display]
//   fullscreen = on
//   scale = 2                 ; the window's size in times 640 x 480, 1 to 8
//   [keys]
//   sword = Ctrl              ; one line for each action: a key name or a key code
//
// Unknown sections and keys are kept out of the way (a newer game's file still loads); a line
// that cannot be read leaves that setting at its default and is reported, never fatal. The
// file is written whole and atomically, so a crash cannot leave half of it.

#include "media/KeyBindings.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

struct Settings {
    bool music = true;
    bool effects = true;
    int32_t musicVolume = 100;   // percent
    int32_t effectsVolume = 100; // percent
    bool fullScreen = true;
    int32_t scale = 1;
    KeyBindings keys;
};

struct SettingsRead {
    Settings settings;
    std::vector<std::string> problems; // "line 4: volume must be 0 to 100"
};

SettingsRead ParseSettings(std::string_view text);
std::string FormatSettings(const Settings& settings);

// $XDG_CONFIG_HOME/tarvek/settings.ini, or ~/.config/tarvek/settings.ini; empty when neither
// variable is set.
std::filesystem::path DefaultSettingsPath();
// Missing file: the defaults and no problem. Unreadable or damaged: the defaults for what could
// not be read, and the problems to log.
SettingsRead LoadSettings(const std::filesystem::path& path);
// Makes the folder when needed; false when the file could not be written.
bool SaveSettings(const std::filesystem::path& path, const Settings& settings);

// The settings in force and the file they go back to (empty: not kept, as in scripted runs).
extern Settings gSettings;
extern std::filesystem::path gSettingsPath;
// Writes gSettings to gSettingsPath when there is one; false only when a write failed.
bool KeepSettings();

} // namespace tarvek
