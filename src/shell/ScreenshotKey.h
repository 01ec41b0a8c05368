#pragma once
// F12, on any screen: the picture on the screen as a PNG in the player's pictures folder
// ($XDG_PICTURES_DIR/tarvek, else the save folder's screenshots/), named after the time.

#include <filesystem>
#include <string>

namespace tarvek {

// The folder screenshots go in, from the environment and ~/.config/user-dirs.dirs.
std::filesystem::path ScreenshotFolder();
// A name in folder that no file has yet: "tarvek-20270105-031500.png", then "-2", "-3"...
std::filesystem::path FreeScreenshotName(const std::filesystem::path& folder, const std::string& stamp);
// Writes the shot and says so in the hero's status line (or on stderr without a hero); false
// when it could not be written.
bool TakeScreenshot();

} // namespace tarvek
