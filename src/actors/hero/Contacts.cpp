/*
 * Walks over the objects of the world once, finds those that overlap the hero and reacts to each
 * by its kind code. CheckContacts works on a snapshot of the list and hands each overlapping
 * object to HitObject, which settles attacks first, passes warp fields on to HitField and sorts
 * the rest by kind. Objects that are used up are queued for removal, not taken out at once,
 * because the walk still holds pointers to them. A reaction can switch the level or end the game,
 * so both are tested after each contact and end the walk. Solid objects get a second treatment
 * after that, which puts the hero back or moves the object on.
 */
#include "actors/hero/Contacts.h"

#include "actors/hero/HeroInternal.h"
#include "items/tResource.h"
#include "levels/Transitions.h"
#include "levels/events/tConditionTalk.h"
#include "levels/events/tConditionWarpField.h"
#include "levels/events/tLock.h"
#include "levels/events/tTreasure.h"
#include "levels/events/tWarpField.h"
#include "media/Display.h"
#include "platform/Log.h"
#include "world/View.h"

#include <algorithm>

namespace tarvek {

namespace {

constexpr std::string_view kWhirlpoolLevel = "waterroom03";
constexpr std::string_view kCiderLevel = "Disco";
constexpr int32_t kCiderShiftX = -225;
constexpr uint32_t kSleepMs = 1500;

// Set by a contact that ended the game: the walk stops, the level is done with.
bool gWalkOver = false;

// The edges have 64 bits so that a 32-bit position plus a size or box offset cannot overflow
// before the comparison.
struct Rect {
    int64_t left, top, right, bottom;
};

// Corners in either order; edges included.
Rect Normal(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Expects ordered corners, as Normal gives them. The comparisons are strict, so a right edge of 10
// meets a left edge of 10, while 10 and 11 stay apart.
bool Overlap(const Rect& a, const Rect& b)
{
    return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

// The inset narrows the box at both sides: 0 to 40 with an inset of 5 becomes 5 to 35. A box
// narrower than twice the inset does not vanish, because Normal swaps its crossed edges.
Rect BoxRect(const tobj& o, int64_t inset, int64_t lowerBy, int64_t upperBy)
{
    return Normal(int64_t{o.x} + o.box.left + inset, int64_t{o.y} + o.box.lower + lowerBy,
                  int64_t{o.x} + o.box.right - inset, int64_t{o.y} + o.box.upper + upperBy);
}

bool SpaceHeld() { return Held(vk::Space) || JoyButton(3); }
bool ActionHeld() { return SpaceHeld() || Held(vk::Control); }

// May leave the hit points below 0; both callers follow it with DieIfDown, which sets them to 0
// and asks for the death action after the hit action.
void Hurt(tPlayer& hero, tobj& source, int32_t damage)
{
    hero.enemy = &source;
    hero.changeaction(hero.HitAction);
    hero.HitPoints = static_cast<int32_t>(std::max<int64_t>(int64_t{hero.HitPoints} - damage, INT32_MIN));
}

void DieIfDown(tPlayer& hero)
{
    if (hero.HitPoints < 1) {
        hero.HitPoints = 0;
        hero.changeaction(hero.DeathAction);
        gSession.heroDead = true;
    }
}

int32_t Defence(const tPlayer& hero)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{hero.BaseDefence} + hero.DefenceBonus, INT32_MIN, INT32_MAX));
}

// The level change of a warp: the arrival point is applied at the switch. Nothing happens when
// the level is refused; the hero stays and the warp is tried again while he touches it.
bool Warp(tPlayer& hero, const std::string& level, int32_t arriveX, int32_t arriveY, uint8_t transition,
          int32_t shiftX = 0)
{
    tworld* world = ActiveWorld();
    if (!world || !world->LoadLevel(level, shiftX, 0, transition, &hero, false))
        return false;
    // Set only after LoadLevel accepted, so a refused warp leaves no arrival point waiting for
    // some later switch.
    world->TeleportX = arriveX;
    world->TeleportY = arriveY;
    world->TeleportPending = true;
    gView.ShowCamera();
    return true;
}

void RunEventScript(const std::string& member)
{
    if (tworld* world = ActiveWorld())
        world->RunScript(member);
}

// Used after a key press that showed text or ran a script: the latches are cleared so that the
// same press is not kept for an action or an attack.
void StopForText(tPlayer& hero)
{
    hero.action = hero.WaitAction;
    hero.changeaction(hero.WaitAction);
    ActionKeyLatch = 0;
    AttackKeyLatch = 0;
    hero.ActionsEnabled = true;
}

// Without a world no condition holds, so conditional locks, talks and warps do nothing.
bool HoldsInLevel(std::string_view condition)
{
    const tworld* world = ActiveWorld();
    return world && world->Vars.Test(condition);
}

void OpenDoorAndGo(tWarpField& field)
{
    if (TMapp* map = WorldMap())
        OpenDoorAt(*map, field.x, field.y);
    if (tobjlist* objects = WorldObjects())
        objects->RemoveLater(&field);
}

// A script host that gives no answer counts as not owning the item, which keeps the door shut.
bool OwnsItem(int32_t id)
{
    tworld* world = ActiveWorld();
    return world && world->ScriptHostOfWorld().HasItem(id).value_or(false);
}

// The sleep in a bed: the screen fades out to black and back.
void Sleep()
{
    Presenter& out = CurrentPresenter();
    const Image& screen = out.Screen();
    // The screen is copied before anything is drawn over it, since FadeIn needs the same picture
    // again after the black frames.
    Image picture;
    CreateImage(picture, screen.width, screen.height);
    Blit(picture, 0, 0, screen, false, BlitOpaque);
    FadeOut(picture, out);
    for (int i = 0; i < 3; ++i)
        PresentBlack(out);
    PlaySound("sleep.wav", 0);
    out.Pause(kSleepMs);
    FadeIn(picture, out);
}

// Works only while Counter is 0, and counts it up at the end, so standing on the bed does not heal
// and sleep again at every step. The magic points have 16 bits, hence the clamp: a maximum of
// 70000 gives 65535.
void Bed(tPlayer& hero, tWarpField& bed)
{
    if (bed.Counter != 0)
        return;
    hero.HitPoints = hero.MaxHitPoints;
    hero.MagicPoints = static_cast<uint16_t>(std::clamp(hero.MaxMagicPoints, 0, 65535));
    // The field stays valid to the end of the walk even when the script loads a level.
    const std::string script = bed.Message;
    if (!script.empty() && script != " ")
        RunEventScript(script + ".readlevel");
    else if (gSession.ciderFlag)
        Warp(hero, std::string(kCiderLevel), hero.x, hero.y, TransitionFlash, kCiderShiftX);
    else
        Sleep();
    bed.Counter = static_cast<int16_t>(std::min<int32_t>(bed.Counter + 1, INT16_MAX));
}

// The fields share their data members between kinds: PointX and PointY are an arrival point for
// warps, PointX is the damage of a hurting field, and the item doors read item numbers from them.
// Check the kind before changing what a member holds.
void HitField(tPlayer& hero, tWarpField& f)
{
    switch (f.kind) {
    case kind::Warp:
        Warp(hero, f.Target, f.PointX, f.PointY, TransitionFade);
        break;
    case kind::WarpPlain:
        Warp(hero, f.Target, f.PointX, f.PointY, TransitionBlack);
        break;
    case kind::ActionScript:
        // On the key's press, not every step it is held.
        if (hero.ContactKeyPressed && SpaceHeld())
            RunEventScript(f.Target + "readlevel");
        break;
    case kind::ActionMessage:
        // Tests the key as held, not as newly pressed, so the message is set again at each step
        // while the key is down.
        if (ActionHeld())
            ShowMessage(hero, f.Target, MessageRoute::Status);
        break;
    case kind::TouchMessage:
        ShowMessage(hero, f.Target, MessageRoute::Status);
        break;
    case kind::GameEnd:
        // Without an ending hook nothing happens and the walk goes on; with one, the flag makes
        // CheckContacts return right after this contact.
        if (auto& end = gHeroHooks().startEnding) {
            end();
            gWalkOver = true;
        }
        break;
    case kind::ItemDoor: {
        const auto& selected = gHeroHooks().selectedItem;
        if (selected && selected() == f.PointX && Held(vk::Shift))
            OpenDoorAndGo(f);
        break;
    }
    case kind::TouchDoor:
        OpenDoorAndGo(f);
        break;
    case kind::OwnedItemsDoor: {
        // Up to three item numbers, where 0 asks for nothing: 12, 0, 0 needs item 12 alone, and
        // three zeros open the door at a touch.
        const int32_t items[] = {f.PointX, f.PointY, f.Counter};
        if (std::all_of(std::begin(items), std::end(items), [](int32_t id) { return id == 0 || OwnsItem(id); }))
            OpenDoorAndGo(f);
        break;
    }
    case kind::HurtField:
        // PointX comes off in full; the defence does not reduce it as it does for attacks.
        if (hero.canBeHit) {
            Hurt(hero, f, f.PointX);
            DieIfDown(hero);
        }
        break;
    case kind::Bed:
        Bed(hero, f);
        break;
    case kind::Whirlpool:
        // EventFired keeps the shake and the warp from starting again at the next step on the
        // whirlpool; CheckContacts clears it after a walk without any contact.
        if (!hero.EventFired) {
            RequestShake(2000, 5);
            Warp(hero, std::string(kWhirlpoolLevel), f.PointX, f.PointY, TransitionFlash);
            hero.EventFired = true;
        }
        break;
    case kind::OneShotScript:
        // Once on entering the field; it fires again only after the hero left it.
        if (!f.HeroInside) {
            f.Counter = static_cast<int16_t>(std::max<int32_t>(f.Counter - 1, INT16_MIN));
            RunEventScript(f.Message + ".readlevel");
            hero.EventFired = true;
        }
        break;
    case kind::ScriptAndWait:
        if (ActionHeld() && hero.ContactKeyPressed) {
            // A Counter of 0 leaves out the script, but the hero is stopped all the same.
            if (f.Counter != 0)
                RunEventScript(f.Message + ".readlevel");
            StopForText(hero);
        }
        break;
    case kind::ConditionWarp:
        // The condition lives in the derived class, so a plain field that carries this kind code
        // does nothing.
        if (auto* cw = dynamic_cast<tConditionWarpField*>(&f); cw && HoldsInLevel(cw->Condition))
            Warp(hero, cw->Target, cw->PointX, cw->PointY, TransitionBlack);
        break;
    default:
        break;
    }
}

void TakeItem(tPlayer& hero, tResource& item)
{
    if (!item.Active)
        return;
    // Cleared before the hook and the script run, so a walk started from either cannot take the
    // item a second time.
    item.Active = false;
    if (tobjlist* objects = WorldObjects())
        objects->RemoveLater(&item);
    if (auto& give = gHeroHooks().giveItem)
        give(hero, item.Item, 1);
    else
        LogLine("hero picked up %s (no inventory to take it)", item.Item.Key.c_str());
    // An item without a pick-up sound is silent, not a missing file.
    if (!item.Item.FailSound.empty())
        PlaySound(item.Item.FailSound, 0);
    // The bare suffix ".iteminfo" is a script name with nothing in front of it and counts as no
    // script.
    const std::string& script = item.Item.PickupScript;
    if (!script.empty() && script != ".iteminfo")
        RunEventScript(script);
    ShowTalkLine(hero, item.TalkFile, item.TalkLine, MessageRoute::Status);
}

// The talk line appears whether or not the lock opens, and before the condition is tested. The
// condition "no key" opens without asking the world's variables; any other must hold in the level.
void Lock(tPlayer& hero, tobj& lock, const std::string& condition, const std::string& talkFile, int32_t talkLine,
          const std::string& script)
{
    if (!ActionHeld())
        return;
    ShowTalkLine(hero, talkFile, talkLine, MessageRoute::Status);
    if (condition == "no key" || HoldsInLevel(condition)) {
        // Copied: the script may load a level, and the lock goes with the old one.
        if (script != ".iteminfo" && !script.empty())
            RunEventScript(std::string(script));
        if (tobjlist* objects = WorldObjects())
            objects->RemoveLater(&lock);
    }
    StopForText(hero);
}

// A money or healing object still to be taken: clears its active flag and gives its amount.
bool Take(tobj& o, ContactFields* fields, int32_t& amount)
{
    // A tTreasure has its own flag and amount and is asked first; other classes offer theirs
    // through ContactFields. An object with neither cannot be taken, and amount is then left
    // unchanged.
    if (auto* treasure = dynamic_cast<tTreasure*>(&o)) {
        if (!treasure->Active)
            return false;
        treasure->Active = false;
        amount = treasure->Amount;
        return true;
    }
    if (!fields || !fields->Active)
        return false;
    fields->Active = false;
    amount = fields->Amount;
    return true;
}

// Centred takes the position as the middle of the object, otherwise it is a corner. With x 100 and
// width 33, centred spans 84 to 116 (half of 33 is 16) and the other form 100 to 133.
bool Blocks(const tPlayer& hero, const tobj& o, bool centred)
{
    if (centred) {
        const int64_t ow = std::llabs(int64_t{o.width}) / 2, oh = std::llabs(int64_t{o.height}) / 2;
        const int64_t hw = std::llabs(int64_t{hero.width}) / 2, hh = std::llabs(int64_t{hero.height}) / 2;
        return Overlap(Normal(o.x - ow, o.y - oh, o.x + ow, o.y + oh),
                       Normal(hero.x - hw, hero.y - hh, hero.x + hw, hero.y + hh));
    }
    return Overlap(Normal(o.x, o.y, int64_t{o.x} + o.width, int64_t{o.y} + o.height),
                   Normal(hero.x, hero.y, int64_t{hero.x} + hero.width, int64_t{hero.y} + hero.height));
}

// Both axes go back together, so the hero does not slide along what stopped him.
void PutBack(tPlayer& hero)
{
    hero.x = hero.OldX;
    hero.y = hero.OldY;
}

// The hero walking into a solid object pushes it one pixel while it has room beyond.
void Push(tPlayer& hero, tobj& o)
{
    // Both boxes lose 5 pixels at each side, so brushing past an object does not push it.
    if (!Overlap(BoxRect(hero, 5, 0, 0), BoxRect(o, 5, -15, 25)))
        return;
    auto* fields = dynamic_cast<ContactFields*>(&o);
    const bool monster = fields && fields->Monster;
    const TMapp* map = WorldMap();
    auto room = [&](int32_t px, int32_t py) { return TestBox(px, py, o.box, map, kNoGroundNeeded) == kBoxFree; };
    // One pixel on in the direction held; the object follows while 12 and 18 pixels on are free.
    auto push = [&](int32_t dx, int32_t dy) {
        // The hero is placed first because the probe takes the coordinate across the push from
        // him. Pushing right with OldX 100 and the object at x 150 puts him at 101 and tests the
        // map at 162 and 168; if both are free, the object moves to 151.
        hero.x = hero.OldX + dx;
        hero.y = hero.OldY + dy;
        auto probe = [&](int32_t reach) {
            return room(dx != 0 ? o.x + reach * dx : hero.x, dy != 0 ? o.y + reach * dy : hero.y);
        };
        if (probe(12) && probe(18)) {
            o.x += dx;
            o.y += dy;
            return;
        }
        hero.x = hero.OldX;
        hero.y = hero.OldY;
        // A blocked monster also returns to its own old place, but only along the axis of the
        // push; other objects stay where they are.
        if (monster) {
            if (dx != 0)
                o.x = fields->OldX;
            if (dy != 0)
                o.y = fields->OldY;
        }
    };
    // One direction counts per step, in this order: down and left held together push down only,
    // and the hero's x returns to OldX. With no direction held nothing moves.
    if (hero.MoveDown)
        push(0, 1);
    else if (hero.MoveUp)
        push(0, -1);
    else if (hero.MoveLeft)
        push(-1, 0);
    else if (hero.MoveRight)
        push(1, 0);
}

} // namespace

int32_t DamageThroughDefence(int32_t damage, int32_t defence)
{
    // Damage 25 at defence 50 gives 1250, so q is 12 with r 50, and the even 12 stays; damage 35
    // gives 1750, and the odd 17 becomes 18. A negative defence raises the damage.
    const int64_t scaled = int64_t{damage} * (100 - int64_t{defence});
    int64_t q = scaled / 100;
    int64_t r = scaled % 100;
    // Division in C++ rounds toward zero, so a negative product is brought to the floor first:
    // -150 gives -1 and -50, which becomes -2 and 50. The rounding below needs r from 0 to 99.
    if (r < 0) {
        --q;
        r += 100;
    }
    if (r > 50 || (r == 50 && (q & 1) != 0))
        ++q;
    return static_cast<int32_t>(std::clamp<int64_t>(q, 0, INT32_MAX));
}

void ShowMessage(tPlayer& hero, std::string_view text, MessageRoute route)
{
    if (route == MessageRoute::Dialogue) {
        if (auto& show = gHeroHooks().showDialogue) {
            show(text);
            return;
        }
    }
    // Also the way out for a dialogue without a display hook. A new text replaces the old one and
    // restarts the timer; messages do not queue.
    hero.MessageShown = false;
    hero.MessageTimer = 0;
    hero.MessageText = std::string(text);
    hero.MessageShown = true;
}

void ShowTalkLine(tPlayer& hero, std::string_view talkFile, int32_t line, MessageRoute route)
{
    if (talkFile.empty() || talkFile == "default")
        return;
    const auto& read = gHeroHooks().readTalkLine;
    const std::string text = read ? read(talkFile, line) : std::string();
    if (!text.empty())
        ShowMessage(hero, text, route);
}

// The three attack kinds are settled before the class is looked at, and a warp field goes to
// HitField whatever its kind, so the switch sees neither.
void HitObject(tPlayer& hero, tobj& o)
{
    auto* fields = dynamic_cast<ContactFields*>(&o);
    if (o.kind == kind::MonsterHit) {
        if (!hero.canBeHit || hero.Leaping)
            return;
        const auto* field = dynamic_cast<const tField*>(&o);
        // The roll is added before the defence and is reduced with the rest: damage 20 with a roll
        // of 3 at defence 10 gives 2070, which rounds to 21.
        const int32_t damage = field ? field->Damage : fields ? fields->Damage : 0;
        const int32_t roll = Random(5);
        hero.enemy = &o;
        hero.changeaction(hero.HitAction);
        const int32_t taken = DamageThroughDefence(static_cast<int32_t>(std::min<int64_t>(int64_t{damage} + roll, INT32_MAX)),
                                                   Defence(hero));
        hero.HitPoints = std::max(0, hero.HitPoints - taken);
        return;
    }
    if (o.kind == kind::BossFireball || o.kind == kind::BossBolt) {
        if (!hero.canBeHit || !fields || !fields->Active)
            return;
        // A missile hurts once. If the hero cannot be hit it stays active and may still strike at
        // a later step.
        fields->Active = false;
        Hurt(hero, o, DamageThroughDefence(fields->Damage, Defence(hero)));
        DieIfDown(hero);
        return;
    }
    if (auto* field = dynamic_cast<tWarpField*>(&o)) {
        HitField(hero, *field);
        return;
    }
    tobjlist* objects = WorldObjects();
    switch (o.kind) {
    case kind::ConditionTalk:
        // While the condition fails the object stays active and is tried again at each step of
        // contact. Its statement is assigned after the talk line, once.
        if (auto* talk = dynamic_cast<tConditionTalk*>(&o); talk && talk->Active && HoldsInLevel(talk->Condition)) {
            talk->Active = false;
            if (objects)
                objects->RemoveLater(talk);
            ShowTalkLine(hero, talk->TalkFile, talk->Entry, MessageRoute::Dialogue);
            if (!talk->Statement.empty())
                if (tworld* world = ActiveWorld())
                    world->Vars.Assign(talk->Statement);
        }
        return;
    case kind::Healing:
        if (int32_t amount = 0; Take(o, fields, amount)) {
            // The ceiling is the larger of current and maximum points, so healing never takes any
            // away: 95 of 100 plus 10 gives 100, while 120 of 100 stays 120.
            hero.HitPoints = static_cast<int32_t>(
                std::min<int64_t>(int64_t{hero.HitPoints} + amount, std::max(hero.HitPoints, hero.MaxHitPoints)));
            if (objects)
                objects->RemoveLater(&o);
        }
        return;
    case kind::Money:
        if (int32_t amount = 0; Take(o, fields, amount)) {
            hero.AddGold(amount);
            if (objects)
                objects->RemoveLater(&o);
            PlaySound("money.wav", 0);
        }
        return;
    case kind::Blocker:
        if (Blocks(hero, o, false))
            PutBack(hero);
        return;
    case kind::ItemBlocker:
        if (Blocks(hero, o, true))
            PutBack(hero);
        return;
    case kind::Lock:
        if (auto* lock = dynamic_cast<tLock*>(&o))
            Lock(hero, o, lock->Condition, lock->TalkFile, lock->TalkLine, lock->Script);
        else if (fields)
            Lock(hero, o, fields->Condition, fields->TalkFile, fields->TalkLine, fields->Script);
        return;
    default:
        break;
    }
    // An item kind on anything but a lying item is no item.
    if (o.kind >= kind::FirstItem && o.kind <= kind::LastItem)
        if (auto* item = dynamic_cast<tResource*>(&o)) {
            TakeItem(hero, *item);
            return;
        }
    hero.EventFired = false;
}

void CheckContacts(tPlayer& hero)
{
    tobjlist* objects = WorldObjects();
    tworld* world = ActiveWorld();
    // A level switch is under way: what is left of the old level is not touched any more.
    if (!objects || (world && world->LevelPending()))
        return;
    const bool keyHeld = ActionHeld();
    // True only in the walk where the key goes down. It is worked out once, before the loop, so
    // each contact of the walk sees the same answer.
    hero.ContactKeyPressed = keyHeld && !hero.ContactKeyHeld;
    hero.ContactKeyHeld = keyHeld;

    // Must come before the snapshot, whose plain pointers rely on this hold until the function
    // returns.
    tobjlist::Hold hold(*objects);
    bool contact = false;
    gWalkOver = false;
    // The walk's copy of the list reuses one buffer from step to step; a walk inside a walk (a
    // contact's script reaching another) takes a buffer of its own.
    struct Buffer {
        std::vector<tobj*> live;
        // Takes the spare storage and leaves an empty vector behind, so an inner walk starts with
        // its own and cannot overwrite the list being looped over here.
        Buffer() { live.swap(Spare()); }
        ~Buffer() { live.swap(Spare()); }
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        static std::vector<tobj*>& Spare()
        {
            static std::vector<tobj*> spare;
            return spare;
        }
    } buffer;
    objects->SnapshotInto(buffer.live);
    // The hero may be moved during the loop, so later objects are tested against his new position.
    for (tobj* o : buffer.live) {
        // Removed by an earlier contact of this walk (taken, or killed by its script).
        if (o == &hero || !objects->Contains(o) || objects->RemovalQueued(o))
            continue;
        auto* field = dynamic_cast<tWarpField*>(o);
        if (o->overlaps(hero)) {
            contact = true;
            HitObject(hero, *o);
            // Set after HitObject, because a one-shot script field must still see the state from
            // the previous walk to notice that the hero has just entered.
            if (field)
                field->HeroInside = true;
            // The contact loaded a level (or the game ended): the walk belongs to the old one.
            if (gWalkOver || (world && world->LevelPending()) || ActiveWorld() != world || !objects->Contains(&hero))
                return;
        } else if (field) {
            field->HeroInside = false;
        }
        if (!o->solid || !objects->Contains(o))
            continue;
        auto* fields = dynamic_cast<ContactFields*>(o);
        // The hero is put back before Push runs, so Push tests its overlap from the restored
        // position.
        if (fields && fields->Monster && fields->FleeingDone &&
            Overlap(BoxRect(hero, 0, 0, 0), BoxRect(*o, 0, -15, 25)))
            PutBack(hero);
        Push(hero, *o);
    }
    if (!contact)
        hero.EventFired = false;
}

} // namespace tarvek
