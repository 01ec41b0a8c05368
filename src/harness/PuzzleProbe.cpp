/*
 * Answers variables that start with "puzzle." from the current puzzle board, turning numbers and
 * flags into text; other names get no answer.
 */
#include "harness/PuzzleProbe.h"

#include "screens/PuzzleScreen.h"

#include <charconv>
#include <string_view>

namespace tarvek {

namespace {

std::optional<int32_t> PlaceIn(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    int32_t place = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), place);
    // The rest of the name must be a number from 0 to kPlaces - 1 and nothing more: "puzzle.top3"
    // gives 3, while "puzzle.top" and "puzzle.top3x" give nothing. This keeps the board from being
    // asked for a place outside it.
    if (ec != std::errc() || end != name.data() + name.size() || place < 0 || place >= PuzzleBoard::kPlaces)
        return std::nullopt;
    return place;
}

} // namespace

std::optional<std::string> PuzzleProbe::Var(const std::string& name)
{
    if (!name.starts_with("puzzle."))
        return std::nullopt;
    const PuzzleBoard& board = CurrentPuzzleBoard();
    if (name == "puzzle.running")
        return PuzzleRunning() ? "true" : "false";
    if (name == "puzzle.cursor")
        return std::to_string(board.Cursor());
    if (auto place = PlaceIn(name, "puzzle.top"))
        return std::to_string(board.Top(*place));
    if (auto place = PlaceIn(name, "puzzle.bottom"))
        return std::to_string(board.Bottom(*place));
    return std::nullopt;
}

} // namespace tarvek
