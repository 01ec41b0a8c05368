/*
 * Takes the hero out of play entirely in setup and flags his death in the session; call does
 * nothing, so this action never asks for a next one.
 */
#include "actors/hero/tDie.h"

#include "actors/hero/HeroInternal.h"

namespace tarvek {

tDie::tDie(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 3) {}

void tDie::setup()
{
    counter = 0;
    owner.canBeHit = false;
    owner.solid = false;
    owner.ActionsEnabled = false;
    owner.ClipEnabled = false;
    gSession.heroDead = true;
}

} // namespace tarvek
