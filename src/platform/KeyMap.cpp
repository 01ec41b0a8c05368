/*
 * Translates between SDL's keys and the game's codes in both directions. Key events go through
 * VirtualKeyFromSdl for the key itself, while typed characters come from TypedCodeFromKeyDown for
 * control keys and TypedCodesFromText for the rest. Key polls go the other way, through
 * ScancodesForVirtualKey. The kFixed table serves both directions, so a row added there changes
 * events and polls together.
 */
#include "platform/KeyMap.h"

#include "platform/KeyCodes.h"

#include <array>
#include <cstdint>

namespace tarvek {

namespace {

// Several rows may share one code, as both Shift keys do, but each key should have one row, since
// the first match by key wins.
struct SdlToVk {
    SDL_Keycode key;
    SDL_Scancode scancode; // the key's place, for polling keys that do not move with the layout
    int code;
};

// Keys that map one-to-one; letters, digits, the pad and the function keys are ranges below.
constexpr SdlToVk kFixed[] = {
    {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, vk::Back}, {SDLK_TAB, SDL_SCANCODE_TAB, vk::Tab}, {SDLK_RETURN, SDL_SCANCODE_RETURN, vk::Return}, {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, vk::Return},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, vk::Shift}, {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, vk::Shift}, {SDLK_LCTRL, SDL_SCANCODE_LCTRL, vk::Control}, {SDLK_RCTRL, SDL_SCANCODE_RCTRL, vk::Control},
    {SDLK_LALT, SDL_SCANCODE_LALT, vk::Menu}, {SDLK_RALT, SDL_SCANCODE_RALT, vk::Menu}, {SDLK_PAUSE, SDL_SCANCODE_PAUSE, vk::Pause}, {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, vk::Capital},
    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, vk::Escape}, {SDLK_SPACE, SDL_SCANCODE_SPACE, vk::Space}, {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, vk::Prior}, {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, vk::Next},
    {SDLK_END, SDL_SCANCODE_END, vk::End}, {SDLK_HOME, SDL_SCANCODE_HOME, vk::Home}, {SDLK_LEFT, SDL_SCANCODE_LEFT, vk::Left}, {SDLK_UP, SDL_SCANCODE_UP, vk::Up},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, vk::Right}, {SDLK_DOWN, SDL_SCANCODE_DOWN, vk::Down}, {SDLK_INSERT, SDL_SCANCODE_INSERT, vk::Insert}, {SDLK_DELETE, SDL_SCANCODE_DELETE, vk::Delete},
    {SDLK_LGUI, SDL_SCANCODE_LGUI, vk::LWin}, {SDLK_RGUI, SDL_SCANCODE_RGUI, vk::RWin}, {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, vk::Apps},
    {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, vk::Multiply}, {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, vk::Add}, {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, vk::Subtract},
    {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, vk::Divide}, {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, vk::NumLock}, {SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, vk::Scroll},
    // The punctuation keys by their US positions.
    {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186}, {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187}, {SDLK_COMMA, SDL_SCANCODE_COMMA, 188}, {SDLK_MINUS, SDL_SCANCODE_MINUS, 189}, {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
    {SDLK_SLASH, SDL_SCANCODE_SLASH, 191}, {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192}, {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219}, {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221}, {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
};

// The pad without NumLock: the navigation codes, 5 gives Clear.
constexpr std::array<int, 10> kPadNavigation = {vk::Insert, vk::End,  vk::Down, vk::Next, vk::Left,
                                                vk::Clear,  vk::Right, vk::Home, vk::Up,   vk::Prior};

// SDL numbers the pad's 0 after its 9, so it is tested apart from the run 1 to 9. The answer is -1
// for a key that is not a pad digit.
int PadDigit(SDL_Scancode sc)
{
    if (sc == SDL_SCANCODE_KP_0)
        return 0;
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return sc - SDL_SCANCODE_KP_1 + 1;
    return -1;
}

void AppendCp1252(std::vector<int>& out, uint32_t cp)
{
    // The 0x80..0x9F block of Windows-1252 holds typographic characters instead of controls.
    static constexpr uint16_t kHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                           0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    // In these ranges Windows-1252 and Unicode agree, so the code point is the answer.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out.push_back(static_cast<int>(cp));
        return;
    }
    // The index gives the code: 0x20AC in slot 0 becomes 0x80, and 0x2019 in slot 18 becomes 0x92.
    // Zero marks an unassigned slot. A character found nowhere adds nothing to out.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) {
            out.push_back(0x80 + i);
            return;
        }
}

} // namespace

int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock)
{
    // The pad goes first and by scancode, because its meaning hangs on NumLock: pad 7 is 96 + 7 =
    // 103 with it and Home, 36, without.
    if (int digit = PadDigit(scancode); digit >= 0)
        return numLock ? vk::Numpad0 + digit : kPadNavigation[static_cast<size_t>(digit)];
    if (scancode == SDL_SCANCODE_KP_PERIOD)
        return numLock ? vk::Decimal : vk::Delete;
    // SDL's letter keys have lower-case values while the game's codes are upper case: SDLK_c gives
    // 67.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return vk::F1 + (key - SDLK_F1);
    for (const auto& entry : kFixed)
        if (entry.key == key)
            return entry.code;
    // Tried last, so a layout that puts one of the symbols above on this key gets that symbol's
    // code.
    if (scancode == SDL_SCANCODE_NONUSBACKSLASH)
        return 226;
    return 0;
}

int TypedCodeFromKeyDown(SDL_Keycode key, uint16_t mods)
{
    // These keys produce no text event, so their characters have to come from the key-down.
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: break;
    }
    // Ctrl with a letter gives its control character, such as 3 for Ctrl+C. With Alt held as well
    // the answer is 0, which leaves AltGr characters to the text event.
    if ((mods & KMOD_CTRL) && !(mods & KMOD_ALT) && key >= SDLK_a && key <= SDLK_z)
        return 1 + (key - SDLK_a);
    return 0;
}

std::vector<int> TypedCodesFromText(const char* utf8)
{
    std::vector<int> out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    // The lead byte gives the top bits and the number of bytes to follow, and each of those adds
    // six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9, code 233.
    while (*s) {
        uint32_t cp = 0;
        int extra = 0;
        if (*s < 0x80) {
            cp = *s;
        } else if ((*s & 0xE0) == 0xC0) {
            cp = *s & 0x1F;
            extra = 1;
        } else if ((*s & 0xF0) == 0xE0) {
            cp = *s & 0x0F;
            extra = 2;
        } else if ((*s & 0xF8) == 0xF0) {
            cp = *s & 0x07;
            extra = 3;
        } else {
            // A byte that cannot start a character is skipped by itself, and reading goes on after
            // it.
            ++s;
            continue;
        }
        ++s;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++s) {
            // The pointer stays on the byte that broke the sequence, so it is read next as a
            // possible start. The closing zero fails this test too, which keeps a cut-off
            // character from running past the end.
            if ((*s & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*s & 0x3F);
        }
        if (ok)
            AppendCp1252(out, cp);
    }
    return out;
}

ScancodeList ScancodesForVirtualKey(int code)
{
    ScancodeList out;
    // Letters and digits follow the keyboard layout, as virtual-key letters do; the US place is
    // the answer when no layout is known yet.
    auto add = [&out](SDL_Keycode key, SDL_Scancode usPlace) {
        // On a French layout, for instance, the code for A finds the key at the US place of Q.
        SDL_Scancode sc = SDL_GetScancodeFromKey(key);
        out.push_back(sc != SDL_SCANCODE_UNKNOWN ? sc : usPlace);
    };
    if (code >= 'A' && code <= 'Z') {
        add(SDLK_a + (code - 'A'), static_cast<SDL_Scancode>(SDL_SCANCODE_A + (code - 'A')));
        return out;
    }
    if (code >= '0' && code <= '9') {
        // SDL places the 0 key after 9, so it cannot be counted from SDL_SCANCODE_1 like the
        // others.
        add(SDLK_0 + (code - '0'), code == '0' ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (code - '1')));
        return out;
    }
    if (code >= vk::Numpad0 && code <= vk::Numpad9) {
        int digit = code - vk::Numpad0;
        out.push_back(digit == 0 ? SDL_SCANCODE_KP_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + digit - 1));
        return out;
    }
    if (code >= vk::F1 && code <= vk::F12) {
        out.push_back(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (code - vk::F1)));
        return out;
    }
    // Goes through the whole table without stopping, so code 16 gives both Shift places and 13
    // both Enter keys. A code with no row leaves the list empty, which PlatformKeyHeld reads as
    // not held.
    for (const auto& entry : kFixed)
        if (entry.code == code)
            out.push_back(entry.scancode);
    return out;
}

SDL_Keycode SdlKeyFromHarnessName(const std::string& name)
{
    struct Alias {
        const char* name;
        SDL_Keycode key;
    };
    static const Alias kAliases[] = {{"LShift", SDLK_LSHIFT}, {"RShift", SDLK_RSHIFT}, {"LCtrl", SDLK_LCTRL},
                                     {"RCtrl", SDLK_RCTRL},   {"LAlt", SDLK_LALT},     {"RAlt", SDLK_RALT}};
    // These short names are the harness's own, so they are matched before SDL is asked.
    for (const auto& alias : kAliases)
        if (name == alias.name)
            return alias.key;
    // A capital names the same key as its small letter and adds no Shift.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return SDLK_a + (name[0] - 'A');
    // Recorded names spell SDL's spaces as underscores ("Left_Shift").
    std::string spaced = name;
    for (char& c : spaced)
        if (c == '_')
            c = ' ';
    // SDL answers an unknown name with SDLK_UNKNOWN, which is 0.
    return SDL_GetKeyFromName(spaced.c_str());
}

} // namespace tarvek
