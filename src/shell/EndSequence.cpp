// The credits, the ending pictures, the finish screen and the letter.

#include "levels/Session.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/Music.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/SpriteCache.h"
#include "media/Stuff.h"
#include "platform/Clock.h"
#include "screens/FinishScreen.h"
#include "shell/GameState.h"
#include "shell/Screens.h"
#include "shell/ShellInput.h"

#include <cstdio>

namespace tarvek {

namespace {

constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeySpace = 32;

void LeaveCredits()
{
    gShell.subCounter = 1;
    gShell.creditsPicture = Image{};
    gShell.titleArchive.reset();
    gGame.screenProc = gShell.returnProc;
}

void LeaveEnding()
{
    gShell.sequencePicture = Image{};
    gShell.pictureText.clear();
    gShell.sequenceCounter = 0;
    gShell.titleArchive.reset();
    OpenFinishScreen();
}

} // namespace

void StartCredits(ScreenProc returnTo)
{
    gShell.returnProc = returnTo;
    gShell.subCounter = 1;
    gShell.titleArchive = tStuff::OpenData("title.stuff");
    // The first picture shows at once, whatever mark the screen before left behind.
    gShell.timingNow = TickCount();
    gShell.timingMark = gShell.timingNow - kCreditsPictureMs - 1;
    gGame.screenProc = Credits;
}

void Credits()
{
    const int32_t key = gKeyBuff.RemoveKey();
    gShell.timingNow = TickCount();
    const JoyEdges joy = PollShellJoystick();
    if (key == kKeyEscape || key == kKeySpace || (joy.pressed & kJoyButton1To4)) {
        ClearInputBuffers();
        // Skipping the credits also ends the game in progress: Escape no longer resumes it.
        gSession.gameInProgress = false;
        LeaveCredits();
        return;
    }
    if (gShell.timingNow - gShell.timingMark <= kCreditsPictureMs)
        return;
    gShell.timingMark = gShell.timingNow;
    if (gShell.subCounter > kCreditsPictures) {
        LeaveCredits();
        return;
    }
    char name[24];
    std::snprintf(name, sizeof name, "credits%d.pcx", static_cast<int>(gShell.subCounter));
    gShell.creditsPicture = Image{};
    if (gShell.titleArchive)
        gShell.titleArchive->LoadPcxMember(name, gShell.creditsPicture);
    // The picture stays on the screen until the next one.
    Blit(ScreenImage(), 0, 0, gShell.creditsPicture, false, BlitOpaque);
    Flip();
    gShell.creditsPicture = Image{};
    ++gShell.subCounter;
}

void StartEnding()
{
    PlayMusic("music\\win.mid");
    gShell.timingMark = TickCount();
    gShell.timingStarted = true;
    gShell.subCounter = 1;
    gShell.sequenceCounter = 1;
    gShell.titleArchive = tStuff::OpenData("title.stuff");
    gShell.pictureLoaded = false;
    gGame.screenProc = EndingPictures;
}

void EndingPictures()
{
    gShell.timingNow = TickCount();
    ++gShell.subCounter;
    if (gShell.sequenceCounter > kEndingPictures) {
        LeaveEnding();
        return;
    }
    if (!gShell.pictureLoaded) {
        LoadSequencePicture(NumberedName("end", gShell.sequenceCounter, ".pcx"),
                            NumberedName("end", gShell.sequenceCounter, ".txt"));
        gShell.pictureLoaded = true;
    }
    if (gShell.sequenceCounter == kEndingPictures && gShell.subCounter == kEndingSoundFrame)
        PlaySound("vac.wav", 0);
    if (ShowSequencePicture()) {
        LeaveEnding();
        return;
    }
    if (gShell.timingNow - gShell.timingMark > kEndingPictureMs) {
        ++gShell.sequenceCounter;
        gShell.timingMark = gShell.timingNow;
        gShell.pictureLoaded = false;
        gShell.subCounter = 0;
    }
}

void OpenFinishScreen()
{
    ClearInputBuffers();
    gShell.subCounter = 1;
    StartFinishScreen();
    gGame.screenProc = FinishFrame;
}

void FinishFrame()
{
    gShell.subCounter = 1;
    // EXIT ends the program from inside the update; CREDITS come back here.
    const bool shown = UpdateFinishScreen();
    Flip();
    // Without a finish screen a key ends the game as EXIT does, so the player is never left on
    // a dead screen.
    if (!shown && gKeyBuff.RemoveKey() != 0)
        ExitGame();
}

void OpenLetterScreen()
{
    // Keys pressed during play are still in the buffer: the first would close the letter at once.
    ClearInputBuffers();
    gShell.rememberedProc = gGame.screenProc;
    // Through a sprite cache of its own, which warns about a missing file as every set does.
    titemlist cache;
    cache.LoadSpriteSet(std::span<Image>(&gShell.letter, 1), 0, "letter");
    gGame.screenProc = LetterScreen;
}

void LetterScreen()
{
    Image& screen = ScreenImage();
    Blit(screen, screen.width / 2, screen.height / 2, gShell.letter, true, BlitKeyed);
    Flip();
    if (gKeyBuff.RemoveKey() != 0) {
        gShell.letter = Image{};
        gGame.screenProc = gShell.rememberedProc;
    }
}

} // namespace tarvek
