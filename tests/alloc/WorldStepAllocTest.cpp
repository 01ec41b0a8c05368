// No heap allocation in a world step or frame that creates nothing, and none in polling a key.
//
// This program counts allocations by replacing operator new, which it may do only because it is a
// program of its own: in the main test program the replacement would take the sanitizer's checks
// of new against delete away from every other test. Under AddressSanitizer the C allocations
// (malloc, calloc, realloc) are counted as well, through the sanitizer's allocation hook. Only
// the thread that asks is counted, so the audio or a loader thread cannot make a test fail.

#include "platform/Events.h"
#include "platform/KeyCodes.h"
#include "world/tobjlist.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVEK_COUNT_C_ALLOCATIONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TARVEK_COUNT_C_ALLOCATIONS)
#define TARVEK_COUNT_C_ALLOCATIONS 1
#endif

#ifdef TARVEK_COUNT_C_ALLOCATIONS
#include <sanitizer/allocator_interface.h>
#endif

namespace {
thread_local bool tCounting = false;
thread_local long tAllocations = 0;

void* Allocate(std::size_t size, std::size_t alignment)
{
    if (tCounting)
        ++tAllocations;
    if (size == 0)
        size = 1;
    void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                    : std::malloc(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

#ifdef TARVEK_COUNT_C_ALLOCATIONS
// Every allocation the sanitizer makes passes here, operator new's own malloc included; a C++
// allocation counts twice, which is still not zero.
void CountMalloc(const volatile void* /*p*/, std::size_t /*size*/)
{
    if (tCounting)
        ++tAllocations;
}
void IgnoreFree(const volatile void* /*p*/) {}
const bool gHooked = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree) != 0;
#endif
} // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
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
        if (const tobj* hero = list_.FindKind(kind::Hero))
            y += hero->y > y ? 1 : -1;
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

void Step(tobjlist& list)
{
    list.SortByY();
    list.CalcAll();
    list.FlushRemovals();
    list.DrawAll();
    list.DrawStatusAll();
}

// The counter itself: a test that cannot see an allocation proves nothing.
TEST(AllocationCount, SeesAllocations)
{
    long seen = 0;
    {
        AllocationCount count;
        auto owned = std::make_unique<int>(5);
        std::vector<int> grown(100, *owned);
        seen = count.count();
    }
    EXPECT_GE(seen, 2);
#ifdef TARVEK_COUNT_C_ALLOCATIONS
    ASSERT_TRUE(gHooked) << "the sanitizer took no allocation hook";
    AllocationCount count;
    void* p = std::malloc(16);
    std::free(p);
    EXPECT_GE(count.count(), 1) << "a C allocation";
#endif
}

TEST(WorldStep, AStepThatCreatesNothingAllocatesNothing)
{
    tobjlist list;
    std::mt19937 rng(7);
    std::vector<Missile*> missiles;
    for (int i = 0; i < 600; ++i)
        list.Add(std::make_unique<Walker>(list, static_cast<int32_t>(rng() % 2000), static_cast<int32_t>(rng() % 7) - 3));
    list.Add(std::make_unique<Hero>(1000));
    for (int i = 0; i < 400; ++i)
        missiles.push_back(static_cast<Missile*>(list.Add(std::make_unique<Missile>(list, static_cast<int32_t>(rng() % 2000)))));
    // Warm-up: the list's buffers grow to what a step needs, a removal included.
    for (int i = 0; i < 5; ++i) {
        missiles.back()->expire = true;
        missiles.pop_back();
        Step(list);
    }
    long total = 0;
    for (int i = 0; i < 50; ++i) {
        missiles.back()->expire = true; // one missile ends each step
        missiles.pop_back();
        AllocationCount count;
        Step(list);
        total += count.count();
    }
    EXPECT_EQ(total, 0) << "allocations in 50 steps";
    EXPECT_EQ(list.Count(), 600u + 1u + 400u - 55u);
}

// The hero's contact walk copies the list every step into a buffer it keeps.
TEST(WorldStep, ACopyOfTheListIntoAKeptBufferAllocatesNothing)
{
    tobjlist list;
    for (int i = 0; i < 300; ++i)
        list.Add(std::make_unique<Walker>(list, i * 3, 0));
    std::vector<tobj*> buffer;
    list.SnapshotInto(buffer);
    ASSERT_EQ(buffer.size(), 300u);
    AllocationCount count;
    for (int i = 0; i < 50; ++i)
        list.SnapshotInto(buffer);
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(buffer.size(), 300u);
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
    EXPECT_FALSE(anyHeld);
}

} // namespace

} // namespace tarvek
