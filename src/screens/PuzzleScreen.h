#pragma once
// The picture puzzle's screen: the board over a snapshot of the game, the sword cursor, the
// keys, the pad and the mouse. It runs in place of the game frame, so the world stands still;
// a solved board runs "puzzlewin.iteminfo". Space, Escape or the pad's second button give up.
//
// The picture's halves are the sprite sets "top" and "bottom" (15 frames each) and the cursor
// "swrdcurs": a data folder without all of them gets no puzzle, and the game goes on.

#include "screens/PuzzleBoard.h"

#include <cstdint>
#include <functional>

namespace tarvek {

// Opens the puzzle over the current screen procedure (the picture object asks for it). With
// "bookfinished" holding the text 1 nothing opens.
void OpenPuzzleScreen();
// The four procedures of the puzzle, all called "puzzle" by the harness.
void PuzzleStart();
void PuzzleWaitForRelease();
void PuzzleFrame();
void PuzzleEnd();
// While the puzzle runs a mouse press swaps the half under the pointer.
bool PuzzleRunning();
void PuzzleMouseDown(int32_t x, int32_t y);
// No puzzle: its pictures and snapshot let go (a new run, a test).
void ResetPuzzleScreen();
// The board in play (for tests and the probe).
PuzzleBoard& CurrentPuzzleBoard();

} // namespace tarvek
