/*
 * Runs the hero one step at a time and owns the actions it switches between. calc() reads the
 * keys, lets the current action work and only then starts the action requested through
 * changeaction(), before it settles the move, death, level gains and contacts. The equipment
 * setters build an action around an item and hand it to TakeAction(), which keeps a replaced
 * action alive while the hero may still point to it. The numbers of each level come from a text
 * table read through a hook.
 */
#include "actors/hero/Player.h"

#include "platform/Log.h"

#include "actors/hero/HeroActions.h"
#include "actors/hero/HeroInternal.h"

#include "actors/tField.h"
#include "actors/tProjectile.h"
#include "actors/tProp.h"
#include "actors/tThrowItem.h"
#include "actors/hero/HeroScriptPart.h"
#include "actors/WorldAccess.h"
#include "levels/LevelHooks.h"
#include "levels/ScriptMembers.h"
#include "levels/Session.h"
#include "levels/VarList.h"
#include "levels/World.h"
#include "media/Input.h"
#include "media/Music.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "platform/KeyCodes.h"
#include "platform/Log.h"
#include "world/TMapp.h"
#include "world/View.h"
#include "world/tobjlist.h"
#include "world/Kinds.h"

#include <algorithm>
#include <cctype>

namespace tarvek {

int32_t ActionKeyLatch = 0;
int32_t AttackKeyLatch = 0;
bool AttackAllowed = true;
int32_t gFallCounter = 0;

bool HeroKeyHeld(int32_t code)
{
    const auto& held = gHeroHooks().keyHeld;
    return held ? held(code) : KeyDown(gKeyReader, code);
}

namespace {

constexpr int32_t kPad(int n) { return vk::Numpad0 + n; }


// The value of a level-table line: the text after its first space, at most 15 characters, as a
// decimal number (0 when it is none).
int32_t TableValue(const std::string& line)
{
    const size_t space = line.find(' ');
    if (space == std::string::npos)
        return 0;
    const std::string text = line.substr(space + 1, 15);
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Held at INT32_MAX so that a long run of digits cannot overflow. Reading stops at the
        // first character that is no digit: "hp: -12x" gives -12.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
        digits = true;
    }
    return digits ? static_cast<int32_t>(negative ? -value : value) : 0;
}

// The text after the first space of a level-table line, at most max characters.
std::string TableText(const std::string& line, size_t max)
{
    const size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1, max);
}

} // namespace

HeroHooks& gHeroHooks()
{
    static HeroHooks hooks;
    return hooks;
}

tPlayer* FindHero()
{
    tobjlist* objects = WorldObjects();
    return objects ? dynamic_cast<tPlayer*>(objects->FindKind(kind::Hero)) : nullptr;
}

tPlayer::tPlayer(int32_t startX, int32_t startY)
    : TitleFrames("zorpu", 3), DefaultFrame("default", 1), HitPointIcon("hpoints", 1), ToolBox("tool01", 1),
      GoldIcon("gold", 1), MessageBox("box01", 1), PotionFrame("potione", 1), ShadowFrame("Shadow", 1),
      HealSet("heal", 31), ExplosionSet("MachineExplosion", 15), BellRopeFrame("BellRope", 1)
{
    x = startX;
    y = startY;
    kind = kind::Hero;
    persistence = kKeepPersistence;
    canBeHit = true;
    solid = true;
    HealFrames = HealSet.Count();
    ExplosionFrames = ExplosionSet.Count();
}

// Defined here and not in the header, because the owned actions are only forward-declared there
// and unique_ptr needs the whole type to delete them.
tPlayer::~tPlayer() = default;

void tPlayer::TakeAction(std::unique_ptr<tPlayerAction>& slot, tPlayerAction*& ref, std::unique_ptr<tPlayerAction> made)
{
    // The running, requested or previous action may be the one replaced: it stays alive until
    // the next step begins, and the hero goes back to the walk with the keys on.
    tPlayerAction* old = slot.get();
    // Compared by raw pointer, since slot is emptied before the references to the old action are
    // put right below.
    const bool inUse = old && (old == action || old == NewAction || old == LastAction);
    if (inUse)
        retired_.push_back(std::move(slot));
    slot = std::move(made);
    ref = slot.get();
    if (!inUse)
        return;
    // A request for the old action goes to the one that replaces it (none when the slot empties).
    if (old == NewAction)
        NewAction = ref;
    if (old == action) {
        action = DefaultAction;
        // The walk becomes current here without its setup(); requesting it as well makes the next
        // switch in calc() run that setup. A request already waiting for another action is kept.
        if (!NewAction)
            NewAction = DefaultAction;
        ActionsEnabled = true;
        CutAnimA = false;
        CutAnimB = false;
    }
    if (LastAction == old)
        LastAction = nullptr;
}

void tPlayer::CreateStartActions()
{
    const TFrameOffsets none{};
    auto walk = std::make_unique<tWalk>(*this, none, "tarvek");
    walk->Stand();
    // The walk comes first: it is the DefaultAction that TakeAction() and calc() fall back on.
    TakeAction(walk_, DefaultAction, std::move(walk));
    action = DefaultAction;
    TakeAction(run_, RunAction, std::make_unique<tRun>(*this, none, "t-run"));
    TakeAction(death_, DeathAction, std::make_unique<tDie>(*this, none, "t-dead"));
    TakeAction(wait_, WaitAction, std::make_unique<tWait>(*this, none, "t-stand"));
    TakeAction(hit_, HitAction, std::make_unique<tHit>(*this, none, "t-hit"));
    TakeAction(pickUp_, PickUpAction, std::make_unique<tPickUp>(*this, none, "t-pick-up"));
    TakeAction(throw_, ThrowAction, std::make_unique<tThrow>(*this, none, "t-throw"));
    TakeAction(leap_, LeapAction, std::make_unique<tLeap>(*this, none, "t-fall"));
}

void tPlayer::EnterFirstLevel()
{
    ControlsEnabled = true;
    ClipEnabled = true;
    Carrying = false;
    Gold = 0;
    MessageShown = false;
    MessageTimer = 0;
    // GainLevel() counts up before it reads, so starting from 0 loads the block of level 1.
    Level = 0;
    GainLevel("playerinfo.txt");
    HitPoints = MaxHitPoints;
    MagicPoints = static_cast<uint16_t>(std::clamp(MaxMagicPoints, 0, 65535));
}

tTeenPlayer::tTeenPlayer(int32_t startX, int32_t startY) : tPlayer(startX, startY)
{
    width = 16;
    height = 30;
    Speed = 4;
    box = TBox{-13, 36, 13, 10};
    // The base constructor makes no actions, so a derived hero has to make them itself before its
    // first step.
    CreateStartActions();
    EnterFirstLevel();
}

TMapp* tPlayer::Map() const { return WorldMap(); }

int32_t tPlayer::TileAt(int32_t px, int32_t py) const
{
    const TMapp* map = Map();
    return map ? map->GetCellAtPixel(px, py) : -1;
}

void tPlayer::SetTileAt(int32_t px, int32_t py, int32_t tile)
{
    // Negative pixels are refused before the division, which rounds toward zero: -5 / 32 is 0 and
    // would write into the first column.
    if (TMapp* map = Map(); map && px >= 0 && py >= 0)
        map->SetCell(px / 32, py / 32, tile);
}

TItemPoint tPlayer::FrontPoint() const
{
    // The mask keeps the index within the four facings. Facing 1 at (100, 100) probes (124, 116),
    // which is column 3, row 3 of the 32-pixel tiles.
    const TItemPoint d = kFrontProbe[Facing & 3];
    return {x + d.x, y + d.y};
}

void tPlayer::PlayPanned(std::string_view name) const { PlaySound(name, PanFromX(x - gView.x)); }

// Added in 64 bits and then clamped, so neither end wraps: 65000 plus 1000 stays at 65535, and 10
// minus 50 gives 0.
void tPlayer::AddGold(int32_t amount) { Gold = static_cast<uint16_t>(std::clamp<int64_t>(int64_t{Gold} + amount, 0, kMaxGold)); }

void tPlayer::changeaction(tPlayerAction* next)
{
    // Ends a leap even when the request itself is empty or refused below.
    Leaping = false;
    if (!next)
        return;
    // A hit or a death asked for by a contact waits for the next step to start; the walk's own
    // request to stand in that step must not undo it (he would be hit again and again while the
    // hit never begins). Only death replaces a pending hit.
    const bool pendingHurt = NewAction && (NewAction == HitAction || NewAction == DeathAction);
    if (pendingHurt && next != DeathAction)
        return;
    NewAction = next;
}

std::optional<size_t> FindLevelBlock(const std::vector<std::string>& lines, int32_t level)
{
    if (lines.empty())
        return std::nullopt;
    size_t i = 0;
    // The first line is taken as a block start whatever its prefix; later lines count only when
    // they begin with "lvl: ". A header at index i is accepted only if line i + 6 exists, so
    // callers may read six lines past the result unchecked.
    int32_t n = TableValue(lines[i]);
    while (n != level && ++i < lines.size())
        if (lines[i].starts_with("lvl: "))
            n = TableValue(lines[i]);
    // A level the table lacks, or a block cut short, gives no values.
    if (n == level && i + 6 < lines.size())
        return i;
    return std::nullopt;
}

bool LevelTableStartsTheHero(const std::vector<std::string>& lines)
{
    const auto block = FindLevelBlock(lines, 1);
    return block && TableValue(lines[*block + 3]) > 0;
}

void tPlayer::GainLevel(std::string_view fileName)
{
    // Counted before the table is read, so the level rises even when the table or its block is
    // missing; the maximums then stay as they were and the points are still refilled from them.
    ++Level;
    auto& read = gHeroHooks().readLevelTable;
    std::optional<std::vector<std::string>> lines = read ? read(fileName) : std::nullopt;
    const std::optional<size_t> found = lines ? FindLevelBlock(*lines, Level) : std::nullopt;
    if (!lines)
        LogLine("%.*s not found: the hero keeps its numbers at level %d", static_cast<int>(fileName.size()),
                fileName.data(), Level);
    else if (!found)
        LogLine("%.*s gives no values for level %d: the hero keeps its numbers", static_cast<int>(fileName.size()),
                fileName.data(), Level);
    if (found) {
        const size_t i = *found;
        const std::vector<std::string>& block = *lines;
        BaseDefence = TableValue(block[i + 1]);
        BaseAttack = TableValue(block[i + 2]);
        MaxHitPoints = TableValue(block[i + 3]);
        MaxMagicPoints = TableValue(block[i + 4]);
        NextExperience = TableValue(block[i + 6]);
        // The message lines may be missing from a block; the next block's start is no message.
        if (i + 8 < block.size() && !block[i + 7].starts_with("lvl: "))
            ShowLevelUp(TableText(block[i + 7], 16), TableValue(block[i + 8]));
    }
    HitPoints = MaxHitPoints;
    // The maximum is a 32-bit number but the current points have 16 bits; without the clamp 70000
    // would wrap to 4464.
    MagicPoints = static_cast<uint16_t>(std::clamp(MaxMagicPoints, 0, 65535));
}

void tPlayer::ShowLevelUp(const std::string& talkFile, int32_t line)
{
    const std::string_view name = TrimBlanks(talkFile);
    const auto& read = gHeroHooks().readTalkLine;
    if (name.empty() || name == "default" || !read)
        return;
    const std::string readLine = read(name, line);
    const std::string_view text = TrimBlanks(readLine);
    if (text.empty())
        return;
    MessageText = "   " + std::string(text);
    MessageShown = true;
}

void tPlayer::ProbeFront()
{
    const TItemPoint p = FrontPoint();
    const TTile* tile = TileRecordAt(p.x, p.y);
    // Recomputed every step: a rock walked past must not stay liftable from anywhere.
    CanLift = tile && tile->Liftable;
    // Written only for a liftable tile, so LiftTile keeps its last value otherwise and means
    // something only while CanLift is set.
    if (CanLift)
        LiftTile = tile->TileNumber;
    if (tile && tile->Door && p.x >= 0 && p.y >= 0) {
        PlayPanned("door.wav");
        OpenDoors(p.x / 32, p.y / 32);
    }
}

void tPlayer::OpenDoors(int32_t col, int32_t row)
{
    // The map is used without a check here: calc() returns before ProbeFront() when there is none.
    TMapp* map = Map();
    auto open = [map](int32_t c, int32_t r) {
        const TTile* t = TileRecord(map->GetCell(c, r));
        if (t && t->Door)
            map->SetCell(c, r, t->ReplaceList[0]);
    };
    open(col, row);
    // Opens a door of several tiles at once: from the touched tile, one column to either side and
    // four rows up. Touching column 10, row 8 covers columns 9 to 11 and rows 4 to 8; cells that
    // are no door stay as they are.
    for (int32_t i = 0; i <= 1; ++i)
        for (int32_t j = 0; j <= 4; ++j) {
            open(col + i, row - j);
            open(col - i, row - j);
        }
}

void tPlayer::calc()
{
    // Must come before anything runs an action: here no action is in a call, so the replaced ones
    // can be freed.
    retired_.clear();
    if (VinegarTimer < 100 && VinegarTimer > 0) {
        --VinegarTimer;
        if (VinegarTimer == 0) {
            if (auto& show = gHeroHooks().showDialogue)
                show("Ugh! This tastes like vinegar!!");
            // Outside the range of 1 to 99 that counts down, so the line is shown once and the
            // timer then rests.
            VinegarTimer = 666;
        }
    }
    if (HealTimer > 0)
        --HealTimer;
    if (AttackBlockTimer > 0)
        --AttackBlockTimer;
    if (!Map())
        return;
    ProbeFront();
    OldX = x;
    OldY = y;
    // The message goes once the timer has passed 132: counted from 0, it reaches 133 and the
    // following step hides it.
    if (MessageTimer > kMessageFrames && MessageShown) {
        MessageShown = false;
        MessageTimer = 0;
    } else if (MessageShown) {
        ++MessageTimer;
    }
    if (ControlsEnabled)
        controls();
    if (ActionsEnabled)
        CheckActions();
    if (InvulnerableTimer > 0) {
        --InvulnerableTimer;
        if (InvulnerableTimer == 0) {
            canBeHit = true;
            // An odd position goes up to the next even one, 101 to 102, to fit the walk's
            // two-pixel moves.
            x += x & 1;
            y += y & 1;
        }
    }
    // No action means the walk (an item that made none).
    if (!action)
        action = DefaultAction;
    if (action)
        action->call();
    // The switch follows call(), so a request made by the keys or by the action itself gets its
    // setup() in this step and its first call() in the next.
    if (NewAction) {
        // A used-up item action is about to be freed and must not be remembered as the one to go
        // back to.
        LastAction = action == spentItem_.get() ? nullptr : action;
        action = NewAction;
        NewAction = nullptr;
        action->setup();
    }
    // Freed only after the hero has moved on to another action; until then the spent one is still
    // the one being called.
    if (spentItem_ && action != spentItem_.get()) {
        spentItem_.reset();
    }
    // With clipping off there is no collision and no way out through the edges, and the camera
    // stays put, because switched counts as true.
    const bool switched = ClipEnabled ? checkclip(OldX, OldY) : true;
    if (!switched)
        FollowCamera();
    if (HitPoints <= 0) {
        HitPoints = 0;
        // Asked for after this step's switch, so the death action is set up in the next step.
        // heroDead is set at once and already stops the contact check below.
        if (action != DeathAction)
            changeaction(DeathAction);
        gSession.heroDead = true;
    }
    // One level at most per step, so a large gain of experience is worked off over several steps.
    // The last gain happens at level 12 and leads to 13.
    if (Experience >= NextExperience && Level <= 12) {
        GainLevel("playerinfo.txt");
        PlaySound("LevelUp.wav", 0);
    }
    if (!gSession.heroDead)
        CheckHits();
    if (ActiveWorld() && ActiveWorld()->Vars.Test("gamewin = true") && gHeroHooks().startEnding)
        gHeroHooks().startEnding();
}

void tPlayer::CheckHits()
{
    if (auto& hits = gHeroHooks().checkHits)
        hits(*this);
}

void tPlayer::controls()
{
    if (Tjoy* joy = HeroJoystick())
        joy->PollJoystick();
    // While the latch is set the move flags keep their last values instead of being cleared; the
    // joystick has been polled by then, so its buttons stay current.
    if (ActionKeyLatch)
        return;
    // Corner keys appear in two of these lists and so give a diagonal: Home or numpad 7 sets both
    // left and up.
    MoveLeft = AnyHeld(vk::Left, kPad(4), kPad(1), kPad(7), vk::End, vk::Home) || JoyPoints(4);
    MoveRight = AnyHeld(vk::Right, kPad(9), kPad(3), kPad(6), vk::Prior, vk::Next) || JoyPoints(6);
    MoveUp = AnyHeld(vk::Up, kPad(9), kPad(7), kPad(8), vk::Home, vk::Prior) || JoyPoints(8);
    MoveDown = AnyHeld(vk::Down, kPad(1), kPad(3), kPad(2), vk::Next, vk::End) || JoyPoints(2);
    Moving = MoveLeft || MoveRight || MoveUp || MoveDown;
}

void tPlayer::SetAttackItem(std::shared_ptr<TItemRecord> item)
{
    // The holder is made first because the action is built from its item's sprite name. A null
    // item empties both, and TakeAction() then sets AttackAction to null.
    attackProp_ = item ? std::make_shared<tProp>(std::move(item)) : nullptr;
    TakeAction(attack_, AttackAction,
               attackProp_ ? std::make_unique<tAttackAction>(*this, TFrameOffsets{}, attackProp_->Item->ActionSprite, attackProp_)
                           : nullptr);
}

void tPlayer::SetToolItem(std::shared_ptr<TItemRecord> item)
{
    // Copied before the next line moves item away.
    SelectedTool = item;
    toolProp_ = item ? std::make_shared<tProp>(std::move(item)) : nullptr;
    TakeAction(tool_, ToolAction,
               toolProp_ ? std::make_unique<tAttackAction>(*this, TFrameOffsets{}, toolProp_->Item->ActionSprite, toolProp_)
                         : nullptr);
    ToolShown = toolProp_ != nullptr;
}

void tPlayer::SetHealMagicItem(std::shared_ptr<TItemRecord> item)
{
    healProp_ = item ? std::make_shared<tProp>(std::move(item)) : nullptr;
    TakeAction(heal_, HealMagicAction,
               healProp_ ? std::make_unique<tHealMagicAction>(*this, TFrameOffsets{}, "t-swing", healProp_) : nullptr);
}

void tPlayer::SetUseItem(std::shared_ptr<TItemRecord> item)
{
    itemProp_ = item ? std::make_shared<tProp>(std::move(item)) : nullptr;
    TakeAction(item_, ItemAction,
               itemProp_ ? std::make_unique<tItemAction>(*this, TFrameOffsets{}, "t-stand", itemProp_) : nullptr);
}

void tPlayer::DropItemAction()
{
    // Called from the item action's own call: it is freed after the hero's action switch.
    spentItem_ = std::move(item_);
    ItemAction = nullptr;
    itemProp_.reset();
}

} // namespace tarvek
