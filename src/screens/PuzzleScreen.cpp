/*
 * Runs the picture puzzle as a chain of frame procedures over one shared state. OpenPuzzleScreen
 * notes where to return and installs PuzzleStart, which either goes straight back or shuffles a
 * board and hands on to PuzzleWaitForRelease, then PuzzleFrame. A solved and an abandoned puzzle
 * both pass through Close to PuzzleEnd, which goes back to the noted procedure. Mouse presses
 * arrive separately through PuzzleMouseDown.
 */
#include "screens/PuzzleScreen.h"

#include "actors/SpriteSet.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "levels/text/Typewriter.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "platform/KeyCodes.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "screens/ScreenHooks.h"

#include <memory>

namespace tarvek {

namespace {

// Steps in which input is not read after an accepted one, so a press moves the cursor once.
constexpr int32_t kInputDelay = 5;
constexpr int32_t kHalves = 15;

struct PuzzlePictures {
    SpriteSet top{"top", kHalves};
    SpriteSet bottom{"bottom", kHalves};
    SpriteSet cursor{"swrdcurs", 1};

    // The halves must number exactly 15: Draw also asks for frame 15, the hole, and a set with a
    // sixteenth picture would fill it.
    bool Complete() const { return top.Count() == kHalves && bottom.Count() == kHalves && cursor.Count() >= 1; }
};

struct PuzzleState {
    PuzzleBoard board;
    // Present from PuzzleStart to Close; Draw dereferences it without a test.
    std::unique_ptr<PuzzlePictures> pictures;
    Image background;
    ScreenProcedure returnTo = nullptr;
    int32_t inputDelay = 0;
    bool running = false;
    bool forceSolved = false;
};

PuzzleState gPuzzle;

bool Held(int32_t code) { return KeyDown(gKeyReader, code); }
bool Pad(int32_t n) { return gRes.joystick && gRes.joystick->JoyButton(n); }
bool PadDirection(int32_t zone) { return gRes.joystick && gRes.joystick->JoyDirection(zone); }

// Clearing `running` makes PuzzleMouseDown ignore presses, and since the pictures go too, Draw
// must not be called after this.
void Close()
{
    gPuzzle.running = false;
    gPuzzle.pictures.reset();
    gPuzzle.background = {};
    InstallProcedure(PuzzleEnd);
}

// Input, first match; the cursor keys also take the numeric pad and the pad's directions.
void ReadInput()
{
    PuzzleBoard& b = gPuzzle.board;
    bool moved = true;
    if (Held(vk::Left) || Held(vk::Numpad0 + 4) || PadDirection(4))
        b.MoveLeft();
    else if (Held(vk::Right) || Held(vk::Numpad0 + 6) || PadDirection(6))
        b.MoveRight();
    else if (Held(vk::Up) || Held(vk::Numpad0 + 8) || PadDirection(8))
        b.MoveUp();
    else if (Held(vk::Down) || Held(vk::Numpad0 + 2) || PadDirection(2))
        b.MoveDown();
    else if (Held(vk::Control) || Held(vk::Menu) || Pad(1) || Pad(3))
        b.Click();
    else
        moved = false;
    // A swap key counts as accepted even when it hits no half. With a delay of 5, a held key is
    // read again on the sixth frame after.
    if (moved)
        gPuzzle.inputDelay = kInputDelay;
}

void Draw()
{
    Image& screen = ScreenImage();
    // The whole background goes first to wipe the previous frame, and the pointer last so that it
    // lies over the halves.
    Blit(screen, 0, 0, gPuzzle.background, false, BlitOpaque);
    const PuzzlePictures& pics = *gPuzzle.pictures;
    const auto& places = PuzzleBoard::Places();
    for (int32_t i = 0; i < PuzzleBoard::kPlaces; ++i) {
        const PuzzlePlace& p = places[static_cast<size_t>(i)];
        // The hole is the one number without a picture.
        Blit(screen, p.x, p.y, pics.top.Frame(gPuzzle.board.Top(i)), false, BlitKeyed);
        Blit(screen, p.x, p.y + PuzzleBoard::kBottomOffset, pics.bottom.Frame(gPuzzle.board.Bottom(i)), false, BlitKeyed);
    }
    Blit(screen, gPuzzle.board.PointerX(), gPuzzle.board.PointerY(), pics.cursor.Frame(0), true, BlitKeyed);
}

} // namespace

PuzzleBoard& CurrentPuzzleBoard() { return gPuzzle.board; }

void ResetPuzzleScreen() { gPuzzle = PuzzleState{}; }
bool PuzzleRunning() { return gPuzzle.running; }

// `running` is already set during PuzzleWaitForRelease, so a click works there too, and the input
// delay does not hold it back.
void PuzzleMouseDown(int32_t x, int32_t y)
{
    if (!gPuzzle.running)
        return;
    gPuzzle.board.SetPointer(x, y);
    gPuzzle.board.Click();
}

void OpenPuzzleScreen()
{
    gPuzzle.returnTo = CurrentProcedure();
    InstallProcedure(PuzzleStart);
}

void PuzzleStart()
{
    tworld* world = ActiveWorld();
    if (!world || world->Vars.ValueText("bookfinished") == "1") {
        InstallProcedure(gPuzzle.returnTo);
        return;
    }
    gPuzzle.pictures = std::make_unique<PuzzlePictures>();
    if (!gPuzzle.pictures->Complete()) {
        // A data folder without the picture's halves gets no puzzle rather than a broken one.
        LogLine("picture puzzle: the sprite sets top, bottom (15 frames each) and swrdcurs are needed");
        gPuzzle.pictures.reset();
        InstallProcedure(gPuzzle.returnTo);
        return;
    }
    // Shuffle relies on the holes being in place 15, which a new board ensures.
    gPuzzle.board = PuzzleBoard();
    gPuzzle.board.Shuffle(Random);
    const Image& screen = ScreenImage();
    // Copied before the first Draw, so what was on the screen stays behind the pieces.
    CreateImage(gPuzzle.background, screen.width, screen.height);
    Blit(gPuzzle.background, 0, 0, screen, false, BlitOpaque);
    gPuzzle.inputDelay = 0;
    gPuzzle.forceSolved = false;
    gPuzzle.running = true;
    InstallProcedure(PuzzleWaitForRelease);
}

void PuzzleWaitForRelease()
{
    // The Space that opened the puzzle would give it up at once.
    if (!Held(vk::Space))
        InstallProcedure(PuzzleFrame);
    Draw();
    Flip();
}

void PuzzleFrame()
{
    if (gRes.joystick)
        gRes.joystick->PollJoystick();
    if (gPuzzle.inputDelay > 0)
        --gPuzzle.inputDelay;
    else
        ReadInput();
    // Drawn before the test so that the winning swap is seen.
    Draw();
    if (gPuzzle.board.Solved() || gPuzzle.forceSolved) {
        Flip();
        // Close comes before the script, so a procedure the script may install is not overwritten
        // by PuzzleEnd.
        Close();
        if (tworld* world = ActiveWorld())
            world->RunScript("puzzlewin.iteminfo");
        return;
    }
    if (Held(vk::Space) || Held(vk::Escape) || Pad(2)) {
        Flip();
        Close();
        return;
    }
    // F12 is the puzzle's own cheat (it counts as solved on the next frame); F8 shows where
    // every half is.
    if (Held(vk::F12))
        gPuzzle.forceSolved = true;
    if (Held(vk::F1 + 7))
        ShowDialogue(gPuzzle.board.Numbers());
    Flip();
}

void PuzzleEnd()
{
    if (gRes.joystick)
        gRes.joystick->PollJoystick();
    // Space or the pad button that gave the puzzle up must be let go first, or the procedure
    // returned to could take it as a new press.
    if (Held(vk::Space) || Pad(2)) {
        Flip();
        return;
    }
    gKeyBuff.ClearKey();
    InstallProcedure(gPuzzle.returnTo);
}

} // namespace tarvek
