// The main and options menus: the cursor's limits, the choices, resuming a game and the dead
// hero's world.

#include "shell/ShellFixture.h"

#include "media/WaveFixture.h"

#include "media/Wave.h"

#include "platform/Events.h"
#include "shell/GameFrame.h"
#include "world/tobjlist.h"
#include "levels/LevelHooks.h"
#include "levels/Session.h"
#include "media/Ambient.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "shell/GameState.h"
#include "world/View.h"

namespace tarvek {

namespace {

// Plays the menus one frame at a time: a key goes into the buffer, the procedure in
// gGame.screenProc runs once, and Screen() tells which screen is installed afterwards. Stub worlds
// and heroes enter through the level hooks or InstallWorld, and record resets and level loads
// instead of doing the work. The shared state checked between frames is the two menu cursors in
// gShell, the game flags in gSession, and the fake audio's log of music and sounds. Because this
// state outlives a frame, loops over several cases set it again for each round.
constexpr int32_t kUp = 38, kDown = 40, kEnter = 13, kEscape = 27, kSpace = 32;

// A world without content: it counts resets and notes level names without loading them. Tests
// switch hasMap to play a refused level, and the music name "cave" shows up as cave.mid once the
// game resumes.
class MenuWorld : public GameWorld {
public:
    void Reset() override { ++resets; }
    bool HasMap() const override { return hasMap; }
    tobjlist& Objects() override { return objects; }
    void Advance() override {}
    void DrawGround(int32_t, int32_t, Image&) override {}
    void DrawUpper(int32_t, int32_t, Image&) override {}
    void LoadLevel(std::string_view name) override { levels.emplace_back(name); }
    std::string MusicName() const override { return music; }

    tobjlist objects;
    bool hasMap = true;
    int resets = 0;
    std::vector<std::string> levels;
    std::string music = "cave";
};

// The least object that can pass for the hero: FindKind(1) finds it by its kind, and its position
// shows where a new game put it.
class Hero : public tobj {
public:
    Hero(int32_t atX, int32_t atY)
    {
        kind = 1;
        x = atX;
        y = atY;
    }
};

class ScreenMenu : public ShellFixture {
protected:
    // Runs the menu once with a key in the buffer.
    static void Key(int32_t code)
    {
        Press(code);
        // The procedure is looked up on every call, so a run of keys follows the menu into the
        // screen it opens.
        gGame.screenProc();
    }
};

} // namespace

TEST(MenuCursor, StepsOneEntryAndStopsAtBothEnds)
{
    // The rows with both keys fit a step up followed by a step down: from 0 the first is stopped
    // and the second gives 1, while from 4 the cursor goes to 3 and back to 4.
    struct Case {
        int32_t index, last;
        bool up, down;
        int32_t expected;
    } cases[] = {
        {0, 4, true, false, 0}, {0, 4, false, true, 1}, {3, 4, false, true, 4}, {4, 4, false, true, 4},
        {4, 4, true, false, 3}, {2, 2, false, true, 2}, {1, 2, false, false, 1},
        // Both at once cancel out, but not at an end, where only one of them can move.
        {2, 4, true, true, 2}, {0, 4, true, true, 1}, {4, 4, true, true, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveMenuCursor(c.index, c.last, c.up, c.down), c.expected)
            << c.index << "/" << c.last << " up " << c.up << " down " << c.down;
}

TEST_F(ScreenMenu, EnterChoosesTheEntryUnderTheCursorAfterRunningIntoTheEnds)
{
    EnterMainMenu();
    // Extra presses at an end must not be stored up: after nine downs stop at 4, a single up has
    // to give 3, the options entry.
    for (int i = 0; i < 3; ++i)
        Key(kUp);
    EXPECT_EQ(gShell.menuIndex, 0);
    for (int i = 0; i < 9; ++i)
        Key(kDown);
    EXPECT_EQ(gShell.menuIndex, 4);
    Key(kUp);
    Key(kEnter);
    EXPECT_EQ(Screen(), "options");
    EXPECT_EQ(gShell.optionsIndex, 0);
}

TEST_F(ScreenMenu, TheOptionsMenuLeadsBackWithTheMainCursorOnNewGame)
{
    // Four ways out: the third entry with Enter, Escape, and Space from the first entry and from
    // the second, so Space leaves wherever the cursor is.
    struct Case {
        std::vector<int32_t> keys;
    } cases[] = {{{kDown, kDown, kEnter}}, {{kEscape}}, {{kSpace}}, {{kDown, kSpace}}};
    for (const Case& c : cases) {
        EnterMainMenu();
        for (int32_t k : {kDown, kDown, kDown, kEnter})
            Key(k);
        ASSERT_EQ(Screen(), "options");
        for (int32_t k : c.keys)
            Key(k);
        EXPECT_EQ(Screen(), "menu");
        // The cursor was on 3 when the options opened, so 0 shows that it was put back.
        EXPECT_EQ(gShell.menuIndex, 0);
    }
}

TEST_F(ScreenMenu, TheOptionsMenuSettingsEntryOpensTheSettingsAndComesBack)
{
    gGame.screenProc = OptionsMenu;
    // Four downs for four entries: the last is stopped at index 3.
    for (int32_t k : {kDown, kDown, kDown, kDown, kEnter})
        Key(k);
    EXPECT_EQ(gShell.optionsIndex, 3) << "Settings is the last entry";
    EXPECT_EQ(Screen(), "settings");
    Key(kEscape);
    EXPECT_EQ(Screen(), "options");
}

TEST_F(ScreenMenu, OptionsCursorMovesOncePerPressOfThePad)
{
    gGame.screenProc = OptionsMenu;
    // The last value is the stick's vertical axis: 65535 moves the cursor down, 0 moves it up, and
    // 32767 is the middle.
    Pad(0, 32767, 65535);
    for (int i = 0; i < 4; ++i)
        gGame.screenProc();
    EXPECT_EQ(gShell.optionsIndex, 1) << "a held stick is one step";
    // Letting the stick go for one frame is what makes the next push count as a new step.
    Pad(0);
    gGame.screenProc();
    Pad(0, 32767, 65535);
    gGame.screenProc();
    EXPECT_EQ(gShell.optionsIndex, 2);
    // No release comes before this: a swing straight to the other side counts as a new push.
    Pad(0, 32767, 0);
    gGame.screenProc();
    EXPECT_EQ(gShell.optionsIndex, 1);
    Pad(4);
    gGame.screenProc();
    EXPECT_EQ(Screen(), "credits");
}

TEST_F(ScreenMenu, NewGamePutsTheHeroAtTheStartAndLoadsTheStartLevel)
{
    // The raw pointer lets the test look at the world after the game owns it. The hook may run
    // only once, since a second call would give the same object a second owner.
    auto* world = new MenuWorld;
    gLevelHooks().makeWorld = [world] { return std::unique_ptr<GameWorld>(world); };
    gLevelHooks().makeHero = [](int32_t x, int32_t y) { return std::make_unique<Hero>(x, y); };
    gSession.startX = 400;
    gSession.startY = 300;
    gSession.startLevel = "meadow";
    gMouse.clicked = true;
    EnterMainMenu();
    Key(kEnter);
    EXPECT_EQ(Screen(), "game");
    ASSERT_EQ(CurrentWorld(), world);
    EXPECT_EQ(world->resets, 1);
    EXPECT_EQ(world->levels, std::vector<std::string>{"meadow"});
    tobj* hero = world->objects.FindKind(1);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->x, 400);
    EXPECT_EQ(hero->y, 300);
    // The camera puts the hero in the middle of a 640 by 480 view: 400 - 320 = 80 and 300 - 240 =
    // 60.
    EXPECT_EQ(gView.cameraX, 80);
    EXPECT_EQ(gView.cameraY, 60);
    EXPECT_TRUE(gSession.gameInProgress);
    EXPECT_FALSE(gMouse.clicked) << "a click in the menus must not open the inventory";
    EXPECT_NE(gRes.joystick, nullptr);
}

TEST_F(ScreenMenu, ANewGameWhoseFirstLevelIsRefusedSaysSoInTheMenu)
{
    auto* world = new MenuWorld;
    world->hasMap = false; // the start level was refused
    gLevelHooks().makeWorld = [world] { return std::unique_ptr<GameWorld>(world); };
    gLevelHooks().makeHero = [](int32_t x, int32_t y) { return std::make_unique<Hero>(x, y); };
    gSession.startLevel = "meadow";
    EnterMainMenu();
    Key(kEnter);
    EXPECT_EQ(Screen(), "menu");
    // The level was asked for once, and the game looked for a map only after that.
    EXPECT_EQ(world->levels, std::vector<std::string>{"meadow"});
    EXPECT_FALSE(gSession.gameInProgress);
    EXPECT_NE(gShell.menuNotice.find("The first level (meadow) cannot be loaded"), std::string::npos)
        << gShell.menuNotice;
    // Escape does not go into the game that never started; the next choice clears the notice.
    Key(kEscape);
    EXPECT_EQ(Screen(), "menu");
    // The same world now has a map, so the second try must succeed and the refused world must
    // still be alive here.
    world->hasMap = true;
    Key(kEnter);
    EXPECT_EQ(Screen(), "game");
    EXPECT_TRUE(gShell.menuNotice.empty());
}

TEST_F(ScreenMenu, EscapeResumesOnlyAGameInProgressWithALivingHeroOnAMap)
{
    // The first row meets all conditions, and the others break one each; without a world there is
    // no map either.
    struct Case {
        bool inProgress, dead, world, map, resumes;
    } cases[] = {
        {true, false, true, true, true},
        {false, false, true, true, false},
        {true, true, true, true, false},
        {true, false, false, false, false},
        {true, false, true, false, false},
    };
    for (const Case& c : cases) {
        // Removes the world of the round before, or the row without one would still find it.
        FreeWorld();
        if (c.world) {
            auto world = std::make_unique<MenuWorld>();
            world->hasMap = c.map;
            InstallWorld(std::move(world));
        }
        gSession.gameInProgress = c.inProgress;
        gSession.heroDead = c.dead;
        gAmbient.on = true;
        EnterMainMenu();
        EXPECT_FALSE(gAmbient.on) << "ambient sounds rest in the menu";
        // Forgets the music the menu opened, so the list checked below holds only what resuming
        // opened.
        audio_.fake.opened.clear();
        Key(kEscape);
        EXPECT_EQ(Screen(), c.resumes ? "game" : "menu") << c.inProgress << c.dead << c.world << c.map;
        if (c.resumes) {
            EXPECT_TRUE(gAmbient.on);
            EXPECT_EQ(MusicOpened(), std::vector<std::string>{"cave.mid"});
        }
    }
}

TEST_F(ScreenMenu, LoadAndSaveDropTheDeadHerosWorld)
{
    // Entries 1 and 2 are Load and Save. The world has a dead hero, so choosing either must free
    // it and clear the flag.
    for (int entry : {1, 2}) {
        InstallWorld(std::make_unique<MenuWorld>());
        gSession.heroDead = true;
        gShell.menuIndex = 0;
        EnterMainMenu();
        for (int i = 0; i < entry; ++i)
            Key(kDown);
        Key(kEnter);
        EXPECT_EQ(CurrentWorld(), nullptr) << entry;
        EXPECT_FALSE(gSession.heroDead);
        EXPECT_EQ(Screen(), "menu");
    }
}

TEST_F(ScreenMenu, QuitEndsTheProgramWithTheMusicClosed)
{
    EnterMainMenu();
    for (int i = 0; i < 4; ++i)
        Key(kDown);
    // Key is not used here because the frame throws, and the call has to stand inside
    // EXPECT_THROW.
    Press(kEnter);
    // Counted just before the frame, so closes made on the way into the menu do not satisfy the
    // check.
    const int closes = audio_.fake.musicCloses;
    EXPECT_THROW(gGame.screenProc(), QuitRequested);
    EXPECT_GT(audio_.fake.musicCloses, closes);
    EXPECT_EQ(gGame.screenProc, nullptr);
}

TEST_F(ScreenMenu, TheLevelsLoopingSoundRestsInTheMenuAndEndsWithANewGame)
{
    gSound.available = true;
    gSound.on = true;
    const std::vector<uint8_t> water = MakeWave(WaveSpec{});
    // The loader ignores the name and decodes the same generated wave for any sound.
    gSoundList = std::make_unique<tsoundlist>(
        [&](std::string_view, SoundBuffer& buffer) { return LoadWaveBytes(water, buffer); });
    InstallWorld(std::make_unique<MenuWorld>());
    gSession.gameInProgress = true;
    PlayLooping("water.wav", 0);
    ASSERT_TRUE(gSoundList->HasLooping());
    // The count and the chunk are noted before the menu silences the sound. One more play on
    // return shows that the loop is started again, and the same chunk sounding shows which sound
    // came back.
    const size_t plays = audio_.fake.plays.size();
    const int32_t chunk = audio_.fake.plays.back().chunk;

    EnterMainMenu();
    EXPECT_TRUE(gSoundList->HasLooping()) << "kept for the return to the game";
    EXPECT_EQ(audio_.fake.Sounding(chunk), 0) << "but silent";
    Key(kEscape);
    ASSERT_EQ(Screen(), "game");
    EXPECT_EQ(audio_.fake.plays.size(), plays + 1);
    EXPECT_TRUE(audio_.fake.plays.back().looping);
    EXPECT_EQ(audio_.fake.Sounding(chunk), 1);

    // The second visit ends in a new game instead of a return, so the loop kept for resuming has
    // to be dropped.
    EnterMainMenu();
    Key(kEnter);
    EXPECT_EQ(Screen(), "game");
    EXPECT_FALSE(gSoundList->HasLooping());
}

TEST_F(ScreenMenu, ANewGameOrALoadStartsWithoutTheCiderOfTheGameBefore)
{
    // A load puts its level in place on a world with no level on screen, so the level switch
    // does not clear the flag there: the start of the game must.
    gLevelHooks().makeWorld = [] { return std::make_unique<MenuWorld>(); };
    // Both functions are called directly, without the menu, and each needs the freed world below
    // so that it builds its own.
    for (void (*start)() : {NewGame, PrepareWorld}) {
        FreeWorld();
        gSession.ciderFlag = true;
        start();
        EXPECT_FALSE(gSession.ciderFlag);
        EXPECT_EQ(Screen(), "game");
    }
}

} // namespace tarvek
