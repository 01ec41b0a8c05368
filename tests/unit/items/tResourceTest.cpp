// Items lying in the world: what the factory may place, their pictures and their drawing.
#include "items/ItemFixtures.h"
#include "items/tResource.h"
#include "media/Display.h"
#include "media/MediaFixtures.h"
#include "media/Resources.h"
#include "media/SpriteCache.h"
#include "world/View.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

using itemfixtures::Item;

// Gives each test a blank screen, an empty sprite cache and a view at its defaults. All three are
// globals shared with other tests, so they are set here and put back or cleared afterwards.
class ResourceTest : public fixtures::DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        // Must come before CreateImage, which replaces the screen contents that TearDown restores.
        savedScreen_ = ScreenImage();
        // A new cache starts with no users, so the user counts in the tests come from their own
        // objects alone.
        gRes.spriteCache = std::make_unique<titemlist>();
        gView = View{};
        CreateImage(ScreenImage(), 640, 480);
    }
    void TearDown() override
    {
        // The tResource objects are locals of the test bodies and are gone by now, so they have
        // given back their pictures before the cache goes.
        gRes.spriteCache.reset();
        gView = View{};
        ScreenImage() = savedScreen_;
        DataFolderTest::TearDown();
    }
    // A set of count frames, frame i filled with colour 0x100 + i and 4 + i wide.
    void sprites(const std::string& name, int count)
    {
        std::vector<fixtures::VspFrame> frames;
        for (int i = 0; i < count; ++i)
            frames.push_back(fixtures::Solid(4 + i, 6, static_cast<uint16_t>(0x100 + i)));
        // The file goes into the Art16 folder with its extension, while item records name the set
        // by the bare name.
        fixtures::WriteFile(data() / "Art16" / (name + ".vsp"), fixtures::Vsp(frames));
    }
    uint16_t pixelAt(int32_t x, int32_t y) const { return ScreenImage().at(x, y); }

    titemlist& cache() { return *gRes.spriteCache; }

private:
    Image savedScreen_;
};

TEST_F(ResourceTest, OnlyItemKindsThatCanBePickedUpLieInTheWorld)
{
    struct Case {
        int32_t kind;
        bool placed;
    };
    // Kind 32 is refused although it lies between the accepted 31 and 33. 65556 is 65536 + 20 and
    // would pass as kind 20 if it were cut to 16 bits before the check.
    const Case cases[] = {{20, true}, {25, true}, {31, true}, {33, true}, {32, false}, {1, false},
                          {17, false}, {19, false}, {34, false}, {65556, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto made = MakeResource(Item("thing", 3, c.kind), 10, 20, "chest", "talk", 2);
        EXPECT_EQ(made != nullptr, c.placed);
        if (made)
            EXPECT_EQ(made->kind, c.kind);
    }
}

TEST_F(ResourceTest, APlacedItemCarriesItsPositionScriptAndTalkLine)
{
    auto made = MakeResource(Item("key", 77), 100, 120, "gatekey", "castle", 4);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, 100);
    EXPECT_EQ(made->y, 120);
    EXPECT_EQ(made->Item.WorldX, 100);
    // The script name gets ".iteminfo" added, but an empty name stays empty, as the last check of
    // this test shows.
    EXPECT_EQ(made->Item.PickupScript, "gatekey.iteminfo");
    EXPECT_EQ(made->TalkFile, "castle");
    EXPECT_EQ(made->TalkLine, 4);
    EXPECT_TRUE(made->Active);
    EXPECT_EQ(made->group, 0) << "the item number is no object group";
    EXPECT_EQ(MakeResource(Item("key", 77), 0, 0, "", "", 0)->Item.PickupScript, "");
}

TEST_F(ResourceTest, PicturesComeFromTheWorldSpriteElseTheIcon)
{
    sprites("coins", 20);
    sprites("keyicon", 1);
    TItemRecord coins = Item("coins", 1);
    coins.WorldSprite = "coins";
    // A wrong count on purpose: the object replaces 99 by the number of pictures it really holds,
    // which is 15 of the 20 in the set.
    coins.WorldFrames = 99;
    TItemRecord key = Item("key", 2);
    // No such file exists, so the icon is used instead, and the failed attempt must leave no user
    // behind in the cache.
    key.WorldSprite = "nosuchset";
    key.Icon = "keyicon";
    {
        tResource lying(coins, "", 0);
        EXPECT_EQ(lying.FrameCount(), 15) << "at most 15 pictures";
        EXPECT_EQ(lying.Item.WorldFrames, 15);
        // The size is that of frame 0, which is 4 wide and 6 high; later frames are wider.
        EXPECT_EQ(lying.width, 4);
        EXPECT_EQ(lying.height, 6);
        tResource other(key, "", 0);
        EXPECT_EQ(other.FrameCount(), 1);
        EXPECT_EQ(cache().UserCount("keyicon"), 1);
        EXPECT_EQ(cache().UserCount("nosuchset"), 0);
        EXPECT_EQ(cache().UserCount("coins"), 1);
    }
    EXPECT_EQ(cache().UserCount("coins"), 0) << "the pictures go with the object";
    EXPECT_EQ(cache().UserCount("keyicon"), 0);

    tResource bare(Item("bare", 3), "", 0);
    EXPECT_EQ(bare.FrameCount(), 0);
    bare.draw(); // nothing to draw, no step over an empty set
    EXPECT_EQ(bare.FrameIndex(), 0);
}

TEST_F(ResourceTest, DrawsTheNextPictureCentredWhenNearTheScreen)
{
    sprites("gem", 3);
    TItemRecord gem = Item("gem", 1);
    gem.WorldSprite = "gem";
    gem.WorldX = 300;
    gem.WorldY = 200;
    tResource lying(gem, "", 0);
    // The place on the screen is the world position less the view: 300 - 100 = 200 across and 200
    // - 50 = 150 down.
    gView.x = 100;
    gView.y = 50;
    // The index steps before the picture is drawn, so the first call shows picture 1, and after
    // picture 2 of the three it goes back to 0.
    const int32_t frames[] = {1, 2, 0, 1};
    for (int32_t expected : frames) {
        // Clears what the last picture left. When the 6 wide frame 2 is followed by the 4 wide
        // frame 0, old pixels would otherwise remain at the left edge.
        FillImage(ScreenImage(), 0);
        lying.draw();
        EXPECT_EQ(lying.FrameIndex(), expected);
        // Frame i is 4 + i wide and 6 high, centred on (200, 150) on the screen.
        EXPECT_EQ(pixelAt(200, 150), 0x100 + expected);
        // Looks at the pixel just left of the picture. For frame 1, 5 wide, that is 200 - 2 - 1 =
        // 197.
        EXPECT_EQ(pixelAt(200 - (4 + expected) / 2 - 1, 150), 0);
    }
    // Far off the screen nothing is drawn, but the pictures still step.
    gView.x = -2000;
    // With the view at -2000 the item falls at 300 + 2000 = 2300 across, far to the right of the
    // 640 wide screen.
    gView.y = 0;
    FillImage(ScreenImage(), 0);
    lying.draw();
    EXPECT_EQ(lying.FrameIndex(), 2);
    for (int32_t y = 0; y < 480; y += 7)
        for (int32_t x = 0; x < 640; x += 7)
            ASSERT_EQ(pixelAt(x, y), 0) << x << "," << y;
}

} // namespace

} // namespace tarvek
