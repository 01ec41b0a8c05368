/*
 * Turns the words of a level script's creating statement into world objects. CreateObject picks a
 * route by the kind of statement; the makers read their arguments by fixed position through
 * ArgText and ArgNumber, which tolerate missing ones. Words are looked up in two constant tables,
 * one for events and one for other types, and what is not built here comes from the shared maker
 * slots, which may be empty. Finished objects pass through Place, which marks them and hands them
 * to the world.
 */
#include "levels/Factory.h"

#include "levels/VarList.h"
#include "levels/World.h"
#include "levels/events/tBlocker.h"
#include "levels/events/tConditionTalk.h"
#include "levels/events/tConditionWarpField.h"
#include "levels/events/tLock.h"
#include "levels/events/tTreasure.h"
#include "levels/events/tWarpField.h"
#include "platform/Log.h"
#include "world/Kinds.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace tarvek {

namespace {

// What the warps and the whirlpool keep as their second text; nothing reads it.
constexpr std::string_view kWarpPlaceholder = " input read level script";
constexpr std::string_view kTypeWarpPlaceholder = "input read level script";

// Holds a script number to 16 bits: 40000 becomes 32767, where a plain cast would give -25536.
int16_t Counter16(int32_t v)
{
    return static_cast<int16_t>(
        std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

void LogNoMaker(std::string_view word)
{
    LogLine("factory: no maker for \"%.*s\" yet, nothing created", static_cast<int>(word.size()), word.data());
}

// Argument order of an event statement, from argument 1. A: target, rectangle, point, text,
// counter. B: rectangle, point, target, then the counter at 7 or 9.
enum class Layout : uint8_t { A, B };

struct EventRow {
    std::string_view word;
    uint16_t kind;
    Layout layout;
    bool placeholder; // Message is the placeholder text, not a8
};

constexpr std::array kEventRows{
    EventRow{"transition", kind::Warp, Layout::A, true},
    EventRow{"transitional", kind::Warp, Layout::A, true},
    EventRow{"teleport", kind::WarpPlain, Layout::A, true},
    EventRow{"hurt", kind::HurtField, Layout::A, false},
    EventRow{"readlevel", kind::OneShotScript, Layout::A, false},
    EventRow{"heal", kind::Bed, Layout::A, false},
    EventRow{"playflic", kind::PlayFlic, Layout::A, false},
    EventRow{"spacewarp", kind::ActionScript, Layout::A, false},
    EventRow{"displaytext", kind::ActionMessage, Layout::A, false},
    EventRow{"display", kind::TouchMessage, Layout::A, false},
    EventRow{"readlevelspace", kind::ScriptAndWait, Layout::A, false},
    EventRow{"destroybridge", kind::Whirlpool, Layout::A, true},
    EventRow{"useitem", kind::ItemDoor, Layout::B, false},
    EventRow{"autoopen", kind::TouchDoor, Layout::B, false},
    EventRow{"openwith", kind::OwnedItemsDoor, Layout::B, false},
    EventRow{"callending", kind::GameEnd, Layout::B, false},
};

// Shared by the layout A events and the "warp" type word. Both callers may replace Message
// afterwards, so argument 8 counts only for words without a placeholder.
std::unique_ptr<tWarpField> LayoutAField(uint16_t eventKind, Args args)
{
    auto field = std::make_unique<tWarpField>(eventKind, ArgNumber(args, 2), ArgNumber(args, 3), ArgNumber(args, 4),
                                              ArgNumber(args, 5));
    field->Target = std::string(ArgText(args, 1));
    field->PointX = ArgNumber(args, 6);
    field->PointY = ArgNumber(args, 7);
    field->Message = std::string(ArgText(args, 8));
    field->Counter = Counter16(ArgNumber(args, 9));
    return field;
}

std::unique_ptr<tobj> MakeTypeWarp(Args args)
{
    auto field = LayoutAField(kind::Warp, args);
    field->Message = std::string(kTypeWarpPlaceholder);
    return field;
}

// Same argument positions as LayoutAField, except that argument 8 is the condition and Message is
// not set here.
std::unique_ptr<tobj> MakeConditionWarp(Args args)
{
    auto field = std::make_unique<tConditionWarpField>(ArgNumber(args, 2), ArgNumber(args, 3), ArgNumber(args, 4),
                                                       ArgNumber(args, 5));
    field->Target = std::string(ArgText(args, 1));
    field->PointX = ArgNumber(args, 6);
    field->PointY = ArgNumber(args, 7);
    field->Condition = std::string(ArgText(args, 8));
    field->Counter = Counter16(ArgNumber(args, 9));
    return field;
}

// There is no target, so the rectangle starts at argument 1, one earlier than in the warps.
std::unique_ptr<tobj> MakeTalk(Args args)
{
    auto talk = std::make_unique<tConditionTalk>(ArgNumber(args, 1), ArgNumber(args, 2), ArgNumber(args, 3),
                                                 ArgNumber(args, 4));
    talk->Condition = std::string(ArgText(args, 5));
    talk->TalkFile = std::string(ArgText(args, 6));
    talk->Entry = ArgNumber(args, 7);
    talk->Statement = std::string(ArgText(args, 8));
    return talk;
}

// A row made by a slot of a later module.
template <ObjectMaker FactorySlots::*Slot> std::unique_ptr<tobj> FromSlot(Args args)
{
    // Looked up on each call, not when the table is built, so a slot filled later still works.
    const ObjectMaker& make = gFactorySlots().*Slot;
    if (!make) {
        LogNoMaker(args[0]);
        return nullptr;
    }
    return make(args);
}

std::unique_ptr<tobj> MakeMachine(Args args)
{
    // The machine's picture is chosen by its share of hit points left: none would divide by 0.
    if (ArgNumber(args, 3) <= 0) {
        // The word still counts as matched, so a refused machine is not tried as an item or
        // monster. A missing or unreadable number reads as 0 and is refused too.
        LogLine("factory: machine without hit points refused");
        return nullptr;
    }
    return FromSlot<&FactorySlots::machine>(args);
}

std::unique_ptr<tobj> MakeLoopingSound(Args args)
{
    if (const auto& loop = gFactorySlots().loopingSound)
        loop(ArgText(args, 1));
    else
        LogNoMaker(args[0]);
    // No world object results, whether or not the slot was filled; the caller still treats the
    // word as handled.
    return nullptr;
}

// Keeps the word "item" from reaching the item and monster makers: it matches and makes nothing.
std::unique_ptr<tobj> MakeNothing(Args) { return nullptr; }

// Money and healing objects placed by a level script: x, y, amount, sprite set.
constexpr std::string_view kMoneySprite = "$01";
constexpr std::string_view kHealingSprite = "potione";

std::unique_ptr<tobj> MakeTreasure(uint16_t treasureKind, std::string_view defaultSprite, Args args)
{
    // Trimmed before the test, so an argument of blanks takes the default sprite just as a missing
    // one does.
    const std::string_view sprite = TrimBlanks(ArgText(args, 4));
    return std::make_unique<tTreasure>(treasureKind, ArgNumber(args, 1), ArgNumber(args, 2), ArgNumber(args, 3),
                                       std::string(sprite.empty() ? defaultSprite : sprite));
}

std::unique_ptr<tobj> MakeMoney(Args args) { return MakeTreasure(kind::Money, kMoneySprite, args); }
std::unique_ptr<tobj> MakeHealing(Args args) { return MakeTreasure(kind::Healing, kHealingSprite, args); }

// A lock: rectangle x1, y1, x2, y2, condition, talk file, entry, script (".iteminfo" is added).
std::unique_ptr<tobj> MakeLock(Args args)
{
    auto lock = std::make_unique<tLock>(ArgNumber(args, 1), ArgNumber(args, 2), ArgNumber(args, 3), ArgNumber(args, 4));
    lock->Condition = std::string(TrimBlanks(ArgText(args, 5)));
    lock->TalkFile = std::string(TrimBlanks(ArgText(args, 6)));
    lock->TalkLine = ArgNumber(args, 7);
    const std::string_view script = TrimBlanks(ArgText(args, 8));
    // Tested before the suffix goes on: "gate" becomes "gate.iteminfo", while a blank argument
    // stays empty instead of becoming a bare ".iteminfo".
    lock->Script = script.empty() ? std::string() : std::string(script) + ".iteminfo";
    return lock;
}

std::unique_ptr<tobj> MakeBlocker(Args args)
{
    return std::make_unique<tBlocker>(ArgNumber(args, 1), ArgNumber(args, 2), ArgNumber(args, 3), ArgNumber(args, 4));
}

struct TypeRow {
    std::string_view word;
    std::unique_ptr<tobj> (*make)(Args);
};

// Compared in this order, exactly.
constexpr std::array kTypeRows{
    TypeRow{"magicpuzzle", FromSlot<&FactorySlots::magicPuzzle>},
    TypeRow{"bell", FromSlot<&FactorySlots::bell>},
    TypeRow{"loopingsound", MakeLoopingSound},
    TypeRow{"bridge", FromSlot<&FactorySlots::bridge>},
    TypeRow{"bellinv", FromSlot<&FactorySlots::bellInv>},
    TypeRow{"switch", FromSlot<&FactorySlots::switchLever>},
    TypeRow{"machine", MakeMachine},
    TypeRow{"bigrock", FromSlot<&FactorySlots::bigRock>},
    TypeRow{"warp", MakeTypeWarp},
    TypeRow{"conditionwarp", MakeConditionWarp},
    TypeRow{"talk", MakeTalk},
    TypeRow{"person", FromSlot<&FactorySlots::person>},
    TypeRow{"item", MakeNothing},
    TypeRow{"dancer", FromSlot<&FactorySlots::dancer>},
    TypeRow{"scriptedperson", FromSlot<&FactorySlots::scriptedPerson>},
    // Objects the hero's contacts know that no other word makes: money and healing to pick up,
    // locks and invisible obstacles.
    TypeRow{"money", MakeMoney},
    TypeRow{"healing", MakeHealing},
    TypeRow{"lock", MakeLock},
    TypeRow{"blocker", MakeBlocker},
};

} // namespace

FactorySlots& gFactorySlots()
{
    // Built on the first call, so code that fills slots during static initialisation in another
    // file finds it ready.
    static FactorySlots slots;
    return slots;
}

// A missing argument reads as empty text, so the makers can ask for fixed positions without
// checking the count. The view points into args and must not outlive them, hence the string copies
// in the makers.
std::string_view ArgText(Args args, size_t i) { return i < args.size() ? std::string_view(args[i]) : std::string_view(); }

int32_t ArgNumber(Args args, size_t i)
{
    const std::string_view text = TrimBlanks(ArgText(args, i));
    if (const std::optional<int32_t> n = ParseScriptInt(text))
        return *n;
    // A decimal number too big for 32 bits is the nearest one that fits, not 0 or a wrapped one.
    const bool negative = !text.empty() && text[0] == '-';
    // One leading sign is cut off before the digit test: "-99999999999" leaves digits only and
    // gives -2147483648. A sign alone, empty text or any other character gives 0.
    const std::string_view digits = text.substr(!text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

std::unique_ptr<tobj> MakeEvent(Args args)
{
    const std::string_view word = ArgText(args, 0);
    const auto row = std::find_if(kEventRows.begin(), kEventRows.end(), [&](const EventRow& r) { return r.word == word; });
    if (row == kEventRows.end())
        return nullptr;
    if (row->layout == Layout::A) {
        auto field = LayoutAField(row->kind, args);
        if (row->placeholder)
            field->Message = std::string(kWarpPlaceholder);
        return field;
    }
    auto field = std::make_unique<tWarpField>(row->kind, ArgNumber(args, 1), ArgNumber(args, 2), ArgNumber(args, 3),
                                              ArgNumber(args, 4));
    field->PointX = ArgNumber(args, 5);
    field->PointY = ArgNumber(args, 6);
    field->Target = std::string(ArgText(args, 7));
    // These two kinds read argument 7 twice: "12" there gives Target "12" and Counter 12. The
    // other layout B words take the counter from argument 9.
    const bool thirdItemIn7 = row->kind == kind::OwnedItemsDoor || row->kind == kind::GameEnd;
    field->Counter = Counter16(ArgNumber(args, thirdItemIn7 ? 7 : 9));
    field->Message = " ";
    return field;
}

// The flag is separate from the result because a known word may give null, as "item" does;
// CreateByType needs it to tell that from an unknown word.
std::unique_ptr<tobj> MakeByTypeWord(Args args, bool& matched)
{
    const std::string_view word = ArgText(args, 0);
    for (const TypeRow& row : kTypeRows)
        if (row.word == word) {
            matched = true;
            return row.make(args);
        }
    matched = false;
    return nullptr;
}

MonsterStart MonsterStartOf(Args args, bool person)
{
    MonsterStart s;
    s.name = std::string(ArgText(args, 0));
    s.x = ArgNumber(args, 1);
    s.y = ArgNumber(args, 2);
    s.itemScript = std::string(ArgText(args, 3));
    s.talkFile = std::string(ArgText(args, 4));
    s.canTalk = !s.talkFile.empty();
    // Argument 5 is a line number only when there is a talk file; without one, talkLine keeps its
    // default.
    if (s.canTalk)
        s.talkLine = ArgNumber(args, 5);
    // A person who talks gets a range of lines: argument 5 is both talkLine and the first line, 6
    // is the last, and only the exact text "true" in 7 turns looping on.
    if (person && s.canTalk) {
        s.firstTalkLine = ArgNumber(args, 5);
        s.lastTalkLine = ArgNumber(args, 6);
        s.loopTalk = ArgText(args, 7) == "true";
        s.reactsToHits = false;
    }
    s.deathStatement = std::string(ArgText(args, 5));
    s.person = person;
    return s;
}

// Takes ownership of the object. False means there was none, and the create methods pass that on
// as their own result.
bool FactoryScriptPart::Place(std::unique_ptr<tobj> obj, ScriptKind kind)
{
    if (!obj)
        return false;
    // Must come before the moves below, which leave obj empty.
    obj->levelObject = true;
    // Only an event script during play makes things for the level on screen; a level script (and
    // init.lvl) makes them for the level it belongs to.
    if (kind != ScriptKind::Event || world_.LoadingLevel())
        world_.Objects.AddLater(std::move(obj));
    else
        world_.Objects.AddFirst(std::move(obj));
    return true;
}

bool FactoryScriptPart::CreateObject(CreateHow how, Args args, ScriptKind kind)
{
    // createboss is the one creating statement without arguments.
    if (args.empty() && how != CreateHow::Boss)
        return false;
    switch (how) {
    case CreateHow::ByType:
        return CreateByType(args, false, kind);
    case CreateHow::Person:
        return CreateByType(args, true, kind);
    case CreateHow::Event:
        return CreateEvent(args, kind);
    case CreateHow::MonsterPopup:
        return CreateMonster(args, false, kind, true);
    case CreateHow::ItemPopup:
        return CreateResource(args, true, kind);
    case CreateHow::Boss:
        return Place(FromSlot<&FactorySlots::boss>(args), kind);
    }
    return false;
}

// Tries the word table, then items, then monsters, and stops at the first success. An item or
// monster named like a table word is therefore never reached from here.
bool FactoryScriptPart::CreateByType(Args args, bool person, ScriptKind kind)
{
    bool matched = false;
    std::unique_ptr<tobj> made = MakeByTypeWord(args, matched);
    if (matched) {
        // The word was the factory's (some make no object, or none yet): nothing more to try.
        Place(std::move(made), kind);
        return true;
    }
    // Neither an item nor a monster: the interpreter logs the statement.
    return CreateResource(args, false, kind) || CreateMonster(args, person, kind);
}

// Event words have no fallback: an unknown one gives null, so the result is false and neither
// items nor monsters are tried.
bool FactoryScriptPart::CreateEvent(Args args, ScriptKind kind)
{
    return Place(MakeEvent(args), kind);
}

// Hands arguments 0 to 5 to the resource slot. An empty slot or a null from the maker gives false,
// which lets CreateByType go on to the monster maker.
bool FactoryScriptPart::CreateResource(Args args, bool atOnce, ScriptKind kind)
{
    const auto& make = gFactorySlots().resource;
    if (!make)
        return false;
    std::unique_ptr<tobj> item =
        make(ArgText(args, 0), ArgNumber(args, 1), ArgNumber(args, 2), ArgText(args, 3), std::string(ArgText(args, 4)),
             ArgNumber(args, 5));
    if (!item)
        return false;
    // itempopup and createitem alike: at once during play, queued while a level loads.
    (void)atOnce;
    return Place(std::move(item), kind);
}

// The last attempt for a plain creating statement, and the only one for a monster popup. An empty
// slot or a null from the maker gives false, and nothing is logged here.
bool FactoryScriptPart::CreateMonster(Args args, bool person, ScriptKind kind, bool popup)
{
    const auto& make = gFactorySlots().monster;
    if (!make)
        return false;
    MonsterStart start = MonsterStartOf(args, person);
    start.popup = popup;
    return Place(make(start), kind);
}

} // namespace tarvek
