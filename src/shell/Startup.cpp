/*
 * Takes the program from its options to its first screen procedure. InitGame runs the steps in
 * order: archives, start configuration and hero table, display, sound, menu screens and fonts, and
 * last the timers and modules. ReadGameConfig works on the level archive that InitGame has put in
 * gRes, and BuildMenuScreens on the GUI archive passed to it, so the archives have to be opened
 * first. Failures up to the display end the start with a message, while a missing sound or music
 * device only turns that part off.
 */
#include "shell/Startup.h"

#include "actors/hero/Player.h"

#include "gui/GuiScript.h"
#include "levels/Session.h"
#include "media/Ambient.h"
#include "media/Display.h"
#include "media/Settings.h"
#include "media/Music.h"
#include "media/SoundList.h"
#include "media/SpriteCache.h"
#include "media/Stuff.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/System.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"
#include "shell/MainWindow.h"
#include "shell/Modules.h"
#include "media/Resources.h"
#include "shell/Screens.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <cstdio>
#include <cstdlib>

namespace tarvek {

namespace {

// The index counts from 0, the logged line number from 1. The whole text between the blanks has to
// be a number: " 120 " gives 120, while "12a" or a value too large for 32 bits is logged and gives
// 0.
int32_t ConfigNumber(const std::vector<std::string>& lines, size_t index)
{
    if (index >= lines.size()) {
        LogLine("game.cfg: line %zu is missing", index + 1);
        return 0;
    }
    const std::string& text = lines[index];
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    int32_t value = 0;
    // A blank line has no first character; it skips the parsing and is logged as not a number.
    if (begin != std::string::npos) {
        const char* first = text.data() + begin;
        const char* last = text.data() + end + 1;
        // from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
        if (*first == '+')
            ++first;
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && ptr == last)
            return value;
    }
    LogLine("game.cfg: line %zu is not a number: %s", index + 1, text.c_str());
    return 0;
}

// Returns null after naming the archive on stderr; whether to go on is left to the caller.
std::unique_ptr<tStuff> OpenRequiredArchive(const char* name)
{
    auto archive = tStuff::OpenData(name);
    if (!archive)
        std::fprintf(stderr, "tarvek: the data folder %s has no readable %s\n", DataDir().c_str(), name);
    return archive;
}


} // namespace

GameConfig ParseGameConfig(const std::vector<std::string>& lines)
{
    GameConfig config;
    config.startX = ConfigNumber(lines, 0);
    config.startY = ConfigNumber(lines, 1);
    if (lines.size() > 2)
        config.startLevel = lines[2];
    if (config.startLevel.empty())
        LogLine("game.cfg: no start level");
    // World positions are 16-bit; a start beyond them overflows the camera and the hero's sums.
    for (const auto& [axis, value] : {std::pair{"x", config.startX}, std::pair{"y", config.startY}}) {
        // Only the first bad axis is reported. A start x of 40000 is above 32767 and sets the
        // error, but the value stays in the result, so a caller has to check error before using
        // it.
        if (config.error.empty() && (value < INT16_MIN || value > INT16_MAX))
            config.error = std::string("the start ") + axis + " " + std::to_string(value) + " is outside the world (" +
                           std::to_string(INT16_MIN) + " to " + std::to_string(INT16_MAX) + ")";
    }
    if (lines.size() > 3)
        config.unused = lines[3];
    return config;
}

bool ReadGameConfig(std::string* problem)
{
    // Returns false so that a failing branch can report and leave in one statement; the caller may
    // pass no place for the text.
    auto fail = [problem](const std::string& why) {
        if (problem)
            *problem = why;
        return false;
    };
    if (!gRes.levelArchive)
        return fail("maps_n_levels_n_junk.stuff has no game.cfg: the game has no start level");
    auto lines = gRes.levelArchive->ReadMemberLines("game.cfg");
    if (!lines)
        return fail("maps_n_levels_n_junk.stuff has no game.cfg: the game has no start level");
    const GameConfig config = ParseGameConfig(*lines);
    if (!config.error.empty()) {
        LogLine("game.cfg: %s", config.error.c_str());
        return fail("game.cfg: " + config.error);
    }
    // The session is written only after the checks, so a refused configuration leaves it as it
    // was. An empty start level is not refused here, only logged by ParseGameConfig.
    gSession.startX = config.startX;
    gSession.startY = config.startY;
    gSession.startLevel = config.startLevel;
    return true;
}

void BuildMenuScreens(tStuff& guiArchive)
{
    // The other screens come with their owners; a screen loaded without one could not be left.
    gScreens.help = LoadGuiScreen(guiArchive, "help.txt", "HELPSCREEN");
    gScreens.yesNo = LoadGuiScreen(guiArchive, "YesNo.txt", "YESNO");
    gScreens.save = LoadGuiScreen(guiArchive, "Save.txt", "SAVE");
    gScreens.load = LoadGuiScreen(guiArchive, "Load.txt", "LOAD");
    gScreens.inventory = LoadGuiScreen(guiArchive, "Inventory.txt", "INVENTORY");
    // This script calls its screen INVENTORY as well; the file name is what tells the two apart.
    gScreens.bell = LoadGuiScreen(guiArchive, "BellInv.txt", "INVENTORY");
    gScreens.shop = LoadGuiScreen(guiArchive, "buysell.txt", "BUYSELL");
    // Read once: the screen after the ending.
    gScreens.finish = LoadGuiScreen(guiArchive, "finish.txt", "FINISH");
}

bool InitGame(const ProgramOptions& options)
{
    // Music and effects need both the option and the saved setting to allow them. Further down, a
    // missing device can still turn them off, but nothing there turns them on.
    gMusicOn = !options.noMusic && gSettings.music;
    gSound.on = !options.noSound && gSettings.effects;
    // The archives first: without them there is no game to show.
    gRes.guiArchive = OpenRequiredArchive("invstuff.stuff");
    gRes.levelArchive = OpenRequiredArchive("maps_n_levels_n_junk.stuff");
    auto soundArchive = OpenRequiredArchive("sounds.stuff");
    gShell.titleArchive = OpenRequiredArchive("title.stuff");
    // Tested only after all four were tried, so a single start names every archive that is
    // missing.
    if (!gRes.guiArchive || !gRes.levelArchive || !soundArchive || !gShell.titleArchive)
        return false;
    if (std::string problem; !ReadGameConfig(&problem)) {
        std::fprintf(stderr, "tarvek: %s\n", problem.c_str());
        return false;
    }
    // Without level 1's values every new hero starts with no hit points and dies at once.
    if (const auto table = gRes.levelArchive->ReadMemberLines("playerinfo.txt");
        !table || !LevelTableStartsTheHero(*table)) {
        std::fprintf(stderr, "tarvek: maps_n_levels_n_junk.stuff: playerinfo.txt %s\n",
                     table ? "gives no hit points for level 1" : "is missing");
        return false;
    }
    InstallMainWindowHandlers();
    ShowMousePointer(false);
    gDisplay.screenWidth = 640;
    gDisplay.screenHeight = 480;
    if (!SetupDisplay(gDisplay.screenWidth, gDisplay.screenHeight, gGame.fullScreen, 1, 16)) {
        std::fprintf(stderr, "tarvek: the display cannot be set up\n");
        return false;
    }
    AllowScreenSaver(false);

    CreateImage(gRes.spare1, gDisplay.screenWidth, gDisplay.screenHeight);
    CreateImage(gRes.spare2, gDisplay.screenWidth, gDisplay.screenHeight);
    gRes.spriteCache = std::make_unique<titemlist>();
    // The sound list takes over the archive; the local pointer is empty from here on.
    gSoundList = std::make_unique<tsoundlist>(std::move(soundArchive));
    gRes.spriteCache->LoadSpriteSet(gRes.spinSword, 15, "spinsword");
    gRes.spriteCache->LoadSpriteSet(gRes.textBox, 0, "textbox");

    // Only the running flags are lowered below. gSettings keeps the player's choice, so a start
    // without a device does not change what the settings file will hold.
    gSound.available = SetupSound();
    // Without a device the game starts with effects and music off, as it always did.
    if (!gSound.available)
        gSound.on = false;
    if (!MusicAvailable())
        gMusicOn = false;
    Audio().SetVolumes(gSettings.musicVolume, gSettings.effectsVolume);

    // The archive cannot be null here, as InitGame has already returned if it failed to open.
    BuildMenuScreens(*gRes.guiArchive);
    gRes.spriteCache->LoadSpriteSet(gRes.gameFont, 255, "gamefont");
    gRes.spriteCache->LoadSpriteSet(gRes.displayFont, 255, "displayfont");
    // The sets loaded so far stay loaded: their frames share the pixels.
    gRes.spriteCache.reset();

    SetWindowTimers(KeyTimerTimer, AmbientTimerTick);
    RegisterScreenNames();
    InstallModules(options.params);
    // The title is only installed here, not run: InitGame returns before its first frame.
    gGame.screenProc = TitleStart;
    return true;
}

} // namespace tarvek
