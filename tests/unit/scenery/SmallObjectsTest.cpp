// The small world objects: money a monster leaves, the static pictures of a map's object layer,
// explosions, and a thrown thing's own fall.

#include "scenery/SceneryFixture.h"

#include "actors/TExplosion.h"
#include "scenery/tGeneralItem.h"
#include "scenery/tStaticImage.h"

namespace tarvek {

namespace scenerytest {

namespace {

// Covers money, static pictures, explosions, thrown things and missiles, each in a short test that
// adds the object, moves or draws it and looks at its fields, the screen image or the recorded
// sounds. Where an object frees itself at its end, the tests either count objects by kind or type,
// or call calc directly so that the world does not remove it while it is being watched. Several
// tests leave out the hero on purpose, since these objects must also work without one.
class SmallObjects : public SceneryFixture {};

TEST_F(SmallObjects, MoneyIsActiveAnimatesAndHasItsFirstFrameLessTenAsItsBox)
{
    tGeneralItem& money = Add<tGeneralItem>(kind::Money, 200, 200, 4, 17, "$01");
    EXPECT_EQ(money.kind, kind::Money);
    EXPECT_TRUE(money.Active);
    EXPECT_EQ(money.Amount, 17);
    EXPECT_EQ(money.ItemValue, 4);
    EXPECT_EQ(money.ImageCount, 16);
    // The frames are 20 pixels wide, and 20 - 10 = 10 already holds before the first step.
    EXPECT_EQ(money.width, 10);
    Steps(1);
    EXPECT_EQ(money.width, 10);
    EXPECT_EQ(money.height, 10);
    std::vector<int32_t> frames;
    for (int i = 0; i < 16; ++i) {
        // Drawing, not stepping, moves the animation on. It goes 1, 2 up to 14, then 0 at the
        // fifteenth draw and 1 at the sixteenth; the last of the 16 pictures, number 15, is not
        // shown.
        money.draw();
        frames.push_back(money.AnimFrame);
    }
    // Up to the second last frame, then round again.
    EXPECT_EQ(frames.front(), 1);
    EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 14);
    EXPECT_EQ(frames[14], 0);
    // The pixel matches the number read after the draw, so the frame advances before it is
    // painted.
    EXPECT_EQ(ScreenImage().at(200, 200), FrameColour(0x3600, frames.back()));
    int32_t steps = 0;
    // One step more than the limit checked below, to show that the step counter starts again
    // instead of growing on.
    for (int i = 0; i < 17; ++i) {
        Steps(1);
        steps = money.StepCount;
    }
    EXPECT_LE(steps, 16);
    // Worked out: 0x1234 is 4660, shifted right by 7 gives 36, and the mask of nine bits leaves it
    // 36.
    EXPECT_EQ(tGeneralItem::findtype(0x1234), (0x1234 >> 7) & 511);
}

TEST_F(SmallObjects, MoneyWithoutPicturesHasNoBoxAndDrawsNothing)
{
    tGeneralItem& money = Add<tGeneralItem>(kind::Money, 200, 200, 4, 5, "$09");
    Steps(2);
    // Without a first frame the box stays 0 and does not become 0 - 10.
    EXPECT_EQ(money.width, 0);
    EXPECT_EQ(money.height, 0);
    FillImage(ScreenImage(), 0);
    money.draw();
    EXPECT_EQ(ScreenImage().at(200, 200), 0);
}

TEST_F(SmallObjects, AStaticImageShowsItsTilesPictureFromItsTopLeftCorner)
{
    tStaticImage& image = Add<tStaticImage>(64, 96, static_cast<uint16_t>(kWall), 32, 32);
    EXPECT_EQ(image.kind, 0);
    FillImage(ScreenImage(), 0);
    image.draw();
    EXPECT_EQ(ScreenImage().at(64, 96), 0x2000 + kWall);
    // The position is the top left corner, so 32 pixels from 64 and 96 end at 95 and 127, and the
    // next pixel on the diagonal is untouched.
    EXPECT_EQ(ScreenImage().at(95, 127), 0x2000 + kWall);
    EXPECT_EQ(ScreenImage().at(96, 128), 0);
    // It follows the record: a new picture shows at the next drawing.
    FillImage(tiles.Get(kWall)->Picture, 0x4444);
    image.draw();
    EXPECT_EQ(ScreenImage().at(64, 96), 0x4444);
    // Off the screen and for a tile without a picture, nothing.
    gView.x = 1000;
    // With the view at 1000 the picture would begin at 64 - 1000 = -936, wholly left of the
    // screen.
    FillImage(ScreenImage(), 0);
    image.draw();
    tStaticImage& bare = Add<tStaticImage>(0, 0, static_cast<uint16_t>(999), 32, 32);
    // The view goes back first, so that only the missing picture can keep the corner empty.
    gView.x = 0;
    bare.draw();
    EXPECT_EQ(ScreenImage().at(0, 0), 0);
}

TEST_F(SmallObjects, AnExplosionBangsShowsTheHerosFramesOnceAndGoes)
{
    PlaceHero(600, 500, false);
    AddExplosion(100, 120);
    EXPECT_EQ(Played("ShortExplode.wav"), 1);
    ASSERT_EQ(CountKind(kind::Explosion), 1);
    int steps = 0;
    while (CountKind(kind::Explosion) > 0 && steps < 40) {
        FillImage(ScreenImage(), 0);
        world->Objects.DrawStatusAll();
        Steps(1);
        ++steps;
    }
    // One step for each of the 15 pictures in the explosion set.
    EXPECT_EQ(steps, 15);
}

TEST_F(SmallObjects, AnExplosionWithoutAHeroOnlyBangs)
{
    AddExplosion(100, 120);
    EXPECT_EQ(Played("ShortExplode.wav"), 1);
    world->Objects.DrawStatusAll();
    // Without a hero there are no frames to show, so the first step already removes it.
    Steps(1);
    EXPECT_EQ(CountKind(kind::Explosion), 0);
}

TEST_F(SmallObjects, EachThrownThingCountsItsOwnFall)
{
    // A leap left the shared counter high; the throw still flies its whole arc.
    gFallCounter = 37;
    Image picture;
    CreateImage(picture, 8, 8);
    tThrowItem& rock = Add<tThrowItem>(300, 200, 0, 8, picture);
    int steps = 0;
    while (!rock.Landed && steps < 40) {
        // Called directly, so the landed rock is not freed by the world and its flag can still be
        // read.
        rock.calc();
        ++steps;
    }
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(gFallCounter, 37);
    EXPECT_EQ(Played("Throwrock.wav"), 1);
}

TEST_F(SmallObjects, AThrownPotionBreaksWithAnExplosion)
{
    tPlayer& hero = PlaceHero(600, 500, false);
    hero.PotionCarried = true;
    Image picture;
    CreateImage(picture, 8, 8);
    // The arguments are those of the rock in the test before; what differs is the hero, who is
    // here and carries the potion.
    tThrowItem& potion = Add<tThrowItem>(300, 200, 0, 8, picture);
    while (!potion.Landed)
        potion.calc();
    EXPECT_EQ(CountKind(kind::Explosion), 1);
    EXPECT_FALSE(hero.PotionCarried);
    EXPECT_EQ(Played("Throwrock.wav"), 0);
}

TEST_F(SmallObjects, ACastingItemHoldsAllSixteenBoltFrames)
{
    auto record = std::make_shared<TItemRecord>();
    record->Casting = true;
    record->ProjectileSprite = "bolt";
    tProp prop(record);
    // The left-flying bolt's last picture (facing 3, frame 3) is there.
    ASSERT_FALSE(prop.Frames[15].empty());
    // Four pictures for each facing put this one at 3 * 4 + 3 = 15, the last place in the array.
    EXPECT_EQ(prop.Frames[15].at(0, 0), FrameColour(0x1e00, 15));
}

TEST_F(SmallObjects, MissilesAndThrownThingsGoOnWithoutAHero)
{
    Image picture;
    CreateImage(picture, 8, 8);
    std::array<Image, 16> frames{};
    for (Image& f : frames)
        f = picture;
    auto& bolt = Add<tGenericProjectile>(300, 200, 4, 0, frames, "bolt", true, 10, 16, 16);
    // No reference is kept, because the rock lands and is freed during the steps below.
    Add<tThrowItem>(300, 300, 0, 8, picture).draw();
    bolt.draw();
    for (int i = 0; i < 12; ++i)
        Steps(1);
    ASSERT_EQ(ObjectsOf<tGenericProjectile>().size(), 1u);
    EXPECT_EQ(bolt.x, 300 + 4 * 12);
    // The rock came down and went.
    EXPECT_TRUE(ObjectsOf<tThrowItem>().empty());
    EXPECT_EQ(Played("Throwrock.wav"), 1);
}

} // namespace

} // namespace scenerytest

} // namespace tarvek
