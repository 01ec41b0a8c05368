/*
 * Runs the boss fight as a state machine driven by calc, from the intro scene to the farewell. A
 * decision leads to a strike, a fireball or a volley of bolts; each of these ends in a move, a
 * wait and the next decision, while a hit breaks in with the hurt state. The states share one
 * clock: calc advances CurrentTick, and LastTick marks when the last picture or state began. They
 * also share AnimStep, which counts pictures from 1 and must be back at 1 before a state that is
 * to play in full.
 */
#include "actors/tBoss.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "actors/tBolt.h"
#include "actors/tField.h"
#include "actors/tFireball.h"
#include "actors/tProjectile.h"
#include "levels/Session.h"
#include "levels/Transitions.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/Presenter.h"
#include "media/SoundList.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "world/Collision.h"
#include "world/Kinds.h"
#include "world/TMapp.h"
#include "world/View.h"
#include "world/tobjlist.h"

#include <cstdlib>
#include <memory>

namespace tarvek {

namespace {

constexpr uint32_t kNoGroundRule = 8;
constexpr int32_t kCloseRange = 50;
constexpr int32_t kInLine = 30;
constexpr int32_t kStrikeDamage = 10, kFireballDamage = 60, kBoltDamage = 15;
constexpr int32_t kVortexPauseMs = 40; // each picture of the vortex stays long enough to be seen

constexpr std::string_view kIntroLines[] = {
    "So what do we have here? A young ZORVANE trying to make a name for himself by taking on the Grand Malefactor, "
    "Vedizaza. Go home boy.  You're out of your league here.",
    "Still here? You are either very brave or very foolish, Very well, prepare for your defeat! ",
};
constexpr std::string_view kFarewellLines[] = {
    "Vedizaza: You fight well, young ZORVANE, but this battle is far from over.  We shall meet again and the day "
    "will be mine!",
    "Princess Deriz: Help me! He's heading to the west!  You'll need to cross the briiii.....",
};

void PutCentred(Image& screen, const Image& picture, int32_t px, int32_t py)
{
    if (!picture.empty())
        Blit(screen, px, py, picture, true, BlitKeyed);
}

// The kind of an object does not tell its class, so each class that carries damage is tried in
// turn. An object of none of them costs no hit points, though Checkhits still counts the touch as
// a hit.
int32_t DamageOf(const tobj& o)
{
    if (const auto* field = dynamic_cast<const tField*>(&o))
        return field->Damage;
    if (const auto* projectile = dynamic_cast<const tProjectile*>(&o))
        return projectile->Damage;
    if (const auto* fields = dynamic_cast<const ContactFields*>(&o))
        return fields->Damage;
    return 0;
}

} // namespace

// Takes boss minus hero and answers as on a number pad: 2 below, 4 left, 6 right, 8 above. A boss
// at (300, 300) with the hero at (300, 400) has dy = -100 and aims 2. When both distances are
// equal the sideways aim wins.
int32_t BossAim(int32_t dx, int32_t dy)
{
    if (std::llabs(dy) > std::llabs(dx))
        return dy < 0 ? 2 : 8;
    return dx < 0 ? 6 : 4;
}

uint8_t BossDecision(int32_t dx, int32_t dy)
{
    // The squares are summed in 64 bits, as far apart places would overflow 32.
    const int64_t ddx = dx, ddy = dy;
    // Closeness is tested first, since a near hero is often in line as well. Both limits are
    // exclusive: (30, 40) is exactly 50 away and 30 out of line, so it gets fire, while (0, 200)
    // gets lightning.
    if (ddx * ddx + ddy * ddy < int64_t{kCloseRange} * kCloseRange)
        return BossAttack;
    if (std::llabs(ddx) < kInLine || std::llabs(ddy) < kInLine)
        return BossLightning;
    return BossFire;
}

// Each aim owns a block of seven frames, starting at 0, 7, 14 and 21 for aims 2, 4, 6 and 8. With
// steps 1 to 6, aim 4 gives 14 - 8 + 1 = 7 up to 12. The aim must be even and not 0 for the sum to
// land in a block.
int32_t BossFrameIndex(int32_t aim, int32_t step)
{
    return 7 * aim / 2 - 8 + step;
}

std::optional<BossPlace> FindBossPlace(const TMapp* map, const TBox& box, int32_t originX, int32_t originY,
                                       int32_t tries)
{
    // Places are drawn from a span of half the map each way, counted from the given origin; Move
    // passes the view's corner.
    const int32_t spanX = map ? map->PixelWidth() / 2 : 0;
    const int32_t spanY = map ? map->PixelHeight() / 2 : 0;
    for (int32_t i = 0; i < tries; ++i) {
        const BossPlace place{Random(spanX) + originX, Random(spanY) + originY};
        // The first free place wins, and the limit on tries keeps a crowded room from holding up
        // the step for ever.
        if (TestBox(place.x, place.y, box, map, kNoGroundRule) == kBoxFree)
            return place;
    }
    return std::nullopt;
}

tBoss::tBoss()
    : tMonster(tMonsterInfo{}, ""), BossBackground("bossbg01", 1), ChainFrames("apheachain01", 4),
      FireFrames("vacFire", 28), VanishFrames("vacvanish", 28), ChargeFrames("vacbolt", 7),
      AttackFrames("vacAttack", 28), HurtFrames("vachurt", 28), LightningFrames("lightning01", 16)
{
    // The boss brings its own numbers, as the base class is handed an empty monster record.
    x = oldX = 300;
    y = oldY = 300;
    width = 32;
    height = 96;
    box = TBox{-13, 10, 13, 36};
    hitPoints = maxHitPoints = kHitPoints;
    // frame is a plain pointer into a picture set the boss owns, so it must never outlive the boss
    // or point into a temporary set.
    frame = &ChargeFrames.Frame(0);
}

tBoss::~tBoss() = default;

void tBoss::calc()
{
    tPlayer* hero = FindHero();
    // Without a hero there is nobody to fight, nor to show the scenes to.
    if (!hero)
        return;
    // The intro moves the hero, so it has to run before the distances below are taken.
    if (IntroPending) {
        callintro();
        IntroPending = false;
    }
    enemy = hero;
    // A boss that is hurt, moving or dying takes no hits, so one blow that keeps touching it is
    // not counted again at every step of the flinch.
    if (BossState != BossHurt && BossState != BossMove && BossState != BossDie)
        Checkhits();
    const int32_t dx = x - hero->x;
    const int32_t dy = y - hero->y;
    CurrentTick += kStepMs;
    // The aim is held during a strike or fire, so the pictures and the blow at their end go the
    // same way even if the hero runs round the boss. In the deciding step it is still refreshed,
    // just before the choice.
    if (BossState != BossFire && BossState != BossAttack)
        AimDirection = BossAim(dx, dy);
    // The chosen state already runs in this same step.
    if (BossState == BossDecide)
        BossState = BossDecision(dx, dy);
    switch (BossState) {
    case BossAttack: Attack(); break;
    case BossMove: Move(); break;
    case BossFire: Fire(); break;
    case BossLightning: Lightning(); break;
    case BossHurt: Hurt(); break;
    case BossDie:
        Die();
        if (tobjlist* objects = WorldObjects())
            objects->RemoveLater(this);
        break;
    case BossWait: mwait(); break;
    default: break;
    }
}

void tBoss::Move()
{
    // A picture stays until more than 100 ms have passed; the steps in between leave everything as
    // it is.
    if (CurrentTick - 100 <= LastTick)
        return;
    LastTick = CurrentTick;
    // Steps 1 to 6 show vanishing frames 0 to 5, and the seventh turn does the jump.
    if (AnimStep < 7) {
        frame = &VanishFrames.Frame(AnimStep - 1);
        ++AnimStep;
        return;
    }
    // A room without a free place in reach keeps the boss where it stands.
    if (const auto place = FindBossPlace(WorldMap(), box, gView.x, gView.y, kPlaceTries)) {
        x = place->x;
        y = place->y;
    } else {
        LogLine("boss: no free place found in %d tries", kPlaceTries);
    }
    BossState = BossWait;
    LastTick = CurrentTick;
    PlaySound("avacwarp.wav", PanFromX(x - gView.x));
    // The next strike, fire or flinch counts its pictures from here.
    AnimStep = 1;
}

void tBoss::mwait()
{
    // LastTick was set on arrival, so the boss stands for just over 500 ms. Setting it again gives
    // the chosen attack its own starting time, which Lightning measures its charge from.
    if (CurrentTick - 500 > LastTick) {
        LastTick = CurrentTick;
        BossState = BossDecide;
    } else {
        frame = &ChargeFrames.Frame(0);
    }
}

void tBoss::Attack()
{
    if (CurrentTick - 100 <= LastTick)
        return;
    LastTick = CurrentTick;
    if (AnimStep < 7) {
        frame = &AttackFrames.Frame(BossFrameIndex(AimDirection, AnimStep));
        ++AnimStep;
        return;
    }
    // After six pictures the blow becomes a 50 by 50 field shifted towards the aim. The default
    // case is aim 4, to the left.
    int32_t fx = x, fy = y;
    switch (AimDirection) {
    case 2: fy = y + 15; break;
    case 8: fy = y - 30; break;
    case 6: fx = x + 30; break;
    default: fx = x - 30; break;
    }
    // The object list takes ownership of the field. Without a list no blow is struck, but the
    // state still moves on.
    if (tobjlist* objects = WorldObjects())
        objects->Add(std::make_unique<tField>(kind::MonsterHit, fx, fy, 50, 50, 1, kStrikeDamage, this));
    BossState = BossMove;
    AnimStep = 1;
}

void tBoss::Fire()
{
    if (CurrentTick - 150 <= LastTick)
        return;
    LastTick = CurrentTick;
    if (AnimStep < 7) {
        frame = &FireFrames.Frame(BossFrameIndex(AimDirection, AnimStep));
        ++AnimStep;
        return;
    }
    PlayPanned("avacfire.wav");
    auto ball = std::make_unique<tfireball>();
    // The ball starts away from the boss on the side it aims at. Checkhits counts a touching
    // fireball as a hit on the boss, so mind that when changing these distances.
    switch (AimDirection) {
    case 2: ball->moveto(x, y + 56); break;
    case 4: ball->moveto(x - 48, y); break;
    case 6: ball->moveto(x + 48, y); break;
    default: ball->moveto(x, y - 56); break;
    }
    AnimStep = 1;
    ball->Damage = kFireballDamage;
    // The plain pointer is taken before the move hands the ball to the list, and is cleared when
    // there is no list to keep the ball alive.
    fireball = ball.get();
    if (tobjlist* objects = WorldObjects())
        objects->Add(std::move(ball));
    else
        fireball = nullptr;
    BossState = BossMove;
}

void tBoss::Lightning()
{
    // The charge is timed by elapsed time alone and leaves AnimStep untouched: frame 0 up to 851
    // ms, frame 6 from 852 to 999, and the volley at 1000.
    const int64_t elapsed = CurrentTick - LastTick;
    if (elapsed < 1000) {
        frame = &ChargeFrames.Frame(elapsed < 852 ? 0 : 6);
        return;
    }
    PlayPanned("avaclit.wav");
    tobjlist* objects = WorldObjects();
    // The loop counter is the bolt's direction, 1 to 8, so direction 1 sits in Bolts[0]. All eight
    // start at the boss's own place.
    for (int32_t i = 1; i <= 8; ++i) {
        auto bolt = std::make_unique<tbolt>(i, LightningFrames);
        bolt->moveto(x, y);
        bolt->Damage = kBoltDamage;
        Bolts[static_cast<size_t>(i - 1)] = bolt.get();
        if (objects)
            objects->Add(std::move(bolt));
        else
            Bolts[static_cast<size_t>(i - 1)] = nullptr;
    }
    LastTick = CurrentTick;
    BossState = BossMove;
}

void tBoss::Hurt()
{
    if (CurrentTick - 150 <= LastTick)
        return;
    LastTick = CurrentTick;
    if (AnimStep >= 7) {
        // The step stays at 7: the move that follows puts the boss elsewhere without vanishing.
        BossState = BossMove;
        return;
    }
    // The flinch goes on from whatever step the hit found, as Checkhits does not reset AnimStep.
    frame = &HurtFrames.Frame(BossFrameIndex(AimDirection, AnimStep));
    ++AnimStep;
    if (!enemy)
        return;
    // Each picture pushes the boss 2 pixels away from the hero on both axes: with the hero at x
    // 310, a boss at 300 goes to 298. An axis on which they are level is left alone.
    if (enemy->x > x)
        x -= 2;
    if (enemy->y > y)
        y -= 2;
    if (enemy->x < x)
        x += 2;
    if (enemy->y < y)
        y += 2;
}

void tBoss::Checkhits()
{
    tobjlist* objects = WorldObjects();
    if (!objects)
        return;
    // Every touching hit in the walk is subtracted, so two in one step both count.
    objects->ForEach([&](tobj& o) {
        if (&o == this || !o.overlaps(*this))
            return;
        switch (o.kind) {
        case kind::HeroHit:
            hitPoints -= DamageOf(o);
            BossState = BossHurt;
            break;
        case kind::Missile:
            hitPoints -= DamageOf(o);
            BossState = BossHurt;
            PlayPanned("avachit.wav");
            break;
        case kind::BossFireball:
            hitPoints -= DamageOf(o);
            // The ball is marked spent here, so that it does not go on to strike again.
            if (auto* ball = dynamic_cast<tfireball*>(&o))
                ball->Active = false;
            BossState = BossHurt;
            PlayPanned("avachit.wav");
            break;
        default: break;
        }
    });
    // Tested after the walk so that death overrides the hurt state set by the same hit; calc then
    // runs Die in this very step.
    if (hitPoints <= 0)
        BossState = BossDie;
}

void tBoss::Say(std::string_view text)
{
    // Without the hook the line is skipped and the scene simply goes on.
    if (const auto& show = gHeroHooks().showDialogue)
        show(text);
}

// Draws from back to front into the presenter's screen, without showing it; Present is left to the
// caller.
void tBoss::DrawScene(const Image& heroPicture, int32_t heroX, int32_t bossX, int32_t bossY)
{
    Image& screen = CurrentPresenter().Screen();
    if (!BossBackground.Frame(0).empty())
        Blit(screen, 0, 0, BossBackground.Frame(0), false, BlitOpaque);
    PutCentred(screen, ChainFrames.Frame(0), 320, 110);
    PutCentred(screen, AttackFrames.Frame(0), bossX, bossY);
    PutCentred(screen, heroPicture, heroX, 220);
}

void tBoss::callintro()
{
    const tPlayer* hero = FindHero();
    // The reference below may be bound to this empty picture, so it has to live as long as the
    // scene; drawing skips it.
    const Image none;
    const Image& heroPicture = hero ? hero->BodyFrame : none;
    DrawScene(heroPicture, 300, 300, 100);
    CurrentPresenter().Present();
    Say(kIntroLines[0]);
    DrawScene(heroPicture, 300, 300, 100);
    CurrentPresenter().Present();
    Say(kIntroLines[1]);
    if (tPlayer* player = FindHero())
        player->moveto(300, 220);
}

// Plays the whole farewell inside one world step, holding the game with pauses, and then loads the
// room again.
void tBoss::Die()
{
    tworld* world = ActiveWorld();
    // Written before the room is loaded again, so the value is already in place by then.
    if (world)
        world->Vars.Assign("vacalive = 1");
    {
        // The farewell's own pictures are let go as soon as it is over.
        const SpriteSet zor("zor", 26);
        const SpriteSet vortex("vortex01", 24);
        Presenter& out = CurrentPresenter();
        Image& screen = out.Screen();
        auto background = [&] {
            if (!BossBackground.Frame(0).empty())
                Blit(screen, 0, 0, BossBackground.Frame(0), false, BlitOpaque);
        };
        background();
        out.Present();
        out.Pause(1000);
        DrawScene(zor.Frame(17), 320, 280, 90);
        out.Present();
        out.Pause(1000);
        DrawScene(zor.Frame(17), 320, 280, 90);
        Say(kFarewellLines[0]);
        DrawScene(zor.Frame(17), 320, 280, 90);
        Say(kFarewellLines[1]);
        PlaySound("vleave.wav", 0);
        // Twenty-four pictures of 40 ms each make the vortex last a little under a second.
        for (int32_t i = 0; i < 24; ++i) {
            PutCentred(screen, vortex.Frame(i), 300, 100);
            out.Present();
            out.Pause(kVortexPauseMs);
        }
        background();
        out.Present();
    }
    if (!world)
        return;
    // The room is loaded again by its script's name (its map may be called otherwise), with the
    // hero as the one a teleport moves; the boss goes when this step's walk is over.
    const std::string room = world->Info.LevelFile.empty() ? world->Info.Map : world->Info.LevelFile;
    if (!world->LoadLevel(room, 0, 0, TransitionBlack, FindHero(), false))
        LogLine("boss: the room \"%s\" could not be loaded again", room.c_str());
}

} // namespace tarvek
