/*
 * Runs script statements through FactoryScriptPart::CreateObject and checks the objects that reach
 * the world. The fixture's Create splits a line into arguments, makes the call, keeps its result
 * in made and returns every object now in the level, so tests that count objects clear the level
 * between statements. Makers for many words are plugged into the global gFactorySlots; the fixture
 * empties these slots before each test, and a test fills in just the ones it needs with small
 * lambdas that record what they were given. Objects of an event script join the level at once,
 * while those of a level script wait in a queue and show up only in PendingAdditions. The last
 * test stands apart and opens doors on a small map through OpenDoorAt.
 */
#include "levels/Factory.h"

#include "levels/World.h"
#include "levels/events/tConditionTalk.h"
#include "levels/events/tConditionWarpField.h"
#include "levels/events/tLock.h"
#include "levels/events/tTreasure.h"
#include "levels/events/tWarpField.h"
#include "world/Kinds.h"
#include "world/TMapp.h"
#include "world/TTileSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvek {

namespace {

// Cuts a statement at its commas and drops every blank, also those inside an argument: 'door = 1'
// becomes 'door=1'. Empty arguments are kept, so 'drop, , x' gives three and the later ones stay
// in place. Even an empty line gives one empty argument, so a call with no arguments at all cannot
// be made through Create.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> args;
    std::string cur;
    for (char c : line) {
        if (c == ',') {
            args.push_back(cur);
            cur.clear();
        } else if (c != ' ') {
            cur += c;
        }
    }
    args.push_back(cur);
    return args;
}

// Fixture around one world and one script part. The slots are shared by the whole program, so each
// test starts from empty ones and hands back what it found.
class Factory : public testing::Test {
protected:
    void SetUp() override { saved_ = gFactorySlots(); gFactorySlots() = FactorySlots{}; }
    // The lambdas put into the slots hold references to locals of the test body, which are gone by
    // now; putting the old slots back keeps a later test from calling them.
    void TearDown() override { gFactorySlots() = saved_; }

    // What the statement put in the level on screen (an event script during play).
    std::vector<tobj*> Create(CreateHow how, const std::string& line, ScriptKind kind = ScriptKind::Event)
    {
        const std::vector<std::string> args = Split(line);
        made = part.CreateObject(how, args, kind);
        // Everything in the level, not just what this statement made. A statement of a level
        // script returns no new object here, because its object is still queued.
        return world.Objects.Snapshot();
    }

    // Must stay above part, which is built from it: members are initialised in the order they are
    // declared.
    tworld world{nullptr};
    FactoryScriptPart part{world};
    // Result of the last CreateObject that went through Create. It can be true with no object
    // made, as for the word item, so tests check it and the list separately.
    bool made = false;
    FactorySlots saved_;
};

// One statement and the field it should give. The script names two corners, while x and y here are
// the middle of the box and w and h its size.
struct EventCase {
    const char* line;
    uint16_t kind;
    int32_t x, y, w, h;
    const char* target;
    const char* message;
    int32_t px, py, counter;
};

TEST_F(Factory, EventWordsInBothLayouts)
{
    // Corners 10, 20 and 30, 60 give the middle 20, 40 and the size 20 by 40. The transition row
    // passes 'ignored' as its message and still gets the fixed text, leading blank included. In
    // the openwith row the 6 is read twice, as the Target '6' and as the counter, and the 9
    // further on goes unused.
    const EventCase cases[] = {
        // Layout A: word, target, x1, y1, x2, y2, px, py, message, counter.
        {"teleport, cave2, 0, 0, 64, 32, 100, 200", kind::WarpPlain, 32, 16, 64, 32, "cave2", " input read level script", 100, 200, 0},
        {"transition, inn, 10, 20, 30, 60, 5, 6, ignored, 3", kind::Warp, 20, 40, 20, 40, "inn", " input read level script", 5, 6, 3},
        {"transitional, inn, 0, 0, 2, 2, 1, 1", kind::Warp, 1, 1, 2, 2, "inn", " input read level script", 1, 1, 0},
        {"hurt, x, 0, 0, 10, 10, 7, 0", kind::HurtField, 5, 5, 10, 10, "x", "", 7, 0, 0},
        {"readlevel, x, 0, 0, 10, 10, 0, 0, chest, 2", kind::OneShotScript, 5, 5, 10, 10, "x", "chest", 0, 0, 2},
        {"heal, x, 0, 0, 10, 10, 0, 0, nap", kind::Bed, 5, 5, 10, 10, "x", "nap", 0, 0, 0},
        {"playflic, f, 0, 0, 4, 4, 0, 0, m", kind::PlayFlic, 2, 2, 4, 4, "f", "m", 0, 0, 0},
        {"spacewarp, shop., 0, 0, 4, 4", kind::ActionScript, 2, 2, 4, 4, "shop.", "", 0, 0, 0},
        {"displaytext, hello, 0, 0, 4, 4", kind::ActionMessage, 2, 2, 4, 4, "hello", "", 0, 0, 0},
        {"display, hi, 0, 0, 4, 4", kind::TouchMessage, 2, 2, 4, 4, "hi", "", 0, 0, 0},
        {"readlevelspace, x, 0, 0, 4, 4, 0, 0, s, 1", kind::ScriptAndWait, 2, 2, 4, 4, "x", "s", 0, 0, 1},
        {"destroybridge, x, 0, 0, 4, 4, 9, 8, m", kind::Whirlpool, 2, 2, 4, 4, "x", " input read level script", 9, 8, 0},
        // Layout B: word, x1, y1, x2, y2, px, py, target, _, counter; openwith and callending
        // take the counter from the 7th argument.
        {"useitem, 64, 96, 96, 128, 12, 0, t, 0, 5", kind::ItemDoor, 80, 112, 32, 32, "t", " ", 12, 0, 5},
        {"autoopen, 0, 0, 32, 32", kind::TouchDoor, 16, 16, 32, 32, "", " ", 0, 0, 0},
        {"openwith, 0, 0, 32, 32, 4, 5, 6, 0, 9", kind::OwnedItemsDoor, 16, 16, 32, 32, "6", " ", 4, 5, 6},
        {"callending, 0, 0, 32, 32, 0, 0, 7", kind::GameEnd, 16, 16, 32, 32, "7", " ", 0, 0, 7},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this the objects of the earlier rows would still be in the snapshot and the
        // count of one would fail from the second row on.
        world.Objects.ClearAll();
        const std::vector<tobj*> objs = Create(CreateHow::Event, c.line);
        ASSERT_TRUE(made);
        ASSERT_EQ(objs.size(), 1U);
        auto* f = dynamic_cast<tWarpField*>(objs[0]);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind, c.kind);
        EXPECT_EQ(f->x, c.x);
        EXPECT_EQ(f->y, c.y);
        EXPECT_EQ(f->width, c.w);
        EXPECT_EQ(f->height, c.h);
        EXPECT_EQ(f->Target, c.target);
        EXPECT_EQ(f->Message, c.message);
        EXPECT_EQ(f->PointX, c.px);
        EXPECT_EQ(f->PointY, c.py);
        EXPECT_EQ(f->Counter, c.counter);
        EXPECT_TRUE(f->levelObject);
    }
}

TEST_F(Factory, RectanglesInAnyOrderGiveTheSameBox)
{
    // The same two corners, then both swapped, then only x swapped. Each must give the middle 32,
    // 16 and the size 64 by 32, not a negative width.
    for (const char* line : {"hurt, x, 0, 0, 64, 32, 1", "hurt, x, 64, 32, 0, 0, 1", "hurt, x, 64, 0, 0, 32, 1"}) {
        SCOPED_TRACE(line);
        world.Objects.ClearAll();
        const std::vector<tobj*> objs = Create(CreateHow::Event, line);
        ASSERT_EQ(objs.size(), 1U);
        EXPECT_EQ(objs[0]->x, 32);
        EXPECT_EQ(objs[0]->y, 16);
        EXPECT_EQ(objs[0]->width, 64);
        EXPECT_EQ(objs[0]->height, 32);
    }
    // Far outside the 32-bit range on both ends: held, not wrapped.
    world.Objects.ClearAll();
    const std::vector<tobj*> far = Create(CreateHow::Event, "hurt, x, -2147483648, 0, 2147483647, 0, 1");
    ASSERT_EQ(far.size(), 1U);
    // Each corner fits in 32 bits, but the distance between them, 2147483647 - (-2147483648) =
    // 4294967295, does not. Plain 32-bit subtraction would overflow, so the width stops at the
    // largest value.
    EXPECT_EQ(far[0]->width, INT32_MAX);
}

TEST_F(Factory, UnknownWordsMakeNothing)
{
    EXPECT_TRUE(Create(CreateHow::Event, "teleportt, cave2, 0, 0, 64, 32").empty());
    // False is how a caller learns that nobody knew the word. The item and monster slots are empty
    // here, so neither can claim it.
    EXPECT_FALSE(made);
    EXPECT_TRUE(Create(CreateHow::ByType, "nosuchthing, 1, 2").empty());
    EXPECT_FALSE(made);
    // Case matters: arguments arrive lower-cased, so "Warp" was never written by a script.
    EXPECT_TRUE(Create(CreateHow::ByType, "Warp, a, 0, 0, 1, 1").empty());
}

TEST_F(Factory, TypeWordsOfTheLevelsFloor)
{
    // The type word warp uses the argument places of the events' layout A. The given 'msg' is
    // dropped for a fixed text, which here has no leading blank, unlike the text that the event
    // words set.
    std::vector<tobj*> objs = Create(CreateHow::ByType, "warp, house, 0, 0, 32, 64, 50, 60, msg, 4");
    ASSERT_EQ(objs.size(), 1U);
    auto* warp = dynamic_cast<tWarpField*>(objs[0]);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->kind, kind::Warp);
    EXPECT_EQ(warp->Target, "house");
    EXPECT_EQ(warp->Message, "input read level script");
    EXPECT_EQ(warp->PointX, 50);
    EXPECT_EQ(warp->Counter, 4);

    world.Objects.ClearAll();
    // The ninth argument, the place of the message in layout A, is the condition here.
    objs = Create(CreateHow::ByType, "conditionwarp, cave, 0, 0, 10, 10, 70, 80, door = 1, 2");
    ASSERT_EQ(objs.size(), 1U);
    auto* cw = dynamic_cast<tConditionWarpField*>(objs[0]);
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(cw->kind, kind::ConditionWarp);
    EXPECT_EQ(cw->Target, "cave");
    EXPECT_EQ(cw->Condition, "door=1"); // the test splitter drops blanks
    EXPECT_EQ(cw->PointY, 80);
    EXPECT_EQ(cw->Counter, 2);

    world.Objects.ClearAll();
    // After the corners come a condition, the talk file, its entry and a statement. The two look
    // alike, so the check for 'seen=true' makes sure that the last one was taken as the statement.
    objs = Create(CreateHow::ByType, "talk, 10, 10, 30, 50, seen = false, inn, 3, seen = true");
    ASSERT_EQ(objs.size(), 1U);
    auto* talk = dynamic_cast<tConditionTalk*>(objs[0]);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->kind, kind::ConditionTalk);
    EXPECT_EQ(talk->x, 20);
    EXPECT_EQ(talk->y, 30);
    EXPECT_EQ(talk->TalkFile, "inn");
    EXPECT_EQ(talk->Entry, 3);
    EXPECT_EQ(talk->Statement, "seen=true");
    EXPECT_TRUE(talk->Active);

    world.Objects.ClearAll();
    EXPECT_TRUE(Create(CreateHow::ByType, "item, 1, 2").empty());
    EXPECT_TRUE(made); // the word is known; it makes nothing
}

TEST_F(Factory, SlotsOfLaterModules)
{
    // Pairs a type word with the slot that should serve it. The pointer to member lets one loop
    // fill, call and empty each slot by name.
    struct Row {
        const char* word;
        ObjectMaker FactorySlots::*slot;
    };
    const Row rows[] = {
        {"magicpuzzle", &FactorySlots::magicPuzzle}, {"bell", &FactorySlots::bell},
        {"bridge", &FactorySlots::bridge},           {"bellinv", &FactorySlots::bellInv},
        {"switch", &FactorySlots::switchLever},      {"machine", &FactorySlots::machine},
        {"bigrock", &FactorySlots::bigRock},         {"person", &FactorySlots::person},
        {"dancer", &FactorySlots::dancer},
    };
    // A resource slot that would take any name: the type words come first.
    gFactorySlots().resource = [](std::string_view, int32_t, int32_t, std::string_view, std::string, int32_t) {
        auto o = std::make_unique<tobj>();
        o->kind = kind::FirstItem;
        return o;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        world.Objects.ClearAll();
        // The same arguments serve all the words. The 300 matters for machine, which is refused
        // before its slot is asked unless a positive number stands there.
        const std::string line = std::string(r.word) + ", 100, 50, 300";
        // Empty slot: logged, nothing made, and not taken for an item.
        EXPECT_TRUE(Create(CreateHow::ByType, line).empty());
        std::vector<std::string> seen;
        // Copies the arguments, as the vector behind them lives only for the call. The kind 4242
        // is a mark of this test, telling the slot's object from one made by the resource maker.
        gFactorySlots().*r.slot = [&seen](Args args) {
            seen.assign(args.begin(), args.end());
            auto o = std::make_unique<tobj>();
            o->kind = 4242;
            return o;
        };
        const std::vector<tobj*> objs = Create(CreateHow::ByType, line);
        ASSERT_EQ(objs.size(), 1U);
        EXPECT_EQ(objs[0]->kind, 4242);
        // The maker gets the whole statement, with the word itself first, so its own values start
        // at index 1.
        EXPECT_EQ(seen, (std::vector<std::string>{r.word, "100", "50", "300"}));
        // Empties the slot before seen, which the lambda refers to, goes out of scope at the end
        // of this round.
        gFactorySlots().*r.slot = nullptr;
    }
}

TEST_F(Factory, MachineWithoutHitPointsIsRefused)
{
    // Counts calls to show where the refusal happens: with the fourth argument missing or negative
    // the factory stops before the maker runs. With 50 in that place the object is made.
    int calls = 0;
    gFactorySlots().machine = [&calls](Args) {
        ++calls;
        return std::make_unique<tobj>();
    };
    EXPECT_TRUE(Create(CreateHow::ByType, "machine, 100, 200").empty());
    EXPECT_TRUE(Create(CreateHow::ByType, "machine, 100, 200, -3").empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Create(CreateHow::ByType, "machine, 100, 200, 50").size(), 1U);
}

TEST_F(Factory, TheBossIsMadeWithoutArguments)
{
    int calls = 0;
    gFactorySlots().boss = [&calls](Args args) {
        ++calls;
        EXPECT_TRUE(args.empty());
        return std::make_unique<tobj>();
    };
    // Calls the part directly, because Split would turn an empty line into one empty argument. The
    // script is a level script, so the boss is looked for among the pending additions and not in
    // the snapshot.
    EXPECT_TRUE(part.CreateObject(CreateHow::Boss, {}, ScriptKind::Level));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.Objects.PendingAdditions(), 1U);
    // The other creating statements still need at least their word.
    EXPECT_FALSE(part.CreateObject(CreateHow::ByType, {}, ScriptKind::Level));
}

TEST_F(Factory, ItemNameThenMonsterName)
{
    // What the item maker was handed, copied out for the checks. The lambda fills it by position,
    // so the order of the fields matters.
    struct Seen {
        std::string item, script, talk;
        int32_t x = 0, y = 0, line = 0;
    } seen;
    gFactorySlots().resource = [&seen](std::string_view item, int32_t x, int32_t y, std::string_view script,
                                       std::string talk, int32_t line) -> std::unique_ptr<tobj> {
        // Null means that the name is no item, and the factory then offers the statement to the
        // monster maker. 'rat' relies on this below.
        if (item != "key")
            return nullptr;
        seen = {std::string(item), std::string(script), talk, x, y, line};
        auto o = std::make_unique<tobj>();
        o->kind = kind::FirstItem;
        return o;
    };
    std::vector<MonsterStart> monsters;
    gFactorySlots().monster = [&monsters](const MonsterStart& s) -> std::unique_ptr<tobj> {
        if (s.name != "rat" && s.name != "man0101")
            return nullptr;
        monsters.push_back(s);
        return std::make_unique<tobj>();
    };

    // An item statement reads name, x, y, script, talk file and line: 'chest' is the script, 'inn'
    // the talk file and 2 the line.
    ASSERT_EQ(Create(CreateHow::ByType, "key, 40, 50, chest, inn, 2").size(), 1U);
    EXPECT_EQ(seen.x, 40);
    EXPECT_EQ(seen.y, 50);
    EXPECT_EQ(seen.script, "chest");
    EXPECT_EQ(seen.talk, "inn");
    EXPECT_EQ(seen.line, 2);

    world.Objects.ClearAll();
    // The talk file is left empty, so this monster cannot talk, and the argument after it is taken
    // as its death statement. In the same place the key above had its line number, and the person
    // below has the first line of its range.
    ASSERT_EQ(Create(CreateHow::ByType, "rat, 1, 2, drop, , slimedead = true").size(), 1U);
    ASSERT_EQ(monsters.size(), 1U);
    EXPECT_FALSE(monsters[0].canTalk);
    EXPECT_TRUE(monsters[0].reactsToHits);
    EXPECT_EQ(monsters[0].deathStatement, "slimedead=true");
    EXPECT_EQ(monsters[0].itemScript, "drop");

    world.Objects.ClearAll();
    ASSERT_EQ(Create(CreateHow::Person, "man0101, 1, 2, s, candles, 3, 7, true").size(), 1U);
    ASSERT_EQ(monsters.size(), 2U);
    const MonsterStart& p = monsters[1];
    EXPECT_TRUE(p.canTalk);
    EXPECT_TRUE(p.person);
    EXPECT_EQ(p.talkLine, 3);
    EXPECT_EQ(p.firstTalkLine, 3);
    EXPECT_EQ(p.lastTalkLine, 7);
    EXPECT_TRUE(p.loopTalk);
    EXPECT_FALSE(p.reactsToHits);

    // A talking monster made by createmonster keeps its line but not the person's range.
    const MonsterStart m = MonsterStartOf(Split("rat, 1, 2, s, t, 3, 7, true"), false);
    EXPECT_EQ(m.talkLine, 3);
    EXPECT_EQ(m.lastTalkLine, 0);
    EXPECT_FALSE(m.loopTalk);
    EXPECT_TRUE(m.reactsToHits);

    world.Objects.ClearAll();
    // Both makers return null for this name, so the statement as a whole counts as unknown.
    EXPECT_TRUE(Create(CreateHow::ByType, "ghost, 1, 2").empty());
    EXPECT_FALSE(made);
    // monsterpopup goes to the monster list directly, itempopup to the items.
    EXPECT_EQ(Create(CreateHow::MonsterPopup, "rat, 1, 2").size(), 1U);
    // The one object is the rat from the statement before, as the level was not cleared. Had the
    // item maker been asked, it would have taken 'key' and there would be two.
    EXPECT_TRUE(Create(CreateHow::MonsterPopup, "key, 1, 2").size() == 1U);
    world.Objects.ClearAll();
    // The rule the other way round: a name that only the monster maker knows yields nothing here,
    // so itempopup does not go on to the monsters.
    EXPECT_TRUE(Create(CreateHow::ItemPopup, "rat, 1, 2").empty());
}

// monsterpopup holds its monster in the start behaviour; createmonster and createperson do not.
TEST_F(Factory, MonsterPopupForceStartsItsMonster)
{
    std::vector<MonsterStart> monsters;
    gFactorySlots().monster = [&monsters](const MonsterStart& s) -> std::unique_ptr<tobj> {
        monsters.push_back(s);
        return std::make_unique<tobj>();
    };
    // The same name goes through all three statements. The recorded starts come in this order, so
    // index 0 is the popup, and only that one may carry the flag.
    Create(CreateHow::MonsterPopup, "rat, 1, 2");
    Create(CreateHow::ByType, "rat, 1, 2");
    Create(CreateHow::Person, "rat, 1, 2, , t, 1, 2");
    ASSERT_EQ(monsters.size(), 3U);
    EXPECT_TRUE(monsters[0].popup);
    EXPECT_FALSE(monsters[1].popup);
    EXPECT_FALSE(monsters[2].popup);
}

// The words for what the contacts handle and nothing else makes: money, healing, locks and
// invisible obstacles.
TEST_F(Factory, MoneyHealingLocksAndBlockers)
{
    // Makes one object in a cleared level and gives null for none or for several. A dynamic_cast
    // of null is null too, so the ASSERT_NE after each call catches both a missing object and one
    // of the wrong type. The next call clears the level, so each pointer is checked before it.
    auto one = [&](const std::string& line) -> tobj* {
        world.Objects.ClearAll();
        const std::vector<tobj*> made = Create(CreateHow::ByType, line);
        return made.size() == 1 ? made[0] : nullptr;
    };
    // Money and healing are placed at a point, so 100, 120 stays as given and is not averaged like
    // the corners of a lock.
    auto* money = dynamic_cast<tTreasure*>(one("money, 100, 120, 25"));
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->kind, kind::Money);
    EXPECT_EQ(money->x, 100);
    EXPECT_EQ(money->y, 120);
    EXPECT_EQ(money->Amount, 25);
    EXPECT_TRUE(money->Active);
    EXPECT_TRUE(money->levelObject);
    auto* heal = dynamic_cast<tTreasure*>(one("healing, 10, 20, 15, spring"));
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->kind, kind::Healing);
    EXPECT_EQ(heal->Amount, 15);
    EXPECT_GT(heal->width, 0) << "an object without pictures is still touched";

    // The corners run from right to left, 64 to 0, and still give the middle 32 and the width 64.
    // The last argument 'chest' becomes the script name with '.iteminfo' added.
    auto* lock = dynamic_cast<tLock*>(one("lock, 64, 0, 0, 32, chest = open, inn, 3, chest"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->kind, kind::Lock);
    EXPECT_EQ(lock->x, 32);
    EXPECT_EQ(lock->y, 16);
    EXPECT_EQ(lock->width, 64);
    EXPECT_EQ(lock->Condition, "chest=open"); // Split drops the blanks
    EXPECT_EQ(lock->TalkFile, "inn");
    EXPECT_EQ(lock->TalkLine, 3);
    EXPECT_EQ(lock->Script, "chest.iteminfo");
    // With the script argument left out, Script must stay empty and not become a bare '.iteminfo'.
    lock = dynamic_cast<tLock*>(one("lock, 0, 0, 8, 8, nokey"));
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->Script.empty());

    // A blocker is also given by two corners, here the lower right one first: 40 and 0 give the
    // middle 20 and the width 40.
    tobj* block = one("blocker, 40, 40, 0, 0");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->kind, kind::ItemBlocker);
    EXPECT_EQ(block->x, 20);
    EXPECT_EQ(block->width, 40);
}

// Script numbers beyond 32 bits come out as the nearest that fits; counters as the nearest
// 16-bit one; words stay 0.
TEST_F(Factory, NumbersBeyondTheirWidthSaturate)
{
    // Index 0 stands for the word of the statement. '12x' gives 0 and not 12, as a number with
    // anything after it is no number, and index 9 lies past the eight entries and gives 0 as well.
    const std::vector<std::string> args{"x", "99999999999", "-99999999999", "2147483647", "abc", "12x", "", "-"};
    EXPECT_EQ(ArgNumber(args, 1), INT32_MAX);
    EXPECT_EQ(ArgNumber(args, 2), INT32_MIN);
    EXPECT_EQ(ArgNumber(args, 3), INT32_MAX);
    EXPECT_EQ(ArgNumber(args, 4), 0);
    EXPECT_EQ(ArgNumber(args, 5), 0);
    EXPECT_EQ(ArgNumber(args, 6), 0);
    EXPECT_EQ(ArgNumber(args, 7), 0);
    EXPECT_EQ(ArgNumber(args, 9), 0);
    // at(0) throws when nothing was made, which fails the test instead of reading past an empty
    // list. The seventh argument becomes PointX and stops at the 32-bit limit; the counter 70000
    // stops at 32767.
    auto* hurt = dynamic_cast<tWarpField*>(Create(CreateHow::Event, "readlevel, x, 0, 0, 4, 4, 99999999999, 0, s, 70000").at(0));
    ASSERT_NE(hurt, nullptr);
    EXPECT_EQ(hurt->PointX, INT32_MAX);
    EXPECT_EQ(hurt->Counter, INT16_MAX);
    auto* money = dynamic_cast<tTreasure*>(Create(CreateHow::ByType, "money, 1, 1, 99999999999").at(0));
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Amount, INT32_MAX);
}

TEST_F(Factory, LevelScriptsQueueEventScriptsPlaceAtOnce)
{
    gFactorySlots().resource = [](std::string_view, int32_t, int32_t, std::string_view, std::string, int32_t) {
        return std::make_unique<tobj>();
    };
    // A level script's objects belong to the level it loads: queued for the switch.
    EXPECT_TRUE(Create(CreateHow::Event, "hurt, x, 0, 0, 4, 4, 1", ScriptKind::Level).empty());
    EXPECT_TRUE(Create(CreateHow::ItemPopup, "key, 1, 2", ScriptKind::Level).empty());
    // The snapshots above were empty because both objects wait here, not because they were
    // refused.
    EXPECT_EQ(world.Objects.PendingAdditions(), 2U);
    // During play they join the level on screen, itempopup and createitem alike.
    EXPECT_EQ(Create(CreateHow::ItemPopup, "key, 1, 2").size(), 1U);
    EXPECT_EQ(Create(CreateHow::ByType, "key, 1, 2").size(), 2U);
    // Still the two from the level script: the event script's objects went straight into the level
    // and neither joined nor emptied the queue.
    EXPECT_EQ(world.Objects.PendingAdditions(), 2U);
}

// OpenDoorAt takes pixels, finds the cell under them and swaps its tile for the first entry of
// that tile's replace list, then does the same for the cell above. Its result tells whether there
// was a door at the point itself.
TEST(DoorOpening, TwoCellsThroughTheReplaceLists)
{
    TTileSet tiles;
    // Stores a tile with at most one replacement. With a count of 0 the tile has nothing to open
    // to, whatever its list holds.
    auto store = [&tiles](int32_t number, int32_t replaceCount, int32_t replacement) {
        TTile t;
        t.TileNumber = number;
        t.ReplaceCount = static_cast<uint8_t>(replaceCount);
        t.ReplaceList[0] = static_cast<uint16_t>(replacement);
        tiles.Store(t);
    };
    store(1, 0, 0);  // floor
    store(2, 0, 0);  // wall: no replacement
    store(4, 1, 1);  // door: opens to floor
    store(5, 1, 6);  // door top: opens to an arch
    store(6, 0, 0);
    TMapp map(32, 32, &tiles);
    map.Create(4, 4);
    map.SetCell(1, 2, 4);
    map.SetCell(1, 1, 5);
    // Cells are 32 pixels wide and high, so the point 37, 94 lies in column 1, row 2. The door 4
    // there becomes the floor 1, and the top 5 above it becomes the arch 6.
    EXPECT_TRUE(OpenDoorAt(map, 1 * 32 + 5, 2 * 32 + 30));
    EXPECT_EQ(map.GetCell(1, 2), 1);
    EXPECT_EQ(map.GetCell(1, 1), 6);

    // A door under a wall: the wall stays.
    map.SetCell(2, 2, 4);
    map.SetCell(2, 1, 2);
    // The point 64, 64 is the very first pixel of cell 2, 2. The door opens and the call succeeds,
    // though tile 2 above has no replacement.
    EXPECT_TRUE(OpenDoorAt(map, 2 * 32, 2 * 32));
    EXPECT_EQ(map.GetCell(2, 2), 1);
    EXPECT_EQ(map.GetCell(2, 1), 2);

    // A door in the top row has no cell above.
    map.SetCell(3, 0, 4);
    EXPECT_TRUE(OpenDoorAt(map, 3 * 32, 0));
    EXPECT_EQ(map.GetCell(3, 0), 1);

    // No door, or off the map: nothing.
    EXPECT_FALSE(OpenDoorAt(map, 0, 0));
    EXPECT_FALSE(OpenDoorAt(map, -1, 40));
    // Four rows of 32 pixels end at 127, so 128 is the first pixel row past the map.
    EXPECT_FALSE(OpenDoorAt(map, 40, 4 * 32));
}

} // namespace

} // namespace tarvek
