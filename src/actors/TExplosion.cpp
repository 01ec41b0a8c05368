/*
 * Plays one burst as a world object: the constructor copies the hero's frame count and bangs, calc
 * counts the steps and asks for removal, and drawstatus looks the hero up again to draw the
 * current frame from his set.
 */
#include "actors/TExplosion.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "media/Display.h"
#include "media/SoundList.h"
#include "world/Kinds.h"
#include "world/View.h"
#include "world/tobjlist.h"

namespace tarvek {

TExplosion::TExplosion(int32_t px, int32_t py)
{
    kind = kind::Explosion;
    x = px;
    y = py;
    // Without a hero there are no frames: the burst only bangs and goes.
    if (const tPlayer* hero = FindHero())
        FrameCount = hero->ExplosionFrames;
    PlaySound("ShortExplode.wav", PanFromX(x - gView.x));
}

void TExplosion::calc()
{
    ++CurrentFrame;
    // With three frames, the first two steps move on to frames 1 and 2 and the third asks for
    // removal; with none, the first step already does.
    if (CurrentFrame >= FrameCount)
        if (tobjlist* objects = WorldObjects())
            objects->RemoveLater(this);
}

void TExplosion::drawstatus()
{
    const tPlayer* hero = FindHero();
    if (!hero || CurrentFrame >= FrameCount)
        return;
    Image& screen = ScreenImage();
    const int32_t sx = x - gView.x;
    const int32_t sy = y - gView.y;
    if (sx < 0 || sx > screen.width || sy < 0 || sy > screen.height)
        return;
    const Image& frame = hero->ExplosionSet.Frame(CurrentFrame);
    if (!frame.empty())
        Blit(screen, sx, sy, frame, true, BlitKeyed);
}

void AddExplosion(int32_t px, int32_t py)
{
    if (tobjlist* objects = WorldObjects())
        objects->AddFirst(std::make_unique<TExplosion>(px, py));
}

} // namespace tarvek
