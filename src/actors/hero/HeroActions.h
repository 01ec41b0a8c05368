#pragma once
// Every action of the hero, for the code that makes them (the hero core) and the tests.

#include "actors/hero/tPlayerAction.h"
#include "actors/hero/tWalk.h"
#include "actors/hero/tRun.h"
#include "actors/hero/tWait.h"
#include "actors/hero/tPickUp.h"
#include "actors/hero/tThrow.h"
#include "actors/hero/tHit.h"
#include "actors/hero/tDie.h"
#include "actors/hero/tLeap.h"
#include "actors/hero/tAttackAction.h"
#include "actors/hero/tHealMagicAction.h"
#include "actors/hero/tItemAction.h"
