// The settings and keys menus behind the options menu's "Settings": music and effects on or off
// and their levels, full screen, the window's scale and the player's keys. Every change takes
// effect at once and goes to the settings file when the menu is left.

#include "media/Display.h"
#include "media/Font.h"
#include "media/Input.h"
#include "media/Music.h"
#include "media/PixelFormat.h"
#include "media/Resources.h"
#include "media/Settings.h"
#include "media/SoundList.h"
#include "platform/Audio.h"
#include "platform/Events.h"
#include "platform/KeyCodes.h"
#include "platform/Log.h"
#include "platform/Video.h"
#include "shell/GameState.h"
#include "shell/MenuMouse.h"
#include "shell/Screens.h"
#include "shell/SettingsMenu.h"
#include "shell/ShellInput.h"

#include <algorithm>
#include <string>

namespace tarvek {

namespace {

// The order is the order of the rows on the screen: drawing, the cursor and the mouse rows all use
// these values as row numbers. A new entry goes before EntryCount and needs its case in EntryText
// and, if it can change, in ChangeEntry.
enum SettingsEntry : int32_t { Music, MusicVolume, Effects, EffectsVolume, FullScreen, Scale, Keys, Back, EntryCount };

constexpr int32_t kSettingsTop = 150;
constexpr int32_t kKeysTop = 44;
constexpr int32_t kKeysRow = 24;
constexpr int32_t kLabelX = 110;
constexpr int32_t kValueX = 400;
constexpr int32_t kVolumeStep = 10;
// The keys menu: one row per action, then these two.
constexpr int32_t kKeysReset = static_cast<int32_t>(kGameActionCount);
// The two extra rows follow the actions directly, so with 10 actions they would be rows 10 and 11.
// This is also the last row the cursor can reach.
constexpr int32_t kKeysBack = kKeysReset + 1;

// Shared by both menus. Only OpenSettingsMenu resets it as a whole, so coming back from the keys
// menu finds the settings cursor where it was.
struct MenuState {
    int32_t index = 0;
    int32_t keysIndex = 0;
    bool capturing = false; // waiting for the key to put the chosen action on
    int32_t animation = 0;
};
MenuState gMenu;

const char* OnOff(bool on) { return on ? "on" : "off"; }

void DrawRow(Image& screen, int32_t x, int32_t y, const std::string& text)
{
    DrawText(screen, gRes.gameFont, x, y, 1, text, BlitKeyed);
}

void DrawCursorAt(Image& screen, int32_t x, int32_t y)
{
    if (gRes.spinSword.empty())
        return;
    // The mask gives 0 to 7 and the remainder fits that to the frames loaded: with 5 frames, step
    // 6 shows frame 1. The empty set is turned away above, as a remainder by zero is undefined.
    const auto frame = static_cast<size_t>(gMenu.animation & 7) % gRes.spinSword.size();
    Blit(screen, x, y + 10, gRes.spinSword[frame], true, BlitKeyed);
}

// The right and bottom edges are exclusive, and the box is clipped to the image before anything is
// written.
void FillBox(Image& screen, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, screen.width);
    y1 = std::min(y1, screen.height);
    // For a box wholly to the right of a 640-pixel screen, say from 700, x1 is clipped to 640 and
    // lies before x0; the max then makes the range empty instead of reversed.
    for (int32_t y = y0; y < y1; ++y)
        std::fill(screen.row(y) + x0, screen.row(y) + std::max(x0, x1), colour);
}

// The menu picture with a panel of the menus' own colours over it, framed in gold.
void Background(Image& screen, int32_t top, int32_t bottom)
{
    // The picture may be absent or leave keyed pixels undrawn, so the image is cleared first to
    // keep old contents from showing through.
    FillImage(screen, 0);
    if (!gShell.menuBackground.empty())
        Blit(screen, 0, 0, gShell.menuBackground, false, BlitKeyed);
    // Each box lies 2 pixels inside the one before, so what stays visible of the first two is a
    // 2-pixel gold frame with a 2-pixel dark line within it.
    FillBox(screen, 30, top, 610, bottom, PackDisplayColour(200, 160, 60));
    FillBox(screen, 32, top + 2, 608, bottom - 2, PackDisplayColour(20, 20, 50));
    FillBox(screen, 34, top + 4, 606, bottom - 4, PackDisplayColour(36, 36, 96));
}

// gSettings.music is what the player chose, gMusicOn whether music plays. Without a music device
// the choice is still recorded, but nothing is started.
void SetMusic(bool on)
{
    gSettings.music = on;
    if (!on) {
        gMusicOn = false;
        StopMusic();
        return;
    }
    if (!MusicAvailable())
        return;
    gMusicOn = true;
    PlayMusic("music\\mox1.mid");
}

void ApplyVolumes() { Audio().SetVolumes(gSettings.musicVolume, gSettings.effectsVolume); }

// A failed write is only logged: the menu closes all the same and the changed values stay in use
// for this run. The input is emptied so that the key that closed this menu does not act in the
// next one.
void Leave(ScreenProc next)
{
    if (!KeepSettings())
        LogLine("settings: cannot write %s", gSettingsPath.string().c_str());
    ClearInputBuffers();
    gGame.screenProc = next;
}

// Left and right (or Enter) change the entry under the cursor.
void ChangeEntry(int32_t entry, int32_t direction)
{
    // The direction matters only to the volumes and the scale; the switches flip either way. Keys
    // and Back end in the default case, so left and right do nothing on them.
    switch (entry) {
    case Music: SetMusic(!gSettings.music); break;
    case Effects:
        gSettings.effects = !gSettings.effects;
        // The chosen setting may be on without a sound device, but the sound itself then stays
        // off.
        gSound.on = gSettings.effects && gSound.available;
        break;
    case MusicVolume:
        // The clamp holds the ends: 95 goes up to 100 and not 105, and the next step down gives
        // 90.
        gSettings.musicVolume = std::clamp(gSettings.musicVolume + direction * kVolumeStep, 0, 100);
        ApplyVolumes();
        break;
    case EffectsVolume:
        gSettings.effectsVolume = std::clamp(gSettings.effectsVolume + direction * kVolumeStep, 0, 100);
        ApplyVolumes();
        break;
    case FullScreen:
        gSettings.fullScreen = !gSettings.fullScreen;
        // A scripted run has no window to change; the setting still goes to the file.
        if (VideoIsOpen() && gGame.fullScreen != gSettings.fullScreen) {
            // The call only toggles, so it is made when the present mode differs from the wanted
            // one, and the mode is recorded straight after to keep the two in step.
            VideoToggleFullScreen();
            gGame.fullScreen = gSettings.fullScreen;
        }
        break;
    case Scale: gSettings.scale = std::clamp(gSettings.scale + direction, 1, 8); break;
    default: break;
    }
}

std::string EntryText(int32_t entry)
{
    switch (entry) {
    case Music: return std::string("Music: ") + OnOff(gSettings.music);
    case MusicVolume: return "Music volume: " + std::to_string(gSettings.musicVolume) + "%";
    case Effects: return std::string("Sound: ") + OnOff(gSettings.effects);
    case EffectsVolume: return "Sound volume: " + std::to_string(gSettings.effectsVolume) + "%";
    case FullScreen: return std::string("Full screen: ") + OnOff(gSettings.fullScreen);
    case Scale: return "Window size: " + std::to_string(gSettings.scale) + "x (next start)";
    case Keys: return "Keys...";
    default: return "Back";
    }
}

// The first bindable key held now, read from the keys themselves: the key events are already
// translated through the bindings, which is what must not happen to the key being bound.
int32_t HeldBindableKey()
{
    // The scan starts at 1 because 0 is the answer for no key. When several keys are held, the one
    // with the lowest code wins.
    for (int32_t code = 1; code < 256; ++code)
        if (BindableKey(code) && PlatformKeyHeld(code))
            return code;
    return 0;
}

void CaptureKey()
{
    // Runs once a frame while a key is awaited. Escape is looked for first, so it cancels and
    // leaves the old binding in place before the held keys are examined.
    if (gKeyBuff.RemoveKey() == vk::Escape) {
        gMenu.capturing = false;
        return;
    }
    if (const int32_t key = HeldBindableKey()) {
        // The cast holds because capturing starts only on an action's row; KeysMenu returns
        // earlier for the two rows below them.
        gSettings.keys.Bind(static_cast<GameAction>(gMenu.keysIndex), key);
        LogLine("keys: %s on %s", std::string(ActionInfo(static_cast<GameAction>(gMenu.keysIndex)).name).c_str(), KeyName(key).c_str());
        gMenu.capturing = false;
        // Otherwise the key just bound could be read as a menu command in the next frame, such as
        // an arrow moving the cursor.
        ClearInputBuffers();
    }
}

} // namespace

void OpenSettingsMenu()
{
    gMenu = MenuState{};
    ClearInputBuffers();
    gGame.screenProc = SettingsMenu;
}

// One frame: the menu is drawn and flipped before the input is read, so a change made here shows
// in the next frame.
void SettingsMenu()
{
    ++gMenu.animation;
    Image& screen = ScreenImage();
    Background(screen, kSettingsTop - 30, kSettingsTop + kMenuRow * EntryCount);
    DrawCursorAt(screen, kLabelX - 40, kSettingsTop + kMenuRow * gMenu.index);
    for (int32_t i = 0; i < EntryCount; ++i)
        DrawRow(screen, kLabelX, kSettingsTop + kMenuRow * i, EntryText(i));
    Flip();

    const int32_t key = gKeyBuff.RemoveKey();
    const JoyEdges joy = PollShellJoystick();
    const MenuMouse mouse = ReadMenuMouse(kSettingsTop, kMenuRow, EntryCount);
    // The mouse places the cursor first and the keys then step from there, so an arrow pressed
    // over a row moves on from that row.
    if (mouse.hover >= 0)
        gMenu.index = mouse.hover;
    gMenu.index = MoveMenuCursor(gMenu.index, EntryCount - 1, key == vk::Up || (joy.directionPressed & kJoyUp),
                                 key == vk::Down || (joy.directionPressed & kJoyDown));
    if (key == vk::Left || key == vk::Right) {
        ChangeEntry(gMenu.index, key == vk::Left ? -1 : 1);
        return;
    }
    if (key == vk::Escape || (key == vk::Return && gMenu.index == Back) || (mouse.clicked == Back)) {
        Leave(OptionsMenu);
        return;
    }
    // A click counts only on the row where the cursor ended up; if an arrow moved it away in the
    // same frame, the click is ignored.
    const bool chosen = key == vk::Return || (joy.pressed & kJoyButton3) || mouse.clicked == gMenu.index;
    if (!chosen)
        return;
    if (gMenu.index == Keys) {
        gMenu.keysIndex = 0;
        // The Enter that opened the keys menu must not choose its first action as well.
        ClearInputBuffers();
        gGame.screenProc = KeysMenu;
        return;
    }
    // Enter and a click on Back have already returned above; this is the way out for the joystick
    // button.
    if (gMenu.index == Back) {
        Leave(OptionsMenu);
        return;
    }
    // Enter counts as a step to the right, so on a volume it adds 10 and stays at 100 once there.
    ChangeEntry(gMenu.index, 1);
}

// Works in the same draw-then-read order as SettingsMenu. It writes no file itself: changed
// bindings are kept in gSettings until SettingsMenu is left.
void KeysMenu()
{
    ++gMenu.animation;
    Image& screen = ScreenImage();
    Background(screen, kKeysTop - 20, kKeysTop + kKeysRow * (kKeysBack + 1) + 4);
    DrawCursorAt(screen, kLabelX - 40, kKeysTop + kKeysRow * gMenu.keysIndex);
    for (size_t i = 0; i < kGameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        const auto y = kKeysTop + kKeysRow * static_cast<int32_t>(i);
        DrawRow(screen, kLabelX, y, std::string(ActionInfo(action).label));
        const bool waiting = gMenu.capturing && gMenu.keysIndex == static_cast<int32_t>(i);
        DrawRow(screen, kValueX, y, waiting ? "press a key" : KeyName(gSettings.keys.KeyFor(action)));
    }
    DrawRow(screen, kLabelX, kKeysTop + kKeysRow * kKeysReset, "Usual keys");
    DrawRow(screen, kLabelX, kKeysTop + kKeysRow * kKeysBack, "Back");
    Flip();

    // While a key is awaited the rest of the menu stands still, so an arrow or Enter can be bound
    // without also moving or choosing.
    if (gMenu.capturing) {
        CaptureKey();
        return;
    }
    const int32_t key = gKeyBuff.RemoveKey();
    const JoyEdges joy = PollShellJoystick();
    const MenuMouse mouse = ReadMenuMouse(kKeysTop, kKeysRow, kKeysBack + 1);
    if (mouse.hover >= 0)
        gMenu.keysIndex = mouse.hover;
    gMenu.keysIndex = MoveMenuCursor(gMenu.keysIndex, kKeysBack, key == vk::Up || (joy.directionPressed & kJoyUp),
                                     key == vk::Down || (joy.directionPressed & kJoyDown));
    const bool chosen = key == vk::Return || (joy.pressed & kJoyButton3) || mouse.clicked == gMenu.keysIndex;
    // Both ways out lead one level up to the settings menu, not to the options menu.
    if (key == vk::Escape || (chosen && gMenu.keysIndex == kKeysBack)) {
        ClearInputBuffers();
        gGame.screenProc = SettingsMenu;
        return;
    }
    if (!chosen)
        return;
    if (gMenu.keysIndex == kKeysReset) {
        gSettings.keys.Reset();
        return;
    }
    // The key that chose the row is let go of before the next one is taken.
    gMenu.capturing = true;
    // An Escape still waiting in the buffer would cancel the capture in its first frame.
    ClearInputBuffers();
}

} // namespace tarvek
