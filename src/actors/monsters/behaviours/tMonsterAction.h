#pragma once
// A monster behaviour: set up when it starts, called once per world step while it runs, closed
// when it is left. Holds the frames and sounds of its block of the monster file; acts on every
// delay-th call.

#include "actors/SpriteSet.h"
#include "actors/monsters/MonsterFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class tMonster;

class tMonsterAction {
public:
    tMonsterAction(tMonster& monster, const MonsterBlock& block, int32_t maxFrames, std::string_view what);
    virtual ~tMonsterAction() = default;
    tMonsterAction(const tMonsterAction&) = delete;
    tMonsterAction& operator=(const tMonsterAction&) = delete;

    virtual void setup() {}
    virtual void call() {}
    virtual void close() {}
    // The behaviour's name for probes, traces and the log.
    const std::string& What() const { return what_; }

    tMonster& owner;
    std::string spriteName;
    std::vector<std::string> sounds;
    std::array<MonsterPoint, 4> offsets{};

protected:
    // Counts a call; true on every delay-th one (the first included).
    bool Tick();
    void Restart()
    {
        picture = -1;
        stepCounter = -1;
        firstCall = true;
    }
    // Picture p of the monster's facing into its frame; nothing with no frames per facing.
    void ShowPicture(int32_t p);
    // A random one of the block's sounds, if any.
    void PlayOneSound();
    // True once, on the first call after setup.
    bool FirstCall()
    {
        const bool first = firstCall;
        firstCall = false;
        return first;
    }

    SpriteSet frames;
    int32_t perFacing = 0;
    int32_t delay = 1;
    int32_t picture = -1;
    int32_t stepCounter = -1;
    bool firstCall = true;

private:
    std::string what_;
};

} // namespace tarvek
