/*
 * Runs the bell as a state machine stepped by calc and steered by story variables. Each step
 * applies the modes CheckEvents chose at the end of the step before: MoveOnPulleys shifts y
 * towards a stop, while SwingBack or Tip changes SwingCount, from which Tilt follows. Strike turns
 * a missile's hit into a ring or a brew, whose variables then select the bubbling loop and
 * pictures. The ingredient message comes from gBellChoice, which TBellInv shares.
 */
#include "scenery/TBell.h"

#include "actors/BellChoice.h"
#include "actors/TExplosion.h"
#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "actors/tProjectile.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/SoundList.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scenery/SceneryAccess.h"
#include "world/TMapp.h"
#include "world/View.h"
#include "world/tobjlist.h"

#include <algorithm>

namespace tarvek {

namespace {

constexpr std::string_view kBubbles = "bubbles1.wav";
constexpr int32_t kBrewExplosions = 10;
constexpr int32_t kStrikeUp = 15, kStrikeDown = 25;
constexpr int32_t kRopeLeft = -38, kRopeRight = 31, kRopeTop = -58;

} // namespace

std::string_view BellMessage(int32_t item)
{
    switch (item) {
    case 907: return "You put the baking soda into the bell.";
    case 908: return "You put the Aruna Petals into the bell.";
    case 909: return "You put the Red Incense into the bell.";
    case 910: return "You put the apple vinegar into the bell.";
    default: return "You cannot put that into the bell!";
    }
}

TBell::TBell(int32_t px, int32_t upperStop, int32_t lowerStop)
    : Images("Bell02", kFrames), LowerStop(lowerStop), UpperStop(upperStop), DownTarget(lowerStop)
{
    x = px;
    y = upperStop;
    BellFrames = Images.Count();
    LogShortSet("bell", Images, kFrames);
    const Image& first = Images.Frame(0);
    width = first.width;
    height = first.height;
    // The levers' positions as the room was entered.
    SceneryAssign("curmoveswitch = " + SceneryValueText("bellmoveswitch"));
    SceneryAssign("curflipswitch = " + SceneryValueText("bellflipswitch"));
    if (SceneryTest("bellflipswitch = true")) {
        // Fully tipped: the count a tipping ends with, whatever the set's length.
        SwingCount = kFullTilt;
        Tilt = 6;
        DownTarget = LowerStop + kTippedDrop;
    }
    // Tested after the tipping, because DownTarget must already include the 48 pixel drop.
    // PulleyState 2 marks the bell as down, so its first step there plays no pulley sound.
    if (SceneryTest("bellmoveswitch = false")) {
        y = DownTarget;
        PulleyState = 2;
    }
}

TBell::~TBell()
{
    // The flag alone is not enough: if another loop plays by now, it must go on.
    if (ownsLoop_ && gSoundList && gSoundList->LoopingName() == kBubbles)
        StopLooping();
}

void TBell::calc()
{
    BubbleStep = (BubbleStep + 1) % 4;
    if (SceneryTest("potionbell = true")) {
        if (!ownsLoop_) {
            PlayLooping(kBubbles, PanFromX(x - gView.x));
            // Ownership is taken only when the loop really started; otherwise the next step tries
            // again.
            ownsLoop_ = gSoundList && gSoundList->LoopingName() == kBubbles;
        }
    } else if (ownsLoop_) {
        // Only the bell's own loop: a level's background loop plays on.
        if (gSoundList && gSoundList->LoopingName() == kBubbles)
            StopLooping();
        ownsLoop_ = false;
    }
    DownTarget = Tilt < 3 ? LowerStop : LowerStop + kTippedDrop;
    // From 24 pixels above LowerStop downwards, an upright bell cannot start tipping, and one
    // swinging back halts at Tilt 3. That keeps DownTarget from jumping up 48 pixels under a
    // lowered bell.
    if (y >= LowerStop - 24) {
        SceneryAssign("pullrope = false");
        if ((Tilt <= 3 && FlipMode == 1) || (Tilt <= 2 && FlipMode == 2))
            FlipMode = 0;
    }
    Strike();
    if (SceneryTest("pullrope = true")) {
        if (Tilt > 3)
            FlipMode = 1;
        else if (Tilt < 3)
            FlipMode = 2;
        else
            SceneryAssign("pullrope = false");
    }
    MoveOnPulleys();
    if (FlipMode == 1)
        SwingBack();
    else if (FlipMode == 2)
        Tip();
    // Must come before CheckEvents, which sets the modes afresh: here a mode is 0 if its movement
    // has ended or was held.
    SceneryAssign(FlipMode != 0 || MoveMode != 0 ? "belldone = false" : "belldone = true");
    CheckEvents();
    tPlayer* hero = FindHero();
    if (gBellChoice.rearmCountdown > 0)
        --gBellChoice.rearmCountdown;
    if (gBellChoice.rearmCountdown == 0 && hero)
        hero->ItemRequestArmed = true;
    ShowIngredientMessage();
}

void TBell::Strike()
{
    tobjlist* objects = WorldObjects();
    if (!objects)
        return;
    // The brew's explosions go to the front of the list, where this walk does not go.
    objects->ForEach([this](tobj& o) {
        if (&o == this || o.kind != kind::Missile || !Strikes(*this, o, kStrikeUp, kStrikeDown))
            return;
        auto* bolt = dynamic_cast<tProjectile*>(&o);
        if (!bolt || bolt->HitFlag)
            return;
        bolt->HitFlag = true;
        if (SceneryTest("flowerbell = true") && SceneryTest("incensebell = true") && SceneryTest("vinegarbell = true") &&
            SceneryTest("bakingbell = true"))
            Brew();
        else
            PlayAt("bell1.wav", x);
    });
}

void TBell::Brew()
{
    if (tworld* world = SceneryWorld())
        world->ScriptHostOfWorld().LoseItem(906);
    const int32_t w = std::max(width, 1);
    const int32_t h = std::max(height, 1);
    for (int32_t i = 0; i < kBrewExplosions; ++i) {
        const int32_t ex = x - w / 2 + Random(w);
        const int32_t ey = y - h / 2 + Random(h);
        AddExplosion(ex, ey);
    }
    SceneryAssign("potionbell = true");
    // Clearing the ingredients makes a later bolt ring the bell instead of brewing again.
    SceneryAssign("bakingbell = false");
    SceneryAssign("flowerbell = false");
    SceneryAssign("incensebell = false");
    SceneryAssign("vinegarbell = false");
}

void TBell::SetBlockShape(uint8_t shape)
{
    TMapp* map = WorldMap();
    if (!map)
        return;
    for (int32_t row = kFirstBlockRow; row <= kLastBlockRow; ++row)
        for (int32_t col = kFirstBlockCol; col <= kLastBlockCol; ++col) {
            // A map too small for the bell's cells has nothing there to block.
            if (!map->Contains(col, row))
                continue;
            if (TTile* tile = map->Tiles().Get(map->GetCell(col, row)))
                tile->Shape = shape;
        }
}

// MoveMode 1 lowers the bell and 2 raises it. PulleyState holds the direction last taken, 1 up and
// 2 down, so the sound plays once per change. At a stop, a renewed mode only repeats the same
// position and block shape.
void TBell::MoveOnPulleys()
{
    if (MoveMode == 1) {
        if (PulleyState == 1) {
            PlayAt("pulleys.wav", x);
            PulleyState = 2;
        }
        if (y + kTravelStep < DownTarget) {
            y += kTravelStep;
        } else {
            y = DownTarget;
            MoveMode = 0;
            SetBlockShape(0);
        }
    } else if (MoveMode == 2) {
        if (PulleyState == 2) {
            PlayAt("pulleys.wav", x);
            PulleyState = 1;
        }
        SetBlockShape(1);
        if (UpperStop < y - kTravelStep) {
            y -= kTravelStep;
        } else {
            y = UpperStop;
            MoveMode = 0;
        }
    }
}

// After Tip, SwingCount runs from 24 down to 1, rings, and climbs to 8, where Tilt 2 with Settled
// set turns it round; the next step reaches 7 and comes to rest at 8. On the first way down
// Settled is false, so the bell passes upright without stopping.
void TBell::SwingBack()
{
    if (SceneryTest("anythingbell = true")) {
        // Once for what is in the bell, not on every step of the swing.
        if (!spilledThisSwing_) {
            spilledThisSwing_ = true;
            if (tworld* world = SceneryWorld())
                world->RunScript("bellspill.readlevel");
        }
    } else {
        spilledThisSwing_ = false;
    }
    // At rest: upright, nothing left to swing.
    if (Settled && SwingDir == 0) {
        Tilt = 2;
        FlipMode = 0;
        return;
    }
    SwingCount += SwingDir;
    if (SwingCount <= 1) {
        SwingCount = 1;
        SwingDir = 1;
        Settled = true;
        if (RingOnSettle)
            PlayAt("bell1.wav", x);
        RingOnSettle = false;
    }
    Tilt = SwingCount / 4;
    if (SwingCount > 7) {
        if (Tilt == 2 && Settled)
            SwingDir = -1;
    } else if (Settled && SwingDir < 0) {
        FlipMode = 0;
        SwingDir = 0;
        Tilt = 2;
        // The count of the upright picture, so that the next tip starts from upright.
        SwingCount = kRestCount;
    }
}

// From rest, SwingCount climbs from 8 to 24 in 16 steps while Tilt goes from 2 to 6. Each step
// also prepares the way back: SwingDir -1, Settled cleared and the ring armed.
void TBell::Tip()
{
    SwingDir = -1;
    RingOnSettle = true;
    ++SwingCount;
    Settled = false;
    Tilt = SwingCount / 4;
    if (SwingCount > kFullTilt - 1) {
        Tilt = 6;
        SwingCount = kFullTilt;
        FlipMode = 0;
    }
}

// Contents keep the bell from being raised. Without the lock they also force it back upright, with
// SwingBack running the spill script; the flip switch is reset so that the bell does not tip
// again.
void TBell::CheckEvents()
{
    MoveMode = SceneryTest("bellmoveswitch = true") && SceneryTest("anythingbell = false") ? 2 : 1;
    FlipMode = SceneryTest("bellflipswitch = true") ? 2 : 1;
    if (SceneryTest("belllockswitch = true")) {
        FlipMode = 0;
    } else if (SceneryTest("anythingbell = true")) {
        FlipMode = 1;
        SceneryAssign("bellflipswitch = false");
        SceneryAssign("belldone = false");
    }
}

void TBell::ShowIngredientMessage()
{
    if (gBellChoice.item == 0) {
        MessageDelay = 0;
        return;
    }
    // A delay of 0 becomes 1 and shows the message in the same step; a delay of 3 would show it on
    // the second step.
    if (MessageDelay == 0)
        MessageDelay = 1;
    else if (MessageDelay > 1)
        --MessageDelay;
    if (MessageDelay != 1)
        return;
    MessageDelay = 0;
    const std::string_view message = BellMessage(gBellChoice.item);
    // Cleared first: the message display is modal and the frames it draws must not show it twice.
    gBellChoice.item = 0;
    if (const auto& show = gHeroHooks().showDialogue)
        show(message);
    else
        LogLine("bell: %.*s (no message display)", static_cast<int>(message.size()), message.data());
    if (tPlayer* hero = FindHero())
        hero->ItemRequestArmed = true;
    AttackAllowed = false;
    SceneryAssign("belldone = false");
}

// Only Tilt 6 has variants: 7 with contents, 8 or 9 with the potion. BubbleStep 0 to 3 gives 8, 8,
// 9, 9.
int32_t TBell::PictureIndex() const
{
    int32_t index = Tilt;
    if (Tilt == 6 && SceneryTest("anythingbell = true") && !SceneryTest("potionbell = true"))
        index = 7;
    else if (Tilt == 6 && SceneryTest("potionbell = true"))
        index = 8 + BubbleStep / 2;
    return std::clamp(index, 0, kFrames - 1);
}

// The middle moves with DownTarget: for stops 100 and 300 it is 200, or 224 with the tipped drop.
// Exactly one of draw and drawstatus shows the bell.
bool TBell::InUpperHalf() const { return y <= (UpperStop + DownTarget) / 2; }

void TBell::draw()
{
    if (!InUpperHalf())
        DrawCentred(Images.Frame(PictureIndex()), x, y);
}

void TBell::drawstatus()
{
    if (InUpperHalf())
        DrawCentred(Images.Frame(PictureIndex()), x, y);
    const tPlayer* hero = FindHero();
    if (!hero)
        return;
    const Image& rope = hero->BellRopeFrame.Frame(0);
    // A rope of no height would never reach the top.
    if (rope.empty() || rope.height <= 0)
        return;
    Image& screen = ScreenImage();
    const int32_t sx = x - gView.x;
    // Pieces are stacked upwards from the bell: with it at screen y 200 and a rope 50 high, their
    // lower ends lie at 142, 92 and 42.
    for (int32_t bottom = y - gView.y + kRopeTop; bottom > 0; bottom -= rope.height) {
        Blit(screen, sx + kRopeLeft, bottom - rope.height, rope, false, BlitKeyed);
        Blit(screen, sx + kRopeRight, bottom - rope.height, rope, false, BlitKeyed);
    }
}

} // namespace tarvek
