#pragma once
// A creature that moves on its own: the fighting monsters and the people and animals that walk
// about and talk. Its numbers, sprite sets and behaviours come from a monster file; it runs one
// behaviour per world step and reacts to the hero, its weapons and solid objects.

#include "actors/monsters/MonsterFile.h"
#include "media/Image.h"
#include "world/tobj.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class tMonsterAction;

// The start record the factory fills for a monster.
struct tMonsterInfo {
    std::string name; // the monster file's name without extension
    int32_t x = 0;
    int32_t y = 0;
    int32_t currentTalkLine = 0;
    int32_t firstTalkLine = 0;
    int32_t lastTalkLine = 0;
    std::string talkFile;
    std::string itemScript;
    bool canTalk = false;
    bool loopTalk = false;
    bool reacts = true;
};

// Direction codes of the behaviours (the numeric pad's).
namespace dir {
inline constexpr int32_t None = 0, Down = 2, Left = 4, Right = 6, Up = 8;
}

class tMonster : public tobj {
public:
    tMonster(const tMonsterInfo& info, std::string_view deathStatement);
    ~tMonster() override;

    // Stores a behaviour to switch to at the end of the step; empty ones are ignored.
    void changeaction(tMonsterAction* next);
    void checkhits();
    void checkhitwithtalk();
    void hitobject(tobj& other);
    void setinfo(const tMonsterInfo& info);
    void calc() override;
    void draw() override;
    void drawstatus() override;
    // Builds the numbers and behaviours of a monster file.
    void LoadFromMemory(const MonsterDef& def);

    // The behaviour that runs, for probes and tests.
    const tMonsterAction* Running() const { return action; }
    // Moves by (dx, dy); the behaviours' one way of walking.
    void Step(int32_t dx, int32_t dy)
    {
        x += dx;
        y += dy;
    }
    // Whether the box at (px, py) may stand there on the monster's ground.
    bool FreeAt(int32_t px, int32_t py) const;
    // The hero while the monster fights it, else nullptr.
    tobj* Enemy() const { return enemy; }
    // Plays one of the sounds panned by the monster's place on the screen.
    void PlayPanned(std::string_view sound) const;
    // The talk keys: Space, Ctrl or joystick button 3.
    static bool TalkKeyHeld();
    // Whether the hero stands on a side of the monster facing it.
    bool HeroFacesMe(const tobj& hero) const;

    bool firstContact = true;
    uint32_t terrainCode = 0;
    uint8_t startTerrain = 0;
    bool forceStart = false;
    int32_t firstTalkLine = 0;
    int32_t lastTalkLine = 0;
    int32_t currentTalkLine = 0;
    bool reacts = true;
    bool loopTalk = false;
    bool oneShot = false;
    bool firstFrame = true;
    uint16_t movedX = 0;
    uint16_t movedY = 0;
    int32_t lastDamage = 0;
    bool reeling = false;
    bool fleeingDone = false;
    bool blocked = false; // pushed back by a solid object in the last touch test
    std::string deathStatement;
    std::string name;
    std::string talkFile;
    std::string itemScript;
    const Image* frame = nullptr;
    int32_t frameOffsetX = 0;
    int32_t frameOffsetY = 0;
    uint8_t talkFacing = 0;
    uint8_t facing = 0;
    int32_t speed = 0;
    int32_t hitPoints = 0;
    int32_t maxHitPoints = 0;
    int32_t guardTimer = 0;
    int32_t fleeTimer = 0;
    int32_t attackRate = 0;
    int32_t jumpSpeed = 0;
    int32_t talkValue = 0;
    int32_t sightRange = 0;
    int32_t stuckFrames = 0;
    int32_t attackRange = 0;
    int32_t fleeDistance = 0;
    int32_t damage = 0;
    int32_t experience = 0;
    int32_t fleeThreshold = 0;
    int32_t hitsTaken = 0;
    bool attacking = false;
    bool clip = true;
    bool aggressive = true;
    bool canTalk = false;
    bool remove = false;
    bool lostTrack = false;
    tobj* enemy = nullptr;
    int32_t direction = dir::None;
    tMonsterAction* StartAction = nullptr;
    tMonsterAction* DefaultAction = nullptr;
    tMonsterAction* WanderAction = nullptr;
    tMonsterAction* TalkAction = nullptr;
    tMonsterAction* HitAction = nullptr;
    tMonsterAction* RunAwayAction = nullptr;
    tMonsterAction* DeathAction = nullptr;
    tMonsterAction* AttackAction = nullptr;
    tMonsterAction* ChaseAction = nullptr;
    tMonsterAction* WaitAction = nullptr;
    tMonsterAction* PatternAction = nullptr;
    tMonsterAction* action = nullptr;
    tMonsterAction* doAction = nullptr;
    tMonsterAction* NewAction = nullptr;
    tMonsterAction* LastAction = nullptr;
    int32_t oldX = 0;
    int32_t oldY = 0;
    int32_t jumpHeight = 0;
    uint16_t attackTimer = 100;

private:
    tMonsterAction* Keep(std::unique_ptr<tMonsterAction> made);
    bool ContactWith(const tobj& other) const;
    // The objects the touch and hit tests look at, in list order: those near the monster and
    // the hero (every object when the neighbour grid is off).
    std::vector<tobj*> Nearby() const;
    void AfterTalk();
    // Whether the running behaviour is one that must run to its end (hit, talk, death).
    bool Finishing() const;
    void ClipToGround();

    std::array<std::unique_ptr<tMonsterAction>, 10> owned_;
    size_t ownedCount_ = 0;
    bool hitThisStep_ = false;
};

} // namespace tarvek
