/*
 * Splits a message into pages that fit a text box, then types them over a frozen copy of the
 * screen until the player dismisses them. ShowDialogue builds the layout and Typewriter::Run takes
 * its pages in order, with TypePage presenting the frames while text appears. Two full-screen
 * pictures carry the state: one keeps the empty box for clearing, the other gathers the typed
 * glyphs and is copied to the screen for each frame. A release flag links typing and waiting, so a
 * key held down from before does not count as a new press.
 */
#include "levels/text/Typewriter.h"

#include "levels/text/ModalDisplay.h"
#include "media/Presenter.h"
#include "media/Resources.h"
#include "platform/KeyCodes.h"
#include "platform/Log.h"

#include <algorithm>

namespace tarvek {

namespace {

constexpr int32_t kMarginX = 17;
constexpr int32_t kMarginY = 20;

class Typewriter {
public:
    Typewriter(const TypewriterLayout& layout, std::string_view text, BoxPlace place, const Image& box,
               const GlyphFont& font)
        : layout_(layout), text_(text), place_(place), box_(box), font_(font), out_(CurrentPresenter()),
          in_(CurrentDisplayInput())
    {
    }

    void Run()
    {
        out_.Present();
        Image& screen = out_.Screen();
        CopyPicture(boxed_, screen);
        Blit(boxed_, place_.x, place_.y, box_, false, BlitKeyed);
        CopyPicture(shown_, boxed_);
        size_t nextPage = 0;
        while (!done_) {
            // The first page starts by itself once the keys are up; a later one also needs a skip
            // key. Return at this point ends the display even with pages left.
            if (nextPage < layout_.pages.size() && released_) {
                const bool skip = SkipKeyHeld(in_, in_.PollJoystick());
                const bool enter = in_.KeyHeld(vk::Return);
                if (enter) {
                    done_ = true;
                } else if (nextPage == 0 || skip) {
                    // The first page finds the box still empty. Later ones must restore it, or the
                    // new text would be drawn over the old.
                    if (nextPage > 0)
                        CopyPicture(shown_, boxed_);
                    TypePage(layout_.pages[nextPage++]);
                }
            }
            if (done_)
                break;
            const bool held = AnyKeyHeld();
            if (!held)
                released_ = true;
            else if (nextPage >= layout_.pages.size() && released_)
                break;
            Blit(screen, 0, 0, shown_, false, BlitOpaque);
            out_.Present();
        }
        Blit(screen, 0, 0, boxed_, false, BlitOpaque);
        out_.Present();
        // The key that closed the box must not act in the game as well.
        PresentWhile(out_, [this] { return AnyKeyHeld(); });
        in_.ClearBuffers();
    }

private:
    bool AnyKeyHeld() { return SkipKeyHeld(in_, in_.PollJoystick()) || in_.KeyHeld(vk::Return); }

    // Types one page, presenting a frame after each burst of characters. A burst stops at the end
    // of its line, so at normal speed a line of 10 characters takes four frames: 3 + 3 + 3 + 1. If
    // Return is down before a burst, done_ is set and the rest of the page stays untyped.
    void TypePage(const TypewriterPage& page)
    {
        Image& screen = out_.Screen();
        Image area = RegionOf(shown_, place_.x, place_.y, box_.width, box_.height);
        // Drawing goes through the box's region: positions are relative to its top-left corner,
        // which RegionOf may have moved onto the screen.
        const int32_t ox = std::max(place_.x, 0);
        const int32_t oy = std::max(place_.y, 0);
        int32_t speed = kTypeSpeed;
        int32_t y = layout_.firstLineY;
        for (const TextLine& line : page.lines) {
            int32_t x = layout_.textX;
            size_t i = line.start;
            const size_t end = line.start + line.count;
            while (i < end) {
                if (in_.KeyHeld(vk::Return)) {
                    done_ = true;
                    return;
                }
                // x stays in screen coordinates: ox is taken off for the region and added back to
                // the end position that comes back.
                x = DrawTextLine(area, x - ox, y - oy, text_.substr(i++, 1), font_) + ox;
                for (int32_t k = 0; k < speed + 1 && i < end; ++k) {
                    x = DrawTextLine(area, x - ox, y - oy, text_.substr(i++, 1), font_) + ox;
                    // Forgets any earlier release, so Run must see the keys up again before a
                    // press can turn the page or close the box.
                    released_ = false;
                }
                if (SkipKeyHeld(in_, in_.PollJoystick())) {
                    speed = kSkipTypeSpeed;
                    released_ = false;
                } else {
                    speed = kTypeSpeed;
                }
                Blit(screen, 0, 0, shown_, false, BlitOpaque);
                out_.Present();
            }
            y += layout_.lineHeight;
        }
    }

    // The layout, text, box and font are borrowed; ShowDialogue keeps them alive until Run
    // returns.
    const TypewriterLayout& layout_;
    std::string_view text_;
    BoxPlace place_;
    const Image& box_;
    const GlyphFont& font_;
    Presenter& out_;
    DisplayInput& in_;
    Image boxed_; // the screen with the empty box
    Image shown_; // the screen with what has been typed so far
    bool released_ = false;
    bool done_ = false;
};

} // namespace

// Counts the lines that fit one page, then deals the wrapped lines out to pages in order. With
// boxY 300, a box 120 high and a line height of 16, lines start at 320 and must start before 320 +
// 120 - 32 = 408, so the last is at 400 and a page holds 6. The counting loop relies on a line
// height above zero.
TypewriterLayout LayoutTypewriter(std::string_view text, int32_t screenWidth, int32_t boxX, int32_t boxY,
                                  const Image& box, const GlyphFont& font)
{
    TypewriterLayout layout;
    layout.textX = boxX + kMarginX;
    layout.firstLineY = boxY + kMarginY;
    layout.lineHeight = font.LineHeight();
    const int64_t lh = layout.lineHeight;
    const int64_t pageEnd = int64_t{layout.firstLineY} + box.height - 2 * lh;
    const int64_t boxBottom = int64_t{boxY} + box.height;
    size_t perPage = 0;
    for (int64_t y = layout.firstLineY; y < pageEnd && y + lh <= boxBottom; y += lh)
        ++perPage;
    perPage = std::max<size_t>(perPage, 1);
    // The right margin mirrors the left one on the screen, whatever the width of the box: a 640
    // wide screen with boxX 100 gives 640 - 2 * 117 = 406.
    const int32_t width = screenWidth - 2 * (boxX + kMarginX);
    for (const TextLine& line : LayoutLines(text, width, font)) {
        if (layout.pages.empty() || layout.pages.back().lines.size() >= perPage)
            layout.pages.emplace_back();
        layout.pages.back().lines.push_back(line);
    }
    return layout;
}

void ShowDialogue(std::string_view text, int32_t boxX, int32_t boxY, std::span<const Image> font, const Image& box)
{
    if (text.empty())
        return;
    if (box.empty()) {
        LogLine("no text box picture: message not shown: %.*s", static_cast<int>(text.size()), text.data());
        return;
    }
    RunningDisplay running;
    const GlyphFont glyphs(font);
    const TypewriterLayout layout =
        LayoutTypewriter(text, CurrentPresenter().Screen().width, boxX, boxY, box, glyphs);
    Typewriter(layout, text, BoxPlace{boxX, boxY}, box, glyphs).Run();
}

void ShowDialogue(std::string_view text)
{
    const Image& box = gRes.textBox[0];
    const BoxPlace place = BottomCentre(CurrentPresenter().Screen(), box);
    ShowDialogue(text, place.x, place.y, gRes.gameFont, box);
}

} // namespace tarvek
