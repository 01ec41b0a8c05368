#pragma once
// What the hero's contacts leave behind, for the test harness: the status message on show, the
// hero's values from the level table, and the map's cells (doors opened by event fields).

#include "harness/GameProbe.h"

namespace tarvek {

class EventProbe : public ProbePart {
public:
    // "hero.message": the status message while it shows (blanks as underscores, so that it is
    // one word), "-" while none does. "tile.C.R": the
    // tile of layer 1 at column C, row R of the map on screen. Nothing for other names.
    std::optional<std::string> Var(const std::string& name) override;
    // defence, attack, nextexperience.
    std::optional<int64_t> HeroField(const std::string& field) override;
};

} // namespace tarvek
