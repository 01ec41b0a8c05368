// The two talkers the game knows by name: the candle seller asks for his prompt after a talk
// while "candleman" is 0, and the cat leaves the level once it has spoken.
#include "actors/monsters/MonsterFixture.h"

#include "platform/KeyCodes.h"

namespace tarvek {

namespace {

using namespace monstertest;

class Talkers : public MonsterFixture {
protected:
    void SetUp() override
    {
        MonsterFixture::SetUp();
        gMonsterHooks().openCandlePrompt = [this](tMonster& seller) { prompts.push_back(seller.name); };
    }

    // A talker of that name facing the hero, who holds Space until the talk begins and lets go.
    tMonster& TalkTo(const std::string& name)
    {
        Install(Slime(), name);
        PlaceHero(14 * 32, 15 * 32);
        tMonsterInfo info;
        info.talkFile = name;
        info.canTalk = true;
        info.lastTalkLine = 1;
        tMonster& m = Place(8 * 32, 8 * 32, info, "", name);
        m.aggressive = false;
        m.speed = 0;
        hero->moveto(m.x + 20, m.y);
        hero->Facing = 3;
        herotest::HeldKeys().insert(vk::Space);
        Step(1);
        EXPECT_EQ(Running(m), "talk");
        herotest::HeldKeys().erase(vk::Space);
        return m;
    }

    bool InWorld(const tMonster& m) const
    {
        for (const tobj* o : world->Objects.Snapshot())
            if (o == &m)
                return true;
        return false;
    }

    std::vector<std::string> prompts;
};

TEST_F(Talkers, TheCandleSellerAsksOnlyWhileCandlemanIsZero)
{
    struct Case {
        const char* state;
        size_t prompts;
    };
    for (const Case& c : {Case{"candleman = 0", 1}, Case{"candleman = 1", 0}}) {
        prompts.clear();
        shown.clear();
        world->Objects.ClearAll();
        world->Vars.Assign(c.state);
        tMonster& seller = TalkTo("man0101");
        Step(4 * 6 + 3);
        EXPECT_EQ(shown.size(), 1u) << c.state;
        EXPECT_EQ(prompts.size(), c.prompts) << c.state;
        // Once asked, not again until he has talked again.
        Step(10);
        EXPECT_EQ(prompts.size(), c.prompts) << c.state;
        EXPECT_TRUE(InWorld(seller));
    }
}

TEST_F(Talkers, TheCatGoesAwayAfterItsTalkAndOthersStay)
{
    for (const char* name : {"cat", "dog"}) {
        world->Objects.ClearAll();
        world->Vars.Assign("candleman = 0");
        tMonster& m = TalkTo(name);
        Step(4 * 6 + 3);
        EXPECT_EQ(InWorld(m), std::string(name) != "cat") << name;
        EXPECT_TRUE(prompts.empty()) << name;
    }
}

} // namespace

} // namespace tarvek
