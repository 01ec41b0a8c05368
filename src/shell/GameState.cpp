#include "shell/GameState.h"

GameState gGame;
