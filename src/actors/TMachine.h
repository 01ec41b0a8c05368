#pragma once
// The machine of the monks' hall: it shakes, slides its two doors open and shut, draws a
// procession of monks into its intake and lets out a cutter monster for each one it takes. It
// can be hurt only while its doors stand open; when its hit points run out it burns among
// explosions for a while and sends the hero to "Bossroom" with the white flash.

#include "actors/SpriteSet.h"
#include "world/tobj.h"

#include <cstdint>

namespace tarvek {

class tScriptedPerson;

// The doors' cycle: shut for 45 steps, sliding open a pixel a step to 12, open for 15 steps,
// sliding shut again.
struct MachineDoors {
    static constexpr int32_t kShutSteps = 45;
    static constexpr int32_t kOpenSteps = 15;
    static constexpr int32_t kStrikeGap = 6; // strikes get in once each door has slid this far

    enum State : uint8_t { Shut = 0, Opening = 1, Open = 2, Closing = 3 };

    uint8_t state = Shut;
    int32_t offset = 0; // how far each door has slid outwards
    int32_t timer = kShutSteps;

    void Step();
    bool LetStrikesIn() const { return state != Shut && offset >= kStrikeGap; }
};

// The picture for the hit points left: 0 undamaged up to frameCount - 1; frameCount or more means
// the flashing set. Rounded to the nearest, halves to even, from a single-precision value as the
// machine always drew it. A maximum below 1 counts as 1.
int32_t MachinePictureIndex(int32_t frameCount, int32_t maxHitPoints, int32_t hitPoints);

class TMachine : public tobj {
public:
    static constexpr int32_t kMaxFrames = 16;
    static constexpr int32_t kShakeSwing = 35;
    static constexpr int32_t kHumSteps = 60;
    static constexpr int32_t kIntakeSteps = 40;
    static constexpr int32_t kBurnSteps = 200;
    static constexpr int32_t kMaxMonks = 4;
    static constexpr int32_t kMaxCutters = 4;
    static constexpr uint16_t kCutterGroup = 12;

    TMachine(uint16_t kindCode, int32_t px, int32_t py, int32_t hitPoints);

    void calc() override;
    void draw() override;

    SpriteSet MachineFrames;
    SpriteSet FlashFrames;
    SpriteSet LeftDoorFrames;
    SpriteSet RightDoorFrames;
    SpriteSet HeadFrame;
    SpriteSet HitFrame;
    const Image* CurrentFrame = nullptr;
    MachineDoors Doors;
    uint8_t ShakeDirection = 0; // 0 moving right, 1 moving left
    bool AliveFlag = true;      // until the burning ends
    bool Destroyed = false;
    tScriptedPerson* HeldMonk = nullptr; // the monk standing in the intake
    int32_t StartX = 0;
    int32_t HumTimer = 0;
    int32_t IntakeTimer = 0;
    int32_t HalfDoorWidth = 0;
    int32_t BurnTimer = 0;
    int32_t HitFlashTimer = 0;
    int32_t LeftDoorCount = 0;
    int32_t RightDoorCount = 0;
    int32_t HitPoints = 0;
    int32_t MaxHitPoints = 0;
    int32_t MachineFrameCount = 0;
    int32_t FlashFrameCount = 0;
    int32_t ShakeStep = 1;

private:
    void Shake();
    void Burn();
    void MonkStep();
    void Intake();
    void Strikes();
    void Strike(tobj& other);
    void ChoosePicture();
    const Image* FlashPicture(int32_t i) const;
};

} // namespace tarvek
