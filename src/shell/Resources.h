#pragma once
// What the start-up loads for every screen: the archives, the menu cursor, the text box and the
// two frame-array fonts, the sprite-set cache and the joystick reader. The shell owns them; the
// other modules use them by these names.

#include "media/Image.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tarvek {

class tStuff;
class titemlist;
class Tjoy;
class TGUI;

struct SharedResources {
    SharedResources();
    ~SharedResources();
    SharedResources(const SharedResources&) = delete;
    SharedResources& operator=(const SharedResources&) = delete;

    std::unique_ptr<tStuff> levelArchive; // "maps_n_levels_n_junk.stuff", open to the end
    std::unique_ptr<tStuff> guiArchive;   // "invstuff.stuff": the menu-screen scripts
    std::unique_ptr<titemlist> spriteCache;
    std::unique_ptr<Tjoy> joystick;
    std::array<Image, 16> spinSword;
    int32_t spinSwordFrames = 0;
    std::array<Image, 1> textBox;
    std::array<Image, 256> gameFont;
    std::array<Image, 256> displayFont;
};

extern SharedResources gRes;

// The menu screens the GUI module builds at start-up; a screen not built stays empty and
// opening it does nothing.
struct MenuScreens {
    TGUI* inventory = nullptr;
    TGUI* bell = nullptr;
    TGUI* shop = nullptr;
    TGUI* save = nullptr;
    TGUI* load = nullptr;
    TGUI* yesNo = nullptr;
    TGUI* finish = nullptr;
    TGUI* help = nullptr;
};

extern MenuScreens gScreens;

// Frees everything above, the sound list and the world, and closes the music, while the sound
// device still exists.
void ReleaseSharedResources();

} // namespace tarvek
