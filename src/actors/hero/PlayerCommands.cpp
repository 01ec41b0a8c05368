// The hero's command keys, action keys, run keys and typed codes.

#include "actors/hero/Player.h"

#include "actors/hero/HeroActions.h"
#include "actors/hero/HeroInternal.h"
#include "platform/AsciiCase.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/Music.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "platform/Joystick.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tarvek {

namespace {

constexpr int32_t kF1 = vk::F1, kF2 = vk::F1 + 1, kF3 = vk::F1 + 2, kF5 = vk::F1 + 4;

// The last n characters of the key buffer, upper-cased.
std::string TypedTail(size_t n)
{
    std::string typed = gKeyBuff.GetStr();
    if (typed.size() < n)
        return {};
    typed.erase(0, typed.size() - n);
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](char c) { return UpperAscii(c); });
    return typed;
}

} // namespace

void tPlayer::CheckActions()
{
    if (ButtonCooldown > 0) {
        --ButtonCooldown;
        if (JoyButton(3))
            return;
        ButtonCooldown = 0;
    }
    if (ItemScreenRequest) {
        ItemScreenRequest = false;
        // Only a screen that opens may turn the hero's equipping to the bell's choice: left set,
        // every later item would go into the bell.
        if (auto& open = gHeroHooks().openItemScreen) {
            ItemScreenOpened = true;
            open(*this);
        }
    }
    if (Held(kF5)) {
        gDisplay.shakeRequest = true;
        gDisplay.shakeDuration = 1000;
        gDisplay.shakeAmplitude = 10;
    }
    if (Held(kF1)) {
        if (auto& open = gHeroHooks().openHelp)
            open();
    } else if (Held(kF2)) {
        if (auto& open = gHeroHooks().openSave)
            open(*this);
    } else if (Held(kF3)) {
        if (auto& open = gHeroHooks().openLoad)
            open(*this);
    } else if (!Held(vk::Control) && !Held(vk::Space) && !Held(vk::Menu) && !JoyButton(3) && !JoyButton(1)) {
        ActionKeyLatch = 0;
        AttackKeyLatch = 0;
    }
    // A pad's Start stands for Escape; its press waits in the button buffer like the others.
    const bool padStart = gJoyButtons.count() > 0 && BitSet(kPadStartButton, gJoyButtons.GetLastJoy());
    if (gKeyBuff.lastkey() == vk::Escape || padStart) {
        gKeyBuff.ClearKey();
        gJoyButtons.ClearJoy();
        // The menu keeps the ambience flag and pauses the looping sound for the way back.
        if (gHeroHooks().openMainMenu)
            gHeroHooks().openMainMenu();
    }
    CommandKeys();
    RunKeys();
    TypedCodes();
    if (gMouse.clicked && gHeroHooks().inventoryExists && gHeroHooks().inventoryExists()) {
        gMouse.clicked = false;
        if (auto& open = gHeroHooks().openInventory)
            open(*this);
    }
    AttackAllowed = true;
}

void tPlayer::CommandKeys()
{
    const bool liftKey = Held(vk::Space) || JoyButton(3);
    const bool musicKey = Held('M');
    const bool soundKey = Held('S');
    // Music and sound toggle once per press, not on every step the key is held.
    const bool musicPressed = musicKey && !musicKeyHeld_;
    const bool soundPressed = soundKey && !soundKeyHeld_;
    musicKeyHeld_ = musicKey;
    soundKeyHeld_ = soundKey;
    // The pad's inventory press stays in its buffer until the inventory branch takes it, so a
    // step where another action wins does not lose it.
    const bool joyInventory = gJoyButtons.count() > 0 && (BitSet(2, gJoyButtons.GetLastJoy()) ||
                                                          BitSet(kPadBackButton, gJoyButtons.GetLastJoy()));
    if (liftKey && CanLift && !ActionKeyLatch && !Carrying) {
        ActionKeyLatch = 1;
        CanLift = false;
        changeaction(PickUpAction);
    } else if (liftKey && !ActionKeyLatch && Carrying) {
        changeaction(ThrowAction);
        ActionKeyLatch = 1;
    } else if (AttackAllowed && (Held(vk::Control) || JoyButton(3)) && !InTown && !ActionKeyLatch && !Carrying) {
        if (!AttackKeyLatch)
            changeaction(AttackAction);
        ActionKeyLatch = 1;
        AttackKeyLatch = 1;
    } else if ((Held(vk::Menu) || JoyButton(1)) && !InTown && !Carrying) {
        if (!AttackKeyLatch)
            changeaction(ToolAction);
        AttackKeyLatch = 1;
    } else if (musicPressed) {
        ToggleMusic();
    } else if (soundPressed) {
        gSound.on = !gSound.on;
    } else if (Held('I') || joyInventory) {
        if (joyInventory)
            gJoyButtons.ClearJoy();
        if (gHeroHooks().inventoryExists && gHeroHooks().inventoryExists())
            if (auto& open = gHeroHooks().openInventory)
                open(*this);
    } else if (Held('V')) {
        if (auto& show = gHeroHooks().showDialogue)
            show("Version 1.0");
    }
}

void tPlayer::ToggleMusic()
{
    if (gMusicOn) {
        gMusicOn = false;
        StopMusic();
        return;
    }
    gMusicOn = true;
    if (!ActiveWorld() || ActiveWorld()->Info.Music.empty())
        return;
    ActiveWorld()->MusicName = ActiveWorld()->Info.Music;
    PlayMusic(MusicFileName(ActiveWorld()->MusicName));
}

void tPlayer::RunKeys()
{
    const bool runKey = Held('X') || JoyButton(4);
    if (!Carrying && runKey && !RunMode && Moving && !AttackKeyLatch) {
        RunMode = true;
        changeaction(RunAction);
    } else if (RunMode && (!Moving || (!runKey && !ActionKeyLatch && !AttackKeyLatch))) {
        // Running ends when the hero stops or lets go of the run key with both hands free.
        RunMode = false;
        changeaction(DefaultAction);
    } else if (!ActionKeyLatch && Held(vk::Space) && Moving && !Carrying) {
        Moving = false;
        changeaction(WaitAction);
    }
}

void tPlayer::TypedCodes()
{
    struct Code {
        const char* text;
        void (*apply)(tPlayer&);
    };
    static const Code codes[] = {
        {"MARIGOLD", [](tPlayer& p) { p.HitPoints = 1492; }},
        {"YAK", [](tPlayer& p) { p.NoClip = !p.NoClip; }},
        {"TIDAL", [](tPlayer& p) { p.MagicPoints = 777; }},
        {"VAULT", [](tPlayer& p) { p.Gold = 9999; }},
        // Doubling stops at a limit: wrapping to 0 would leave the hero unable to move.
        {"HUSK", [](tPlayer& p) { p.Speed = static_cast<uint8_t>(std::min<int32_t>(p.Speed * 2, kMaxHeroSpeed)); }},
    };
    for (const Code& code : codes) {
        const std::string_view text = code.text;
        if (TypedTail(text.size()) == text) {
            code.apply(*this);
            gKeyBuff.ClearKey();
        }
    }
}

} // namespace tarvek
