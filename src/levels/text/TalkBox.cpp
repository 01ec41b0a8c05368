/*
 * Lays the whole text out in a box and shows a three-line window of it, which jumps between top
 * and bottom. The background with the box is composed once; each pass reads the keys, moves the
 * scroll, redraws and presents. Closing takes a fresh press at the bottom, or Return.
 */
#include "levels/text/TalkBox.h"

#include "levels/text/ModalDisplay.h"
#include "levels/text/TextLayout.h"
#include "media/Presenter.h"
#include "media/Resources.h"
#include "platform/KeyCodes.h"
#include "platform/Log.h"

#include <algorithm>

namespace tarvek {

namespace {

constexpr int32_t kMargin = 20;
constexpr int32_t kLinesInView = 3;
// Lines start only above this far from the screen's bottom.
constexpr int32_t kBottomMargin = 32;

// The box is taken as centred, so the text keeps the same margin on both sides: a screen 640 wide
// with boxX 120 leaves 360.
int32_t TextWidth(int32_t screenWidth, int32_t boxX) { return screenWidth - 2 * (boxX + kMargin); }

} // namespace

int32_t TalkMaxScroll(std::string_view text, int32_t screenWidth, int32_t boxX, const GlyphFont& font)
{
    const int64_t lines = CountTextLines(text, TextWidth(screenWidth, boxX), font);
    // Five lines of height 16 scroll by at most 32; three lines or fewer give 0.
    return static_cast<int32_t>(std::clamp<int64_t>((lines - kLinesInView) * font.LineHeight(), 0, INT32_MAX));
}

void ShowTalk(std::string_view text, int32_t boxX, int32_t boxY, std::span<const Image> font, const Image& box)
{
    if (text.empty())
        return;
    if (box.empty()) {
        LogLine("no text box picture: talk not shown: %.*s", static_cast<int>(text.size()), text.data());
        return;
    }
    RunningDisplay running;
    Presenter& out = CurrentPresenter();
    DisplayInput& in = CurrentDisplayInput();
    Image& screen = out.Screen();
    const GlyphFont glyphs(font);
    Image boxed;
    CopyPicture(boxed, screen);
    Blit(boxed, boxX, boxY, box, false, BlitKeyed);

    const int32_t width = TextWidth(screen.width, boxX);
    const int32_t maxScroll = TalkMaxScroll(text, screen.width, boxX, glyphs);
    // Scrolled lines are cut where the first line starts and at the box's bottom edge.
    Image area = RegionOf(screen, boxX, boxY + kMargin, box.width, box.height - kMargin);
    // The area starts at the screen's edge when the box begins off it, so text positions are taken
    // from this clipped origin: boxX -10 gives x 10 inside the area.
    const int32_t ox = std::max(boxX, 0);
    const int32_t oy = std::max(boxY + kMargin, 0);
    int32_t scroll = 0;
    auto draw = [&] {
        Blit(screen, 0, 0, boxed, false, BlitOpaque);
        DrawTextBlock(area, boxX + kMargin - ox, boxY + kMargin - scroll - oy, text, glyphs,
                      screen.height - kBottomMargin - oy, width);
    };
    auto closeHeld = [&] {
        const JoyBits joy = in.PollJoystick();
        return in.KeyHeld(vk::Space) || joy.Button(2);
    };

    bool atEnd = false;
    bool done = false;
    while (!done) {
        const JoyBits joy = in.PollJoystick();
        if (in.KeyHeld(vk::Up) || joy.Up())
            scroll = 0;
        const bool space = in.KeyHeld(vk::Space) || joy.Button(2);
        if ((in.KeyHeld(vk::Down) || space || joy.Down()) && scroll < maxScroll) {
            // A press that scrolls must not also close: atEnd stays false until Space and button 2
            // are seen up.
            scroll = maxScroll;
            atEnd = false;
        }
        if (!space)
            atEnd = true;
        draw();
        const bool pressed = space;
        // Waits after drawing, so the scrolled text is on screen while the key is down.
        if (pressed)
            PresentWhile(out, closeHeld);
        done = scroll >= maxScroll && pressed && atEnd;
        if (in.KeyHeld(vk::Return)) {
            done = true;
            PresentWhile(out, [&] { return in.KeyHeld(vk::Return); });
        }
        out.Present();
    }
    in.ClearBuffers();
}

void ShowTalk(std::string_view text)
{
    const Image& box = gRes.textBox[0];
    const BoxPlace place = BottomCentre(CurrentPresenter().Screen(), box);
    ShowTalk(text, place.x, place.y, gRes.gameFont, box);
}

} // namespace tarvek
