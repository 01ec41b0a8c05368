/*
 * Chooses a folder from the environment, finds a free file name in it and writes the screen image
 * there as a PNG. TakeScreenshot drives the rest: it takes the place from ScreenshotFolder,
 * creates it, and hands a local-time stamp to FreeScreenshotName. The outcome goes to the log, and
 * also to the hero's status line or, without a hero, to stderr.
 */
#include "shell/ScreenshotKey.h"

#include "actors/hero/Contacts.h"
#include "actors/hero/Player.h"
#include "media/Display.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Screenshot.h"
#include "platform/Video.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

namespace tarvek {

namespace {

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs, with $HOME put in.
std::filesystem::path PicturesFromUserDirs()
{
    // HOME is required even when XDG_CONFIG_HOME names the folder, because it also replaces $HOME
    // in the value.
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path dirs = (config && *config == '/') ? std::filesystem::path(config) / "user-dirs.dirs"
                                                                 : std::filesystem::path(home) / ".config" / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // The key has 18 characters, so a line needs at least 19 for its last quote to be a
        // closing one and not the key's own.
        if (line.compare(0, key.size(), key) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With HOME as /home/ann, "$HOME/Pictures" becomes "/home/ann/Pictures".
        if (value.compare(0, 5, "$HOME") == 0)
            value = std::string(home) + value.substr(5);
        // A relative or empty value is passed over and the search goes on with the next line.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return {};
}

} // namespace

std::filesystem::path ScreenshotFolder()
{
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures == '/')
        return std::filesystem::path(pictures) / "tarvek";
    if (auto pictures = PicturesFromUserDirs(); !pictures.empty())
        return pictures / "tarvek";
    return SaveDir() / "screenshots";
}

std::filesystem::path FreeScreenshotName(const std::filesystem::path& folder, const std::string& stamp)
{
    // With an error code, exists() does not throw; a folder that cannot be examined counts as
    // having no such file, which ends the search.
    std::error_code ec;
    std::filesystem::path name = folder / ("tarvek-" + stamp + ".png");
    for (int n = 2; std::filesystem::exists(name, ec) && n < 1000; ++n)
        name = folder / ("tarvek-" + stamp + "-" + std::to_string(n) + ".png");
    return name;
}

bool TakeScreenshot()
{
    const Image& screen = ScreenImage();
    if (screen.empty())
        return false;
    const std::filesystem::path folder = ScreenshotFolder();
    std::error_code ec;
    // A failure here is not reported by itself; the result of the write below decides the message.
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path file = FreeScreenshotName(folder, stamp);
    const bool ok = SaveFramePng(file.string(), screen.pixels.get(), screen.width, screen.height, screen.pitchBytes,
                                 VideoIsRgb555());
    const std::string text = ok ? "Screenshot saved" : "The screenshot could not be saved";
    LogLine("%s: %s", text.c_str(), file.string().c_str());
    if (tPlayer* hero = FindHero())
        ShowMessage(*hero, text, MessageRoute::Status);
    else
        std::fprintf(stderr, "tarvek: %s: %s\n", text.c_str(), file.string().c_str());
    return ok;
}

} // namespace tarvek
