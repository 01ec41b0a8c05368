// The world step's costs: the hero looked up from a record the list keeps, the sort against the
// plain rule, and no heap allocation in a step that creates nothing. Operator new is replaced in
// this file (for the whole test program) by one that counts, while asked to, on this thread.

#include "platform/Events.h"
#include "platform/KeyCodes.h"
#include "world/tobjlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

namespace {
// Both variables are per thread, so allocations on other threads never disturb a count.
thread_local bool tCounting = false;
// Keeps its last value once counting stops; only the next AllocationCount sets it back to 0.
thread_local long tAllocations = 0;

// Shared by the replaced operator new forms. The plain ones pass alignment 0, which can't exceed
// the default alignment and so leads to malloc.
void* Allocate(std::size_t size, std::size_t alignment)
{
    if (tCounting)
        ++tAllocations;
    // malloc(0) may return null, which the check below would take for a failure, while operator
    // new must return a non-null pointer even for size 0.
    if (size == 0)
        size = 1;
    // aligned_alloc gets a size rounded up to a multiple of the alignment: 40 bytes at alignment
    // 32 become (40 + 31) / 32 * 32 = 64.
    void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                    : std::malloc(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Allocate reports failure by throwing, and an exception leaving a noexcept function would end
    // the program, so it is turned into null here.
    try {
        return Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
// Memory from malloc and from aligned_alloc is both released with free, so the delete forms can
// ignore size and alignment. They have to be replaced together with operator new to keep the pairs
// matched.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tarvek {

namespace {

// Counts the allocations made on this thread while it lives.
class AllocationCount {
public:
    // Use one at a time per thread: an inner counter would zero the outer one's total, and its
    // destructor would stop the counting for both.
    AllocationCount()
    {
        tAllocations = 0;
        tCounting = true;
    }
    ~AllocationCount() { tCounting = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    long count() const { return tAllocations; }
};

class Hero : public tobj {
public:
    explicit Hero(int32_t yPos)
    {
        kind = kind::Hero;
        persistence = kKeepPersistence;
        y = yPos;
    }
};

// Walks up and down; looks for the hero every step, as monsters do.
class Walker : public tobj {
public:
    Walker(tobjlist& list, int32_t yPos, int32_t speed) : list_(list), speed_(speed) { y = yPos; }
    void calc() override
    {
        y += speed_;
        // The turn happens after the move, so y can pass a limit by one step: at speed 3, 1999
        // becomes 2002, the speed turns to -3 and the next step is back at 1999.
        if (y < 0 || y > 2000)
            speed_ = -speed_;
        if (const tobj* hero = list_.FindKind(kind::Hero))
            seen += hero->y;
    }
    void draw() override { seen += x; }
    int64_t seen = 0;

private:
    tobjlist& list_;
    int32_t speed_;
};

// Flies towards the hero and looks for it in every step and frame; removes itself when asked.
class Missile : public tobj {
public:
    Missile(tobjlist& list, int32_t yPos) : list_(list) { y = yPos; }
    void calc() override
    {
        // There is no case for equal y: a missile level with the hero moves to -1 and comes back
        // in the next step.
        if (const tobj* hero = list_.FindKind(kind::Hero))
            y += hero->y > y ? 1 : -1;
        // This only queues the removal, so the object stays valid for the rest of the walk and is
        // freed by FlushRemovals in Step.
        if (expire)
            list_.RemoveLater(this);
    }
    void draw() override
    {
        if (const tobj* hero = list_.FindKind(kind::Hero))
            x = hero->x;
    }
    bool expire = false;

private:
    tobjlist& list_;
};

// One world step without additions. Removals are flushed between calc and draw, so a missile that
// expired in this step is no longer drawn.
void Step(tobjlist& list)
{
    list.SortByY();
    list.CalcAll();
    list.FlushRemovals();
    list.DrawAll();
    list.DrawStatusAll();
}

TEST(WorldStep, AStepThatCreatesNothingAllocatesNothing)
{
    tobjlist list;
    std::mt19937 rng(7);
    std::vector<Missile*> missiles;
    // Speeds run from -3 to 3, so some walkers stand still. The fixed seed gives the same random
    // sequence in each run.
    for (int i = 0; i < 600; ++i)
        list.Add(std::make_unique<Walker>(list, static_cast<int32_t>(rng() % 2000), static_cast<int32_t>(rng() % 7) - 3));
    list.Add(std::make_unique<Hero>(1000));
    // The list owns the missiles; the vector only keeps plain pointers for choosing which one
    // expires next.
    for (int i = 0; i < 400; ++i)
        missiles.push_back(static_cast<Missile*>(list.Add(std::make_unique<Missile>(list, static_cast<int32_t>(rng() % 2000)))));
    // Warm-up: the list's buffers grow to what a step needs, a removal included.
    for (int i = 0; i < 5; ++i) {
        missiles.back()->expire = true;
        // The pointer is dropped before Step frees the missile, so the vector never holds a
        // dangling one.
        missiles.pop_back();
        Step(list);
    }
    long total = 0;
    for (int i = 0; i < 50; ++i) {
        missiles.back()->expire = true; // one missile ends each step
        missiles.pop_back();
        // Created inside the loop so that only Step is measured, and not the test's own
        // bookkeeping or gtest's checks.
        AllocationCount count;
        Step(list);
        total += count.count();
    }
    EXPECT_EQ(total, 0) << "allocations in 50 steps";
    // 5 warm-up steps and 50 counted ones each removed one missile: 1001 - 55 = 946 objects
    // remain.
    EXPECT_EQ(list.Count(), 600u + 1u + 400u - 55u);
}

TEST(WorldStep, PollingAKeyAllocatesNothing)
{
    const int codes[] = {'A', 'Z', '5', vk::Up, vk::Shift, vk::Control, vk::Return, vk::F1 + 4, vk::Numpad0 + 8, 0};
    bool anyHeld = false;
    AllocationCount count;
    for (int round = 0; round < 40; ++round)
        for (int code : codes)
            anyHeld = PlatformKeyHeld(code) || anyHeld;
    EXPECT_EQ(count.count(), 0);
    // Holds only while none of these keys is pressed during the run.
    EXPECT_FALSE(anyHeld);
}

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
// objects, with runs of equal y.
TEST(WorldStep, SortMatchesTheRuleOverManySteps)
{
    for (bool reverse : {true, false}) {
        tobjlist list;
        list.reverseEqualY = reverse;
        std::mt19937 rng(reverse ? 3 : 4);
        // 300 objects share 40 values of y, so equal keys are certain from the start.
        for (int i = 0; i < 300; ++i)
            list.Add(std::make_unique<tobj>())->y = static_cast<int32_t>(rng() % 40);
        for (int step = 0; step < 30; ++step) {
            std::vector<tobj*> want = list.Snapshot();
            // Reversing first and then sorting stably puts equal keys in the opposite of their
            // previous order: p(10) q(10) r(5) becomes r q p, which is already sorted.
            if (reverse)
                std::reverse(want.begin(), want.end());
            std::stable_sort(want.begin(), want.end(), [](const tobj* l, const tobj* r) { return l->y < r->y; });
            list.SortByY();
            ASSERT_EQ(list.Snapshot(), want) << "step " << step;
            // About a quarter of the objects move by -2 to 2, so the next sort starts from a
            // nearly ordered list with new ties.
            for (tobj* o : list.Snapshot())
                if (rng() % 4 == 0)
                    o->y += static_cast<int32_t>(rng() % 5) - 2;
        }
    }
}

} // namespace

} // namespace tarvek
