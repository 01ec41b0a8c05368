#include "FixturePuzzle.h"

#include <string_view>

namespace tarvek {

namespace {


// A half of the picture: its number as a row of marks, so a golden picture shows where each is.
Vsp16Frame Half(int number, bool top)
{
    Vsp16Frame f = SolidFrame(113, 55, top ? Pack565(200, 120, 60) : Pack565(60, 120, 200));
    FillRect(f, 0, 0, 112, 1, Pack565(250, 250, 250));
    for (int i = 0; i <= number; ++i)
        FillRect(f, 4 + i * 7, 20, 8 + i * 7, 34, Pack565(20, 20, 20));
    return f;
}

} // namespace

std::vector<StuffEntry> PuzzleMembers()
{
    // The gallery reuses the south field's map (water only in its lower right corner, so the way
    // up on the right stays open); the picture's box is 64 pixels square around (320, 240), and
    // the picture itself is drawn around the box's corner.
    return {
        {"gallery.lvl", Text("; the picture puzzle\r\nmap = \"south\"\r\ntileset = \"fixture\"\r\ndown = \"east\"\r\n"
                             "createobj(magicpuzzle, picture, 320, 240, 64, 64, none)\r\n")},
        {"puzzlewin.iteminfo", Text("puzzlesolved = true\r\nbookfinished = 1\r\n")},
    };
}

std::vector<SpriteFile> PuzzleSprites()
{
    std::vector<Vsp16Frame> tops;
    std::vector<Vsp16Frame> bottoms;
    for (int i = 0; i < 15; ++i) {
        tops.push_back(Half(i, true));
        bottoms.push_back(Half(i, false));
    }
    std::vector<Vsp16Frame> picture;
    for (int i = 0; i < 4; ++i)
        picture.push_back(SolidFrame(48, 48, Pack565(static_cast<uint8_t>(100 + 40 * i), 60, 160)));
    Vsp16Frame cursor = SolidFrame(16, 16, 0);
    FillRect(cursor, 6, 0, 9, 15, Pack565(250, 250, 80));
    FillRect(cursor, 0, 6, 15, 9, Pack565(250, 250, 80));
    return {{"top", tops}, {"bottom", bottoms}, {"picture", picture}, {"swrdcurs", {cursor}}};
}

} // namespace tarvek
