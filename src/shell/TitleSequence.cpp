// The title sequence: three title pictures, five story pictures with their texts under the
// opening music, then the 35 pictures of the opening animation, and on to the main menu. Escape,
// Space or a joystick button skips straight to the menu.

#include "media/Display.h"
#include "media/Input.h"
#include "media/Music.h"
#include "media/Resources.h"
#include "media/Stuff.h"
#include "platform/Clock.h"
#include "shell/GameState.h"
#include "shell/Screens.h"
#include "shell/ShellInput.h"


namespace tarvek {

namespace {

// The mark is set on the first call only; later calls just refresh timingNow. Each picture
// procedure calls this first, because PictureTimeOver and NextPicture work from timingNow and do
// not read the clock themselves.
void StartTiming()
{
    if (!gShell.timingStarted) {
        gShell.timingMark = TickCount();
        gShell.timingStarted = true;
    }
    gShell.timingNow = TickCount();
}

// The test is strict: a picture is not over when exactly ms have passed, only after that.
bool PictureTimeOver(uint32_t ms) { return gShell.timingNow - gShell.timingMark > ms; }

// The new picture's time starts at this call's timingNow, and clearing pictureLoaded makes the
// next call load the picture for the new counter.
void NextPicture()
{
    ++gShell.sequenceCounter;
    gShell.timingMark = gShell.timingNow;
    gShell.pictureLoaded = false;
}

// The way out of every part of the sequence: the menu picture, the archive closed.
void LeaveForMenu()
{
    // The menu picture comes from the title archive, so it must be loaded before the archive is
    // released below.
    gShell.sequencePicture = Image{};
    gShell.pictureText.clear();
    gShell.sequenceCounter = 0;
    gShell.menuBackground = Image{};
    if (gShell.titleArchive)
        gShell.titleArchive->LoadPcxMember("nt1.pcx", gShell.menuBackground);
    gShell.titleArchive.reset();
    gGame.screenProc = EnterMainMenu;
}

} // namespace

void TitleStart()
{
    gShell.sequenceCounter = 0;
    // InitGame has already opened the archive for the first run; a later run finds it released by
    // LeaveForMenu and opens it again.
    if (!gShell.titleArchive)
        gShell.titleArchive = tStuff::OpenData("title.stuff");
    gShell.pictureLoaded = false;
    gRes.joystick = std::make_unique<Tjoy>();
    gGame.screenProc = TitlePictures;
}

void TitlePictures()
{
    StartTiming();
    if (gShell.sequenceCounter >= kTitlePictures) {
        gShell.sequencePicture = Image{};
        // The story pictures count from 1, the title pictures and the animation from 0. That is
        // why this procedure ends at >= and StoryPictures at >. The mark is left alone, so the
        // first story picture is timed from the end of the last title picture.
        gShell.sequenceCounter = 1;
        gShell.pictureLoaded = false;
        PlayMusic("music\\opening1.mid");
        gGame.screenProc = StoryPictures;
        return;
    }
    if (!gShell.pictureLoaded) {
        LoadSequencePicture(NumberedName("title", gShell.sequenceCounter, ".pcx"));
        gShell.pictureLoaded = true;
    }
    // A true answer ends the whole sequence, and it is looked at before the time, so no further
    // picture is started.
    if (ShowSequencePicture()) {
        LeaveForMenu();
        return;
    }
    if (PictureTimeOver(kTitlePictureMs))
        NextPicture();
}

void StoryPictures()
{
    StartTiming();
    if (gShell.sequenceCounter > kStoryPictures) {
        gShell.sequencePicture = Image{};
        gShell.pictureText.clear();
        gShell.sequenceCounter = 0;
        gGame.screenProc = OpeningAnimation;
        return;
    }
    if (!gShell.pictureLoaded) {
        LoadSequencePicture(NumberedName("", gShell.sequenceCounter, ".pcx"), NumberedName("", gShell.sequenceCounter, ".txt"));
        gShell.pictureLoaded = true;
    }
    if (ShowSequencePicture()) {
        LeaveForMenu();
        return;
    }
    if (PictureTimeOver(kStoryPictureMs))
        NextPicture();
}

void OpeningAnimation()
{
    StopMusic();
    // Each call shows one picture and no clock is consulted, so the animation runs as fast as the
    // screen procedure is called.
    LoadSequencePicture(NumberedName("zorf", gShell.sequenceCounter, ".pcx"));
    Image& screen = ScreenImage();
    FillImage(screen, 0);
    DrawWholeScreen(screen, gShell.sequencePicture);
    Flip();
    if (SequenceSkipped(PollShellJoystick())) {
        LeaveForMenu();
        return;
    }
    ++gShell.sequenceCounter;
    // The counter has already moved on, so the last picture shown is number kOpeningPictures - 1.
    if (gShell.sequenceCounter >= kOpeningPictures)
        LeaveForMenu();
}

} // namespace tarvek
