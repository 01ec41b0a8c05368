// The level-script statements that act on the hero, run through the interpreter against a hero
// in the world, and their refusal while the world has no hero.

#include "actors/HeroFixture.h"

#include "actors/hero/HeroScriptPart.h"
#include "levels/Script.h"
#include "levels/Session.h"

#include <limits>

namespace tarvek {

namespace herotest {
namespace {

// Adds a HeroScriptPart to the world's script host, so each script line travels through the
// interpreter to the hero and the tests read the result from his fields.
class HeroScriptPartTest : public HeroFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next line already uses world.
        HeroFixture::SetUp();
        // The script host takes ownership of the part; the pointer kept here only borrows it.
        part = &world->ScriptHostOfWorld().Add(std::make_unique<HeroScriptPart>(*world));
    }

    void Run(const std::vector<std::string>& lines)
    {
        RunScriptLines("event.readlevel", lines, ScriptKind::Event, world->Context());
    }

    HeroScriptPart* part = nullptr;
};

TEST_F(HeroScriptPartTest, StatementsChangeTheHero)
{
    tPlayer& p = PlaceHero(200, 200);
    const int32_t full = p.HitPoints;
    Run({"addhealth(-15)", "addexp 42", "givecash(30)", "givecash", "intown true", "rapids(true)",
         "displayinfotext The gate is open"});
    EXPECT_EQ(p.HitPoints, full - 15);
    EXPECT_EQ(p.Experience, 42);
    EXPECT_EQ(p.Gold, 31); // givecash without a number gives one
    EXPECT_TRUE(p.InTown);
    EXPECT_TRUE(p.Rapids);
    EXPECT_TRUE(p.MessageShown);
    EXPECT_EQ(p.MessageText, "The gate is open");
    // InTown is already false when "intown maybe" runs, so the check shows that a word other than
    // true does not switch it on.
    Run({"intown false", "rapids(false)", "intown maybe"});
    EXPECT_FALSE(p.InTown);
    EXPECT_FALSE(p.Rapids);
}

TEST_F(HeroScriptPartTest, LosingEveryHitPointKillsTheHeroAtHisNextStep)
{
    tPlayer& p = PlaceHero(200, 200);
    // The loss far exceeds the hero's hit points. The death shows over two steps: the first holds
    // the points at 0 and requests DeathAction, the second makes it the current action.
    Run({"addhealth(-1000)"});
    Step();
    EXPECT_EQ(p.HitPoints, 0);
    EXPECT_TRUE(gSession.heroDead);
    EXPECT_EQ(p.NewAction, p.DeathAction);
    Step();
    EXPECT_EQ(p.action, p.DeathAction);
}

TEST_F(HeroScriptPartTest, SumsStopAtTheLimitsInsteadOfWrapping)
{
    tPlayer& p = PlaceHero(200, 200);
    const int32_t max = std::numeric_limits<int32_t>::max();
    // The hero already has hit points, so adding the maximum once would overflow them. Experience
    // starts at 0 and only reaches the maximum with the first addexp, so the second one tests the
    // limit.
    Run({"addhealth(" + std::to_string(max) + ")", "addexp(" + std::to_string(max) + ")",
         "addexp(" + std::to_string(max) + ")", "givecash(70000)"});
    EXPECT_EQ(p.HitPoints, max);
    EXPECT_EQ(p.Experience, max);
    EXPECT_EQ(p.Gold, kMaxGold);
    Run({"givecash(-70000)"});
    EXPECT_EQ(p.Gold, 0);
}

TEST_F(HeroScriptPartTest, WithoutAHeroNothingHappensAndTheStatementsAnswerFalse)
{
    // The part is called directly because Run hands back no result to check.
    HeroScriptPart& host = *part;
    EXPECT_FALSE(host.AddHealth(5));
    EXPECT_FALSE(host.AddExp(5));
    EXPECT_FALSE(host.GiveCash(5));
    EXPECT_FALSE(host.SetInTown(true));
    EXPECT_FALSE(host.SetRapids(true));
    EXPECT_FALSE(host.ShowInfoText("text"));
    // The world's own statements still work through the hero's host.
    Run({"changetile(3, 4, 2)"});
    EXPECT_EQ(Cell(3, 4), kWall);
}

} // namespace
} // namespace herotest

} // namespace tarvek
