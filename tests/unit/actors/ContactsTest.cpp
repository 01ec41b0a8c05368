#include "HeroFixture.h"

#include "actors/hero/Contacts.h"
#include "actors/hero/HeroScriptPart.h"
#include "items/tResource.h"
#include "levels/StuffBytes.h"
#include "levels/events/tConditionTalk.h"
#include "levels/events/tBlocker.h"
#include "levels/events/tConditionWarpField.h"
#include "levels/events/tLock.h"
#include "levels/events/tTreasure.h"
#include "levels/events/tWarpField.h"
#include "media/Stuff.h"
#include "platform/KeyCodes.h"

#include "MapWriter.h"
#include "TilesWriter.h"

namespace tarvek {

namespace {

using namespace herotest;

// Healing objects, money and locks of later modules, as the contacts see them.
class Pickup : public tobj, public ContactFields {
public:
    Pickup(uint16_t k, int32_t px, int32_t py)
    {
        kind = k;
        x = px;
        y = py;
        // The rectangle reaches 8 pixels from the centre, so a pickup placed at the hero's
        // position overlaps him.
        width = height = 16;
    }
};

// A level the warps can load: open ground of one tile.
std::string NextMap()
{
    MapData map;
    map.width = 20;
    map.height = 15;
    map.layers[0].assign(size_t{20} * 15, 1);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteMapFile(map, bytes, error)) << error;
    return {bytes.begin(), bytes.end()};
}

std::string PlainTiles()
{
    TileSetData set;
    TileRecordData open;
    open.TileNumber = 1;
    open.Shape = 1;
    set.records.push_back(open);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteTilesFile(set, bytes, error)) << error;
    return {bytes.begin(), bytes.end()};
}

// Items the hero owns, for the doors that open to owned items.
class OwnedItems : public ScriptPart {
public:
    std::optional<bool> HasItem(int32_t id) override { return owned.count(id) > 0; }
    std::set<int32_t> owned;
};

class Contacts : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        // Scripts of the level archive: each adds 5 experience points, so runs can be counted.
        archive_ = tStuff::FromBytes(StuffBytes({{"trap.readlevel", "addexp(5)\n"},
                                                 {"lock.iteminfo", "addexp(100)\n"},
                                                 {"next.lvl", "map = \"next\"\ntileset = \"plain\"\n"},
                                                 {"next.map", NextMap()},
                                                 {"plain.Tiles", PlainTiles()}}),
                                     "levels.stuff");
        InstallWorld(std::make_unique<LevelWorld>(archive_.get(), std::span<const std::string>{}));
        world = ActiveWorld();
        world->ScriptHostOfWorld().Add(std::make_unique<HeroScriptPart>(*world));
        owned_ = &world->ScriptHostOfWorld().Add(std::make_unique<OwnedItems>());
        MakeMap(30, 20);
        gHeroHooks().checkHits = CheckContacts;
        gHeroHooks().readTalkLine = [](std::string_view file, int32_t line) {
            return std::string(file) + "#" + std::to_string(line);
        };
        gHeroHooks().showDialogue = [this](std::string_view text) { dialogue.emplace_back(text); };
        gHeroHooks().giveItem = [this](tPlayer&, const TItemRecord& item, int32_t n) {
            given.push_back(item.Key + "x" + std::to_string(n));
        };
        PlaceHero(160, 160);
        hero->Experience = 0;
        hero->NextExperience = 1 << 30;
    }

    template <typename T> T& Put(std::unique_ptr<T> obj)
    {
        // The reference is taken before the list receives the object. It stays usable until a
        // flush frees the object.
        T& ref = *obj;
        world->Objects.Add(std::move(obj));
        return ref;
    }

    // An event field of the kind over the hero.
    tWarpField& Field(uint16_t k)
    {
        // Reaches 20 pixels to each side of where the hero stands now; it does not follow him when
        // he moves later.
        return Put(std::make_unique<tWarpField>(k, hero->x - 20, hero->y - 20, hero->x + 20, hero->y + 20));
    }

    void Touch() { CheckContacts(*hero); }
    // Whether the object is still in the world once the removals asked for are carried out.
    bool Present(const tobj* o) const
    {
        // Without the flush, an object whose removal was only requested would still be listed.
        // Afterwards just the address is compared, since the object may already be freed.
        world->Objects.FlushRemovals();
        const std::vector<tobj*> all = world->Objects.Snapshot();
        return std::find(all.begin(), all.end(), o) != all.end();
    }

    std::unique_ptr<tStuff> archive_;
    OwnedItems* owned_ = nullptr;
    std::vector<std::string> dialogue;
    std::vector<std::string> given;
};

TEST(DamageRule, DefenceInPercentRoundedHalfToEven)
{
    struct Case {
        int32_t damage, defence, taken;
    };
    // The halves show the rounding: 15 at 90 percent leaves 1.5 and gives 2, 25 leaves 2.5 and
    // also gives 2, 35 leaves 3.5 and gives 4. Defence above 100 stops at 0 damage, negative
    // defence adds damage (10 at -50 gives 15), and a doubled INT32_MAX stays at INT32_MAX.
    const Case cases[] = {
        {10, 20, 8}, {14, 20, 11}, {10, 0, 10}, {5, 90, 0},  {15, 90, 2}, {25, 90, 2},
        {35, 90, 4}, {10, 100, 0}, {10, 150, 0}, {10, -50, 15}, {0, 20, 0}, {INT32_MAX, -100, INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DamageThroughDefence(c.damage, c.defence), c.taken) << c.damage << " vs " << c.defence;
}

TEST_F(Contacts, AttackFieldsHurtThroughDefence)
{
    // The two values add up to 20 percent, which turns the field's 10 damage into 8 before any
    // random part.
    hero->BaseDefence = 15;
    hero->DefenceBonus = 5;
    std::set<int32_t> seen;
    // The loss varies from hit to hit. Many rounds are needed because the final comparison demands
    // that each of the four values has appeared, not merely that none lies outside them.
    for (int i = 0; i < 60; ++i) {
        // Both are restored so that every round starts alike and the loss can be measured from 40.
        hero->HitPoints = 40;
        hero->canBeHit = true;
        tField& attack = Put(std::make_unique<tField>(kind::MonsterHit, hero->x, hero->y, 20, 20, 1, 10, nullptr));
        Touch();
        seen.insert(40 - hero->HitPoints);
        EXPECT_EQ(hero->NewAction, hero->HitAction);
        EXPECT_EQ(hero->enemy, &attack);
        // A field left in the world would touch the hero again in the next round and blur the
        // measured loss.
        world->Objects.RemoveLater(&attack);
        world->Objects.FlushRemovals();
    }
    EXPECT_EQ(seen, (std::set<int32_t>{8, 9, 10, 11}));
    // Not while it cannot be hit, nor while leaping.
    hero->HitPoints = 40;
    // The fresh field would otherwise cost at least 8 points, so an unchanged 40 shows that the
    // flag alone holds the hit off.
    hero->canBeHit = false;
    Put(std::make_unique<tField>(kind::MonsterHit, hero->x, hero->y, 20, 20, 1, 10, nullptr));
    Touch();
    EXPECT_EQ(hero->HitPoints, 40);
}

TEST_F(Contacts, MissilesAndHurtFields)
{
    // Half of the ball's 10 damage gets through: 40 - 5 = 35.
    hero->BaseDefence = 50;
    hero->HitPoints = 40;
    Pickup& ball = Put(std::make_unique<Pickup>(kind::BossFireball, hero->x, hero->y));
    ball.Damage = 10;
    Touch();
    EXPECT_EQ(hero->HitPoints, 35); // no random part
    // The ball stays in the world after its hit; the cleared flag is what keeps the second touch
    // harmless.
    EXPECT_FALSE(ball.Active);
    Touch(); // spent
    EXPECT_EQ(hero->HitPoints, 35);
    world->Objects.RemoveLater(&ball);
    world->Objects.FlushRemovals();

    tWarpField& hurt = Field(kind::HurtField);
    hurt.PointX = 20; // defence does not count
    Touch();
    // The full 20 is taken despite 50 percent defence: 35 - 20 = 15.
    EXPECT_EQ(hero->HitPoints, 15);
    EXPECT_FALSE(gSession.heroDead);
    Touch();
    // 15 - 20 would be -5, but the hit points stop at 0, and reaching 0 marks the hero dead and
    // starts his death action.
    EXPECT_EQ(hero->HitPoints, 0);
    EXPECT_TRUE(gSession.heroDead);
    EXPECT_EQ(hero->NewAction, hero->DeathAction);
}

// The hero stopping on a damaging field: his walk's own request to stand must not undo the hit,
// or the field would hurt him again in each of the next steps.
TEST_F(Contacts, StoppingOnAHurtFieldHurtsOnce)
{
    Hold(vk::Right);
    Step(2);
    tWarpField& field = Field(kind::HurtField);
    field.PointX = 3;
    const int32_t hp = hero->HitPoints;
    Step(1); // hit while walking
    Release(vk::Right);
    Step(8); // stopped: the walk asks to stand
    EXPECT_EQ(hero->HitPoints, hp - 3);
    EXPECT_EQ(hero->action, hero->HitAction);
}

TEST_F(Contacts, MessagesAndSigns)
{
    tWarpField& touch = Field(kind::TouchMessage);
    touch.Target = "welcome";
    Touch();
    EXPECT_TRUE(hero->MessageShown);
    EXPECT_EQ(hero->MessageText, "welcome");
    world->Objects.RemoveLater(&touch);
    world->Objects.FlushRemovals();

    // Cleared by hand, since the first message left it set and the sign's silence could not be
    // seen otherwise.
    hero->MessageShown = false;
    tWarpField& sign = Field(kind::ActionMessage);
    sign.Target = "the inn";
    Touch();
    EXPECT_FALSE(hero->MessageShown);
    // The sign speaks only while the key is down, unlike the touch message above.
    Hold(vk::Control);
    Touch();
    EXPECT_EQ(hero->MessageText, "the inn");

    // The conditional talk speaks once, in the dialogue display, then its statement runs.
    world->Vars.Assign("seen = false");
    auto talk = std::make_unique<tConditionTalk>(hero->x - 5, hero->y - 5, hero->x + 5, hero->y + 5);
    talk->Condition = "seen = false";
    talk->TalkFile = "inn";
    talk->Entry = 4;
    // The statement makes the condition false, and the object is removed as well, so the second
    // touch adds no further dialogue.
    talk->Statement = "seen = true";
    tConditionTalk& t = Put(std::move(talk));
    Touch();
    Touch();
    EXPECT_EQ(dialogue, (std::vector<std::string>{"inn#4"}));
    EXPECT_TRUE(world->Vars.Test("seen = true"));
    EXPECT_FALSE(Present(&t));
}

TEST_F(Contacts, DoorsOpenTwoCells)
{
    // At (160, 160) with 32-pixel cells this is column 5, row 5; the door takes that cell and the
    // one above it.
    const int32_t col = hero->x / 32, row = hero->y / 32;
    auto door = [&] {
        Set(col, row, kDoor);
        Set(col, row - 1, kDoor);
    };
    door();
    tWarpField& touchDoor = Field(kind::TouchDoor);
    Touch();
    EXPECT_EQ(Cell(col, row), kFloor);
    EXPECT_EQ(Cell(col, row - 1), kFloor);
    // A door that has opened takes its field with it, so the cells can be closed again for the
    // next kind of door.
    EXPECT_FALSE(Present(&touchDoor));
    world->Objects.FlushRemovals();

    door();
    tWarpField& itemDoor = Field(kind::ItemDoor);
    itemDoor.PointX = 12;
    int32_t selected = 12;
    // The hook captures the variable by reference, so each later assignment changes what the
    // contact check sees as selected.
    gHeroHooks().selectedItem = [&selected] { return selected; };
    Touch(); // no Shift
    EXPECT_EQ(Cell(col, row), kDoor);
    Hold(vk::Shift);
    // The right key with the wrong item leaves the door shut; PointX names the item that has to be
    // selected.
    selected = 11;
    Touch();
    EXPECT_EQ(Cell(col, row), kDoor);
    selected = 12;
    Touch();
    EXPECT_EQ(Cell(col, row), kFloor);
    world->Objects.FlushRemovals();

    door();
    tWarpField& owned = Field(kind::OwnedItemsDoor);
    // The item numbers are spread over PointX, PointY and Counter. The 0 in PointY demands
    // nothing: owning 3 alone is not enough, owning 3 and 5 opens the door.
    owned.PointX = 3;
    owned.PointY = 0;
    owned.Counter = 5;
    owned_->owned = {3};
    Touch();
    EXPECT_EQ(Cell(col, row), kDoor);
    owned_->owned = {3, 5};
    Touch();
    EXPECT_EQ(Cell(col, row), kFloor);
    EXPECT_FALSE(Present(&owned));
}

TEST_F(Contacts, BedHealsOnceThenTheCiderSendsToTheDisco)
{
    hero->HitPoints = 3;
    hero->MagicPoints = 1;
    tWarpField& bed = Field(kind::Bed);
    // A blank message names no script, so the bed gives its ordinary sleep: full hit and magic
    // points and one pause of 1500.
    bed.Message = " ";
    Touch();
    EXPECT_EQ(hero->HitPoints, hero->MaxHitPoints);
    EXPECT_EQ(hero->MagicPoints, hero->MaxMagicPoints);
    EXPECT_EQ(Pauses(), (std::vector<int32_t>{1500}));
    EXPECT_EQ(bed.Counter, 1);
    // Lowered again to show that the used bed, its Counter now 1, does not heal a second time.
    hero->HitPoints = 3;
    Touch();
    EXPECT_EQ(hero->HitPoints, 3);

    // A bed with a script runs it instead of the sleep.
    tWarpField& scripted = Field(kind::Bed);
    scripted.Message = "trap";
    Touch();
    EXPECT_EQ(hero->Experience, 5);
    // Still the one pause from the first bed: the script ran without a sleep.
    EXPECT_EQ(Pauses().size(), 1U);

    // With the cider: the disco, which this archive lacks; the hero stays where he is.
    gSession.ciderFlag = true;
    tWarpField& third = Field(kind::Bed);
    third.Message = " ";
    const int32_t x = hero->x;
    Touch();
    // No further pause means that the flag also suppresses the ordinary sleep, even though the
    // disco cannot be loaded.
    EXPECT_EQ(Pauses().size(), 1U);
    EXPECT_FALSE(world->LevelPending());
    EXPECT_EQ(hero->x, x);
}

TEST_F(Contacts, MoneyHealingAndItems)
{
    // 65530 + 20 would be 65550; the purse stops at 65535.
    hero->Gold = 65530;
    Pickup& money = Put(std::make_unique<Pickup>(kind::Money, hero->x, hero->y));
    money.Amount = 20;
    Touch();
    Touch();
    EXPECT_EQ(hero->Gold, 65535);
    EXPECT_FALSE(Present(&money));

    hero->HitPoints = 10;
    Pickup& heal = Put(std::make_unique<Pickup>(kind::Healing, hero->x, hero->y));
    // Far more than the hero can hold, so the result is his maximum and not 1010.
    heal.Amount = 1000;
    Touch();
    EXPECT_EQ(hero->HitPoints, hero->MaxHitPoints);

    TItemRecord key;
    key.Key = "key";
    key.Category = kItemQuest;
    // The script is named without its suffix: "lock" runs the archive's lock.iteminfo, which adds
    // 100. The talk file and line come back from the hook as "inn#2".
    auto item = MakeResource(key, hero->x, hero->y, "lock", "inn", 2);
    ASSERT_NE(item, nullptr);
    tResource& lying = Put(std::move(item));
    Touch();
    // The second touch comes before any flush, so the item is still listed but must not be given
    // twice.
    Touch();
    EXPECT_EQ(given, (std::vector<std::string>{"keyx1"}));
    EXPECT_EQ(hero->Experience, 100); // its pick-up script
    EXPECT_EQ(hero->MessageText, "inn#2");
    EXPECT_FALSE(Present(&lying));

    // A non-item object that carries an item kind is not taken.
    Pickup& fake = Put(std::make_unique<Pickup>(kind::FirstItem, hero->x, hero->y));
    Touch();
    EXPECT_TRUE(Present(&fake));
    EXPECT_EQ(given.size(), 1U);
}

// The money, healing, lock and blocker objects that level scripts place.
TEST_F(Contacts, PlacedMoneyHealingLocksAndBlockers)
{
    hero->Gold = 65000;
    tTreasure& coins = Put(std::make_unique<tTreasure>(kind::Money, hero->x, hero->y, 400, ""));
    tTreasure& more = Put(std::make_unique<tTreasure>(kind::Money, hero->x + 4, hero->y, INT32_MAX, ""));
    Touch();
    Touch();
    EXPECT_EQ(hero->Gold, 65535) << "16 bits, saturating";
    EXPECT_FALSE(Present(&coins));
    EXPECT_FALSE(Present(&more));

    hero->HitPoints = 3;
    tTreasure& spring = Put(std::make_unique<tTreasure>(kind::Healing, hero->x, hero->y, 5, ""));
    Touch();
    Touch();
    EXPECT_EQ(hero->HitPoints, 8) << "taken once";
    EXPECT_FALSE(Present(&spring));

    tLock& lock = Put(std::make_unique<tLock>(hero->x - 10, hero->y - 10, hero->x + 10, hero->y + 10));
    lock.Condition = "gotkey = true";
    lock.TalkFile = "locks";
    lock.TalkLine = 4;
    lock.Script = "lock.iteminfo";
    Hold(vk::Space);
    Touch();
    EXPECT_EQ(hero->MessageText, "locks#4");
    EXPECT_TRUE(Present(&lock));
    world->Vars.Assign("gotkey = true");
    Touch();
    EXPECT_FALSE(Present(&lock));
    EXPECT_EQ(hero->Experience, 100);

    hero->OldX = hero->x - 4;
    hero->OldY = hero->y;
    Put(std::make_unique<tBlocker>(hero->x, hero->y - 8, hero->x + 16, hero->y + 8));
    Touch();
    EXPECT_EQ(hero->x, hero->OldX);
}

// Rectangles of any corner order, of no size, of the whole 32-bit range or far off the map, and
// numbers at their limits: touched by the absolute-value rule or never, and nothing wraps.
TEST_F(Contacts, OddRectanglesAndNumbersAtTheirLimits)
{
    const int32_t hx = hero->x, hy = hero->y;
    struct Case {
        int32_t x1, y1, x2, y2;
        bool touches;
    };
    const Case cases[] = {
        {hx + 10, hy + 10, hx - 10, hy - 10, true}, // right to left, bottom to top
        {hx, hy, hx, hy, true},                     // no size, on the hero's centre
        {hx + 100, hy, hx + 100, hy, false},        // no size, away from him
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, true},
        {INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX, false},
        {-100000, -100000, -99000, -99000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " " + std::to_string(c.x2) + "," +
                     std::to_string(c.y2));
        auto sign = std::make_unique<tWarpField>(kind::TouchMessage, c.x1, c.y1, c.x2, c.y2);
        sign->Target = "here";
        tWarpField& field = Put(std::move(sign));
        hero->MessageShown = false;
        Touch();
        EXPECT_EQ(hero->MessageShown, c.touches);
        // A door field off the map opens nothing and does not crash.
        auto door = std::make_unique<tWarpField>(kind::TouchDoor, c.x1, c.y1, c.x2, c.y2);
        tWarpField& d = Put(std::move(door));
        Touch();
        world->Objects.RemoveLater(&field);
        world->Objects.RemoveLater(&d);
        world->Objects.FlushRemovals();
    }

    // The largest damage a script can write takes the hero to 0, not round to health.
    tWarpField& hurt = Field(kind::HurtField);
    hurt.PointX = INT32_MAX;
    hero->canBeHit = true;
    Touch();
    EXPECT_EQ(hero->HitPoints, 0);
    EXPECT_TRUE(gSession.heroDead);
}

TEST_F(Contacts, BlockersPutTheHeroBack)
{
    for (uint16_t k : {kind::Blocker, kind::ItemBlocker}) {
        SCOPED_TRACE(k);
        // Stands for a step of 4 pixels to the right that ended in the wall; the contact must undo
        // it by returning to the old position.
        hero->OldX = hero->x - 4;
        hero->OldY = hero->y;
        Pickup& wall = Put(std::make_unique<Pickup>(k, hero->x + 2, hero->y));
        Touch();
        EXPECT_EQ(hero->x, hero->OldX);
        world->Objects.RemoveLater(&wall);
        world->Objects.FlushRemovals();
    }
}

TEST_F(Contacts, SolidObjectsArePushedWhileTheyHaveRoom)
{
    // A crate below the hero; the hero walks down into it.
    Pickup& crate = Put(std::make_unique<Pickup>(4242, hero->x, hero->y + 40));
    // The crate has a kind without any handling of its own, so its solid flag is what makes it
    // take part.
    crate.solid = true;
    crate.box = TBox{-13, 10, 13, -10};
    hero->MoveDown = true;
    hero->OldX = hero->x;
    hero->OldY = hero->y;
    Touch();
    // One touch moves the crate from 200 to 201 and the hero after it from 160 to 161.
    EXPECT_EQ(crate.y, 160 + 41);
    EXPECT_EQ(hero->y, 161);
    // A wall just below the crate: neither moves on.
    const int32_t row = (crate.y + 12) / 32;
    for (int32_t c = 0; c < 30; ++c)
        Set(c, row, kWall);
    // Makes 161 the position to return to, so a hero who is put back does not slide to 160.
    hero->OldY = hero->y;
    Touch();
    EXPECT_EQ(crate.y, 201);
    EXPECT_EQ(hero->y, 161);
}

TEST_F(Contacts, LocksOpenOnlyWithTheirCondition)
{
    Pickup& lock = Put(std::make_unique<Pickup>(kind::Lock, hero->x, hero->y));
    // The variable is not assigned yet, and the condition counts as unmet until it is.
    lock.Condition = "gotkey = true";
    lock.TalkFile = "locks";
    lock.TalkLine = 1;
    lock.Script = "lock.iteminfo";
    Touch();
    EXPECT_FALSE(hero->MessageShown); // only with the action key
    Hold(vk::Space);
    Touch();
    EXPECT_EQ(hero->MessageText, "locks#1");
    EXPECT_TRUE(Present(&lock));
    // A refused lock also puts the hero into his waiting action.
    EXPECT_EQ(hero->NewAction, hero->WaitAction);
    world->Vars.Assign("gotkey = true");
    // Space is still held from the failed attempt; the lock opens without a new press once the
    // condition holds.
    Touch();
    EXPECT_FALSE(Present(&lock));
    EXPECT_EQ(hero->Experience, 100);
}

TEST_F(Contacts, TriggersFireOncePerEntryAndPerPress)
{
    tWarpField& once = Field(kind::OneShotScript);
    once.Message = "trap";
    Touch();
    Touch();
    Touch();
    EXPECT_EQ(hero->Experience, 5);
    // Out and back in: again.
    hero->x += 200;
    Touch();
    hero->x -= 200;
    Touch();
    EXPECT_EQ(hero->Experience, 10);
    world->Objects.RemoveLater(&once);
    world->Objects.FlushRemovals();

    tWarpField& space = Field(kind::ScriptAndWait);
    space.Message = "trap";
    space.Counter = 1;
    Touch();
    EXPECT_EQ(hero->Experience, 10);
    Hold(vk::Space);
    Touch();
    Touch();
    EXPECT_EQ(hero->Experience, 15);
    Release(vk::Space);
    Touch();
    Hold(vk::Space);
    Touch();
    EXPECT_EQ(hero->Experience, 20);
    space.Counter = 0;
    Release(vk::Space);
    Touch();
    Hold(vk::Space);
    Touch();
    EXPECT_EQ(hero->Experience, 20);
    world->Objects.RemoveLater(&space);
    world->Objects.FlushRemovals();

    Release(vk::Space);
    tWarpField& spacewarp = Field(kind::ActionScript);
    spacewarp.Target = "trap."; // the suffix comes without a dot
    Touch();
    Hold(vk::Space);
    Touch();
    Touch();
    EXPECT_EQ(hero->Experience, 25);
    world->Objects.RemoveLater(&spacewarp);
    world->Objects.FlushRemovals();
    Release(vk::Space);

    // A one-shot trigger over a still picture of the map (a kind no contact handles, which
    // clears the event-fired flag every step): still once, not every step.
    Put(std::make_unique<Pickup>(0, hero->x, hero->y));
    tWarpField& overPicture = Field(kind::OneShotScript);
    overPicture.Message = "trap";
    for (int step = 0; step < 10; ++step)
        Touch();
    EXPECT_EQ(hero->Experience, 30);
}

TEST_F(Contacts, WarpsToMissingLevelsLeaveTheHero)
{
    for (uint16_t k : {kind::Warp, kind::WarpPlain, kind::Whirlpool}) {
        SCOPED_TRACE(k);
        tWarpField& warp = Field(k);
        // The archive holds no such level. A failed warp must leave no pending switch or teleport
        // and must not move the hero to the field's target point.
        warp.Target = "nowhere";
        warp.PointX = 5;
        warp.PointY = 6;
        const int32_t x = hero->x, y = hero->y;
        Touch();
        EXPECT_FALSE(world->LevelPending());
        EXPECT_FALSE(world->TeleportPending);
        EXPECT_EQ(hero->x, x);
        EXPECT_EQ(hero->y, y);
        world->Objects.RemoveLater(&warp);
        world->Objects.FlushRemovals();
    }
    auto cw = std::make_unique<tConditionWarpField>(hero->x - 9, hero->y - 9, hero->x + 9, hero->y + 9);
    cw->Target = "nowhere";
    cw->Condition = "open = true";
    Put(std::move(cw));
    Touch();
    EXPECT_FALSE(world->LevelPending());
}

TEST_F(Contacts, EndOfTheGameAndUnhandledKinds)
{
    tWarpField& end = Field(kind::GameEnd);
    // Behind the end in the walk: the game is over before it is reached.
    tTreasure& coins = Put(std::make_unique<tTreasure>(kind::Money, hero->x, hero->y, 9, ""));
    Touch();
    EXPECT_EQ(endingStarted, 1);
    EXPECT_EQ(hero->Gold, 0);
    EXPECT_TRUE(coins.Active);
    world->Objects.RemoveLater(&coins);
    world->Objects.RemoveLater(&end);
    world->Objects.FlushRemovals();
    hero->EventFired = true;
    Pickup& statue = Put(std::make_unique<Pickup>(4242, hero->x, hero->y));
    Touch();
    EXPECT_FALSE(hero->EventFired);
    (void)statue;
}

// A warp that loads a level ends the walk: an attack of the old level lying behind it in the
// list (not a level object, so it lives until the switch) must not hurt the hero any more, in
// this step or while the switch is pending.
TEST_F(Contacts, AWarpEndsTheWalkOverTheOldLevel)
{
    for (uint16_t k : {kind::Warp, kind::WarpPlain}) {
        SCOPED_TRACE(k);
        tWarpField& warp = Field(k);
        warp.Target = "next";
        warp.PointX = 40;
        warp.PointY = 50;
        Pickup& attack = Put(std::make_unique<Pickup>(kind::MonsterHit, hero->x, hero->y));
        attack.Damage = 10;
        const int32_t hp = hero->HitPoints;
        Touch();
        EXPECT_TRUE(world->LevelPending());
        EXPECT_TRUE(world->TeleportPending);
        EXPECT_EQ(world->TeleportX, 40);
        Touch();
        EXPECT_EQ(hero->HitPoints, hp);
        world->SwitchLevel();
        EXPECT_FALSE(Present(&attack));
        EXPECT_EQ(hero->x, 40);
    }
}

TEST_F(Contacts, WalkStopsAtAContactThatLoadsALevel)
{
    // The first item's pick-up loads a level the way the world does: the old level's objects are
    // removed at once. The second item belongs to the old level and must not be taken.
    gHeroHooks().giveItem = [this](tPlayer&, const TItemRecord& item, int32_t) {
        given.push_back(item.Key);
        // Step keeps the world's walk open, so this only marks both items dead. The first stays
        // valid for the contact code that is still handling it and is freed when the walk ends.
        world->Objects.RemoveLevelObjects();
        world->Objects.FlushRemovals();
        // A map waiting here is what makes the level switch count as pending.
        world->PendingMap = std::make_unique<tlevel>();
    };
    for (const char* name : {"first", "second"}) {
        TItemRecord r;
        r.Key = name;
        r.Category = kItemQuest;
        auto item = MakeResource(r, hero->x, hero->y, "", "", 0);
        // Without the flag RemoveLevelObjects would spare the second item, and the test would not
        // show that removed objects are skipped.
        item->levelObject = true;
        world->Objects.Add(std::move(item));
    }
    Step(); // through the hero's own step, inside the world's walk
    EXPECT_EQ(given.size(), 1U);
    EXPECT_TRUE(ObjectsOf<tResource>().empty());
    // A further walk while the switch is pending touches nothing.
    Touch();
    EXPECT_EQ(given.size(), 1U);
}

} // namespace

} // namespace tarvek
