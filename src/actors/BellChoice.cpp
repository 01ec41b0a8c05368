#include "actors/BellChoice.h"

namespace tarvek {

BellChoice gBellChoice;

} // namespace tarvek
