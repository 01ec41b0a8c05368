#pragma once
// The typewriter message box that shows the game's status and story messages: the text appears
// three characters a frame (22 while a skip key is held) in the box, page by page. A new page
// needs the keys let go and one of joystick button 3, Space, Ctrl or Escape pressed again; once
// everything is shown the same keys or Return close it, and Return ends it at any time.

#include "levels/text/TextLayout.h"
#include "media/Image.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvek {

// Where the text goes in a box at (boxX, boxY): lines from (boxX + 17, boxY + 20), as wide as the
// screen less that margin on both sides, one line height apart, as many a page as fit above
// boxY + 20 + box height - 2 line heights and inside the box (at least one).
struct TypewriterPage {
    std::vector<TextLine> lines;
};

struct TypewriterLayout {
    int32_t textX = 0;
    int32_t firstLineY = 0;
    int32_t lineHeight = 1;
    std::vector<TypewriterPage> pages;
};

TypewriterLayout LayoutTypewriter(std::string_view text, int32_t screenWidth, int32_t boxX, int32_t boxY,
                                  const Image& box, const GlyphFont& font);

// Characters revealed each frame: 1 + (speed + 1).
inline constexpr int32_t kTypeSpeed = 1;
inline constexpr int32_t kSkipTypeSpeed = 20;

// Shows text in box at (boxX, boxY) and returns when the player dismisses it. An empty text, or
// no box picture, shows nothing (logged).
void ShowDialogue(std::string_view text, int32_t boxX, int32_t boxY, std::span<const Image> font, const Image& box);
// The game's message box: the "textbox" picture centred at the bottom with "gamefont".
void ShowDialogue(std::string_view text);

} // namespace tarvek
