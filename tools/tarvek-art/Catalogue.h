#pragma once
// Every picture the generator writes: its file name, its frame layout and the function that
// draws it. The layout is what the image tool needs to cut the sheet into frames.

#include "Canvas.h"
#include "GridBook.h"
#include "Palette.h"
#include "Random.h"
#include "Rig.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvek {

struct ArtKit {
    const Palette& palette;
    const GridBook& letters;
    const GridBook& icons;
    const std::vector<Look>& looks;
    PixelFont font;
    uint64_t seed;
};

struct ArtOutput {
    ArtOutput(std::string name_, int w, int h, int frames_, int columns_, std::string kind_, std::string note_,
              bool characters_, std::function<Canvas(const ArtKit&, Rng&)> draw_)
        : name(std::move(name_)), cellWidth(w), cellHeight(h), frames(frames_), columns(columns_),
          kind(std::move(kind_)), note(std::move(note_)), characters(characters_), draw(std::move(draw_)) {}
    std::string name;     // file name without ".png"
    int cellWidth = 0;    // frame size; a single picture has one frame of the picture's size
    int cellHeight = 0;
    int frames = 1;
    int columns = 1;      // frames per sheet row (row-major, frame 0 at the top left)
    std::string kind;     // "sprite", "tiles", "picture"
    std::string note;     // the layout in words, for the manifest
    bool characters = false; // frames hold rig figures: outlined, with the colour key around them
    std::function<Canvas(const ArtKit&, Rng&)> draw;
    // For tile sheets: one line per named tile, "name column row [width height]" in cells.
    std::vector<std::string> index;
};

// Frames laid out row-major on one sheet.
class Sheet {
public:
    Sheet(int cellWidth, int cellHeight, int columns, int frames)
        : cellWidth_(cellWidth), cellHeight_(cellHeight), columns_(columns),
          canvas_(cellWidth * columns, cellHeight * ((frames + columns - 1) / columns)) {}
    void put(int index, const Canvas& cell) {
        canvas_.draw(cell, (index % columns_) * cellWidth_, (index / columns_) * cellHeight_);
    }
    Canvas& canvas() { return canvas_; }

private:
    int cellWidth_, cellHeight_, columns_;
    Canvas canvas_;
};

// A sprite of one frame, the picture's own size.
inline ArtOutput OneFrame(std::string name, int w, int h, std::string note, std::function<Canvas(const ArtKit&, Rng&)> draw) {
    return {std::move(name), w, h, 1, 1, "sprite", std::move(note), false, std::move(draw)};
}

void AddHeroSheets(std::vector<ArtOutput>& out);
void AddPeopleSheets(std::vector<ArtOutput>& out);
void AddCreatureSheets(std::vector<ArtOutput>& out);
void AddEffectSheets(std::vector<ArtOutput>& out);
void AddBossSheets(std::vector<ArtOutput>& out);
void AddItemIcons(std::vector<ArtOutput>& out);
void AddSetPieceSheets(std::vector<ArtOutput>& out);
void AddPuzzleSheets(std::vector<ArtOutput>& out);
void AddTileSheets(std::vector<ArtOutput>& out);
void AddInterfacePictures(std::vector<ArtOutput>& out);
void AddMenuScreenPictures(std::vector<ArtOutput>& out);
void AddInventoryPictures(std::vector<ArtOutput>& out);
void AddScenes(std::vector<ArtOutput>& out);

} // namespace tarvek
