/*
 * Checks the order, timing and ownership rules of the object list through a log. Probe objects
 * write their calc, draw, status and destruction to it, so a test can tell both whether and when
 * an object was freed. Changes made in the middle of a walk are tried by giving a probe an action,
 * which its calc runs while CalcAll is under way. Additions and removals are mostly queued first
 * and take effect at a flush, and the tests look at the list on both sides of that point. The last
 * test covers the overlap and movement arithmetic of a single object.
 */
#include "world/tobjlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvek {

namespace {

using Log = std::vector<std::string>;

// Logs its calls and destruction; its calc can run an action on the list.
class Probe : public tobj {
public:
    // The log is held by reference and written to in the destructor, so it has to outlive the
    // probe and any list that owns it.
    Probe(std::string name, Log& log, int32_t yPos = 0) : name_(std::move(name)), log_(log) { y = yPos; }
    ~Probe() override { log_.push_back("free " + name_); }
    void calc() override
    {
        log_.push_back("calc " + name_);
        if (action)
            action(*this);
    }
    void draw() override { log_.push_back("draw " + name_); }
    void drawstatus() override { log_.push_back("status " + name_); }
    const std::string& name() const { return name_; }

    // Empty by default; calc then only logs.
    std::function<void(Probe&)> action;

private:
    std::string name_;
    Log& log_;
};

class ListFixture : public ::testing::Test {
protected:
    // The list owns the probe. The returned pointer is valid only until the list frees it, after
    // which tests look at the log instead.
    Probe* add(const std::string& name, int32_t y = 0)
    {
        return static_cast<Probe*>(list.Add(std::make_unique<Probe>(name, log, y)));
    }
    std::unique_ptr<Probe> make(const std::string& name, int32_t y = 0) { return std::make_unique<Probe>(name, log, y); }
    // Casts each entry to Probe without a check, so it may be used only while the fixture's list
    // holds nothing else.
    std::string order() const
    {
        std::string s;
        for (tobj* o : list.Snapshot())
            s += (s.empty() ? "" : " ") + static_cast<Probe*>(o)->name();
        return s;
    }
    int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    Log log; // declared before the list, so it outlives the objects the list frees
    tobjlist list;
};

TEST_F(ListFixture, AddAppendsAddFirstPrependsAndNoObjectIsIgnored)
{
    add("a");
    add("b");
    list.AddFirst(make("c"));
    // A null object is handed back as null and leaves both the list and its queue unchanged.
    EXPECT_EQ(list.Add(nullptr), nullptr);
    EXPECT_EQ(list.AddFirst(nullptr), nullptr);
    EXPECT_EQ(list.AddLater(nullptr), nullptr);
    EXPECT_EQ(order(), "c a b");
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.PendingAdditions(), 0u);
}

TEST_F(ListFixture, QueuedAdditionsJoinAtTheFrontInQueueOrder)
{
    add("x");
    Probe* a = static_cast<Probe*>(list.AddLater(make("a")));
    list.AddLater(make("b"));
    list.AddLater(make("c"));
    // A queued object can be set up through the returned pointer, but lookups don't see it until
    // the flush.
    a->kind = 7;
    EXPECT_EQ(order(), "x");
    EXPECT_EQ(list.FindKind(7), nullptr);
    EXPECT_FALSE(list.Contains(a));
    EXPECT_EQ(list.PendingAdditions(), 3u);
    list.FlushAdditions();
    // The queue goes in as one block: a b c stand before x in the order they were queued, not
    // reversed as three AddFirst calls would leave them.
    EXPECT_EQ(order(), "a b c x");
    EXPECT_EQ(list.FindKind(7), a);
    EXPECT_TRUE(list.Contains(a));
    EXPECT_EQ(list.PendingAdditions(), 0u);
}

TEST_F(ListFixture, RemovalWaitsForTheFlushAndHappensOnce)
{
    Probe* only = add("only");
    list.RemoveLater(only);
    list.RemoveLater(only);
    EXPECT_EQ(order(), "only");
    list.FlushRemovals();
    EXPECT_EQ(count("free only"), 1);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.FindKind(0), nullptr);
    // The first flush has emptied the queue, so this one must not touch the freed object again.
    list.FlushRemovals();
    add("next");
    EXPECT_EQ(order(), "next");
}

TEST_F(ListFixture, RemovalRequestsForObjectsNotInTheListAreSafe)
{
    tobjlist other;
    tobj* stranger = other.Add(std::make_unique<tobj>());
    // The request names an object owned by another list; it must be dropped without affecting that
    // owner.
    list.RemoveLater(stranger);
    list.RemoveLater(nullptr);
    Probe* queued = static_cast<Probe*>(list.AddLater(make("queued")));
    list.RemoveLater(queued);
    list.FlushRemovals();
    EXPECT_TRUE(other.Contains(stranger));
    EXPECT_EQ(count("free queued"), 1); // taken out of the addition queue, never added
    list.FlushAdditions();
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(ListFixture, FindKindAndCountGroup)
{
    Probe* a = add("a");
    Probe* b = add("b");
    Probe* c = add("c");
    a->kind = 3;
    b->kind = 1;
    c->kind = 1;
    a->group = 12;
    c->group = 12;
    // b and c share kind 1, and the first in list order is returned; once b is gone the answer is
    // c.
    EXPECT_EQ(list.FindKind(1), b);
    EXPECT_EQ(list.FindKind(3), a);
    EXPECT_EQ(list.FindKind(99), nullptr);
    EXPECT_EQ(list.CountGroup(12), 2);
    // Only b was left in the default group 0.
    EXPECT_EQ(list.CountGroup(0), 1);
    list.RemoveLater(b);
    list.FlushRemovals();
    EXPECT_EQ(list.FindKind(1), c);
    list.RemoveLater(a);
    list.FlushRemovals();
    EXPECT_EQ(list.CountGroup(12), 1);
}

TEST_F(ListFixture, SortByYReversesEqualKeysEachStepUnlessStable)
{
    add("p", 10);
    add("q", 10);
    add("r", 5);
    list.SortByY();
    // p and q tie at 10 and swap on each sort, so the next one brings p back in front of q.
    EXPECT_EQ(order(), "r q p");
    list.SortByY();
    EXPECT_EQ(order(), "r p q");
    add("s", 7);
    add("t", 10);
    list.SortByY();
    // Before this sort the order is r p q s t. Reversed it is t s q p r, and sorting by y then
    // gives r(5) s(7) and the ties t q p.
    EXPECT_EQ(order(), "r s t q p");

    list.reverseEqualY = false;
    list.SortByY();
    EXPECT_EQ(order(), "r s t q p");
    // All probes here have kind 0, so the lookup returns the head of the list, which is r.
    static_cast<Probe*>(list.FindKind(0))->y = 20; // r goes last
    list.SortByY();
    EXPECT_EQ(order(), "s t q p r");
}

TEST_F(ListFixture, CalcThatRemovesItselfAndALaterObjectFreesNothingUntilTheWalkEnds)
{
    add("one");
    Probe* two = add("two");
    Probe* three = add("three");
    add("four");
    two->action = [&](Probe& self) {
        list.RemoveLater(&self);
        list.RemoveLater(three);
        // During a walk the flush only hides the objects. Freeing them here would destroy the
        // probe whose calc is still running.
        list.FlushRemovals();
        // Both are still whole: the list only marks them.
        self.x = 5;
        three->x = 6;
        log.push_back("two still holds three at " + std::to_string(three->x));
        EXPECT_FALSE(list.Contains(three));
        // one and four remain; removed objects no longer count although their memory is still
        // there.
        EXPECT_EQ(list.CountGroup(0), 2);
    };
    list.CalcAll();
    // three gets no calc because it was removed before the walk reached it, and both frees come
    // after the last calc.
    const Log expected{"calc one", "calc two", "two still holds three at 6", "calc four", "free two", "free three"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(order(), "one four");
}

TEST_F(ListFixture, LevelLoadInsideACalcKeepsTheTouchedFieldValid)
{
    Probe* hero = add("hero");
    hero->kind = 1;
    hero->persistence = kKeepPersistence;
    Probe* field = add("field");
    field->levelObject = true;
    field->x = 321;
    Probe* person = add("person");
    person->levelObject = true;
    // person is already queued when RemoveLevelObjects takes it as well; it must still be freed
    // only once.
    list.RemoveLater(person); // taken earlier in the same step
    hero->action = [&](Probe&) {
        // What a warp does: the new level's objects are queued, the old scenery goes.
        list.AddLater(make("newfield"));
        list.RemoveLevelObjects();
        list.FlushRemovals();
        // Reads field after its removal, which works because CalcAll is still walking and frees
        // nothing yet.
        log.push_back("arrival " + std::to_string(field->x));
    };
    list.CalcAll();
    EXPECT_EQ(count("calc field"), 0);
    EXPECT_EQ(count("free field"), 1);
    EXPECT_EQ(count("free person"), 1);
    // Entry 0 is the hero's calc. With the arrival directly after it, nothing was freed in
    // between.
    EXPECT_EQ(log[1], "arrival 321");
    // The switch: everything below the keep-marker goes, the queued objects come in.
    list.RemoveBelow(kKeepPersistence);
    list.FlushAdditions();
    EXPECT_EQ(order(), "newfield hero");
}

TEST_F(ListFixture, LevelObjectQueuedForRemovalIsFreedOnce)
{
    Probe* scenery = add("scenery");
    scenery->levelObject = true;
    add("monster");
    list.RemoveLater(scenery);
    // scenery is caught twice, by its own request and as a level object, and has to be freed once.
    list.RemoveLevelObjects();
    list.FlushRemovals();
    EXPECT_EQ(count("free scenery"), 1);
    EXPECT_EQ(order(), "monster");
}

TEST_F(ListFixture, ObjectsAddedDuringAWalk)
{
    Probe* first = add("first");
    first->action = [&](Probe&) {
        list.Add(make("tail"));
        list.AddFirst(make("head"));
        first->action = nullptr;
    };
    // The walk goes on to objects appended behind its position in the same pass, while one put in
    // front has to wait for the next walk.
    list.CalcAll();
    EXPECT_EQ(count("calc tail"), 1);
    EXPECT_EQ(count("calc head"), 0);
    EXPECT_EQ(order(), "head first tail");
}

TEST_F(ListFixture, DrawPassesSkipRemovedObjects)
{
    Probe* a = add("a");
    add("b");
    a->action = [&](Probe& self) { list.RemoveLater(&self); };
    list.CalcAll();
    list.FlushRemovals();
    list.DrawAll();
    list.DrawStatusAll();
    EXPECT_EQ(count("draw a"), 0);
    EXPECT_EQ(count("draw b"), 1);
    EXPECT_EQ(count("status b"), 1);
}

TEST_F(ListFixture, RemoveBelowFlushesFirstAndKeepsTheHero)
{
    Probe* hero = add("hero");
    hero->persistence = kKeepPersistence;
    Probe* keep = add("keeper");
    keep->persistence = 70;
    add("low");
    // By persistence alone the hero would stay, since it sits at the limit. The pending request is
    // carried out first, and so it goes.
    list.RemoveLater(hero);
    list.RemoveBelow(kKeepPersistence);
    EXPECT_EQ(order(), "keeper");
    EXPECT_EQ(count("free hero"), 1);
    EXPECT_EQ(count("free low"), 1);
}

TEST_F(ListFixture, ClearAllAndDestructionFreeQueuedAdditions)
{
    add("a");
    list.AddLater(make("q1"));
    list.AddLater(make("q2"));
    list.AddLater(make("q3"));
    list.ClearAll();
    for (const char* name : {"free a", "free q1", "free q2", "free q3"})
        EXPECT_EQ(count(name), 1) << name;
    // The queue was emptied along with the list, so nothing is left to join.
    list.FlushAdditions();
    EXPECT_EQ(list.Count(), 0u);

    // Declared outside the inner scope because the probes still write to it while the list is
    // being destroyed.
    Log own;
    {
        tobjlist scoped;
        scoped.Add(std::make_unique<Probe>("in", own));
        scoped.AddLater(std::make_unique<Probe>("waiting", own));
    }
    // Sorted because the test checks only that both are freed, not in which order.
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (Log{"free in", "free waiting"}));
}

TEST_F(ListFixture, DroppingAdditionsOfAFailedLoad)
{
    list.AddLater(make("kept"));
    // The mark is the queue length, here 1, so dropping from it keeps entry 0 and frees the two
    // queued later.
    const size_t mark = list.PendingAdditions();
    list.AddLater(make("dropped1"));
    Probe* d2 = static_cast<Probe*>(list.AddLater(make("dropped2")));
    list.RemoveLater(d2);
    list.DropAdditionsFrom(mark);
    EXPECT_EQ(count("free dropped1"), 1);
    EXPECT_EQ(count("free dropped2"), 1);
    // dropped2 was also marked for removal; this flush must not reach for it after it has been
    // freed.
    list.FlushRemovals();
    list.FlushAdditions();
    EXPECT_EQ(order(), "kept");
}

TEST_F(ListFixture, HoldKeepsRemovedObjectsUntilReleased)
{
    Probe* boss = add("boss");
    boss->levelObject = true;
    {
        // The hold delays freeing just as a walk does: boss is out of the list and not alive, but
        // can still be written to.
        tobjlist::Hold hold(list);
        list.RemoveLevelObjects();
        EXPECT_EQ(count("free boss"), 0);
        EXPECT_FALSE(boss->Alive());
        list.RemoveLater(boss); // a second request for a removed object is ignored
        boss->y = 3;
    }
    // The end of the hold frees boss with no further flush call.
    EXPECT_EQ(count("free boss"), 1);
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(ListFixture, SortDuringAWalkIsIgnored)
{
    add("a", 9);
    Probe* b = add("b", 1);
    // Sorting here would put b(1) before a(9) and shift the entries under the walk, so an object
    // could be visited twice or missed.
    b->action = [&](Probe&) { list.SortByY(); };
    list.CalcAll();
    EXPECT_EQ(order(), "a b");
    EXPECT_EQ(count("calc a"), 1);
    EXPECT_EQ(count("calc b"), 1);
}

TEST(tobj, OverlapsCountsEdgesAndTreatsNegativeSizesAsTheirExtent)
{
    tobj a, b;
    // x and y are the centre, and half the size reaches to each side. Touching edges count as
    // overlap: with b at 15 both meet at 10, while at 16 b starts at 11 and misses.
    a.width = a.height = 20; // -10..10
    b.width = b.height = 10; // centre 15: 10..20
    b.x = 15;
    EXPECT_TRUE(a.overlaps(b));
    EXPECT_TRUE(b.overlaps(a));
    b.x = 16;
    EXPECT_FALSE(a.overlaps(b));
    b.x = 0;
    b.y = -16;
    EXPECT_FALSE(a.overlaps(b));
    b.y = -15;
    EXPECT_TRUE(a.overlaps(b));

    tobj far;
    far.x = 1000;
    far.y = 1000;
    // Taken as 100, the width reaches from -50 to 50, so an object at x 1000 is outside and one at
    // x 50 touches the edge.
    a.width = -100; // as wide as 100, not a rectangle of the whole world
    EXPECT_FALSE(a.overlaps(far));
    EXPECT_FALSE(far.overlaps(a));
    far.x = 50;
    far.y = 0;
    EXPECT_TRUE(a.overlaps(far));

    tobj m;
    m.moveto(4, 5);
    // moveto sets the position and shift adds to it: 4 - 1 = 3 and 5 + 2 = 7.
    m.shift(-1, 2);
    EXPECT_EQ(m.x, 3);
    EXPECT_EQ(m.y, 7);
}

} // namespace

} // namespace tarvek
