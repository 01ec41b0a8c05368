/*
 * Supplies what the blocking text displays are built from: input, picture copies, clipped views,
 * sprite loading and close-key tracking. A display holds its running mark and its sprites as local
 * objects, so leaving by return or by exception undoes both. Input passes through one replaceable
 * source, with the game's own as the fallback.
 */
#include "levels/text/ModalDisplay.h"

#include "media/Input.h"
#include "media/Presenter.h"
#include "media/Resources.h"
#include "media/SpriteCache.h"
#include "platform/KeyCodes.h"
#include "platform/Log.h"

#include <algorithm>

namespace tarvek {

namespace {

class GameDisplayInput final : public DisplayInput {
public:
    bool KeyHeld(int32_t code) override { return KeyDown(gKeyReader, code); }
    JoyBits PollJoystick() override
    {
        // Without a joystick, or when the poll reports an error, the bits stay zero, which reads
        // as nothing pressed.
        JoyBits bits;
        Tjoy* joy = gRes.joystick.get();
        if (!joy)
            return bits;
        joy->PollJoystick();
        if (!joy->error) {
            bits.buttons = joy->buttons;
            bits.direction = joy->direction;
        }
        return bits;
    }
    void ClearBuffers() override
    {
        gKeyBuff.ClearKey();
        gJoyButtons.ClearJoy();
        gJoyDirections.ClearJoy();
    }
};

DisplayInput* gInput = nullptr;
// A count, not a flag, so a display opened inside another does not clear the mark when it ends.
int gRunning = 0;

// Tjoy's direction code: bit 8 (128) up, bit 2 (2) down.
constexpr int32_t kJoyUpBit = 8;
constexpr int32_t kJoyDownBit = 2;

} // namespace

// Bits are numbered from 1 here: button 3 is the value 4.
bool JoyBits::Button(int32_t n) const { return BitSet(n, buttons); }
bool JoyBits::Up() const { return BitSet(kJoyUpBit, direction); }
bool JoyBits::Down() const { return BitSet(kJoyDownBit, direction); }

DisplayInput& CurrentDisplayInput()
{
    static GameDisplayInput game;
    return gInput ? *gInput : game;
}

// The pointer is only kept, not owned, so the source must outlive its use here.
void SetDisplayInput(DisplayInput* input) { gInput = input; }

bool TextDisplayRunning() { return gRunning > 0; }

RunningDisplay::RunningDisplay() { ++gRunning; }
RunningDisplay::~RunningDisplay() { --gRunning; }

bool SkipKeyHeld(DisplayInput& in, const JoyBits& joy)
{
    return joy.Button(3) || in.KeyHeld(vk::Space) || in.KeyHeld(vk::Control) || in.KeyHeld(vk::Escape);
}

void PresentWhile(Presenter& out, const std::function<bool()>& held)
{
    while (held())
        out.Present();
}

void CopyPicture(Image& dest, const Image& source)
{
    if (dest.empty() || dest.width != source.width || dest.height != source.height)
        CreateImage(dest, source.width, source.height);
    Blit(dest, 0, 0, source, false, BlitOpaque);
}

Image RegionOf(Image& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // A rectangle at x -10 and 50 wide gives x0 0 and x1 40, so a view 40 wide on a large enough
    // image. The lower bound x0 makes a negative width come out empty.
    const int32_t x0 = std::clamp(x, 0, image.width);
    const int32_t y0 = std::clamp(y, 0, image.height);
    // In 64 bits: a far-off rectangle must not wrap round into the image.
    const auto x1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} + width, x0, image.width));
    const auto y1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{y} + height, y0, image.height));
    Image view;
    if (image.empty() || x1 <= x0 || y1 <= y0)
        return view;
    view.width = x1 - x0;
    view.height = y1 - y0;
    // The pitch stays the full image's, so stepping down a row still works in the narrower view.
    view.pitch = image.pitch;
    view.pitchBytes = image.pitchBytes;
    // Shares ownership of the whole buffer while pointing at the corner, so the view keeps the
    // pixels alive.
    view.pixels = std::shared_ptr<uint16_t[]>(image.pixels, image.row(y0) + x0);
    return view;
}

DisplaySprites::DisplaySprites(std::string name, int32_t lastIndex)
    : name_(std::move(name)), frames_(static_cast<size_t>(std::max(lastIndex, 0)) + 1)
{
    if (!gRes.spriteCache) {
        LogLine("no sprite cache: %s not loaded", name_.c_str());
        return;
    }
    const int32_t loaded = gRes.spriteCache->LoadSpriteSet(frames_, lastIndex, name_);
    // Set even when no frame loaded, so the destructor still gives the set back under the same
    // name.
    taken_ = true;
    count_ = std::clamp(loaded, 0, static_cast<int32_t>(frames_.size()));
}

DisplaySprites::~DisplaySprites()
{
    if (taken_ && gRes.spriteCache)
        gRes.spriteCache->ReleaseSpriteSet(frames_, static_cast<int32_t>(frames_.size()) - 1, name_);
}

bool CloseKeys::Held()
{
    const JoyBits joy = in_.PollJoystick();
    return in_.KeyHeld(vk::Space) || in_.KeyHeld(vk::Escape) || joy.Button(3);
}

bool CloseKeys::Pressed()
{
    // Opened with Space held, this returns false until a call sees the keys up; the next press
    // then returns true.
    if (!Held()) {
        released_ = true;
        return false;
    }
    return released_;
}

BoxPlace BottomCentre(const Image& screen, const Image& box)
{
    return BoxPlace{screen.width / 2 - box.width / 2, screen.height - box.height};
}

} // namespace tarvek
