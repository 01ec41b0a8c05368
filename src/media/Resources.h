#pragma once
// What the start-up loads for every screen: the archives, the menu cursor, the text box and the
// two frame-array fonts, the sprite-set cache, the joystick reader and two spare screen images.
// The start-up fills them and the shutdown frees them; the other modules use them by these names.

#include "media/Image.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tarvek {

class tStuff;
class titemlist;
class Tjoy;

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
    std::array<Image, 1> textBox;
    std::array<Image, 256> gameFont;
    std::array<Image, 256> displayFont;
    // Two spare full-screen images for snapshots of the screen (level transitions, displays).
    Image spare1;
    Image spare2;
};

extern SharedResources gRes;


// Frees everything above and the sound list, and closes the music, while the sound device still
// exists.
void ReleaseSharedResources();

} // namespace tarvek
