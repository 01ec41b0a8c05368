/*
 * Runs what the hero does: setup prepares an action, then call advances its counter, changes the
 * hero and picks the frame to show, until it hands over to another action. The actions share the
 * hero's fields, so one steers the next: StepX and StepY from Move aim the throw, and the picture
 * made by the pick-up is what the throw releases. Pick-up, throw, hit and leap switch
 * ActionsEnabled off in setup and on again when they end, while dying leaves it off.
 */
#include "actors/PlayerActions.h"

#include "actors/HeroObjects.h"
#include "actors/Player.h"
#include "actors/WorldAccess.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Input.h"
#include "media/Presenter.h"
#include "media/SoundList.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "world/TMapp.h"
#include "world/tobjlist.h"

#include <string>

namespace tarvek {

namespace {
// Only odd values change: 7 becomes 8 and -3 becomes -2.
void RoundUpToEven(tobj& o)
{
    o.x += o.x & 1;
    o.y += o.y & 1;
}

// n mod m for a cycle of m steps; a set too short for a cycle stays on step 0.
int32_t Cycle(int32_t n, int32_t m) { return m > 0 ? n % m : 0; }

// Both ends are included. Lift numbers the rocks from the first tile, so 453 sets Rock1 and 464
// sets Rock12.
constexpr int32_t kFirstRockTile = 453, kLastRockTile = 464;
constexpr int32_t kFirstPotTile = 561, kLastPotTile = 564;
} // namespace

tPlayerAction::tPlayerAction(tPlayer& actionOwner, const TFrameOffsets& frameOffsets, std::string_view name)
    : owner(actionOwner), spriteName(name), offsets(frameOffsets)
{
}

void tPlayerAction::Show(const SpriteSet& set, int32_t i)
{
    owner.BodyFrame = set.Frame(i);
    const TFrameOffset o = offsets[owner.Facing & 3];
    owner.FrameOffsetX = o.x;
    owner.FrameOffsetY = o.y;
}

// The flags are tested one by one, so left and up with a step of 4 move the hero by 4 on both axes
// but leave StepX 0, StepY -1 and facing 2. Setting just one of StepX and StepY keeps a throw off
// the diagonal.
void tPlayerAction::Move(int32_t step)
{
    tPlayer& p = owner;
    if (p.MoveLeft) {
        p.x -= step;
        p.StepX = -1;
        p.StepY = 0;
        p.Facing = 3;
    }
    if (p.MoveRight) {
        p.x += step;
        p.StepX = 1;
        p.StepY = 0;
        p.Facing = 1;
    }
    if (p.MoveUp) {
        p.y -= step;
        p.StepX = 0;
        p.StepY = -1;
        p.Facing = 2;
    }
    if (p.MoveDown) {
        p.y += step;
        p.StepX = 0;
        p.StepY = 1;
        p.Facing = 0;
    }
}

void tPlayerAction::Finish() { owner.changeaction(owner.RunMode ? owner.RunAction : owner.DefaultAction); }

tWalk::tWalk(tPlayer& o, const TFrameOffsets& off, std::string_view name)
    : tPlayerAction(o, off, name), walk_(name, 30), carry_("t-hold", 30)
{
}

void tWalk::setup()
{
    counter = 0;
    const SpriteSet& set = owner.Carrying ? carry_ : walk_;
    Show(set, set.PerFacing() * owner.Facing);
    RoundUpToEven(owner);
}

void tWalk::call()
{
    Move(owner.Speed);
    const SpriteSet& set = owner.Carrying ? carry_ : walk_;
    if (owner.Moving) {
        // Each picture lasts three steps. The wrap goes to 3, not 0, so the first picture of a
        // facing shows only at the start of a walk: with 7 per facing, 20 is followed by 3.
        counter = Cycle(counter + 1, set.PerFacing() * 3);
        if (counter == 0)
            counter = 3;
    } else if (!owner.Leaping) {
        owner.changeaction(owner.WaitAction);
    }
    Show(set, counter / 3 + owner.Facing * set.PerFacing());
    owner.FrameCopy = owner.BodyFrame;
}

tRun::tRun(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 47) {}

void tRun::setup()
{
    counter = 0;
    Show(frames_, frames_.PerFacing() * owner.Facing);
    RoundUpToEven(owner);
}

void tRun::call()
{
    Move(owner.Speed + 3);
    const int32_t cycle = frames_.PerFacing() * 5;
    if (counter == cycle)
        counter = 0;
    if (owner.RunMode) {
        counter = Cycle(counter + 1, cycle);
        Show(frames_, counter / 5 + owner.Facing * frames_.PerFacing());
    } else {
        owner.changeaction(owner.DefaultAction);
    }
}

tWait::tWait(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 29) {}

void tWait::setup() { counter = 0; }

void tWait::call()
{
    if (counter >= frames_.PerFacing() * 4 || owner.Moving) {
        if (!HeroKeyHeld(vk::Space) && !owner.RunMode)
            owner.changeaction(owner.DefaultAction);
        else if (!owner.RunMode)
            owner.changeaction(owner.WaitAction);
        counter = 0;
    } else if (!owner.Carrying) {
        // The facing itself is the index, so frames 0 to 3 serve one facing each. A carrying hero
        // keeps the picture he had.
        Show(frames_, owner.Facing);
    }
}

tPickUp::tPickUp(tPlayer& o, const TFrameOffsets& off, std::string_view name)
    : tPlayerAction(o, off, name), frames_(name, 26)
{
}

void tPickUp::setup()
{
    counter = 0;
    owner.ActionsEnabled = false;
}

void tPickUp::End()
{
    owner.changeaction(owner.DefaultAction);
    owner.ActionsEnabled = true;
}

// On this level a liftable tile in row 4 (py 128 to 159) is replaced at once and nothing is
// carried. In column 12 (px 384 to 415) the object of kind 99 also moves down 50 pixels. True
// means that End has already run, so call must stop there.
bool tPickUp::BellSlide(int32_t px, int32_t py)
{
    auto& name = gHeroHooks().levelName;
    if (!name || name() != "bell04" || py < 0 || py / 32 != 4)
        return false;
    if (px >= 0 && px / 32 == 12)
        if (tobjlist* objects = WorldObjects())
            if (tobj* teleport = objects->FindKind(99))
                teleport->y += 50;
    const TTile* t = TileRecordAt(px, py);
    owner.SetTileAt(px, py, t ? t->ReplaceList[0] : 0);
    End();
    return true;
}

void tPickUp::Lift(int32_t tile, int32_t px, int32_t py)
{
    const TTile* t = TileRecord(tile);
    // The carried picture is the lifted-look tile, or the tile itself when it names none.
    const TTile* look = t && t->ReplaceCount >= 1 ? TileRecord(t->ReplaceList[1]) : t;
    if (!look || !look->Loaded)
        look = t;
    // Stays empty when no picture is loaded; the hero still carries and the tile is still
    // replaced.
    Image carried;
    if (look && look->Loaded) {
        CreateImage(carried, look->Picture.width, look->Picture.height);
        Blit(carried, 0, 0, look->Picture, false, BlitOpaque);
    }
    owner.CarriedImage = carried;
    owner.HeldFrame = carried;
    owner.Carrying = true;
    owner.HeldOffsetX = -16;
    owner.HeldOffsetY = 45;
    owner.SetTileAt(px, py, t ? t->ReplaceList[0] : tile);
    // A rock counts once it is really off the ground.
    if (tile >= kFirstRockTile && tile <= kLastRockTile && ActiveWorld())
        ActiveWorld()->Vars.Assign("Rock" + std::to_string(tile - (kFirstRockTile - 1)) + " = true");
}

void tPickUp::call()
{
    const TItemPoint p = owner.FrontPoint();
    const int32_t tile = owner.TileAt(p.x, p.y);
    const TTile* t = TileRecord(tile);
    const bool liftable = t && t->Liftable;
    if (liftable) {
        if (BellSlide(p.x, p.y))
            return;
        Show(frames_, counter / 5 + owner.Facing * frames_.PerFacing());
    } else {
        End();
    }
    // Pots clear this flag, which silences the sound here and later chooses the landing sound in
    // tThrowItem::calc.
    owner.PickUpSoundOn = tile < kFirstPotTile || tile > kLastPotTile;
    if (counter == 1 && owner.PickUpSoundOn)
        owner.PlayPanned("rockpick.wav");
    if (counter == kLiftStep && liftable)
        Lift(tile, p.x, p.y);
    ++counter;
    // The set needs at least 6 pictures per facing: 6 end the action at 24, just after the lift at
    // 23, while 5 would end it at 20 with nothing lifted.
    if (counter >= frames_.PerFacing() * 4)
        End();
}

tThrow::tThrow(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 26) {}

void tThrow::setup()
{
    counter = 0;
    thrown_ = false;
    owner.ActionsEnabled = false;
    owner.Carrying = false;
}

void tThrow::call()
{
    ++counter;
    Show(frames_, counter / 5 + owner.Facing * frames_.PerFacing());
    if (counter == 1)
        owner.PlayPanned("rockthrow.wav");
    const bool ending = counter >= frames_.PerFacing() * 3;
    // A short throwing set still lets go of what was carried.
    if (!thrown_ && (counter == kReleaseStep || ending)) {
        thrown_ = true;
        if (tobjlist* objects = WorldObjects()) {
            // tThrowItem::calc doubles the speed, so the 8 given here makes 16 pixels per step.
            auto item = std::make_unique<tThrowItem>(owner.x, owner.y + 32, 8 * owner.StepX, 8 * owner.StepY,
                                                     owner.CarriedImage);
            item->HeightOffset = -64;
            objects->Add(std::move(item));
        }
    }
    if (ending) {
        // The picture is dropped only at the end, because the release above takes it from here.
        owner.CarriedImage = Image{};
        owner.HeldFrame = Image{};
        owner.ActionsEnabled = true;
        owner.changeaction(owner.DefaultAction);
    }
}

tHit::tHit(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 7) {}

void tHit::setup()
{
    counter = 0;
    owner.ClipEnabled = true;
    owner.canBeHit = false;
    owner.ActionsEnabled = false;
}

void tHit::call()
{
    Show(frames_, counter / 10 + owner.Facing * frames_.PerFacing());
    ++counter;
    if (counter == 3)
        owner.PlayPanned("tarvekhit.wav");
    if (counter < frames_.PerFacing() * 10)
        return;
    owner.ActionsEnabled = true;
    if (owner.HitPoints > 0) {
        // The test against this keeps a hit from handing over to itself. The direct assignment
        // leaves the counter of the interrupted action where it was.
        tPlayerAction* back = owner.LastAction && owner.LastAction != this ? owner.LastAction : owner.DefaultAction;
        owner.action = back;
    } else {
        owner.HitPoints = 0;
        owner.changeaction(owner.DeathAction);
    }
    owner.InvulnerableTimer = 100;
}

tDie::tDie(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 3) {}

// The action's call is empty, so all its effects are made here, and it asks for no successor.
void tDie::setup()
{
    counter = 0;
    owner.canBeHit = false;
    owner.solid = false;
    owner.ActionsEnabled = false;
    owner.ClipEnabled = false;
    gSession.heroDead = true;
}

tLeap::tLeap(tPlayer& o, const TFrameOffsets& off, std::string_view name)
    : tPlayerAction(o, off, name), fall_(name, 24), splash_("splash", 8)
{
}

void tLeap::setup()
{
    counter = 0;
    gFallCounter = 0;
    landing_ = 0;
    owner.ActionsEnabled = false;
    owner.Leaping = true;
    // Move leaves StepY at 0 or -1 after a walk sideways or up, which would delay the fall.
    if (owner.StepY <= 0)
        owner.StepY = 1;
}

// True once all four points are free, each tested with the hero's whole box round it. While one is
// blocked, the fall goes on past the obstacle.
bool tLeap::Landed() const
{
    const TMapp* map = WorldMap();
    // Falling past the bottom of the map ends the leap there instead of for ever.
    if (!map || owner.y + owner.box.lower >= map->PixelHeight())
        return true;
    const TBox& b = owner.box;
    const int32_t px = owner.x, py = owner.y;
    const TItemPoint points[] = {
        {px + b.left + 20, py - b.lower}, {px + b.right - 10, py - b.lower},
        {px + b.right - 10, py + b.upper}, {px + b.left + 20, py + b.upper}};
    for (const TItemPoint& q : points)
        if (TestBox(q.x, q.y, b, map, kMissileTerrain) != kBoxFree)
            return false;
    return true;
}

void tLeap::call()
{
    ++counter;
    ++gFallCounter;
    // Holds at steps 1, 17, 33 and so on: from StepY 1 the fall begins with 4 pixels per step and
    // gains 2 every 16 steps, up to 34.
    if (owner.StepY <= 16 && gFallCounter % 16 == 1)
        ++owner.StepY;
    if (counter > fall_.Count() / 4)
        counter = 0;
    Show(fall_, counter);
    owner.y += 2 * owner.StepY;
    if (!Landed())
        return;
    // Taking the move back holds the hero in place while landing_ counts through the splash.
    owner.y -= 2 * owner.StepY;
    if (const TMapp* map = WorldMap(); map && owner.y + owner.box.lower >= map->PixelHeight())
        owner.y = map->PixelHeight() - owner.box.lower - 1;
    if (landing_ == 0)
        PlaySound("splash2.wav", 0);
    ++landing_;
    // With 8 splash frames, landing steps 1 to 8 show frames 0 to 7 after a pause of 125 ms each,
    // and the ninth ends the leap. An empty set ends it at once. landing_ has 8 bits, so the set
    // must stay below 255 frames.
    if (landing_ > splash_.Count()) {
        owner.ActionsEnabled = true;
        Finish();
        owner.Leaping = false;
        return;
    }
    CurrentPresenter().Pause(kSplashMs);
    Show(splash_, landing_ - 1);
}

} // namespace tarvek
