#pragma once
// The potion bell: it hangs from two pulleys and is lowered, raised and tipped by the levers of
// its room (through the story variables "bellmoveswitch", "bellflipswitch", "belllockswitch"),
// takes the four ingredients while tipped and locked, and brews the potion when a fire bolt
// strikes it with all four inside. While it hangs low it blocks the cells under it.

#include "actors/SpriteSet.h"
#include "world/tobj.h"

#include <cstdint>
#include <string_view>

namespace tarvek {

class TTileSet;
class TMapp;

class TBell : public tobj {
public:
    // The bell's room keeps these cells passable only while the bell is up; their tile numbers
    // must be used nowhere else in the room's tile set, because the bell changes the tile
    // records themselves.
    static constexpr int32_t kFirstBlockCol = 6, kLastBlockCol = 8, kFirstBlockRow = 9, kLastBlockRow = 10;
    static constexpr int32_t kTravelStep = 7;
    static constexpr int32_t kTippedDrop = 48;
    static constexpr int32_t kFullTilt = 24; // SwingCount of the fully tipped bell
    static constexpr int32_t kRestCount = 8; // SwingCount of the bell at rest: Tilt 2
    static constexpr int32_t kFrames = 10;

    TBell(int32_t px, int32_t upperStop, int32_t lowerStop);
    ~TBell() override;

    void calc() override;
    void draw() override;
    void drawstatus() override;
    // Kept for the object's table; the bell moves and tips in calc.
    void Move() {}
    void Flip() {}
    // Sets the modes for the next step from the variables.
    void CheckEvents();
    // The picture for the bell's state (clamped to the frames the set can hold).
    int32_t PictureIndex() const;

    SpriteSet Images;
    bool RingOnSettle = false;
    int32_t SwingDir = -1;
    int32_t BubbleStep = 0;
    int32_t LowerStop = 0;
    bool Settled = true;
    int32_t UpperStop = 0;
    int32_t DownTarget = 0;
    int32_t BellFrames = 0;
    int32_t Tilt = 2; // hangs upright from the start
    int32_t SwingCount = 4;
    int32_t MessageDelay = 0;
    uint8_t MoveMode = 0;
    uint8_t FlipMode = 0;
    uint8_t PulleyState = 1;

private:
    void Strike();
    void Brew();
    void MoveOnPulleys();
    void SwingBack();
    void Tip();
    void ShowIngredientMessage();
    void SetBlockShape(uint8_t shape);
    bool InUpperHalf() const;

    bool ownsLoop_ = false;     // the bubbling loop is the bell's own, so the bell may stop it
    bool spilledThisSwing_ = false; // "bellspill" ran for the contents now in the bell
};

// The ingredient message for an item put into the bell.
std::string_view BellMessage(int32_t item);

} // namespace tarvek
