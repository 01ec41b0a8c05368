// The main menu and its options menu over the menu picture, with the spinning-sword cursor.

#include "levels/Session.h"
#include "media/Ambient.h"
#include "media/Display.h"
#include "media/Font.h"
#include "media/Input.h"
#include "media/Music.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "platform/Joystick.h"
#include "screens/HelpScreen.h"
#include "shell/GameFrame.h"
#include "shell/GameState.h"
#include "shell/MenuMouse.h"
#include "shell/Screens.h"
#include "shell/SettingsMenu.h"
#include "shell/ShellInput.h"

namespace tarvek {

namespace {

constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeySpace = 32;
constexpr int32_t kKeyUp = 38;
constexpr int32_t kKeyDown = 40;
// Pad buttons are numbered from 1 and the pressed mask from bit 0, hence the minus one: button 8
// would be bit 7, value 128.
constexpr uint16_t kPadStartBit = 1u << (kPadStartButton - 1);

// Both menus advance the shared animation counter once per drawn frame, so the sword turns at the
// rate at which frames are shown and does not jump when one menu gives way to the other.
void DrawCursor(Image& screen, int32_t y)
{
    // The mask keeps the index within 0 to 7 however far the counter has run: 13 gives frame 5.
    // The sword set therefore needs at least eight pictures.
    const int32_t frame = gShell.menuAnimation & 7;
    Blit(screen, 170, y, gRes.spinSword[static_cast<size_t>(frame)], true, BlitKeyed);
}

void DrawEntry(Image& screen, int32_t y, const char* text) { DrawText(screen, gRes.gameFont, 270, y, 1, text, BlitKeyed); }

// Goes back without EnterMainMenu on purpose of state: the ambience is already off here, and
// saving it a second time would overwrite ambientSaved with false.
void GoToMainMenu()
{
    gShell.menuIndex = 0;
    gGame.screenProc = MainMenu;
}

// "Load" and "Save" start from a fresh world when the hero has died.
void DropDeadWorld()
{
    // The flag is cleared only together with the world it belongs to; with no world left it stays
    // as it is.
    if (gSession.heroDead && CurrentWorld()) {
        FreeWorld();
        gSession.heroDead = false;
    }
}

// Acts on menuIndex, so a caller that chooses by mouse must set the index first. The old notice
// goes before the switch, so a notice set by the chosen entry survives to the next frame.
void ChooseMainEntry()
{
    gShell.menuNotice.clear();
    switch (gShell.menuIndex) {
    case 0:
        gShell.menuIndex = 0;
        gRes.joystick.reset();
        NewGame();
        // The Enter that chose the entry, and anything typed meanwhile, must not reach the game's
        // first frame. Load and Save clear the buffers in their own open functions.
        ClearInputBuffers();
        break;
    case 1:
        DropDeadWorld();
        OpenLoadFromMenu();
        break;
    case 2:
        DropDeadWorld();
        OpenSaveFromMenu();
        break;
    case 3:
        gShell.optionsIndex = 0;
        gGame.screenProc = OptionsMenu;
        ClearInputBuffers();
        break;
    case 4:
        ExitGame();
    default: break;
    }
}

} // namespace

// The cursor stops at both ends and does not wrap: with last = 4, Down on 4 stays on 4.
int32_t MoveMenuCursor(int32_t index, int32_t last, bool up, bool down)
{
    // Each direction is tested on its own, so up and down together cancel out.
    if (up && index > 0)
        --index;
    if (down && index < last)
        ++index;
    return index;
}

void EnterMainMenu()
{
    // The looping sound is only paused, so that resuming the game can go on with it.
    if (gSoundList)
        gSoundList->PauseLooping(true);
    // Save before switching off: the way back into the game restores the ambience from this copy.
    gShell.ambientSaved = gAmbient.on;
    gAmbient.on = false;
    PlayMusic("music\\mox1.mid");
    ClearInputBuffers();
    gGame.screenProc = MainMenu;
}

// Hands over only the screen. The looping sound, the music and the ambience are the caller's to
// restore, as the Escape branch of MainMenu does.
void ResumeGame()
{
    // A click in the menu must not open the inventory at the hero's first step.
    gMouse.clicked = false;
    gGame.screenProc = GameFrame;
}

// Draws first and reads input afterwards, so a moved cursor shows in the next frame. Exactly one
// Flip must lie between two mouse reads, or ReadMenuMouse takes the menu for newly opened and
// ignores the pointer.
void MainMenu()
{
    ++gShell.menuAnimation;
    Image& screen = ScreenImage();
    Blit(screen, 0, 0, gShell.menuBackground, false, BlitOpaque);
    // The entries stand 35 pixels apart (305, 340, 375, 410). The sword and the mouse rows use
    // kMenuRow instead, so a change of spacing has to be made in both places.
    DrawCursor(screen, 280 + kMenuRow * gShell.menuIndex);
    DrawEntry(screen, kMainMenuTop, "New Game");
    DrawEntry(screen, 305, "Load");
    DrawEntry(screen, 340, "Save");
    DrawEntry(screen, 375, "Options");
    DrawEntry(screen, 410, "Quit");
    if (!gShell.menuNotice.empty())
        DrawText(screen, gRes.gameFont, 20, 445, 1, gShell.menuNotice, BlitKeyed);
    Flip();

    const int32_t key = gKeyBuff.RemoveKey();
    const int32_t joyEvent = gJoyDirections.RemoveJoy();
    const JoyEdges joy = PollShellJoystick();
    const MenuMouse mouse = ReadMenuMouse(kMainMenuTop, kMenuRow, kMainMenuEntries);
    // Pointing comes before the keys, so a key moves on from the row just pointed at: hovering row
    // 2 with Down in the same frame ends on row 3.
    if (mouse.hover >= 0)
        gShell.menuIndex = mouse.hover;
    gShell.menuIndex = MoveMenuCursor(gShell.menuIndex, kMainMenuEntries - 1, key == kKeyUp || (joyEvent & kJoyUp),
                                      key == kKeyDown || (joyEvent & kJoyDown));
    // A pad's Start goes back to the game as Escape does.
    if (key == kKeyEscape || (joy.pressed & kPadStartBit)) {
        GameWorld* world = CurrentWorld();
        if (gSession.gameInProgress && !gSession.heroDead && world && world->HasMap()) {
            if (gSoundList)
                gSoundList->PauseLooping(false);
            PlayMusic(MusicFileName(world->MusicName()));
            gAmbient.on = gShell.ambientSaved;
            ResumeGame();
            ClearInputBuffers();
        }
        // Escape ends the frame's input even with no game to go back to, so a click or Enter in
        // the same frame chooses nothing.
        return;
    }
    if (mouse.clicked >= 0) {
        gShell.menuIndex = mouse.clicked;
        ChooseMainEntry();
        // Without this return, Enter in the same frame would choose a second time.
        return;
    }
    if (key == kKeyEnter || (joy.pressed & kJoyButton3))
        ChooseMainEntry();
}

void OptionsMenu()
{
    const int32_t key = gKeyBuff.RemoveKey();
    ++gShell.menuAnimation;
    Image& screen = ScreenImage();
    // The background is drawn keyed here, so its transparent pixels would let the previous frame
    // show through without this fill.
    FillImage(screen, 0);
    Blit(screen, 0, 0, gShell.menuBackground, false, BlitKeyed);
    DrawCursor(screen, 315 + kMenuRow * gShell.optionsIndex);
    DrawEntry(screen, kOptionsMenuTop, "Help");
    DrawEntry(screen, 340, "Credits");
    DrawEntry(screen, 375, "Return to Main Menu");
    DrawEntry(screen, 410, "Settings");
    Flip();
    const JoyEdges joy = PollShellJoystick();
    const MenuMouse mouse = ReadMenuMouse(kOptionsMenuTop, kMenuRow, kOptionsMenuEntries);
    if (mouse.hover >= 0)
        gShell.optionsIndex = mouse.hover;
    if (mouse.clicked >= 0)
        gShell.optionsIndex = mouse.clicked;
    gShell.optionsIndex = MoveMenuCursor(gShell.optionsIndex, kOptionsMenuEntries - 1,
                                         key == kKeyUp || (joy.directionPressed & kJoyUp),
                                         key == kKeyDown || (joy.directionPressed & kJoyDown));
    if (key == kKeyEnter || (joy.pressed & kJoyButton3) || mouse.clicked >= 0) {
        // Cleared before the next screen opens, so that the choosing key cannot also close it.
        ClearInputBuffers();
        switch (gShell.optionsIndex) {
        case 0: OpenHelpScreen(); break;
        // The credits install the procedure passed here when they end or are skipped, which brings
        // the player back to this menu.
        case 1: StartCredits(OptionsMenu); break;
        case 3: OpenSettingsMenu(); break;
        // Row 2, "Return to Main Menu", is handled here.
        default: GoToMainMenu(); break;
        }
        return;
    }
    if (key == kKeyEscape || key == kKeySpace) {
        ClearInputBuffers();
        gShell.optionsIndex = 0;
        GoToMainMenu();
    }
}

} // namespace tarvek
