/*
 * Checks the key and joystick queues and the polling that feeds them. Keys are put into a TKeyBuff
 * by hand or reach the platform through InjectKey and PumpEvents, while Tjoy takes a reader
 * function, so the joystick tests need no device. PollJoystick turns a reading into a direction
 * code and a button mask and queues changes in gJoyDirections and gJoyButtons. Those two queues
 * are global and outlive a test, so they are cleared before anything in them is counted.
 */
#include "media/Input.h"
#include "platform/Events.h"
#include "platform/Joystick.h"
#include "platform/System.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace tarvek {

namespace {

TEST(KeyBuffer, FirstInFirstOut)
{
    TKeyBuff keys;
    EXPECT_EQ(keys.RemoveKey(), 0) << "empty buffer gives 0";
    EXPECT_EQ(keys.count(), 0);
    EXPECT_EQ(keys.lastkey(), 0);
    keys.AddKey(13, true);
    keys.AddKey(38);
    keys.AddKey('a', true);
    EXPECT_EQ(keys.count(), 3);
    EXPECT_EQ(keys.lastkey(), 'a');
    // The codes are read as characters: 13 is '\r' and 38 is '&', so the key added without the
    // typed flag shows up in the string too.
    EXPECT_EQ(keys.GetStr(), std::string("\r&a"));
    EXPECT_TRUE(keys.getkey(13, false));
    EXPECT_EQ(keys.count(), 3) << "peeking does not take the key";
    EXPECT_TRUE(keys.getkey(13, true));
    EXPECT_FALSE(keys.getkey(13, true)) << "38 was next and is consumed";
    EXPECT_EQ(keys.Peek().code, 'a');
    EXPECT_TRUE(keys.Peek().typed);
    EXPECT_EQ(keys.RemoveKey(), 'a');
    EXPECT_EQ(keys.RemoveKey(), 0);
    EXPECT_FALSE(keys.getkey(0, false)) << "an empty buffer matches nothing";
}

TEST(KeyBuffer, TypingModeTurnsPollingOffAndClears)
{
    // Up really held, so that typing mode has something to hide.
    ASSERT_TRUE(PlatformStart(true));
    ResetEventState();
    InjectKey(SDLK_UP, true);
    PumpEvents();
    ASSERT_TRUE(KeyDown(gKeyReader, 38)) << "held while polling";
    TKeyBuff keys;
    keys.AddKey(1);
    // StartRec hides the held key without forgetting it, which is why Up reads as held again after
    // StopRec although no new key event arrives.
    keys.StartRec();
    EXPECT_FALSE(KeyPollingOn());
    EXPECT_EQ(keys.count(), 0);
    EXPECT_FALSE(KeyDown(gKeyReader, 38)) << "nothing is held in typing mode";
    keys.AddKey(2);
    keys.StopRec();
    EXPECT_TRUE(KeyPollingOn());
    EXPECT_EQ(keys.count(), 0);
    EXPECT_TRUE(KeyDown(gKeyReader, 38)) << "held again once polling is back";
    InjectKey(SDLK_UP, false);
    PumpEvents();
    EXPECT_FALSE(KeyDown(gKeyReader, 38));
    ResetEventState();
    PlatformStop();

    // The joystick buffers only clear.
    TJoyBuff joy;
    joy.AddJoy(16);
    joy.StartRec();
    EXPECT_TRUE(KeyPollingOn());
    EXPECT_EQ(joy.count(), 0);
}

TEST(Joystick, DeadZonesFromTheRange)
{
    auto centred = [](JoyReading& r) {
        r = JoyReading{};
        r.x = r.y = 500;
        return true;
    };
    Tjoy small(centred, 0, 1000);
    EXPECT_TRUE(small.present);
    EXPECT_EQ(small.xLow, 250);
    EXPECT_EQ(small.xHigh, 750);
    // The zones fit the centre plus or minus a quarter of the range, both divisions cut down:
    // 32767 - 16383 = 16384 and 32767 + 16383 = 49150.
    Tjoy full(centred, 0, 65535);
    EXPECT_EQ(full.xLow, 16384);
    EXPECT_EQ(full.xHigh, 49150);
    EXPECT_EQ(full.yLow, 16384);
    EXPECT_EQ(full.yHigh, 49150);
    // Each axis's zones come from its own range.
    Tjoy uneven(centred, AxisRange{0, 1000}, AxisRange{0, 400});
    EXPECT_EQ(uneven.xLow, 250);
    EXPECT_EQ(uneven.xHigh, 750);
    EXPECT_EQ(uneven.yLow, 100);
    EXPECT_EQ(uneven.yHigh, 300);
    Tjoy none([](JoyReading&) { return false; }, 0, 1000);
    EXPECT_FALSE(none.present);
    EXPECT_TRUE(none.error);
}

TEST(Joystick, DirectionCodesAndEvents)
{
    JoyReading stick;
    stick.x = stick.y = 500;
    // The reader captures stick by reference, so changing stick moves the joystick for the next
    // poll.
    Tjoy joy([&stick](JoyReading& r) {
        r = stick;
        return true;
    }, 0, 1000);
    Tjoy::ResetSent();
    gJoyDirections.ClearJoy();
    gJoyButtons.ClearJoy();

    struct Case {
        int x, y, code;
    };
    // Codes follow a number pad: direction n is bit n - 1, so centre (5) is 16 and up (8) is 128.
    // A corner also sets its two neighbours: up-left is 7, 8 and 4, giving 64 + 128 + 8 = 200. The
    // last three cases sit on the zone edges: 249 is left but 250 is not, and 750 is right but 749
    // is not.
    const Case cases[] = {
        {500, 500, 16}, {500, 0, 128},  {500, 1000, 2},  {0, 500, 8},    {1000, 500, 32},
        {0, 0, 200},    {1000, 0, 416}, {0, 1000, 11},   {1000, 1000, 38}, {249, 749, 8}, {750, 250, 32}, {250, 749, 16},
    };
    for (const auto& c : cases) {
        stick.x = c.x;
        stick.y = c.y;
        joy.PollJoystick();
        EXPECT_EQ(joy.direction, c.code) << c.x << "," << c.y;
    }
    EXPECT_TRUE(joy.JoyDirection(8) == false);

    gJoyDirections.ClearJoy();
    // Poll once at the centre first, so that the move to the corner counts as a change and queues
    // exactly one event.
    stick.x = stick.y = 500;
    joy.PollJoystick();
    gJoyDirections.ClearJoy();
    stick.x = stick.y = 0;
    joy.PollJoystick();
    joy.PollJoystick();
    EXPECT_EQ(gJoyDirections.count(), 1) << "holding adds nothing more";
    EXPECT_EQ(gJoyDirections.RemoveJoy(), 200);
    EXPECT_TRUE(joy.JoyDirection(7));
    EXPECT_TRUE(joy.JoyDirection(8)) << "up is bit 7";

    // Bits 0 and 2 are buttons 1 and 3, and the whole mask 5 is queued as one event.
    stick.buttons = 0b101;
    joy.PollJoystick();
    EXPECT_EQ(gJoyButtons.count(), 1);
    EXPECT_EQ(gJoyButtons.RemoveJoy(), 5);
    EXPECT_TRUE(joy.JoyButton(1));
    EXPECT_FALSE(joy.JoyButton(2));
    EXPECT_TRUE(joy.JoyButton(3));
}

TEST(Joystick, FailedPollClearsStateAndSendsNothing)
{
    bool ok = true;
    Tjoy joy([&ok](JoyReading& r) {
        // The reader fills in a pressed button even when it returns false, so the poll must ignore
        // the reading and go by the result alone.
        r = JoyReading{};
        r.x = r.y = 500;
        r.buttons = 1;
        return ok;
    }, 0, 1000);
    joy.PollJoystick();
    gJoyDirections.ClearJoy();
    gJoyButtons.ClearJoy();
    ok = false;
    joy.PollJoystick();
    EXPECT_TRUE(joy.error);
    EXPECT_EQ(joy.buttons, 0);
    // Not even the centre bit is left after a failed poll.
    EXPECT_FALSE(joy.JoyDirection(5));
    EXPECT_EQ(gJoyDirections.count() + gJoyButtons.count(), 0);
}

TEST(Joystick, BitSet)
{
    // Bits are numbered from 1. Numbers outside 1 to 32 give false even for -1, which has every
    // bit set.
    EXPECT_TRUE(BitSet(8, 128));
    EXPECT_TRUE(BitSet(2, 2));
    EXPECT_FALSE(BitSet(1, 2));
    EXPECT_FALSE(BitSet(0, -1));
    EXPECT_FALSE(BitSet(33, -1));
}

} // namespace

} // namespace tarvek
