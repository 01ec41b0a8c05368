#pragma once
// What the text displays share: the keys and joystick they read, the flag that says one is on
// screen, the wait for the player to let go of the keys, and the box placement. Each display
// runs its own draw-and-present loop; every pass presents a frame, which keeps the window alive
// and lets the harness's clock run. A quit asked for meanwhile throws QuitRequested out of the
// present; everything here lets go of what it holds on the way out.

#include "media/Image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvek {

class Presenter;

// The joystick bits as Tjoy reports them: buttons (bit 0 is button 1) and the direction code.
struct JoyBits {
    uint16_t buttons = 0;
    uint16_t direction = 0;
    bool Button(int32_t n) const;
    bool Up() const;
    bool Down() const;
};

// Where the displays read the player. The game's reads the key state and the first joystick;
// tests put their own in with SetDisplayInput.
class DisplayInput {
public:
    virtual ~DisplayInput() = default;
    virtual bool KeyHeld(int32_t code) = 0;
    virtual JoyBits PollJoystick() = 0;
    // Empties the key buffer and the joystick buffers, so nothing the player did to close a
    // display reaches the game.
    virtual void ClearBuffers() = 0;
};

DisplayInput& CurrentDisplayInput();
// nullptr puts the game's back.
void SetDisplayInput(DisplayInput* input);

// True while a text display is on screen (the harness calls that screen "dialogue").
bool TextDisplayRunning();

// Marks a display as running for its lifetime, also when it is left by an exception.
class RunningDisplay {
public:
    RunningDisplay();
    ~RunningDisplay();
    RunningDisplay(const RunningDisplay&) = delete;
    RunningDisplay& operator=(const RunningDisplay&) = delete;
};

// The keys that page and close the typewriter and the book: joystick button 3, Space, Ctrl and
// Escape skip; Return ends.
bool SkipKeyHeld(DisplayInput& in, const JoyBits& joy);

// Presents the screen as it is while held() says a key is still down.
void PresentWhile(Presenter& out, const std::function<bool()>& held);

// Copies every pixel of source into dest, making dest the source's size first.
void CopyPicture(Image& dest, const Image& source);

// A view of the rectangle (x, y, width, height) of image, cut to the image: it shares the
// image's pixels, so whatever is drawn into it stays inside the rectangle.
Image RegionOf(Image& image, int32_t x, int32_t y, int32_t width, int32_t height);

// A sprite set taken from the cache for one display (frames 0 to lastIndex) and given back when
// the display ends, also by an exception. Without a cache it has no frames.
class DisplaySprites {
public:
    DisplaySprites(std::string name, int32_t lastIndex);
    ~DisplaySprites();
    DisplaySprites(const DisplaySprites&) = delete;
    DisplaySprites& operator=(const DisplaySprites&) = delete;
    // The frames loaded, never more than the records asked for.
    int32_t Count() const { return count_; }
    const Image& Frame(int32_t i) const { return frames_[static_cast<size_t>(i)]; }

private:
    std::string name_;
    std::vector<Image> frames_;
    int32_t count_ = 0;
    bool taken_ = false;
};

// Tells whether the keys that close a book or an animation (Space, Escape, joystick button 3)
// were pressed since they were last seen let go: a display opened by Space does not close at once.
class CloseKeys {
public:
    explicit CloseKeys(DisplayInput& in) : in_(in) {}
    bool Held();
    bool Pressed();

private:
    DisplayInput& in_;
    bool released_ = false;
};

// The text box's place: centred at the bottom of a screen of that size.
struct BoxPlace {
    int32_t x = 0;
    int32_t y = 0;
};
BoxPlace BottomCentre(const Image& screen, const Image& box);

} // namespace tarvek

