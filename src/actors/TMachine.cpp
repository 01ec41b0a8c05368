/*
 * Runs the machine from calc, once a step: it shakes, moves the monks on, takes strikes, picks its
 * picture and then steps the doors, until the hit points run out; after that it only shakes and
 * burns until the level switch is asked for. Hit points tie the parts together: Strike lowers
 * them, and ChoosePicture turns the loss into a picture and into the stride Shake uses on the next
 * step. Monks and cutters live in the world's object list, where MonkStep counts them afresh each
 * time. The draw method changes no state and shows what calc left in CurrentFrame, Doors and x.
 */
#include "actors/TMachine.h"

#include "actors/TExplosion.h"
#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "actors/monsters/MakeMonster.h"
#include "actors/people/tScriptedPerson.h"
#include "actors/tField.h"
#include "actors/tProjectile.h"
#include "levels/Session.h"
#include "levels/Transitions.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/SoundList.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "world/Kinds.h"
#include "world/View.h"
#include "world/tobjlist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace tarvek {

namespace {

// Where the monks walk, in map pixels, whatever the machine's own place: made at the first point,
// taken in at the last.
constexpr std::array<PathPoint, 4> kMonkPath{{{146, 158}, {146, 210}, {270, 210}, {320, 233}}};
// The last point and the intake both follow from the path table, so a point added at its end moves
// the place where monks are taken in.
constexpr int32_t kLastPoint = static_cast<int32_t>(kMonkPath.size()) - 1;
constexpr PathPoint kIntake = kMonkPath[kLastPoint];
constexpr PathPoint kCutterDoor{545, 243};
constexpr int32_t kMonkFrameDelay = 5;
constexpr int32_t kMonkSpeed = 1;
constexpr int32_t kStrikeUp = 15, kStrikeDown = 25;

void PlayPanned(std::string_view sound, int32_t mapX) { PlaySound(sound, PanFromX(mapX - gView.x)); }

} // namespace

// A whole cycle takes 45 + 12 + 15 + 12 = 84 steps. The offset is 6 or more after 28 of them (7
// opening, 15 open, 6 closing), and those are the ones that let strikes in.
void MachineDoors::Step()
{
    switch (state) {
    case Shut:
        if (--timer < 1)
            state = Opening;
        break;
    case Opening:
        if (++offset > 11) {
            timer = kOpenSteps;
            state = Open;
        }
        break;
    case Open:
        if (--timer < 1)
            state = Closing;
        break;
    default:
        if (--offset < 1) {
            state = Shut;
            timer = kShutSteps;
        }
        break;
    }
}

int32_t MachinePictureIndex(int32_t frameCount, int32_t maxHitPoints, int32_t hitPoints)
{
    const double most = std::max(maxHitPoints, 1);
    // Hit points past either end still give a picture: none left is the last, more than the
    // maximum the first.
    const double lost = std::clamp(most - hitPoints, 0.0, most * 2);
    // The factor 1.1 brings the flashing set in before the hit points are gone. With 10 frames and
    // a maximum of 100, 50 left gives 5.5 and so picture 6; 13 left gives 9.57, rounded to 10,
    // which is past the last frame.
    const auto share = static_cast<float>(1.1 * std::max(frameCount, 0) * lost / most);
    return static_cast<int32_t>(std::nearbyint(share));
}

TMachine::TMachine(uint16_t kindCode, int32_t px, int32_t py, int32_t hitPoints)
    : MachineFrames("Machine", kMaxFrames), FlashFrames("MachineFlash", kMaxFrames),
      LeftDoorFrames("MachineDoor01", kMaxFrames), RightDoorFrames("MachineDoor02", kMaxFrames),
      HeadFrame("MachineHead", 1), HitFrame("MachineHit", 1)
{
    kind = kindCode;
    x = px;
    y = py;
    // The picture is chosen by the share of hit points left; a machine made without any would
    // divide by nothing, so it has at least one.
    HitPoints = MaxHitPoints = std::max(hitPoints, 1);
    MachineFrameCount = MachineFrames.Count();
    FlashFrameCount = FlashFrames.Count();
    LeftDoorCount = LeftDoorFrames.Count();
    RightDoorCount = RightDoorFrames.Count();
    width = MachineFrames.Frame(0).width;
    height = MachineFrames.Frame(0).height;
    HalfDoorWidth = LeftDoorFrames.Frame(0).width / 2;
    StartX = x;
    if (MachineFrameCount == 0)
        LogLine("machine: no \"Machine\" pictures");
}

void TMachine::calc()
{
    Shake();
    if (Destroyed) {
        Burn();
        return;
    }
    MonkStep();
    // Strikes come before the picture is chosen, so a hit shows in the same step, and before the
    // doors move, so they are judged by the offset the last step left.
    Strikes();
    ChoosePicture();
    Doors.Step();
    // The timer starts at 0, so the hum sounds on the first step and then on every 61st: 60 steps
    // count down and the next one plays.
    if (HumTimer <= 0) {
        PlaySound("machine2.wav", 0);
        HumTimer = kHumSteps;
    } else {
        --HumTimer;
    }
    // Tested last, so the step that takes the last hit point still runs in full and the burning
    // starts with the next one.
    if (HitPoints < 1) {
        Destroyed = true;
        BurnTimer = kBurnSteps;
    }
}

// The turn comes only after the swing is passed, so a long stride overshoots: from StartX, strides
// of 7 reach 35, which is not yet enough, and turn at 42.
void TMachine::Shake()
{
    if (ShakeDirection == 0) {
        x += ShakeStep;
        if (x - StartX > kShakeSwing)
            ShakeDirection = 1;
    } else {
        x -= ShakeStep;
        if (StartX - x > kShakeSwing)
            ShakeDirection = 0;
    }
}

void TMachine::Burn()
{
    CurrentFrame = FlashPicture(0);
    --BurnTimer;
    if (BurnTimer < 0 && AliveFlag) {
        // Cleared before the load is asked for, so the switch is requested once even if it is
        // refused; later steps just go on with the explosions.
        AliveFlag = false;
        tworld* world = ActiveWorld();
        if (world)
            world->Vars.Assign("machinealive = false");
        PlaySound("MachineExplode.wav", 0);
        // The load only records the level; the machine and its hall are freed at the next step's
        // switch, after this walk has ended.
        if (!world || !world->LoadLevel("Bossroom", 0, 0, TransitionFlash, FindHero(), true))
            LogLine("machine: the level \"Bossroom\" was refused");
        return;
    }
    tobjlist* objects = WorldObjects();
    if (Random(3) != 0) {
        // Inside the step's walk this only marks the removals; they are freed when it ends.
        if (objects)
            objects->FlushRemovals();
        return;
    }
    // The bursts fall around a fixed part of the map and do not follow the shaking x. The two
    // draws stay separate statements because their order decides which random number goes to which
    // axis.
    const int32_t dy = Random(128);
    const int32_t dx = Random(192);
    AddExplosion(320 + dx, 160 + dy);
}

void TMachine::MonkStep()
{
    tobjlist* objects = WorldObjects();
    if (!objects)
        return;
    // The held monk may have gone some other way (a script, a level switch in the making).
    if (HeldMonk && !objects->Contains(HeldMonk))
        HeldMonk = nullptr;
    // These start values stand for an empty hall: with no monk found, lowest stays 666 and passes
    // the test below, so the first monk gets made.
    int32_t highest = 0;
    int32_t lowest = 666;
    objects->ForEach([&](tobj& o) {
        if (o.kind != kind::Monk)
            return;
        if (const auto* monk = dynamic_cast<const tScriptedPerson*>(&o)) {
            highest = std::max(highest, monk->PathIndex);
            lowest = std::min(lowest, monk->PathIndex);
        }
    });
    const int32_t cutters = objects->CountGroup(kCutterGroup);
    int32_t monks = 0;
    objects->ForEach([&](tobj& o) {
        if (o.kind != kind::Monk)
            return;
        auto* monk = dynamic_cast<tScriptedPerson*>(&o);
        if (!monk)
            return;
        ++monks;
        // A monk still at point 0 waits while another was further along at the start of this step,
        // which keeps the procession spaced out. Monks also stop at their points while four
        // cutters are about.
        if (!monk->AtPos() || (monk->PathIndex == 0 && highest != 0))
            return;
        if (monk->PathIndex < kLastPoint) {
            if (cutters < kMaxCutters)
                monk->NextPos();
        } else if (!HeldMonk) {
            // Holding the monk keeps the countdown from being set again on each step it stands at
            // the last point. Intake runs later in this same call, so the 40 steps include this
            // one.
            HeldMonk = monk;
            IntakeTimer = kIntakeSteps;
        }
    });
    // A new monk needs all the others to be past point 1; one waiting at point 0 holds lowest at 0
    // and so blocks the next.
    if (monks < kMaxMonks && lowest > 1) {
        const char* sprite = Random(2) == 0 ? "Monk01-walk" : "Monk02-walk";
        auto monk = std::make_unique<tScriptedPerson>(sprite, kMonkPath[0].x, kMonkPath[0].y, "", "ZombieMonk", 1,
                                                      kMonkPath, kMonkSpeed, kMonkFrameDelay);
        monk->kind = kind::Monk;
        objects->AddFirst(std::move(monk));
    }
    Intake();
}

void TMachine::Intake()
{
    if (IntakeTimer <= 0)
        return;
    --IntakeTimer;
    if (IntakeTimer > 0) {
        if (Random(10) == 1)
            AddExplosion(kIntake.x, kIntake.y);
        return;
    }
    tobjlist* objects = WorldObjects();
    if (!objects)
        return;
    // The monk may have left the list during the countdown, in which case MonkStep has already
    // cleared the pointer.
    if (HeldMonk)
        objects->RemoveLater(HeldMonk);
    HeldMonk = nullptr;
    tMonsterInfo info;
    info.name = "cutterwander";
    info.x = kCutterDoor.x;
    info.y = kCutterDoor.y;
    info.canTalk = false;
    info.reacts = true;
    // A hall whose monster list lacks the cutter lets nothing out (the maker logs it).
    if (std::unique_ptr<tMonster> cutter = MakeMonster(info, "")) {
        // The group is what MonkStep counts against kMaxCutters; without it the cutters would not
        // hold the monks back. It has to be set before the pointer is moved into the list.
        cutter->group = kCutterGroup;
        objects->AddFirst(std::move(cutter));
    }
    AddExplosion(kCutterDoor.x, kCutterDoor.y);
}

void TMachine::Strikes()
{
    tobjlist* objects = WorldObjects();
    if (!objects)
        return;
    // The box is centred on the machine's shaken place and reaches further up and down than the
    // picture: at y 200 with height 100 it spans 135 to 275, edges included. An object must meet
    // it and also pass its own overlap test.
    const int32_t left = x - width / 2, right = x + width / 2;
    const int32_t top = y - height / 2 - kStrikeUp, bottom = y + height / 2 + kStrikeDown;
    objects->ForEach([&](tobj& o) {
        if (&o == this)
            return;
        const bool meets = o.x - o.width / 2 <= right && o.x + o.width / 2 >= left && o.y - o.height / 2 <= bottom &&
                           o.y + o.height / 2 >= top;
        if (meets && o.overlaps(*this))
            Strike(o);
    });
}

void TMachine::Strike(tobj& other)
{
    if (other.kind != kind::HeroHit && other.kind != kind::Missile)
        return;
    auto* field = dynamic_cast<tField*>(&other);
    auto* projectile = field ? nullptr : dynamic_cast<tProjectile*>(&other);
    bool* hitFlag = field ? &field->HitFlag : projectile ? &projectile->HitFlag : nullptr;
    // Each strike counts once, however long its field lies over the machine.
    if (!hitFlag || *hitFlag)
        return;
    *hitFlag = true;
    if (!Doors.LetStrikesIn()) {
        PlayPanned("MachineClang.wav", x);
        return;
    }
    const int32_t damage = field ? field->Damage : projectile->Damage;
    // The subtraction is done in 64 bits and held at the lowest 32-bit value, so huge damage
    // cannot wrap round into positive hit points.
    HitPoints = static_cast<int32_t>(std::max<int64_t>(int64_t{HitPoints} - damage, INT32_MIN));
    HitFlashTimer = 2;
    PlayPanned("MachineHit.wav", x);
}

const Image* TMachine::FlashPicture(int32_t i) const
{
    // Without a flashing set there is nothing to show: the machine is drawn without its body.
    if (FlashFrameCount <= 0)
        return nullptr;
    // The index must not be negative, as the remainder would be too; both callers see to that. The
    // pointer leads into this machine's own set and is good as long as the machine lives.
    return &FlashFrames.Frame(i % FlashFrameCount);
}

void TMachine::ChoosePicture()
{
    // The early return leaves ShakeStep as it was, so the machine keeps its stride during the two
    // steps of the hit picture.
    if (HitFlashTimer > 0) {
        CurrentFrame = &HitFrame.Frame(0);
        --HitFlashTimer;
        return;
    }
    const int32_t i = MachinePictureIndex(MachineFrameCount, MaxHitPoints, HitPoints);
    ShakeStep = i + 1;
    if (i < MachineFrameCount)
        CurrentFrame = &MachineFrames.Frame(i);
    else
        CurrentFrame = FlashPicture(std::max(gView.frameCounter, 0) / 5);
}

void TMachine::draw()
{
    const Image& screen = ScreenImage();
    const int32_t sx = x - gView.x;
    const int32_t sy = y - gView.y;
    if (sx < -width || sx > screen.width + width || sy < -height || sy > screen.height + height)
        return;
    Image& target = ScreenImage();
    auto put = [&](const Image& picture, int32_t px) {
        if (!picture.empty())
            Blit(target, px, sy, picture, true, BlitKeyed);
    };
    put(HeadFrame.Frame(0), sx);
    if (CurrentFrame)
        put(*CurrentFrame, sx);
    // The doors are drawn last, over the head and body. With a half width of 20 and an offset of
    // 12 they go to sx - 32 and sx + 32; the left door's width serves for both.
    put(LeftDoorFrames.Frame(0), sx - Doors.offset - HalfDoorWidth);
    put(RightDoorFrames.Frame(0), sx + Doors.offset + HalfDoorWidth);
}

} // namespace tarvek
