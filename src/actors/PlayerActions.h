#pragma once
// The hero's actions: exactly one runs at a time. The hero calls its call once per world step and
// switches with changeaction; each action ends by asking for the next one.

#include "actors/SpriteSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarvek {

class tPlayer;
class tProp;
struct TItemRecord;

struct TFrameOffset {
    int32_t x = 0;
    int32_t y = 0;
};
using TFrameOffsets = std::array<TFrameOffset, 4>;

class tPlayerAction {
public:
    tPlayerAction(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    virtual ~tPlayerAction() = default;
    tPlayerAction(const tPlayerAction&) = delete;
    tPlayerAction& operator=(const tPlayerAction&) = delete;

    virtual void setup() = 0;
    virtual void call() = 0;

    int32_t Counter() const { return counter; }
    uint16_t FirstCutTile() const { return firstCut; }
    uint16_t SecondCutTile() const { return secondCut; }
    const std::string& SpriteName() const { return spriteName; }

protected:
    // Puts frame i of the set into the hero's body frame with this action's offset for its facing.
    void Show(const SpriteSet& set, int32_t i);
    // Walking and running move by the direction flags; the later flag sets the facing.
    void Move(int32_t step);
    // The next action after an attack, a spell or a leap: the run while run mode is on.
    void Finish();

    tPlayer& owner;
    int32_t counter = 0;
    uint16_t firstCut = 0;
    uint16_t secondCut = 0;
    std::string spriteName;
    TFrameOffsets offsets;
};

class tWalk : public tPlayerAction {
public:
    tWalk(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    SpriteSet walk_;
    SpriteSet carry_;
};

class tRun : public tPlayerAction {
public:
    tRun(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
};

class tWait : public tPlayerAction {
public:
    tWait(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
};

class tPickUp : public tPlayerAction {
public:
    // The step of the action at which the tile leaves the ground.
    static constexpr int32_t kLiftStep = 23;
    tPickUp(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    void End();
    void Lift(int32_t tile, int32_t px, int32_t py);
    bool BellSlide(int32_t px, int32_t py);
    SpriteSet frames_;
};

class tThrow : public tPlayerAction {
public:
    static constexpr int32_t kReleaseStep = 5;
    tThrow(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
    bool thrown_ = false;
};

class tHit : public tPlayerAction {
public:
    tHit(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
};

class tDie : public tPlayerAction {
public:
    tDie(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override {}

private:
    SpriteSet frames_;
};

class tLeap : public tPlayerAction {
public:
    static constexpr int32_t kSplashMs = 125;
    tLeap(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;
    uint8_t Landing() const { return landing_; }

private:
    bool Landed() const;
    SpriteSet fall_;
    SpriteSet splash_;
    uint8_t landing_ = 0;
};

// The holder of an equipped item's data for the weapon, spell and item actions.
class tProp;

class tAttackAction : public tPlayerAction {
public:
    tAttackAction(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName,
                  std::shared_ptr<tProp> item);
    void setup() override;
    void call() override;

private:
    void Release();
    void Cut();
    void Strike();
    SpriteSet swing_;
    SpriteSet bolt_;
    std::shared_ptr<tProp> swordinfo_;
};

class tHealMagicAction : public tPlayerAction {
public:
    tHealMagicAction(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName,
                     std::shared_ptr<tProp> item);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
    std::shared_ptr<tProp> swordinfo_;
};

class tItemAction : public tPlayerAction {
public:
    tItemAction(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName,
                std::shared_ptr<tProp> item);
    void setup() override;
    void call() override;
    bool UsedUp() const { return usedUp_; }

private:
    std::shared_ptr<tProp> item_;
    bool usedUp_ = false;
};

// The multiplier of a swing: 0 from a short item file means 1.
int32_t SwingMultiplier(const TItemRecord& item);
// Pause hook for the splash (ms); tests replace it. The default sleeps through the platform.

} // namespace tarvek
