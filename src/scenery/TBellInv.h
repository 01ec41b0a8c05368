#pragma once
// The bell's item choice, asked for by a script ("createobj(bellinv)"): on construction it
// forgets the item last put in the bell and, if the hero may open the choice now, asks him to
// open the bell's item screen and holds the next request back for ten steps. It lives for one
// step and draws nothing.

#include "world/tobj.h"

#include <cstdint>

namespace tarvek {

class TBellInv : public tobj {
public:
    static constexpr int32_t kRearmSteps = 10;

    TBellInv();
    void calc() override;
};

} // namespace tarvek
