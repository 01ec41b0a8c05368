#pragma once
// The one translation between SDL's keys and the game's key codes: virtual-key codes for key
// events and polling, typed characters (Windows-1252) for text.

#include <SDL.h>
#include <iterator>
#include <string>
#include <vector>

// The virtual-key code of a key event, or 0 for a key the game has no code for. The numeric pad
// gives its digit codes with NumLock on and the navigation codes with it off.

namespace tarvek {

int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock);
// The typed character a key-down stands for when SDL sends no text for it: Enter, Escape,
// Backspace, Tab, and Ctrl with a letter (1..26). 0 for none.
int TypedCodeFromKeyDown(SDL_Keycode key, uint16_t mods);
// UTF-8 text to the game's 8-bit character codes; characters Windows-1252 cannot hold are dropped.
std::vector<int> TypedCodesFromText(const char* utf8);
// The scancodes whose state answers a poll of the virtual-key code: a few at most, held in place,
// since the hero polls dozens of keys every step.
struct ScancodeList {
    SDL_Scancode items[4] = {};
    size_t count = 0;
    void push_back(SDL_Scancode sc)
    {
        if (count < std::size(items))
            items[count++] = sc;
    }
    const SDL_Scancode* begin() const { return items; }
    const SDL_Scancode* end() const { return items + count; }
    bool empty() const { return count == 0; }
};
ScancodeList ScancodesForVirtualKey(int code);
// Harness key names ("Return", "LShift", "a", "F5") to SDL keys; SDLK_UNKNOWN when unknown.
SDL_Keycode SdlKeyFromHarnessName(const std::string& name);

} // namespace tarvek
