#pragma once
// Vedizaza, the boss of the last room: a monster with a timed state machine of its own. It
// vanishes and reappears at a random free place, waits half a second and then, by where the
// hero stands, strikes at close range, throws a homing fireball or charges for a second and
// sends eight bolts of lightning. The hero's weapon, his fire bolts and the boss's own
// fireballs hurt it. It opens with a staged introduction; at the end it plays its farewell,
// sets "vacalive" to 1, escapes, and its room is loaded again so the room's script can react.
//
// Its clock is the game's: it runs 25 ms a world step and stands still while a modal screen
// or scene is up, so closing the inventory never lets a charged lightning go off at once.

#include "actors/SpriteSet.h"
#include "actors/monsters/tMonster.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvek {

class TMapp;
class tfireball;
class tbolt;

enum BossStateCode : uint8_t {
    BossAttack = 0,
    BossMove = 1, // vanish and reappear
    BossFire = 2,
    BossLightning = 3,
    BossHurt = 4,
    BossDecide = 5,
    BossDie = 6,
    BossWait = 7,
};

// The direction code towards the hero (2 down, 4 left, 6 right, 8 up) from boss minus hero; a
// hero exactly diagonal is aimed at left or right.
int32_t BossAim(int32_t dx, int32_t dy);
// The attack chosen at a decision, from boss minus hero: close (under 50 pixels) strikes, in
// line (within 29 pixels of the boss's column or row) lightning, else a fireball.
uint8_t BossDecision(int32_t dx, int32_t dy);
// The picture of a four-block set in the order down, left, right, up, 7 a block: the block of
// the aim plus step - 1 (steps 1 to 6; the seventh picture is never shown).
int32_t BossFrameIndex(int32_t aim, int32_t step);
// Where the boss reappears: random points of the map's upper-left quarter from the view origin
// until the box is free, at most `tries` of them; nothing when none was free.
struct BossPlace {
    int32_t x = 0;
    int32_t y = 0;
};
std::optional<BossPlace> FindBossPlace(const TMapp* map, const TBox& box, int32_t originX, int32_t originY,
                                       int32_t tries);

class tBoss : public tMonster {
public:
    static constexpr int32_t kStepMs = 25;
    static constexpr int32_t kPlaceTries = 1000;
    static constexpr int32_t kHitPoints = 700;

    tBoss();
    ~tBoss() override;

    void calc() override;

    void callintro();
    void mwait();
    void Attack();
    void Move();
    void Fire();
    void Lightning();
    void Hurt();
    void Checkhits();
    void Die();

    bool IntroPending = true;
    int64_t CurrentTick = 0;
    int64_t LastTick = 0;
    int32_t AnimStep = 1;
    uint8_t BossState = BossMove;
    tfireball* fireball = nullptr;     // the last thrown; the world's objects own it
    int32_t AimDirection = 2;
    std::array<tbolt*, 8> Bolts{};     // the last lightning's; the world's objects own them
    SpriteSet BossBackground;
    SpriteSet ChainFrames;
    SpriteSet FireFrames;
    SpriteSet VanishFrames;
    SpriteSet ChargeFrames;
    SpriteSet AttackFrames;
    SpriteSet HurtFrames;
    SpriteSet LightningFrames;

private:
    // The scenes' picture: the background, the princess in chains, the boss and the hero.
    void DrawScene(const Image& heroPicture, int32_t heroX, int32_t bossX, int32_t bossY);
    void Say(std::string_view text);
};

} // namespace tarvek
