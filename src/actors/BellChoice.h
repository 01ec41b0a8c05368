#pragma once
// The bell's share of the hero's item choice: the item the hero last put into the bell (0 for
// none; the bell shows its message on the next step and clears it) and the steps until the
// hero may open the bell's item screen again. Program-wide, as the equipping code writes the
// item and the bell, a later module, reads it.

#include <cstdint>

namespace tarvek {

struct BellChoice {
    int32_t item = 0;
    int32_t rearmCountdown = 0;
};

extern BellChoice gBellChoice;

} // namespace tarvek
