/*
 * Tests the key bindings and the settings file that stores them with the sound and display
 * options. The binding tests cover moving and swapping keys and the key names that the file uses.
 * The parsing tests work on strings alone: settings are formatted to text, read back, and compared
 * by formatting them again. Bad lines must cost only their own setting and be counted as problems.
 * The last tests use a temporary folder and the environment to check loading, saving and the
 * default path.
 */
#include "media/KeyBindings.h"
#include "media/Settings.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarvek {
namespace {

TEST(KeyBindings, AnActionMovedToAFreeKeyLeavesItsUsualKeyIdle)
{
    KeyBindings keys;
    keys.Bind(GameAction::Sword, 'Z');
    // The two lookups run in opposite directions: PolledKey goes from an action's usual key to the
    // key now bound to it, and EventCode goes from a pressed key back to the usual one.
    EXPECT_EQ(keys.PolledKey(vk::Control), 'Z') << "the game's poll of Ctrl reads Z";
    EXPECT_EQ(keys.EventCode('Z'), vk::Control);
    EXPECT_EQ(keys.EventCode(vk::Control), vk::Control) << "an unbound key stays itself for the menus";
    EXPECT_EQ(keys.PolledKey('Q'), 'Q');
    EXPECT_FALSE(keys.IsDefault());
    keys.Reset();
    EXPECT_TRUE(keys.IsDefault());
}

TEST(KeyBindings, TakingAnotherActionsKeySwapsTheTwo)
{
    KeyBindings keys;
    keys.Bind(GameAction::Sword, 'S'); // the sound toggle's key
    // Bind gives the displaced action the key that the sword had, so no two actions end up sharing
    // one.
    EXPECT_EQ(keys.KeyFor(GameAction::Sword), 'S');
    EXPECT_EQ(keys.KeyFor(GameAction::SoundToggle), vk::Control);
    EXPECT_EQ(keys.PolledKey('S'), vk::Control) << "the sound toggle now answers to Ctrl";
    EXPECT_EQ(keys.PolledKey(vk::Control), 'S');
    // Every action still has a key of its own.
    for (size_t i = 0; i < kGameActionCount; ++i)
        for (size_t j = i + 1; j < kGameActionCount; ++j)
            EXPECT_NE(keys.KeyFor(static_cast<GameAction>(i)), keys.KeyFor(static_cast<GameAction>(j)));
}

TEST(KeyBindings, KeyNamesReadBack)
{
    struct Case {
        int32_t code;
        const char* name;
    };
    // Function and number-pad keys are named by their offset, so F1 + 9 reads F10. A code without
    // a name, such as 186, is written as its decimal number.
    const Case cases[] = {{vk::Control, "Ctrl"}, {vk::Menu, "Alt"},   {vk::Space, "Space"}, {'Z', "Z"},
                          {'7', "7"},           {vk::F1, "F1"},      {vk::F1 + 9, "F10"},  {vk::Numpad0 + 4, "Pad4"},
                          {vk::Prior, "PageUp"}, {186, "186"}};
    for (const Case& c : cases) {
        EXPECT_EQ(KeyName(c.code), c.name);
        EXPECT_EQ(KeyFromName(c.name), c.code) << c.name;
    }
    EXPECT_EQ(KeyFromName("ctrl"), vk::Control) << "letter case is ignored";
    EXPECT_EQ(KeyFromName("z"), 'Z');
    // A name must match as a whole and lie in range: F0 and F13 miss the function keys, Ctrlx has
    // a letter too many, and 999 is too large for a key code.
    for (const char* bad : {"", "F13", "F0", "Pad10", "Ctrlx", "0x11", "999", "-5"})
        EXPECT_FALSE(KeyFromName(bad)) << bad;
    EXPECT_FALSE(BindableKey(vk::Escape));
    EXPECT_FALSE(BindableKey(vk::Return));
    EXPECT_FALSE(BindableKey(vk::F12)) << "F12 is the screenshot";
    EXPECT_TRUE(BindableKey('E'));
}

TEST(Settings, RoundTripKeepsEverySetting)
{
    Settings s;
    s.music = false;
    s.effects = true;
    s.musicVolume = 30;
    s.effectsVolume = 0;
    s.fullScreen = false;
    s.scale = 3;
    s.keys.Bind(GameAction::LiftTalk, 'E');
    s.keys.Bind(GameAction::Run, vk::Shift);
    s.keys.Bind(GameAction::Save, vk::F1 + 4);
    const SettingsRead read = ParseSettings(FormatSettings(s));
    EXPECT_TRUE(read.problems.empty());
    // Comparing the formatted texts covers everything the formatter writes. The direct checks
    // below are needed as well, because a setting missing from both texts would still compare
    // equal.
    EXPECT_EQ(FormatSettings(read.settings), FormatSettings(s));
    EXPECT_EQ(read.settings.keys.PolledKey(vk::Space), 'E');
    EXPECT_EQ(read.settings.scale, 3);
    EXPECT_FALSE(read.settings.music);
}

TEST(Settings, DamagedLinesKeepTheirDefaultsAndAreReported)
{
    struct Case {
        const char* text;
        size_t problems;
    };
    // Problems are counted per line, not per setting: scale = 0 and scale = 9 give two. A refused
    // value leaves the default in place, as the comparison with untouched settings shows.
    const Case cases[] = {
        {"[sound]\nmusic_volume = 101\n", 1},
        {"[sound]\nmusic_volume = -1\neffects_volume = 50x\n", 2},
        {"[sound]\nmusic = maybe\n", 1},
        {"[display]\nscale = 0\nscale = 9\n", 2},
        {"[keys]\nsword = Escape\nlift = Nope\n", 2},
        {"[sound\nmusic = off\n", 1}, // the broken section header drops its lines too
        {"no equals sign here\n", 1},
        {"[future]\nshader = crt\n[sound]\nreverb = 3\n", 0}, // a newer game's settings are left alone
        {"\xff\xfe\x00\x01garbage", 1},
    };
    const std::string defaults = FormatSettings(Settings{});
    for (const Case& c : cases) {
        const SettingsRead read = ParseSettings(c.text);
        EXPECT_EQ(read.problems.size(), c.problems) << c.text;
        EXPECT_EQ(FormatSettings(read.settings), defaults) << c.text;
    }
}

TEST(Settings, CommentsCaseAndSpacesAreAllowed)
{
    // One text mixes both line endings, capitals in section and key names, blanks around the
    // equals sign and a comment after a value. The lower-case z must come back as the key code
    // 'Z'.
    const SettingsRead read = ParseSettings("; mine\r\n[SOUND]\r\n  Music=OFF   ; quiet\r\n[keys]\nSword =  z\n");
    EXPECT_TRUE(read.problems.empty());
    EXPECT_FALSE(read.settings.music);
    EXPECT_EQ(read.settings.keys.KeyFor(GameAction::Sword), 'Z');
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder's, so tests of this fixture do not meet in one
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvek-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left. The folder is not created here, so a test
        // starts without the file or its parents.
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SettingsFileTest, MissingFileGivesDefaultsQuietlyAndSaveMakesTheFolder)
{
    const auto path = dir_ / "deep" / "tarvek" / "settings.ini";
    const SettingsRead missing = LoadSettings(path);
    EXPECT_TRUE(missing.problems.empty());
    Settings s;
    s.effectsVolume = 70;
    // Neither dir_ nor the two folders below it exist yet, so saving has to create the whole
    // chain.
    ASSERT_TRUE(SaveSettings(path, s));
    EXPECT_EQ(LoadSettings(path).settings.effectsVolume, 70);
}

TEST_F(SettingsFileTest, AFolderWhereTheFileShouldBeIsReportedNotFatal)
{
    const auto path = dir_ / "settings.ini";
    // Makes a folder under the file's own name, so the path exists but cannot be read or written
    // as a file. Unlike a missing file, this counts as a problem, and the defaults still come
    // back.
    std::filesystem::create_directories(path);
    const SettingsRead read = LoadSettings(path);
    EXPECT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(FormatSettings(read.settings), FormatSettings(Settings{}));
    EXPECT_FALSE(SaveSettings(path, Settings{}));
}

TEST(Settings, DefaultPathFollowsXdgConfigHome)
{
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards
    // oldConfig serves only to tell an unset variable from an empty one.
    const std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(DefaultSettingsPath(), std::filesystem::path("/tmp/cfg/tarvek/settings.ini"));
    // A relative value is not a base directory: the home folder's .config is used.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    // Without a home folder there is no expected path to compare, so the check is skipped.
    if (home && *home)
        EXPECT_EQ(DefaultSettingsPath(), std::filesystem::path(home) / ".config" / "tarvek" / "settings.ini");
    // The environment belongs to the whole test process, so the variable is put back, or removed
    // if it was not set before.
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace tarvek
