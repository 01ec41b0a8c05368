/*
 * Lifts the tile in front of the hero and puts its picture over his head. call looks the tile up
 * again each time, plays the lifting frames and hands over to Lift at kLiftStep, which changes the
 * map and the carried images. One row of a certain level is handled by BellSlide instead, which
 * ends the action without anything being carried. End returns to the default action, where
 * Carrying selects the hold frames.
 */
#include "actors/hero/tPickUp.h"

#include "actors/hero/HeroInternal.h"
#include "world/View.h"

namespace tarvek {

tPickUp::tPickUp(tPlayer& o, const TFrameOffsets& off, std::string_view name)
    : tPlayerAction(o, off, name), frames_(name, 26)
{
}

void tPickUp::setup()
{
    counter = 0;
    owner.ActionsEnabled = false;
}

void tPickUp::End()
{
    owner.changeaction(owner.DefaultAction);
    owner.ActionsEnabled = true;
}

namespace {

// The stone beside the bell's teleport pushes it down, one pixel a frame, with the game drawn
// each frame as the frame procedure draws it, so the player sees it move.
constexpr int32_t kTeleportSlide = 50;

// Runs all its frames inside one action call, so no world step happens between them. The teleport
// moves even when there is no level to draw, so it always ends 50 pixels lower.
void SlideTeleport(tobj& teleport)
{
    Presenter& out = CurrentPresenter();
    for (int32_t i = 0; i < kTeleportSlide; ++i) {
        ++teleport.y;
        tworld* world = ActiveWorld();
        if (!world || !world->LevelMap)
            continue;
        ++gView.frameCounter;
        Image& screen = out.Screen();
        world->LevelMap->drawmap(gView.x, gView.y, screen);
        world->Objects.DrawAll();
        world->LevelMap->overmap(gView.x, gView.y, screen);
        world->Objects.DrawStatusAll();
        out.Present();
    }
}

} // namespace

bool tPickUp::BellSlide(int32_t px, int32_t py)
{
    // Row 4 covers y from 128 to 159 and column 12 covers x from 384 to 415. Other columns of that
    // row only have their tile replaced, without a slide.
    auto& name = gHeroHooks().levelName;
    if (!name || name() != "bell04" || py < 0 || py / 32 != 4)
        return false;
    if (px >= 0 && px / 32 == 12)
        if (tobjlist* objects = WorldObjects())
            if (tobj* teleport = objects->FindKind(kind::WarpPlain))
                SlideTeleport(*teleport);
    const TTile* t = TileRecordAt(px, py);
    owner.SetTileAt(px, py, t ? t->ReplaceList[0] : 0);
    End();
    return true;
}

void tPickUp::Lift(int32_t tile, int32_t px, int32_t py)
{
    const TTile* t = TileRecord(tile);
    // The carried picture is the lifted-look tile, or the tile itself when it names none.
    const TTile* look = t && t->ReplaceCount >= 1 ? TileRecord(t->ReplaceList[1]) : t;
    // Falls back to the tile's own picture when the lifted look is not loaded; if that is missing
    // too, the carried image stays empty but the lift still happens.
    if (!look || !look->Loaded)
        look = t;
    Image carried;
    if (look && look->Loaded) {
        CreateImage(carried, look->Picture.width, look->Picture.height);
        Blit(carried, 0, 0, look->Picture, false, BlitOpaque);
    }
    owner.CarriedImage = carried;
    owner.HeldFrame = carried;
    owner.Carrying = true;
    owner.HeldOffsetX = -16;
    owner.HeldOffsetY = 45;
    // The map changes here, but the tile argument keeps the old number, so the rock test below
    // still sees what was lifted. kFirstRockTile sets Rock1, the tile after it Rock2.
    owner.SetTileAt(px, py, t ? t->ReplaceList[0] : tile);
    // A rock counts once it is really off the ground.
    if (tile >= kFirstRockTile && tile <= kLastRockTile && ActiveWorld())
        ActiveWorld()->Vars.Assign("Rock" + std::to_string(tile - (kFirstRockTile - 1)) + " = true");
}

void tPickUp::call()
{
    const TItemPoint p = owner.FrontPoint();
    const int32_t tile = owner.TileAt(p.x, p.y);
    const TTile* t = TileRecord(tile);
    const bool liftable = t && t->Liftable;
    if (liftable) {
        if (BellSlide(p.x, p.y))
            return;
        Show(frames_, counter / 5 + owner.Facing * frames_.PerFacing());
    } else {
        // The rest of the call still runs after this, so the liftable test at kLiftStep is what
        // keeps Lift from taking such a tile.
        End();
    }
    owner.PickUpSoundOn = tile < kFirstPotTile || tile > kLastPotTile;
    if (counter == 1 && owner.PickUpSoundOn)
        owner.PlayPanned("rockpick.wav");
    // kLiftStep must stay below PerFacing() * 4, or the action ends before the lift. With six
    // frames a facing the end is at 24, so the lift at 23 falls in the last call.
    if (counter == kLiftStep && liftable)
        Lift(tile, p.x, p.y);
    ++counter;
    if (counter >= frames_.PerFacing() * 4)
        End();
}

} // namespace tarvek
