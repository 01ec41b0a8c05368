#pragma once
// A monospace test font (8 x 16, every glyph solid ink but the blank, so counting ink pixels
// counts the characters drawn), a text box, a presenter that keeps what each frame showed, and
// an input whose keys are held over ranges of presented frames.

#include "levels/text/ModalDisplay.h"
#include "media/Image.h"
#include "media/Presenter.h"
#include "platform/Events.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarvek {

namespace textfix {

constexpr int32_t kGlyphW = 8, kGlyphH = 16;
constexpr uint16_t kInk = 0xFFFF;
constexpr uint16_t kBoxColour = 0x1234;
constexpr uint16_t kBackground = 0x0841;
constexpr int32_t kScreenW = 640, kScreenH = 480;
constexpr int32_t kBoxW = 600, kBoxH = 120;
constexpr int32_t kGlyphPixels = kGlyphW * kGlyphH;

inline Image Solid(int32_t w, int32_t h, uint16_t colour)
{
    Image image;
    CreateImage(image, w, h);
    FillImage(image, colour);
    return image;
}

// Codes 32 to 126 and 200 have glyphs; 200 is zero pixels wide. "^" is inked, so a test sees it
// if it is ever drawn.
inline std::array<Image, 256> Font()
{
    std::array<Image, 256> font;
    for (int c = 33; c <= 126; ++c)
        font[static_cast<size_t>(c)] = Solid(kGlyphW, kGlyphH, kInk);
    CreateImage(font[' '], kGlyphW, kGlyphH);
    return font;
}

inline Image Box(int32_t w = kBoxW, int32_t h = kBoxH) { return Solid(w, h, kBoxColour); }

struct Rect {
    int32_t x0, y0, x1, y1;
    bool Holds(int32_t x, int32_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

struct FrameInfo {
    int32_t inkInside = 0;
    int32_t inkOutside = 0;
};

// Counts ink inside and outside a rectangle in every presented frame and keeps the last frame.
// It throws after maxFrames, so a display that never ends fails instead of hanging, and calls
// onPresent (with the frame number) before counting, where a test can ask to quit.
class RecordingPresenter : public Presenter {
public:
    struct TooManyFrames {};

    explicit RecordingPresenter(Rect inside = {0, 0, kScreenW, kScreenH}) : inside_(inside)
    {
        screen = Solid(kScreenW, kScreenH, kBackground);
    }
    Image& Screen() override { return screen; }
    void Present() override
    {
        if (onPresent)
            onPresent(frames.size());
        if (frames.size() >= maxFrames)
            throw TooManyFrames{};
        FrameInfo info;
        for (int32_t y = 0; y < screen.height; ++y) {
            const uint16_t* row = screen.row(y);
            for (int32_t x = 0; x < screen.width; ++x)
                if (row[x] == kInk)
                    ++(inside_.Holds(x, y) ? info.inkInside : info.inkOutside);
        }
        frames.push_back(info);
    }
    void Pause(uint32_t ms) override { pauses.push_back(ms); }

    // Characters (whole glyphs) inside the rectangle in frame i.
    int32_t Chars(size_t i) const { return frames.at(i).inkInside / kGlyphPixels; }
    int32_t InkOutside() const
    {
        int32_t n = 0;
        for (const FrameInfo& f : frames)
            n += f.inkOutside;
        return n;
    }

    Image screen;
    std::vector<FrameInfo> frames;
    std::vector<uint32_t> pauses;
    size_t maxFrames = 3000;
    std::function<void(size_t frame)> onPresent;

private:
    Rect inside_;
};

// Joystick buttons as key codes of their own.
constexpr int32_t kPad1 = -1, kPad2 = -2, kPad3 = -3;
constexpr int32_t kStickUp = -10, kStickDown = -11;

struct Hold {
    int32_t code;
    size_t from; // held while from <= frames presented < to
    size_t to;
};

class ScriptedInput : public DisplayInput {
    const RecordingPresenter& out_;

public:
    explicit ScriptedInput(const RecordingPresenter& out, std::vector<Hold> holds = {})
        : out_(out), holds(std::move(holds))
    {
    }
    bool KeyHeld(int32_t code) override { return Held(code); }
    JoyBits PollJoystick() override
    {
        JoyBits bits;
        for (int32_t n = 1; n <= 4; ++n)
            if (Held(-n))
                bits.buttons = static_cast<uint16_t>(bits.buttons | (1u << (n - 1)));
        if (Held(kStickUp))
            bits.direction = 128;
        if (Held(kStickDown))
            bits.direction = 2;
        return bits;
    }
    void ClearBuffers() override { ++clears; }

    bool Held(int32_t code) const
    {
        const size_t now = out_.frames.size();
        for (const Hold& h : holds)
            if (h.code == code && h.from <= now && now < h.to)
                return true;
        return false;
    }

    std::vector<Hold> holds;
    int clears = 0;
};

// Puts the presenter and input in for one test and the game's back afterwards.
class DisplayTest : public ::testing::Test {
protected:
    void Use(RecordingPresenter& out, ScriptedInput& in)
    {
        SetPresenter(&out);
        SetDisplayInput(&in);
    }
    void TearDown() override
    {
        SetPresenter(nullptr);
        SetDisplayInput(nullptr);
        EXPECT_FALSE(TextDisplayRunning());
    }
};

} // namespace textfix

} // namespace tarvek
