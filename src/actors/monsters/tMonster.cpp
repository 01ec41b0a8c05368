/*
 * Runs one monster through each world step. A monster is placed by setinfo and given its numbers
 * and behaviours by LoadFromMemory, which reads what setinfo stored, so that order matters. From
 * then on calc drives it: contacts are tested, the running behaviour is called, a requested change
 * of behaviour is carried out, and the resulting move is checked against the ground. Contact tests
 * and behaviours share the position, oldX and oldY as the place to fall back to, and NewAction as
 * the one pending request. Drawing reads this state afterwards and moves nothing.
 */
#include "actors/monsters/tMonster.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "actors/monsters/MonsterHooks.h"
#include "actors/monsters/MonsterNeighbours.h"
#include "actors/monsters/behaviours/tChase.h"
#include "actors/monsters/behaviours/tDie.h"
#include "actors/monsters/behaviours/tHit.h"
#include "actors/monsters/behaviours/tJumpAttack.h"
#include "actors/monsters/behaviours/tPattern.h"
#include "actors/monsters/behaviours/tRunAway.h"
#include "actors/monsters/behaviours/tTalk.h"
#include "actors/monsters/behaviours/tWait.h"
#include "actors/monsters/behaviours/tWander.h"
#include "actors/tField.h"
#include "actors/tProjectile.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/Font.h"
#include "media/Helpers.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "platform/KeyCodes.h"
#include "platform/Log.h"
#include "world/Kinds.h"
#include "world/TMapp.h"
#include "world/TTileSet.h"
#include "world/View.h"
#include "world/tobjlist.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarvek {

using namespace monsters;

namespace {

// Objects of these kinds stop monsters (nothing in the game makes one yet).
constexpr uint16_t kMonsterBlocker = 10;
constexpr int32_t kFirstContactPush = 20;

// A rectangle from edges in any order.
TRect Rect(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return TRect{Min(a, c), Min(b, d), Max(a, c), Max(b, d)};
}

// The contact rectangle of a collision box: the monster reaches 25 pixels lower than the hero.
TRect ContactRect(const tobj& o, int32_t reachDown)
{
    // Five pixels narrower on each side than the box: left -16 and right 16 at x 100 give 89 to
    // 111. A box under 10 wide makes the edges cross, and Rect puts them back in order.
    return Rect(o.x + o.box.left + 5, o.y + o.box.lower - 15, o.x + o.box.right - 5, o.y + o.box.upper + reachDown);
}

// Halves are cut to whole pixels, so a width of 15 reaches 7 to each side.
TRect CentreRect(const tobj& o) { return Rect(o.x - o.width / 2, o.y - o.height / 2, o.x + o.width / 2, o.y + o.height / 2); }

} // namespace

tMonster::tMonster(const tMonsterInfo& info, std::string_view death) : deathStatement(death)
{
    setinfo(info);
    canBeHit = true;
    clip = true;
    aggressive = true;
    solid = true;
    firstContact = true;
    firstFrame = true;
    // Lets the first contact attack at once for an attackRate of 1 or more: 100 / 2 + 25 = 75 is
    // below 100. With rate 0 the limit is 125 and the timer has to grow first.
    attackTimer = 100;
}

tMonster::~tMonster() = default;

void tMonster::setinfo(const tMonsterInfo& info)
{
    name = info.name;
    // The old position follows the new one, so a placement is not counted as movement and a
    // blocked first step does not throw the monster back to another spot.
    x = oldX = info.x;
    y = oldY = info.y;
    currentTalkLine = info.currentTalkLine;
    firstTalkLine = info.firstTalkLine;
    lastTalkLine = info.lastTalkLine;
    talkFile = info.talkFile;
    itemScript = info.itemScript;
    canTalk = info.canTalk;
    loopTalk = info.loopTalk;
    reacts = info.reacts;
}

// Takes ownership and hands back a plain pointer for the action fields. Slots are filled and never
// reused, so those pointers hold as long as the monster does. A full store destroys the new
// behaviour and gives null, which callers treat like a block the file lacks.
tMonsterAction* tMonster::Keep(std::unique_ptr<tMonsterAction> made)
{
    if (ownedCount_ >= owned_.size())
        return nullptr;
    owned_[ownedCount_] = std::move(made);
    return owned_[ownedCount_++].get();
}

void tMonster::LoadFromMemory(const MonsterDef& def)
{
    hitPoints = maxHitPoints = def.hitPoints;
    attackRate = def.attackRate;
    damage = def.damage;
    experience = def.experience;
    speed = def.speed;
    jumpSpeed = def.jumpSpeed;
    fleeThreshold = def.fleeThreshold;
    sightRange = def.sightRange;
    attackRange = def.attackRange;
    fleeDistance = def.fleeDistance;
    width = def.width;
    height = def.height;
    box = def.box;

    const auto has = [&](MonsterBlockId id) { return !def.block(id).sprite.empty(); };
    const MonsterBlock& wander = def.block(MonsterBlockId::Wander);
    // The chase has no block of its own and shares the wander block's pictures and sounds; without
    // that block the monster neither wanders nor chases.
    if (has(MonsterBlockId::Wander)) {
        WanderAction = Keep(std::make_unique<tWander>(*this, wander));
        ChaseAction = Keep(std::make_unique<tChase>(*this, wander));
    }
    if (has(MonsterBlockId::Attack))
        AttackAction = Keep(std::make_unique<tJumpAttack>(*this, def.block(MonsterBlockId::Attack)));
    if (has(MonsterBlockId::Hit))
        HitAction = Keep(std::make_unique<tHit>(*this, def.block(MonsterBlockId::Hit)));
    if (has(MonsterBlockId::Death))
        DeathAction = Keep(std::make_unique<tDie>(*this, def.block(MonsterBlockId::Death)));
    if (has(MonsterBlockId::RunAway))
        RunAwayAction = Keep(std::make_unique<tRunAway>(*this, def.block(MonsterBlockId::RunAway)));
    if (has(MonsterBlockId::Pattern))
        PatternAction =
            Keep(std::make_unique<tPattern>(*this, def.block(MonsterBlockId::Pattern), def.patternDirection));
    if (has(MonsterBlockId::Wait))
        WaitAction = Keep(std::make_unique<tWait>(*this, def.block(MonsterBlockId::Wait)));
    // canTalk and talkFile come from setinfo, so changing them after this point does not add or
    // remove the talk behaviour.
    if (canTalk)
        TalkAction = Keep(std::make_unique<tTalk>(*this, wander, talkFile));

    // This is what forceStart puts back in calc, and it is the wander behaviour whatever
    // startBehaviour says. The file's own start choice goes to doAction below.
    StartAction = WanderAction;
    const std::array<tMonsterAction*, 5> byDefault{WanderAction, AttackAction, HitAction, RunAwayAction,
                                                   PatternAction};
    // Any number outside 0 to 4 means waiting: 3 picks RunAwayAction, 7 picks WaitAction. The
    // choice can still be null when its block has no sprite.
    DefaultAction = def.defaultBehaviour >= 0 && def.defaultBehaviour < 5
                        ? byDefault[static_cast<size_t>(def.defaultBehaviour)]
                        : WaitAction;
    const std::array<tMonsterAction*, 6> byStart{WanderAction, AttackAction, HitAction, RunAwayAction, PatternAction,
                                                 WaitAction};
    // Here 5 is waiting and other numbers outside the table give no behaviour; calc then asks for
    // DefaultAction on its first step.
    doAction = def.startBehaviour >= 0 && def.startBehaviour < 6 ? byStart[static_cast<size_t>(def.startBehaviour)]
                                                                  : nullptr;
    action = doAction;
    // The start behaviour is set up like any other, so a patrol starts from where it stands.
    if (action)
        action->setup();
}

// Stores a request that calc carries out after the running behaviour's call, so the behaviour is
// never swapped while it runs. The last request of a step wins, death excepted. Null is ignored,
// which lets callers pass a behaviour the monster may not have.
void tMonster::changeaction(tMonsterAction* next)
{
    // A death asked for in this step is not undone by a chase or talk asked for after it.
    if (next && !(DeathAction && NewAction == DeathAction))
        NewAction = next;
}

bool tMonster::FreeAt(int32_t px, int32_t py) const { return TestBox(px, py, box, WorldMap(), terrainCode) == kBoxFree; }

void tMonster::PlayPanned(std::string_view sound) const { PlaySound(sound, x - gView.x); }

bool tMonster::TalkKeyHeld()
{
    if (HeroKeyHeld(vk::Space) || HeroKeyHeld(vk::Control))
        return true;
    const Tjoy* joy = gRes.joystick && gRes.joystick->present ? gRes.joystick.get() : nullptr;
    return joy && joy->JoyButton(3);
}

// Compares one axis at a time: a hero at x 120 facing left (3) faces a monster at x 100 however
// far apart they are vertically. Callers must test closeness themselves. Anything that is not a
// tPlayer gives false.
bool tMonster::HeroFacesMe(const tobj& hero) const
{
    const auto* p = dynamic_cast<const tPlayer*>(&hero);
    if (!p)
        return false;
    return (p->x > x && p->Facing == 3) || (p->x < x && p->Facing == 1) || (p->y > y && p->Facing == 2) ||
           (p->y < y && p->Facing == 0);
}

bool tMonster::ContactWith(const tobj& other) const
{
    return RectsOverlap(ContactRect(*this, 25), ContactRect(other, other.kind == kind::Hero ? 0 : 25));
}

// Gives a copy, because the grid's own result lasts only until its next query. The monster itself
// can be in it, so the tests compare against this.
std::vector<tobj*> tMonster::Nearby() const
{
    std::vector<tobj*> near;
    tobjlist* objects = WorldObjects();
    if (!objects)
        return near;
    MonsterNeighbours& grid = gMonsterNeighbours();
    if (!grid.enabled) {
        objects->ForEach([&](tobj& o) { near.push_back(&o); });
        return near;
    }
    // Every rectangle the tests make of the monster, and room for the pushes they make.
    const int32_t slack = std::min(speed, 1000) * 2 + kFirstContactPush;
    // The 20 and 10 are the half sizes of the talk box in checkhits; the 25 added to ry is the
    // downward reach of the contact tests. With width 32, a box 12 to each side and speed 3, rx is
    // 16 + 20 + 26 = 62.
    const int32_t hw = std::abs(width) / 2 + 20, hh = std::abs(height) / 2 + 10;
    const int32_t boxX = std::max(std::abs(int32_t{box.left}), std::abs(int32_t{box.right}));
    const int32_t boxY = std::max(std::abs(int32_t{box.lower}), std::abs(int32_t{box.upper}));
    const int32_t rx = std::max(hw, boxX) + slack, ry = std::max(hh, boxY) + 25 + slack;
    return grid.Near(*objects, TRect{x - rx, y - ry, x + rx, y + ry});
}

// Handles contact, weapons, talk and sight in one pass. Objects are taken in list order and each
// may move the monster, so the rectangles are built anew for every object.
void tMonster::checkhits()
{
    blocked = false;
    for (tobj* near : Nearby()) {
        tobj& o = *near;
        if (o.solid && &o != this) {
            const TRect mine = Rect(x - width / 2, y - height / 2 - 15, x + width / 2, y + height / 2 + 25);
            // Weapons do not push, they go to hitobject. fleeingDone is set when the hit points
            // run out, which keeps a dying monster from being shoved about.
            const bool pushes = o.kind != kind::HeroHit && o.kind != kind::Missile && !fleeingDone && reacts;
            if (RectsOverlap(mine, CentreRect(o)) && pushes) {
                static constexpr int32_t kPush[4][2]{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
                // The push starts from the old position, so several solid objects do not add up.
                // Facing left (3) at speed 2 from (100, 50) gives (98, 52).
                x = oldX + kPush[facing & 3][0] * speed;
                y = oldY + kPush[facing & 3][1] * speed;
                blocked = true;
            }
        }
        if (o.kind == kind::Hero) {
            enemy = &o;
            if (ContactWith(o)) {
                if (firstContact) {
                    x += kFirstContactPush;
                    firstContact = false;
                }
                if (facing == 0 || facing == 2)
                    y = oldY;
                else
                    x = oldX;
            }
        }
        // An overlapping hero is left to hitobject, which has its own talk test; the talk box and
        // sight tests below are for a hero who does not overlap.
        if (&o != this && o.overlaps(*this)) {
            hitobject(o);
        } else if (o.kind == kind::Hero) {
            const auto* hero = dynamic_cast<const tPlayer*>(&o);
            const int32_t fw = hero ? hero->BodyFrame.width : 0;
            const int32_t fh = hero ? hero->BodyFrame.height : 0;
            const TRect talkBox = Rect(x - 20, y - 10, x + 20, y + 10);
            const TRect heroBox = Rect(o.x - fw / 2, o.y - fh / 2, o.x + fw / 2 + 4, o.y + fh / 2);
            if (RectsOverlap(talkBox, heroBox) && TalkKeyHeld() && HeroFacesMe(o)) {
                static constexpr uint8_t kOpposite[4]{2, 3, 0, 1};
                // HeroFacesMe is true only for a tPlayer, so hero cannot be null here.
                talkFacing = kOpposite[hero->Facing & 3];
                changeaction(TalkAction);
                // Skips the sight tests, whose chase or default request would replace the talk
                // just asked for.
                continue;
            }
            const int32_t d = Distance(x, y, o.x, o.y);
            // With a sightRange of 100 the hero is lost at 101. lostTrack, set by a hit from out
            // of sight, holds off this return until the hero has come within range.
            if (d > sightRange) {
                if (aggressive && !lostTrack && action != WaitAction && action != DefaultAction) {
                    fleeingDone = false;
                    changeaction(DefaultAction);
                }
            } else {
                lostTrack = false;
                // A chase starts from the default behaviour alone, so a hit reaction, a flight or
                // a talk is not cut short by seeing the hero.
                if (aggressive && action == DefaultAction) {
                    fleeingDone = false;
                    changeaction(ChaseAction);
                    enemy = &o;
                }
            }
        }
    }
}

// A narrower test than checkhits: contact with the hero leads to an attack, and there is no
// weapon, talk or sight handling.
void tMonster::checkhitwithtalk()
{
    blocked = false;
    for (tobj* near : Nearby()) {
        tobj& o = *near;
        if (o.kind == kind::Hero) {
            enemy = &o;
            if (ContactWith(o)) {
                // attackRate 4 gives 100 / 5 + 25 = 45, so the timer must reach 46. It advances
                // here once per call with contact, not with time spent apart.
                if (100 / (attackRate + 1) + 25 < attackTimer) {
                    changeaction(AttackAction);
                    attackTimer = 1;
                }
                x = oldX;
                y = oldY;
                if (firstContact) {
                    firstContact = false;
                    // Comes after the position is restored, so the push lasts.
                    x += kFirstContactPush;
                }
                ++attackTimer;
            }
        }
        if (o.solid && &o != this) {
            if (ContactWith(o) && reacts) {
                // The signs are the reverse of those in checkhits: facing right (1) at speed 2
                // from (100, 50) ends at (98, 52).
                static constexpr int32_t kPush[4][2]{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
                x = oldX + kPush[facing & 3][0] * speed;
                y = oldY + kPush[facing & 3][1] * speed;
                blocked = true;
            }
        }
    }
}

// Reacts to one overlapping object: talk, weapon or blocker. The hit point test at the end runs
// whichever it was.
void tMonster::hitobject(tobj& o)
{
    if (o.kind == kind::Hero && TalkKeyHeld()) {
        enemy = &o;
        if (HeroFacesMe(o)) {
            static constexpr uint8_t kOpposite[4]{2, 3, 0, 1};
            talkFacing = kOpposite[static_cast<const tPlayer&>(o).Facing & 3];
            changeaction(TalkAction);
        }
    } else if ((o.kind == kind::HeroHit || o.kind == kind::Missile) && !reeling && !hitThisStep_) {
        // One hit a step: the step's own test and its behaviour's both see the same weapon.
        hitThisStep_ = true;
        int32_t dealt = 0;
        if (auto* missile = dynamic_cast<tProjectile*>(&o)) {
            // Set only when the hit counts; a reeling monster leaves the missile's flag as it was.
            missile->HitFlag = true;
            dealt = missile->Damage;
        } else if (const auto* field = dynamic_cast<const tField*>(&o)) {
            dealt = field->Damage;
        }
        // Judged from the distance at the moment of the hit; with no known enemy it is false.
        lostTrack = enemy && Distance(x, y, enemy->x, enemy->y) > sightRange;
        fleeingDone = false;
        hitPoints -= dealt;
        lastDamage = dealt;
        if (reacts)
            changeaction(HitAction);
        ++hitsTaken;
    } else if (o.kind == kMonsterBlocker) {
        // Undoes x first and y only if they still overlap, so the monster can slide along a
        // blocker.
        x = oldX;
        if (o.overlaps(*this))
            y = oldY;
    }
    if (hitPoints <= 0) {
        // A hit of 5 on 3 points leaves -2, raised to 0 here. The death request follows the hit
        // request and so replaces it.
        hitPoints = 0;
        fleeingDone = true;
        // Once dying, further requests would start the death (and its drop) over.
        if (action != DeathAction)
            changeaction(DeathAction);
    }
}

// Runs after each behaviour call but acts once LastAction is the talk, that is from the step after
// the talk was left. LastAction keeps that value until the next change, so oneShot is what stops
// the prompt from opening again every step.
void tMonster::AfterTalk()
{
    if (!TalkAction || LastAction != TalkAction)
        return;
    if (name == "man0101" && oneShot) {
        tworld* world = ActiveWorld();
        if (world && world->Vars.Test("candleman = 0")) {
            if (!gRes.spare1.empty())
                Blit(ScreenImage(), 0, 0, gRes.spare1, false, BlitOpaque);
            if (gMonsterHooks().openCandlePrompt)
                gMonsterHooks().openCandlePrompt(*this);
            else
                LogLine("monster %s: no yes/no prompt to open", name.c_str());
            oneShot = false;
        }
    }
    if (name == "cat")
        remove = true;
}

bool tMonster::Finishing() const
{
    // The first test matters: a behaviour the monster lacks is null, and a null action would
    // otherwise match it.
    return action && (action == DeathAction || action == HitAction || action == TalkAction);
}

void tMonster::ClipToGround()
{
    // Each axis is tested with the other at its old value, so a monster blocked sideways still
    // moves along the wall. Blocked on both, a default behaviour is set up afresh.
    const TMapp* map = WorldMap();
    const bool xBlocked = TestBox(x, oldY, box, map, terrainCode) != kBoxFree;
    if (xBlocked)
        x = oldX;
    const bool yBlocked = TestBox(oldX, y, box, map, terrainCode) != kBoxFree;
    if (yBlocked)
        y = oldY;
    if (xBlocked && yBlocked && action && action == DefaultAction)
        action->setup();
}

// The order counts: the old position is saved before anything moves the monster, behaviours run
// before the pending change is made, and clipping comes after every move.
void tMonster::calc()
{
    // The enemy is only ever the hero; look it up again so a freed hero is never touched.
    if (enemy)
        enemy = FindHero();
    hitThisStep_ = false;
    if (firstFrame) {
        // Needed before the first box test of the step, which uses terrainCode. Ground kind 2
        // gives startTerrain 3, and no tile counts as kind 0, giving 1.
        const TTile* under = TileRecordAt(x, y);
        startTerrain = static_cast<uint8_t>((under ? under->GroundKind : 0) + 1);
        terrainCode = uint32_t{startTerrain} * 65536u + kNoGroundNeeded;
    }
    // Adds the previous step's net move, after its clipping, so oldX and oldY must not be
    // overwritten before this. The sums wrap at 65536.
    movedX = static_cast<uint16_t>(movedX + std::abs(x - oldX));
    movedY = static_cast<uint16_t>(movedY + std::abs(y - oldY));
    oldX = x;
    oldY = y;
    if (guardTimer > 0 && --guardTimer == 0) {
        canBeHit = true;
        // Rounds an odd coordinate up to an even one: 101 becomes 102, 100 stays.
        x += x & 1;
        y += y & 1;
    }
    if (fleeTimer > 0 && --fleeTimer == 0 && aggressive)
        changeaction(DefaultAction);
    if (canBeHit)
        checkhits();
    // A monster that popped up runs its start behaviour every step. A hit reaction, a talk and a
    // death run to their end: forced away they would never end, and a monster left reeling by a
    // hit it never finished would take no more damage.
    if (forceStart && StartAction && !Finishing())
        action = StartAction;
    if (action) {
        action->call();
        AfterTalk();
    } else {
        changeaction(DefaultAction);
    }
    // A request made in close still takes effect, since NewAction is read after it, unless a death
    // is pending. One made in setup is dropped when NewAction is cleared. The new behaviour gets
    // its first call in the next step.
    if (NewAction) {
        LastAction = action;
        if (action)
            action->close();
        action = NewAction;
        action->setup();
        NewAction = nullptr;
    }
    if (clip)
        ClipToGround();
    // Compared after clipping, so a monster walking against a wall counts as stuck.
    stuckFrames = (x == oldX && y == oldY) ? stuckFrames + 1 : 0;
    firstFrame = false;
    firstContact = false;
    if (remove)
        if (tobjlist* objects = WorldObjects())
            objects->RemoveLater(this);
}

void tMonster::draw()
{
    attacking = true;
    if (!frame || frame->empty())
        return;
    Image& screen = ScreenImage();
    const int32_t sx = x - gView.x + frameOffsetX;
    const int32_t sy = y - gView.y + frameOffsetY;
    // Culls by the position on the ground with a margin of one monster size; jumpHeight merely
    // lifts the picture.
    if (sx >= -width && sx <= screen.width + width && sy >= -height && sy <= screen.height + height)
        Blit(screen, sx, sy - jumpHeight, *frame, true, BlitKeyed);
}

// Shows the last damage 25 pixels above the monster's position while it reels.
void tMonster::drawstatus()
{
    if (!reeling)
        return;
    DrawText(ScreenImage(), gRes.displayFont, x - gView.x, y - gView.y - 25, 1, std::to_string(lastDamage),
             BlitKeyed);
}

} // namespace tarvek
