/*
 * Moves and draws the fireball: calc first tests the spot reached in the last step, then homes in
 * and advances the picture, while draw keeps a blink count of its own.
 */
#include "actors/tFireball.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "media/Display.h"
#include "world/Collision.h"
#include "world/Kinds.h"
#include "world/View.h"
#include "world/tobjlist.h"

#include <algorithm>

namespace tarvek {

namespace {
constexpr uint32_t kNoGroundRule = 8;
} // namespace

tfireball::tfireball() : Images("fireball01", kFrames)
{
    kind = kind::BossFireball;
    width = height = 32;
    box = TBox{-10, -10, 10, 10};
}

void tfireball::calc()
{
    // A fully solid tile answers 0; off the map the ball flies on until it meets one or strikes.
    if (Spent() || TestBox(x, y, box, WorldMap(), kNoGroundRule) == 0)
        if (tobjlist* objects = WorldObjects())
            objects->RemoveLater(this);
    if (const tPlayer* hero = FindHero()) {
        if (hero->x > x)
            x += kHoming;
        if (hero->y > y)
            y += kHoming;
        // x may already have moved here: a hero 1 or 2 pixels to the right gives +3 and then -3,
        // so the ball holds its place instead of overshooting.
        if (hero->x < x)
            x -= kHoming;
        if (hero->y < y)
            y -= kHoming;
    }
    AnimFrame = AnimFrame < kFrames ? AnimFrame + 1 : 1;
}

void tfireball::draw()
{
    if (BlinkCounter >= 2) {
        BlinkCounter = 0;
        return;
    }
    ++BlinkCounter;
    // AnimFrame counts from 1 and the set from 0, so 11 gives index 10.
    const Image& picture = Images.Frame(std::clamp(AnimFrame, 1, kFrames) - 1);
    if (!picture.empty())
        Blit(ScreenImage(), x - gView.x, y - gView.y, picture, true, BlitKeyed);
}

} // namespace tarvek
