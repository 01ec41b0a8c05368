#include "actors/monsters/behaviours/tWait.h"

#include "actors/monsters/tMonster.h"

namespace tarvek {

void tWait::setup() { Restart(); }

void tWait::call()
{
    owner.fleeingDone = true;
    if (!Tick())
        return;
    ++picture;
    ShowPicture(picture);
    if (picture == 0)
        PlayOneSound();
}

} // namespace tarvek
