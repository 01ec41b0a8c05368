/*
 * Holds the shared resources in one global and empties each holder on request, beginning with
 * music and sounds.
 */
#include "media/Resources.h"

#include "media/Input.h"
#include "media/Music.h"
#include "media/SoundList.h"
#include "media/SpriteCache.h"
#include "media/Stuff.h"

namespace tarvek {

SharedResources gRes;

// Defined here because unique_ptr needs the complete archive, cache and joystick types to destroy
// them.
SharedResources::SharedResources() = default;
SharedResources::~SharedResources() = default;

void ReleaseSharedResources()
{
    StopMusic();
    gSoundList.reset();
    gRes.joystick.reset();
    gRes.spriteCache.reset();
    gRes.levelArchive.reset();
    gRes.guiArchive.reset();
    gRes.spinSword.fill(Image{});
    gRes.textBox.fill(Image{});
    gRes.gameFont.fill(Image{});
    gRes.displayFont.fill(Image{});
    gRes.spare1 = Image{};
    gRes.spare2 = Image{};
}

} // namespace tarvek
