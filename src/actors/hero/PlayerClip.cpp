// The hero against the map: ledges, the map edges into the neighbouring levels, sliding along
// walls, the rapids, getting out of a wall, and the camera that follows.

#include "actors/hero/Player.h"

#include "actors/hero/HeroActions.h"
#include "actors/hero/HeroInternal.h"
#include "actors/WorldAccess.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Display.h"
#include "world/TMapp.h"
#include "world/View.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvek {

namespace {


enum Ledge : uint8_t { kLedgeLeft = 1, kLedgeRight = 2, kLedgeDown = 3, kLedgeUp = 4 };

// A point off the map answers 0, which matches none of the Ledge values, so callers need no null
// check.
uint8_t LedgeAt(int32_t px, int32_t py)
{
    const TTile* t = TileRecordAt(px, py);
    return t ? t->LedgeDirection : 0;
}

// Clears the walk-through switch however checkclip leaves.
struct WalkThrough {
    explicit WalkThrough(bool on) { gWalkThrough = on; }
    ~WalkThrough() { gWalkThrough = false; }
    WalkThrough(const WalkThrough&) = delete;
    WalkThrough& operator=(const WalkThrough&) = delete;
};

} // namespace

bool tPlayer::Free(int32_t px, int32_t py) const { return TestBox(px, py, box, Map(), kAnyGround) == kBoxFree; }

// Tries one edge per call, sideways before up and down; if that neighbour fails to load, the other
// edges are not tried and the caller treats the spot as blocked.
bool tPlayer::TryEdge()
{
    const TMapp* map = Map();
    if (!map || !ActiveWorld() || !ActiveWorld()->LevelMap)
        return false;
    // The sizes are read before the hook runs, so the tests below measure the level being left.
    const int32_t mapW = map->PixelWidth(), mapH = map->PixelHeight();
    auto& load = gHeroHooks().loadNeighbour;
    auto go = [&](MapEdge edge) { return load && load(*this, edge); };
    if (x < width) {
        if (!go(MapEdge::Left))
            return false;
        // The shift comes after the hook and builds on whatever position it left in x and y.
        x -= 2 * width;
    } else if (x > mapW - width) {
        if (!go(MapEdge::Right))
            return false;
        x += 2 * width;
    } else if (y < height) {
        if (!go(MapEdge::Up))
            return false;
        // Upward the shift is one height, while the other three edges use twice the width or
        // height.
        y -= height;
    } else if (y + 10 > mapH - height) {
        // The bottom edge answers ten pixels early: with a map 960 high and a hero 64 high, y =
        // 887 counts as leaving and 886 does not.
        if (!go(MapEdge::Down))
            return false;
        y += 2 * height;
    } else {
        return false;
    }
    return true;
}

// Settles ledges first, then walls and edges, then the current, and last a hero still stuck. The
// old position must be the one before this step's move, because sliding starts again from there.
bool tPlayer::checkclip(int32_t oldX, int32_t oldY)
{
    WalkThrough walkThrough(NoClip);
    bool changed = false;
    // Sideways ledges are read under the hero's centre, up and down ledges 32 pixels lower.
    const uint8_t centre = LedgeAt(x, y);
    const uint8_t below = LedgeAt(x, y + 32);
    auto leap = [this] {
        changeaction(LeapAction);
        Leaping = true;
    };
    // A downward ledge starts the leap even with no direction set; the other ledges need a
    // matching move.
    if (below == kLedgeDown && !Leaping)
        leap();
    // Walking diagonally into a left or right ledge does not leap; the hero is handled as at a
    // wall.
    const bool horizontalOnly = !MoveDown && !MoveUp;
    if ((MoveDown && below == kLedgeDown) || (MoveRight && horizontalOnly && centre == kLedgeRight) ||
        (MoveLeft && horizontalOnly && centre == kLedgeLeft) || (MoveUp && below == kLedgeUp)) {
        if (!Leaping)
            leap();
    }
    // A leaping hero skips the wall and edge tests, so the leap can pass over blocked ground.
    if (!Leaping) {
        const uint8_t answer = TestBox(x, y, box, Map(), kAnyGround);
        if (answer == kBoxOffMap)
            changed = TryEdge();
        // After a change of level the old position belongs to the former map, so sliding from it
        // would be meaningless.
        if (answer != kBoxFree && !changed) {
            const int32_t s = Speed;
            struct Try {
                bool when;
                int32_t dx, dy;
            };
            // Order matters, as the first free diagonal wins. At Speed 4, a left move from
            // (100,100) that is blocked tries (96,96), then (96,104).
            const Try tries[] = {
                {MoveLeft, -s, -s}, {MoveDown, s, s},  {MoveLeft, -s, s}, {MoveUp, s, -s},
                {MoveRight, s, -s}, {MoveDown, -s, s}, {MoveRight, s, s}, {MoveUp, -s, -s},
            };
            bool slid = false;
            for (const Try& t : tries)
                if (t.when && Free(oldX + t.dx, oldY + t.dy)) {
                    x = oldX + t.dx;
                    y = oldY + t.dy;
                    slid = true;
                    break;
                }
            if (!slid) {
                const int32_t newX = x, newY = y;
                // Each axis is tested with the other at its old value. A move from (100,100) to
                // (104,104) beside a wall on the right ends at (100,104). Both axes can pass while
                // the combined spot is blocked; Unstick then takes over.
                x = Free(newX, oldY) ? newX : oldX;
                y = Free(oldX, newY) ? newY : oldY;
            }
        }
    }
    // The current pushes after the walking move is settled, so it also carries a hero who stands
    // still.
    if (Rapids) {
        const TTile* under = TileRecordAt(x, y);
        if (under && under->GroundKind == kGroundWater && Free(oldX, y + 3))
            y += 3;
    }
    if (!changed)
        Unstick();
    return changed;
}

// Works over several calls: one call finds a free point, the following ones move one pixel per
// axis towards it, and the target is dropped as soon as the hero's box is free.
void tPlayer::Unstick()
{
    if (Leaping || Free(x, y)) {
        UnstickX = UnstickY = kUnstickNone;
        return;
    }
    if (UnstickX > 0) {
        x += x < UnstickX ? 1 : -1;
        y += y < UnstickY ? 1 : -1;
        return;
    }
    const TMapp* map = Map();
    if (!map)
        return;
    // Without a bound a map with no free point near would hang the game.
    const int32_t limit = std::max(map->PixelWidth(), map->PixelHeight());
    // Searches along a spiral, turning 20 degrees for each pixel of radius. The first probe is at
    // 290 degrees, just above the hero; radius 5 is at 10 degrees, offset (5,1).
    int32_t angle = 270;
    for (int32_t r = 1; r <= limit; ++r) {
        angle = (angle + 20) % 360;
        const double a = angle * std::numbers::pi / 180.0;
        const int32_t tx = x + static_cast<int32_t>(std::nearbyint(r * std::cos(a)));
        const int32_t ty = y + static_cast<int32_t>(std::nearbyint(r * std::sin(a)));
        // Targets stay at 1 or more because a positive UnstickX is what marks a target as set.
        if (tx >= 1 && ty >= 1 && Free(tx, ty)) {
            UnstickX = tx;
            UnstickY = ty;
            return;
        }
    }
}

// Moves the camera only when the hero leaves a middle zone of the screen. At 640 by 480 that zone
// is x 160 to 480 and y 160 to 320; a hero at x 500 with the camera at 0 moves it to 20.
void tPlayer::FollowCamera()
{
    const int32_t w = gDisplay.screenWidth, h = gDisplay.screenHeight;
    const int32_t dx = x - gView.cameraX, dy = y - gView.cameraY;
    if (dx < w / 4)
        gView.cameraX -= w / 4 - dx;
    else if (dx > h)
        gView.cameraX += dx - h;
    if (dy < w / 4)
        gView.cameraY -= w / 4 - dy;
    else if (dy > w / 2)
        gView.cameraY += dy - w / 2;
    if (const TMapp* map = Map()) {
        // A map smaller than the screen stays at the top-left corner.
        gView.cameraX = std::max(0, std::min(gView.cameraX, map->PixelWidth() - w));
        gView.cameraY = std::max(0, std::min(gView.cameraY, map->PixelHeight() - h));
    }
    // Copied after the clamp, so drawing, which subtracts gView.x and gView.y, uses the limited
    // position.
    gView.x = gView.cameraX;
    gView.y = gView.cameraY;
}

} // namespace tarvek
