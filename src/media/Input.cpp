/*
 * Turns key events and joystick readings into queues and into state that can be asked for at once.
 * Key entries wait in arrival order, while KeyDown skips the queue and asks the platform, after
 * mapping the game's code to the player's key. Each joystick poll refreshes the reader's own
 * fields and queues an event only when the direction or buttons differ from the last ones sent,
 * which all readers share.
 */
#include "media/Input.h"

#include "media/Settings.h"

#include "platform/Events.h"
#include "platform/Joystick.h"

namespace tarvek {

MouseState gMouse;
TKeyBuff gKeyBuff;
TJoyBuff gJoyDirections;
TJoyBuff gJoyButtons;
TKey gKeyReader;

namespace {
bool gPolling = true;
int32_t gLastDirectionSent = 0;
int32_t gLastButtonsSent = 0;
}

void TKeyBuff::AddKey(int32_t code, bool typed) { entries_.push_back({code, typed}); }

int32_t TKeyBuff::RemoveKey() { return RemoveEntry().code; }

TKeyBuff::Entry TKeyBuff::Peek() const { return entries_.empty() ? Entry{} : entries_.front(); }

TKeyBuff::Entry TKeyBuff::RemoveEntry()
{
    if (entries_.empty())
        return {};
    Entry e = entries_.front();
    entries_.pop_front();
    return e;
}

void TKeyBuff::ClearKey() { entries_.clear(); }

int32_t TKeyBuff::lastkey() const { return entries_.empty() ? 0 : entries_.back().code; }

bool TKeyBuff::getkey(int32_t code, bool consume)
{
    // Consuming takes the oldest entry off whether or not it matches, and compares only the low 8
    // bits; without consuming, the full code is compared and the queue stays as it is.
    if (consume)
        return static_cast<char>(RemoveKey()) == static_cast<char>(code);
    return !entries_.empty() && entries_.front().code == code;
}

void TKeyBuff::StartRec()
{
    // Polling goes off and older entries are dropped, so the text starts with keys added from here
    // on.
    gPolling = false;
    ClearKey();
}

void TKeyBuff::StopRec()
{
    gPolling = true;
    ClearKey();
}

std::string TKeyBuff::GetStr() const
{
    std::string s;
    s.reserve(entries_.size());
    for (const Entry& e : entries_)
        s.push_back(static_cast<char>(e.code));
    return s;
}

bool KeyPollingOn() { return gPolling; }
void SetKeyPolling(bool on) { gPolling = on; }

bool KeyDown(const TKey&, int32_t code)
{
    if (!gPolling)
        return false;
    PumpIfDue();
    // The game asks for its usual key; the player may have put the action on another.
    return PlatformKeyHeld(gSettings.keys.PolledKey(code));
}

// Bits count from 1, so BitSet(4, 8) is true; the range check keeps the shift within 0 to 31.
bool BitSet(int32_t n, int32_t value) { return n >= 1 && n <= 32 && ((static_cast<uint32_t>(value) >> (n - 1)) & 1u); }

Tjoy::Tjoy()
{
    if (!JoystickOpen()) {
        error = true;
        return;
    }
    read_ = [](JoyReading& r) { return JoystickRead(r); };
    AxisRange xRange, yRange;
    JoystickRanges(xRange, yRange);
    Probe(xRange, yRange);
}

Tjoy::Tjoy(ReadFn read, int32_t minimum, int32_t maximum) : Tjoy(std::move(read), {minimum, maximum}, {minimum, maximum}) {}

Tjoy::Tjoy(ReadFn read, AxisRange x, AxisRange y) : read_(std::move(read)) { Probe(x, y); }

void Tjoy::Probe(AxisRange xRange, AxisRange yRange)
{
    JoyReading r;
    present = read_ && read_(r);
    error = !present;
    if (!present)
        return;
    // The zones sit around the middle of each axis's range; the minimum itself is not added.
    auto zones = [](AxisRange a, int32_t& low, int32_t& high) {
        // A range of 0 to 65535 gives low 16384 and high 49150, leaving the middle half as the
        // rest zone.
        const int32_t range = a.maximum - a.minimum;
        low = range / 2 - range / 4;
        high = range / 2 + range / 4;
    };
    zones(xRange, xLow, xHigh);
    zones(yRange, yLow, yHigh);
}

void Tjoy::PollJoystick()
{
    // Cleared before the read, so a failed read leaves nothing held down.
    buttons = 0;
    direction = 0;
    JoyReading r;
    if (!read_ || !read_(r)) {
        error = true;
        return;
    }
    error = false;
    x = r.x;
    y = r.y;
    z = r.z;
    buttonMask = r.buttons;
    int column = 1;
    int code = 0;
    if (x < xLow) {
        column = 0;
        code += 8;
    } else if (x >= xHigh) {
        column = 2;
        code += 32;
    }
    int rowOffset = 3;
    if (y < yLow) {
        rowOffset = 6;
        code += 128;
    } else if (y >= yHigh) {
        rowOffset = 0;
        code += 2;
    }
    // A straight push sets the same bit twice: left is 8 and 1 << 3. Up-left adds 8 and 128 and
    // sets 1 << 6, giving 200, so directions 4, 7 and 8 all test true. A centred stick gives 16,
    // not 0.
    code |= 1 << (column + rowOffset);
    direction = static_cast<uint16_t>(code);
    buttons = static_cast<uint16_t>(r.buttons & 0xFFFF);
    if (buttons != gLastButtonsSent) {
        gJoyButtons.AddJoy(buttons);
        gLastButtonsSent = buttons;
    }
    if (direction != gLastDirectionSent) {
        gJoyDirections.AddJoy(direction);
        gLastDirectionSent = direction;
    }
}

void Tjoy::ResetSent()
{
    gLastDirectionSent = 0;
    gLastButtonsSent = 0;
}

} // namespace tarvek
