// The neighbour grid the monsters' touch and hit tests ask: it must change nothing they do, and it
// must never hold an object past the list's freeing of it.
#include "actors/monsters/MonsterFixture.h"
#include "actors/monsters/MonsterNeighbours.h"
#include "actors/tField.h"
#include "world/Kinds.h"

#include <sstream>

namespace tarvek {

namespace monstertest {

namespace {

class MonsterNeighboursTest : public MonsterFixture {
protected:
    void TearDown() override
    {
        gMonsterNeighbours().enabled = true;
        MonsterFixture::TearDown();
    }

    // A crowd of monsters round the hero, struck now and then, for a few hundred steps; the
    // trace is every monster's place, hit points and behaviour and the hero's hit points.
    std::string Crowd(bool grid)
    {
        gMonsterNeighbours().enabled = grid;
        world->Objects.ClearAll();
        SeedRandom(5);
        PlaceHero(10 * 32, 8 * 32);
        std::vector<tMonster*> crowd;
        for (int i = 0; i < 24; ++i)
            crowd.push_back(&Place(64 + (i * 71) % 540, 64 + (i * 43) % 380));
        std::ostringstream trace;
        for (int step = 0; step < 300; ++step) {
            if (step % 15 == 0) {
                tMonster* target = crowd[static_cast<size_t>(step / 15) % crowd.size()];
                if (world->Objects.Contains(target))
                    world->Objects.Add(std::make_unique<tField>(kind::HeroHit, target->x, target->y, 24, 24, 1, 4, hero));
            }
            Step();
            for (tMonster* m : crowd)
                if (world->Objects.Contains(m))
                    trace << m->x << ',' << m->y << ',' << m->hitPoints << ',' << Running(*m) << ';';
            trace << hero->HitPoints << '\n';
        }
        return trace.str();
    }
};

TEST_F(MonsterNeighboursTest, TheGridChangesNothingTheMonstersDo)
{
    Install(Slime());
    const std::string walked = Crowd(false);
    const std::string looked = Crowd(true);
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(walked, looked);
    // Once a step, not once a test.
    const uint64_t before = gMonsterNeighbours().Fillings();
    Step(10);
    EXPECT_EQ(gMonsterNeighbours().Fillings() - before, 10u);
}

TEST_F(MonsterNeighboursTest, TheGridLetsGoWhenTheListFreesAndSkipsTheRemoved)
{
    Install(Slime());
    PlaceHero(10 * 32, 8 * 32);
    tMonster& a = Place(100, 100);
    tMonster& b = Place(120, 100);
    const TRect around{80, 80, 140, 120};
    MonsterNeighbours& grid = gMonsterNeighbours();
    const auto& near = grid.Near(world->Objects, around);
    EXPECT_NE(std::find(near.begin(), near.end(), &a), near.end());
    EXPECT_NE(std::find(near.begin(), near.end(), &b), near.end());
    EXPECT_NE(std::find(near.begin(), near.end(), hero), near.end()); // the hero, from afar
    const uint64_t filled = grid.Fillings();
    // A removal waiting for the flush: still whole, but no more looked at.
    world->Objects.RemoveLater(&b);
    {
        tobjlist::Hold walk(world->Objects);
        world->Objects.FlushRemovals(); // inside a walk only marks
        const auto& after = grid.Near(world->Objects, around);
        EXPECT_EQ(grid.Fillings(), filled);
        EXPECT_EQ(std::find(after.begin(), after.end(), &b), after.end());
        EXPECT_NE(std::find(after.begin(), after.end(), &a), after.end());
    }
    // The walk's end freed b, and the grid with it: the next question fills it again.
    grid.Near(world->Objects, around);
    EXPECT_EQ(grid.Fillings(), filled + 1);
    // Clearing the list lets go too; the marker itself never shows outside a step.
    world->Objects.ClearAll();
    EXPECT_TRUE(grid.Near(world->Objects, around).empty());
    world->Objects.FlushRemovals();
    EXPECT_EQ(world->Objects.Count(), 0u);
}

} // namespace

} // namespace monstertest

} // namespace tarvek
