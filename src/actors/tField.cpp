/*
 * A strike box takes its place and size once, then counts itself down in calc until it asks the
 * world's object list to remove it.
 */
#include "actors/tField.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "media/Display.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/SpriteCache.h"
#include "world/Collision.h"
#include "world/Kinds.h"
#include "world/TMapp.h"
#include "world/View.h"
#include "world/tobjlist.h"

namespace tarvek {

tField::tField(uint16_t fieldKind, int32_t cx, int32_t cy, int32_t w, int32_t h, int32_t lifetime, int32_t damage,
               tobj* fieldOwner)
    : Lifetime(lifetime), Damage(damage), owner(fieldOwner)
{
    kind = fieldKind;
    x = cx;
    y = cy;
    width = w;
    height = h;
}

void tField::calc()
{
    --Lifetime;
    // With Lifetime 2 the steps leave 1, 0 and -1, so the third calc removes it.
    if (Lifetime < 0)
        if (tobjlist* objects = WorldObjects())
            objects->RemoveLater(this);
}

} // namespace tarvek
