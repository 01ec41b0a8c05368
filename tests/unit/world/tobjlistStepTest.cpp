// The world step's lookups and order: the hero looked up from a record the list keeps, and the
// sort against the plain rule. Its allocations are counted in a program of its own
// (tests/alloc), as counting them means replacing operator new.

#include "world/tobjlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace tarvek {

namespace {

class Hero : public tobj {
public:
    explicit Hero(int32_t yPos)
    {
        kind = kind::Hero;
        persistence = kKeepPersistence;
        y = yPos;
    }
};

// The hero record against a plain search, through every way objects come and go.
TEST(WorldStep, HeroLookupFollowsTheList)
{
    tobjlist list;
    // The reference answer: a plain walk over the list in its current order, with no record
    // involved.
    auto first = [&list]() -> tobj* {
        for (tobj* o : list.Snapshot())
            if (o->kind == kind::Hero)
                return o;
        return nullptr;
    };
    auto expectFirst = [&](const char* when) { EXPECT_EQ(list.FindKind(kind::Hero), first()) << when; };

    expectFirst("empty");
    list.Add(std::make_unique<tobj>());
    expectFirst("no hero");
    tobj* a = list.Add(std::make_unique<Hero>(50));
    expectFirst("one hero added at the end");
    tobj* b = list.Add(std::make_unique<Hero>(10));
    EXPECT_EQ(list.FindKind(kind::Hero), a) << "a second one further on changes nothing";
    list.SortByY();
    // y 10 sorts before y 50, so the first hero changes although none was added or removed. A
    // record of the hero has to be renewed after a sort.
    EXPECT_EQ(list.FindKind(kind::Hero), b) << "the sort put the second one first";
    tobj* c = list.AddFirst(std::make_unique<Hero>(90));
    EXPECT_EQ(list.FindKind(kind::Hero), c) << "added at the front";
    list.RemoveLater(c);
    expectFirst("removal only queued");
    list.FlushRemovals();
    EXPECT_EQ(list.FindKind(kind::Hero), b) << "the first one removed";
    list.AddLater(std::make_unique<tobj>());
    tobj* d = list.AddLater(std::make_unique<Hero>(70));
    EXPECT_EQ(list.FindKind(kind::Hero), b) << "a queued hero is not in the list yet";
    list.FlushAdditions();
    EXPECT_EQ(list.FindKind(kind::Hero), d) << "queued additions join at the front";
    {
        // While the hold lives, the flush takes d out of the lookups but doesn't free it.
        tobjlist::Hold hold(list);
        list.RemoveLater(d);
        list.FlushRemovals();
        EXPECT_EQ(list.FindKind(kind::Hero), b) << "a removed hero is skipped while it waits to be freed";
    }
    // The kind is written straight to the object without telling the list, so a lookup can't rely
    // on its record without checking the kind again.
    b->kind = 0;
    EXPECT_EQ(list.FindKind(kind::Hero), a) << "a hero that stopped being one";
    // RemoveBelow spares objects at the limit itself, so the heroes, which sit at
    // kKeepPersistence, go only with a limit one higher.
    list.RemoveBelow(kKeepPersistence + 1);
    expectFirst("all removed");
    EXPECT_EQ(list.FindKind(kind::Hero), nullptr);
    list.Add(std::make_unique<Hero>(5));
    expectFirst("added after all were removed");
    list.ClearAll();
    EXPECT_EQ(list.FindKind(kind::Hero), nullptr) << "cleared";
}

// The sort against its rule (equal y reversed, the rest ascending) over random steps of moving
// objects, with runs of equal y: a few jitter (the insertion path), all jump anywhere, or a crowd
// swaps between two lines each step (both past the insertion budget, so the merge path).
TEST(WorldStep, SortMatchesTheRuleOverManySteps)
{
    enum class Move { Jitter, Jump, Crowd };
    for (bool reverse : {true, false})
        for (Move move : {Move::Jitter, Move::Jump, Move::Crowd}) {
            tobjlist list;
            list.reverseEqualY = reverse;
            std::mt19937 rng(reverse ? 3 : 4);
            for (int i = 0; i < 300; ++i)
                list.Add(std::make_unique<tobj>())->y = static_cast<int32_t>(rng() % 40);
            for (int step = 0; step < 30; ++step) {
                std::vector<tobj*> want = list.Snapshot();
                if (reverse)
                    std::reverse(want.begin(), want.end());
                std::stable_sort(want.begin(), want.end(), [](const tobj* l, const tobj* r) { return l->y < r->y; });
                list.SortByY();
                ASSERT_EQ(list.Snapshot(), want) << "step " << step << " move " << static_cast<int>(move);
                for (tobj* o : list.Snapshot()) {
                    if (move == Move::Jitter && rng() % 4 == 0)
                        o->y += static_cast<int32_t>(rng() % 5) - 2;
                    else if (move == Move::Jump)
                        o->y = static_cast<int32_t>(rng() % 40);
                    else if (move == Move::Crowd && o->y >= 20)
                        o->y = o->y == 20 ? 22 : 20;
                }
            }
        }
}

} // namespace

} // namespace tarvek
