#pragma once
// Keyboard and joystick input as the game reads it: a first-in first-out key buffer filled by the
// window's key events, polled key state (off while a menu screen takes typed input), and the
// joystick reader with its direction and button event buffers.

#include "platform/Joystick.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace tarvek {


// The mouse in game pixels. A press while no menu screen runs sets clicked (the hero opens the
// inventory on it); the menu screens read the position.
struct MouseState {
    bool clicked = false;
    uint32_t presses = 0; // every press counted, so a menu can tell a new one from an old one
    int32_t x = 0;
    int32_t y = 0;
};

extern MouseState gMouse;

// The key buffer. Entries keep whether they came from typing, so an input box never takes a
// function key's code (F1 is 112, the same number as 'p') for a letter.
class TKeyBuff {
public:
    struct Entry {
        int32_t code = 0;
        bool typed = false;
    };

    void AddKey(int32_t code, bool typed = false);
    int32_t RemoveKey();
    char RemoveKeyChar() { return static_cast<char>(RemoveKey()); }
    // The oldest entry without removing it; an empty entry when there is none.
    Entry Peek() const;
    Entry RemoveEntry();
    void ClearKey();
    int32_t lastkey() const;
    bool getkey(int32_t code, bool consume);
    void StartRec();
    void StopRec();
    std::string GetStr() const;
    int32_t count() const { return static_cast<int32_t>(entries_.size()); }
    int32_t repeatDelay = 0;

private:
    std::deque<Entry> entries_;
};

// The joystick event buffers: the same queue of 32-bit event values.
class TJoyBuff {
public:
    void AddJoy(int32_t value) { buffer_.AddKey(value); }
    int32_t RemoveJoy() { return buffer_.RemoveKey(); }
    char RemoveJoyChar() { return buffer_.RemoveKeyChar(); }
    void ClearJoy() { buffer_.ClearKey(); }
    int32_t GetLastJoy() const { return buffer_.lastkey(); }
    bool getJoy(int32_t value, bool consume) { return buffer_.getkey(value, consume); }
    // Only clear the buffer; polling is the keyboard's business.
    void StartRec() { buffer_.ClearKey(); }
    void StopRec() { buffer_.ClearKey(); }
    std::string GetStr() const { return buffer_.GetStr(); }
    int32_t count() const { return buffer_.count(); }

private:
    TKeyBuff buffer_;
};

// Stands for the keyboard in KeyDown.
class TKey {};

// Whether key polling is on (off = typing mode).
bool KeyPollingOn();
void SetKeyPolling(bool on);
// The key's state right now; always false in typing mode. A pump point.
bool KeyDown(const TKey& reader, int32_t code);

// Joystick direction codes: the 3 x 3 zone as a numeric keypad sets bit zone - 1; left, right,
// up and down add 8, 32, 128 and 2.
bool BitSet(int32_t n, int32_t value);

class Tjoy {
public:
    using ReadFn = std::function<bool(JoyReading&)>;
    // Probes the first joystick.
    Tjoy();
    // A reader over another source with the given axis range (tests, other devices).
    Tjoy(ReadFn read, int32_t minimum, int32_t maximum);
    // The same with each axis's own range (a device whose axes differ).
    Tjoy(ReadFn read, AxisRange x, AxisRange y);

    void PollJoystick();
    bool JoyButton(int32_t n) const { return BitSet(n, buttons); }
    bool JoyDirection(int32_t n) const { return BitSet(n, direction); }

    // The values sent to the event buffers last, shared by every reader.
    static void ResetSent();

    bool error = false;
    int32_t x = 0, y = 0, z = 0;
    uint32_t buttonMask = 0;
    int32_t xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    uint16_t buttons = 0;
    uint16_t direction = 0;
    bool present = false;

private:
    void Probe(AxisRange xRange, AxisRange yRange);
    ReadFn read_;
};

// The program-wide input objects.
extern TKeyBuff gKeyBuff;
extern TJoyBuff gJoyDirections;
extern TJoyBuff gJoyButtons;
extern TKey gKeyReader;

} // namespace tarvek
