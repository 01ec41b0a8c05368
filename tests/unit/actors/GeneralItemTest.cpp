// The money a monster leaves: a general item of kind 17 that the hero takes by walking into it.
#include "actors/HeroFixture.h"
#include "actors/hero/Contacts.h"
#include "actors/tGeneralItem.h"
#include "world/Kinds.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace herotest {

namespace {

class GeneralItemTest : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        WriteSet("$02", 4, 0x2000, 20, 20);
    }
};

TEST_F(GeneralItemTest, MoneyIsTakenOnceAndAddsItsAmount)
{
    PlaceHero(8 * 32, 8 * 32);
    const int32_t before = hero->Gold;
    auto* money = static_cast<tGeneralItem*>(
        world->Objects.Add(std::make_unique<tGeneralItem>(kind::Money, hero->x, hero->y, 4, 33, "$02")));
    EXPECT_EQ(money->ImageCount, 4);
    EXPECT_EQ(money->width, 10); // half the first frame's until its first step
    money->calc();
    EXPECT_EQ(money->width, 10); // then the frame less 10
    EXPECT_EQ(money->ItemValue, 4);
    CheckContacts(*hero);
    EXPECT_EQ(hero->Gold, before + 33);
    EXPECT_FALSE(money->Active);
    // Still touching it until the step's flush: it is not taken twice.
    CheckContacts(*hero);
    EXPECT_EQ(hero->Gold, before + 33);
    world->Objects.FlushRemovals();
    EXPECT_EQ(world->Objects.FindKind(kind::Money), nullptr);
}

TEST_F(GeneralItemTest, AMissingSetStillLeavesMoneyToTake)
{
    PlaceHero(8 * 32, 8 * 32);
    const int32_t before = hero->Gold;
    auto* money = static_cast<tGeneralItem*>(
        world->Objects.Add(std::make_unique<tGeneralItem>(kind::Money, hero->x + 4, hero->y, 4, 5, "$99")));
    EXPECT_EQ(money->ImageCount, 0);
    money->calc();
    money->draw();
    CheckContacts(*hero);
    EXPECT_EQ(hero->Gold, before + 5);
}

} // namespace

} // namespace herotest

} // namespace tarvek
