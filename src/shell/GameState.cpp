#include "shell/GameState.h"

namespace tarvek {

GameState gGame;

} // namespace tarvek
