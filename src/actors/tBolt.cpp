/*
 * Moves, expires and draws a single bolt. Each calc either asks the object list to remove the bolt
 * or moves it by its direction's fixed step, then turns to the other picture for draw to show.
 */
#include "actors/tBolt.h"

#include "actors/SpriteSet.h"
#include "actors/WorldAccess.h"
#include "media/Display.h"
#include "world/Kinds.h"
#include "world/TMapp.h"
#include "world/View.h"
#include "world/tobjlist.h"

#include <algorithm>

namespace tarvek {

std::array<int32_t, 2> tbolt::StepOf(int32_t direction)
{
    static constexpr std::array<std::array<int32_t, 2>, 8> kSteps{{
        {0, -kStep}, {kStep, -kStep}, {kStep, 0}, {kStep, kStep}, {0, kStep}, {-kStep, kStep}, {-kStep, 0}, {-kStep, -kStep},
    }};
    // The clamp keeps the index within 0 to 7. Diagonals move 20 pixels on both axes, so direction
    // 2 gives (20, -20).
    return kSteps[static_cast<size_t>(std::clamp(direction, 1, 8) - 1)];
}

tbolt::tbolt(int32_t direction, const SpriteSet& lightning) : BoltDirection(std::clamp(direction, 1, 8))
{
    kind = kind::BossBolt;
    width = height = 32;
    // Direction 3 takes frames 4 and 5, direction 8 frames 14 and 15.
    BoltImages = {lightning.Frame(2 * BoltDirection - 2), lightning.Frame(2 * BoltDirection - 1)};
}

void tbolt::calc()
{
    const TMapp* map = WorldMap();
    // Without a map only negative coordinates count as off it.
    const bool offMap = x < 0 || y < 0 || (map && (x > map->PixelWidth() || y > map->PixelHeight()));
    if (Spent() || offMap) {
        if (tobjlist* objects = WorldObjects())
            objects->RemoveLater(this);
    } else {
        const auto step = StepOf(BoltDirection);
        x += step[0];
        y += step[1];
    }
    AnimFrame = AnimFrame >= 2 ? 1 : AnimFrame + 1;
}

void tbolt::draw()
{
    const Image& picture = BoltImages[static_cast<size_t>(std::clamp(AnimFrame, 1, 2) - 1)];
    if (!picture.empty())
        Blit(ScreenImage(), x - gView.x, y - gView.y, picture, true, BlitKeyed);
}

} // namespace tarvek
