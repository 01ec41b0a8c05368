#pragma once
// What the picture puzzle tells the test harness, as variables no script can have (their names
// hold a dot): "puzzle.topN" and "puzzle.bottomN", the piece number in place N (15 for the
// hole), "puzzle.cursor" and "puzzle.running" (true or false), of the puzzle playing or played last.

#include "harness/GameProbe.h"

namespace tarvek {

class PuzzleProbe : public ProbePart {
public:
    std::optional<std::string> Var(const std::string& name) override;
};

} // namespace tarvek
