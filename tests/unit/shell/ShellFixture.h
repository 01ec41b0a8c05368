#pragma once
// The shell's screens without a window: the virtual clock, the stand-in pad, the fake mixer and a
// data folder with the music files, and every piece of shell state fresh for each test.

#include "media/FakeAudio.h"
#include "shell/ScreenNames.h"
#include "support/GameGlobals.h"

#include "media/Input.h"
#include "media/SoundList.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Joystick.h"
#include "shell/GameState.h"
#include "harness/Harness.h"
#include "media/Resources.h"
#include "shell/Screens.h"
#include "levels/Session.h"
#include "levels/LevelHooks.h"
#include "levels/GameWorld.h"
#include "world/tobjlist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvek {

// A world that takes every level and draws nothing: enough for screens that start a game.
class PlainWorld : public GameWorld {
public:
    void Reset() override {}
    bool HasMap() const override { return true; }
    tobjlist& Objects() override { return objects_; }
    void Advance() override {}
    void DrawGround(int32_t, int32_t, Image&) override {}
    void DrawUpper(int32_t, int32_t, Image&) override {}
    void LoadLevel(std::string_view) override {}
    std::string MusicName() const override { return {}; }

private:
    tobjlist objects_;
};

class ShellFixture : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("tarvek-shell-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "music");
        for (const char* name : {"opening1.mid", "mox1.mid", "win.mid", "cave.mid"})
            std::ofstream(dir_ / "music" / name) << "MThd";
        SetDataDir(dir_);
        ResetGameGlobals();
        gShell = ShellState{};
        ClearInputBuffers();
        Tjoy::ResetSent();
        UseVirtualClock(true);
        UseVirtualJoystick(true);
        SetVirtualJoystick(JoyReading{});
        // The reader the title start makes.
        gRes.joystick = std::make_unique<Tjoy>();
        audio_.fake.midi = true;
        audio_.fake.Open();
        RegisterScreenNames();
    }
    void TearDown() override
    {
        FreeWorld();
        gLevelHooks().makeWorld = nullptr;
        gLevelHooks().makeHero = nullptr;
        gLevelHooks().heroShakesScreen = nullptr;
        gSoundList.reset();
        gRes.joystick.reset();
        gShell = ShellState{};
        ResetGameGlobals();
        ClearInputBuffers();
        UseVirtualJoystick(false);
        UseVirtualClock(false);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static std::string Screen()
    {
        const char* name = ScreenNameOf(gGame.screenProc);
        return name ? name : "none";
    }

    // Calls the current screen procedure once every step ms until the screen's name changes or
    // limit ms have passed; returns the virtual time it changed at.
    static uint32_t RunUntilScreenLeaves(uint32_t limit, uint32_t step = 1)
    {
        const std::string start = Screen();
        const uint32_t end = TickCount() + limit;
        while (TickCount() < end) {
            gGame.screenProc();
            if (Screen() != start)
                return TickCount();
            AdvanceVirtualClock(step);
        }
        return TickCount();
    }

    // A key code as the window's handlers put it into the key buffer.
    static void Press(int32_t code) { gKeyBuff.AddKey(code); }

    static void Pad(uint32_t buttons, int32_t x = 32767, int32_t y = 32767)
    {
        JoyReading r;
        r.buttons = buttons;
        r.x = x;
        r.y = y;
        SetVirtualJoystick(r);
    }

    std::vector<std::string> MusicOpened() const
    {
        std::vector<std::string> names;
        for (const auto& path : audio_.fake.opened)
            names.push_back(path.filename().string());
        return names;
    }

    fs::path dir_;
    FakeAudioScope audio_;
};

} // namespace tarvek
