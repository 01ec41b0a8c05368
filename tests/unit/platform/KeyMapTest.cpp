/*
 * Checks the translation of SDL keyboard input into Windows-style codes, and of key names into SDL
 * keys. A key press takes two routes to typed codes: key downs supply control characters such as
 * Return, while printable characters come from text input, so that one press does not type twice.
 * Virtual key codes also map back to scancodes for polling. The functions are called with plain
 * values and the tests share no state.
 */
#include "platform/KeyCodes.h"
#include "platform/KeyMap.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

TEST(KeyMap, VirtualKeyCodes)
{
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        // Matters for the keypad digits: KP_8 is 96 + 8 = 104 with the lock on and the Up arrow,
        // 38, with it off.
        bool numLock;
        int code;
    };
    // Left and right modifiers share one code, letters give their capital's ASCII value, and an
    // unknown key gives 0.
    const Case cases[] = {
        {SDLK_UP, SDL_SCANCODE_UP, false, 38},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, false, 40},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, false, 37},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, false, 39},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, false, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, false, 32},
        {SDLK_F1, SDL_SCANCODE_F1, false, 112},
        {SDLK_F12, SDL_SCANCODE_F12, false, 123},
        {SDLK_a, SDL_SCANCODE_A, false, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, false, 'Z'},
        {SDLK_5, SDL_SCANCODE_5, false, '5'},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, false, 17},
        {SDLK_RALT, SDL_SCANCODE_RALT, false, 18},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, false, 16},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, true, 104},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, false, 38},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, false, 12},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, true, 96},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false, 13},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, false, 33},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, false, 186},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scancode, c.numLock), c.code) << SDL_GetKeyName(c.key);
}

TEST(KeyMap, TypedCodesFromKeyDowns)
{
    EXPECT_EQ(TypedCodeFromKeyDown(SDLK_RETURN, 0), 13);
    EXPECT_EQ(TypedCodeFromKeyDown(SDLK_ESCAPE, 0), 27);
    EXPECT_EQ(TypedCodeFromKeyDown(SDLK_BACKSPACE, 0), 8);
    // Ctrl with a letter gives the letter's place in the alphabet, so C is 3. With Alt held as
    // well it gives 0, which means nothing is typed.
    EXPECT_EQ(TypedCodeFromKeyDown(SDLK_c, KMOD_LCTRL), 3);
    EXPECT_EQ(TypedCodeFromKeyDown(SDLK_c, KMOD_LCTRL | KMOD_LALT), 0);
    EXPECT_EQ(TypedCodeFromKeyDown(SDLK_c, 0), 0) << "letters type through text input";
    EXPECT_EQ(TypedCodeFromKeyDown(SDLK_F1, 0), 0) << "a function key types nothing";
    EXPECT_EQ(TypedCodeFromKeyDown(SDLK_SPACE, 0), 0) << "space types through text input";
}

TEST(KeyMap, TextBecomesWindows1252)
{
    EXPECT_EQ(TypedCodesFromText("ab "), (std::vector<int>{'a', 'b', ' '}));
    // C3 A9 is UTF-8 for U+00E9, which has the same value in Windows-1252. The euro sign below
    // does not: U+20AC becomes 0x80, so it needs a lookup.
    EXPECT_EQ(TypedCodesFromText("\xC3\xA9"), (std::vector<int>{0xE9})) << "e acute";
    EXPECT_EQ(TypedCodesFromText("\xE2\x82\xAC"), (std::vector<int>{0x80})) << "euro sign";
    EXPECT_EQ(TypedCodesFromText("\xE4\xB8\xAD"), (std::vector<int>{})) << "not in the code page";
    EXPECT_EQ(TypedCodesFromText("\xC3"), (std::vector<int>{})) << "cut sequence";
    // A bad byte is dropped and decoding goes on with the next. The literal is split because \xFFb
    // would be read as one long hex escape.
    EXPECT_EQ(TypedCodesFromText("a\xFF" "b"), (std::vector<int>{'a', 'b'}));
}

TEST(KeyMap, PollingScancodes)
{
    // One virtual key may belong to several physical keys, so the tests look for membership and
    // leave the order open.
    auto has = [](int code, SDL_Scancode sc) {
        auto v = ScancodesForVirtualKey(code);
        return std::find(v.begin(), v.end(), sc) != v.end();
    };
    EXPECT_TRUE(has(vk::Up, SDL_SCANCODE_UP));
    EXPECT_TRUE(has(vk::Control, SDL_SCANCODE_LCTRL));
    EXPECT_TRUE(has(vk::Control, SDL_SCANCODE_RCTRL));
    EXPECT_TRUE(has(vk::Return, SDL_SCANCODE_KP_ENTER));
    EXPECT_TRUE(has(vk::Numpad0 + 8, SDL_SCANCODE_KP_8));
    // Function keys are consecutive, so F1 + 4 is F5.
    EXPECT_TRUE(has(vk::F1 + 4, SDL_SCANCODE_F5));
    EXPECT_FALSE(has(vk::Up, SDL_SCANCODE_DOWN));
    EXPECT_TRUE(ScancodesForVirtualKey(0).empty());
}

TEST(KeyMap, HarnessNames)
{
    EXPECT_EQ(SdlKeyFromHarnessName("Return"), SDLK_RETURN);
    EXPECT_EQ(SdlKeyFromHarnessName("LShift"), SDLK_LSHIFT);
    EXPECT_EQ(SdlKeyFromHarnessName("LCtrl"), SDLK_LCTRL);
    EXPECT_EQ(SdlKeyFromHarnessName("a"), SDLK_a);
    // Case makes no difference for a letter: both spellings name the same key, and no Shift is
    // implied.
    EXPECT_EQ(SdlKeyFromHarnessName("A"), SDLK_a);
    EXPECT_EQ(SdlKeyFromHarnessName("F12"), SDLK_F12);
    EXPECT_EQ(SdlKeyFromHarnessName("Left_Shift"), SDLK_LSHIFT);
    EXPECT_EQ(SdlKeyFromHarnessName("NoSuchKey"), SDLK_UNKNOWN);
}

} // namespace

} // namespace tarvek
