/*
 * Holds the shell's shared state and the helpers that several screens use. A picture sequence
 * calls LoadSequencePicture to fill gShell with a picture and its text, then ShowSequencePicture
 * for each frame until it reports a skip. ExitGame leaves the main loop by throwing.
 */
#include "media/Display.h"
#include "media/Font.h"
#include "media/Input.h"
#include "media/Music.h"
#include "media/Resources.h"
#include "media/Stuff.h"
#include "platform/Events.h"
#include "platform/Log.h"
#include "shell/GameFrame.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"
#include "shell/ScreenNames.h"
#include "shell/Screens.h"
#include "shell/SettingsMenu.h"
#include "shell/ShellInput.h"

#include <algorithm>
#include <cstdio>

namespace tarvek {

ShellState gShell;
MenuScreens gScreens;

ShellState::ShellState() = default;
ShellState::~ShellState() = default;
ShellState& ShellState::operator=(ShellState&&) noexcept = default;

void ClearInputBuffers()
{
    gKeyBuff.ClearKey();
    gJoyDirections.ClearJoy();
    gJoyButtons.ClearJoy();
}

// Screens made of several procedures register them under one name, so the name alone does not tell
// which procedure is running.
void RegisterScreenNames()
{
    RegisterScreenName(TitleStart, "title");
    RegisterScreenName(TitlePictures, "title");
    RegisterScreenName(StoryPictures, "story");
    RegisterScreenName(OpeningAnimation, "opening");
    RegisterScreenName(EnterMainMenu, "menu");
    RegisterScreenName(MainMenu, "menu");
    RegisterScreenName(OptionsMenu, "options");
    RegisterScreenName(SettingsMenu, "settings");
    RegisterScreenName(KeysMenu, "keys");
    RegisterScreenName(GameFrame, "game");
    RegisterScreenName(Credits, "credits");
    RegisterScreenName(StartEnding, "ending");
    RegisterScreenName(EndingPictures, "ending");
    RegisterScreenName(FinishFrame, "finish");
    RegisterScreenName(LetterScreen, "letter");
}

void DrawWholeScreen(Image& screen, const Image& picture)
{
    if (picture.empty() || screen.empty())
        return;
    if (picture.width == screen.width && picture.height == screen.height) {
        Blit(screen, 0, 0, picture, false, BlitOpaque);
        return;
    }
    // Nearest pixel, in 64 bits so large sides cannot overflow.
    for (int32_t y = 0; y < screen.height; ++y) {
        // Scaling down the index keeps it inside the picture: with 240 rows on a 480-row screen, y
        // = 479 gives 479 * 240 / 480 = 239, the last row.
        const auto sy = static_cast<int32_t>(int64_t{y} * picture.height / screen.height);
        const uint16_t* from = picture.row(sy);
        uint16_t* to = screen.row(y);
        for (int32_t x = 0; x < screen.width; ++x)
            to[x] = from[int64_t{x} * picture.width / screen.width];
    }
}

// Pads to at least two digits, so 7 becomes "07" while 123 keeps all three. Names longer than 47
// characters are cut.
std::string NumberedName(const char* prefix, int32_t n, const char* suffix)
{
    char name[48];
    std::snprintf(name, sizeof name, "%s%02d%s", prefix, static_cast<int>(n), suffix);
    return name;
}

void LoadSequencePicture(const std::string& picture, const std::string& text)
{
    // Both are emptied first, so a missing archive or text cannot leave the previous picture's
    // content on show.
    gShell.sequencePicture = Image{};
    gShell.pictureText.clear();
    if (!gShell.titleArchive)
        return;
    gShell.titleArchive->LoadPcxMember(picture, gShell.sequencePicture);
    if (text.empty())
        return;
    if (auto lines = gShell.titleArchive->ReadMemberLines(text))
        gShell.pictureText = std::move(*lines);
    else
        LogLine("title.stuff: text %s not found", text.c_str());
}

bool ShowSequencePicture()
{
    Image& screen = ScreenImage();
    // The picture is drawn unscaled from the top left, so without the fill a smaller one would
    // leave the old frame around it.
    FillImage(screen, 0);
    Blit(screen, 0, 0, gShell.sequencePicture, false, BlitOpaque);
    DrawPictureText(screen, gShell.pictureText);
    Flip();
    return SequenceSkipped(PollShellJoystick());
}

void DrawPictureText(Image& screen, const std::vector<std::string>& lines)
{
    // At most three lines are drawn, at y = 385, 415 and 445; further lines are dropped.
    const size_t shown = std::min<size_t>(lines.size(), 3);
    for (size_t i = 0; i < shown; ++i)
        DrawText(screen, gRes.gameFont, 50, 385 + 30 * static_cast<int32_t>(i), 1, lines[i], BlitKeyed);
}

// Never returns to its caller. RunGame catches QuitRequested and goes on to the shutdown, so the
// clean-up here must come before the throw.
void ExitGame()
{
    ClearInputBuffers();
    StopMusic();
    SetWindowTimers(nullptr, nullptr);
    gGame.screenProc = nullptr;
    throw QuitRequested{};
}

} // namespace tarvek
