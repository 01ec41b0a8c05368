/*
 * Animates a standing monster with one sound at picture 0, holding fleeingDone so that checkhits
 * does not push it.
 */
#include "actors/monsters/behaviours/tWait.h"

#include "actors/monsters/tMonster.h"

namespace tarvek {

namespace monsters {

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

} // namespace monsters

} // namespace tarvek
