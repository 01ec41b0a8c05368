/*
 * Draws the sheets of the townspeople, monks, brute, cat and dancer, all as 16 frames in four
 * columns. Walker and Idler build an output whose lambda finds a look by name and draws one figure
 * per frame; the cat and the dancer have frame functions of their own. In the walking and waiting
 * sheets a row is one facing, and the frame number is facing * 4 + step. The cell size, frames and
 * columns of an output must agree with its Sheet, since main checks the drawn size against them.
 */
#include "Catalogue.h"
#include "Cat.h"
#include "HeroPoses.h"

#include <cmath>

namespace tarvek {

namespace {

constexpr int CellW = 32, CellH = 72;

// Four frames per facing, down, right, up, left: the layout people, monks and monsters share.
ArtOutput Walker(std::string name, std::string look, std::string note, int width = CellW) {
    // 16 frames in 4 columns make four rows: 128 x 288 pixels at the usual width, 192 x 288 at
    // width 48. The draw function starts empty and is set next.
    ArtOutput o{name, width, CellH, 16, 4, "sprite", std::move(note), true, {}};
    o.draw = [look, width](const ArtKit& kit, Rng&) {
        Sheet sheet(width, CellH, 4, 16);
        // Looked up while drawing, so a wrong look name does not show when the catalogue is built.
        const Look& l = FindLook(kit.looks, look);
        for (int f = 0; f < 4; ++f)
            for (int i = 0; i < 4; ++i) {
                Canvas c(width, CellH);
                // The figure is placed at mid-cell and y 70, as in the other sheets here, so
                // changing from one sheet to another keeps the ground line.
                DrawFigure(c, width / 2.0, CellH - 2, AllFacings[f], l, WalkPose(AllFacings[f], i, 4, 4), kit.palette);
                sheet.put(f * 4 + i, c);
            }
        return sheet.canvas();
    };
    return o;
}

// Standing about: the first walk picture of each facing, breathing (the body lifts a pixel on
// the second half of the cycle). Four pictures per facing, for talkers that stand and wait.
ArtOutput Idler(std::string name, std::string look, std::string note) {
    ArtOutput o{name, CellW, CellH, 16, 4, "sprite", std::move(note), true, {}};
    o.draw = [look](const ArtKit& kit, Rng&) {
        Sheet sheet(CellW, CellH, 4, 16);
        const Look& l = FindLook(kit.looks, look);
        for (int f = 0; f < 4; ++f)
            for (int i = 0; i < 4; ++i) {
                Pose p = WalkPose(AllFacings[f], 0, 4, 4);
                // Replaces the bob that came with the walk pose: 0, 0, -1, -1 over the four
                // frames, where negative is up.
                p.bob = i < 2 ? 0 : -1;
                Canvas c(CellW, CellH);
                DrawFigure(c, CellW / 2.0, CellH - 2, AllFacings[f], l, p, kit.palette);
                sheet.put(f * 4 + i, c);
            }
        return sheet.canvas();
    };
    return o;
}

// The cat sitting still: its first picture of each facing, four times.
Canvas CatSitting(const ArtKit& kit) {
    Sheet sheet(CellW, CellH, 4, 16);
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 4; ++i) {
            Canvas c(CellW, CellH);
            // Step 0 in every frame gives four equal pictures per facing, which keeps the walk
            // sheet's layout. The last argument equals the one in CatFrames; a different one would
            // make the sitting cat differ from the walking one.
            DrawCat(c, CellW / 2.0, CellH - 2, AllFacings[f], 0, kit.palette, 0.85);
            sheet.put(f * 4 + i, c);
        }
    return sheet.canvas();
}

// The dancer turns through the four facings with her arms going up and down.
Canvas DancerFrames(const ArtKit& kit) {
    Sheet sheet(CellW, CellH, 4, 16);
    const Look& l = FindLook(kit.looks, "dancer");
    for (int i = 0; i < 16; ++i) {
        // The facing changes every two frames and goes round twice in 16. A row here therefore
        // holds two facings, unlike the walk sheets: frames 0 to 3 use facings 0, 0, 1, 1.
        Facing f = AllFacings[(i / 2) % 4];
        Pose p = WalkPose(f, i % 4, 4, 3);
        // The arms swap every two frames: while the first is at -17 the second is at -4, then the
        // other way round. These settings must follow WalkPose, whose result they partly
        // overwrite.
        double up = (i % 4 < 2) ? -17 : -4;
        p.arm[0] = {3.5, up};
        p.arm[1] = {4.5, (i % 4 < 2) ? -4.0 : -17.0};
        p.bob = (i % 2) ? -1 : 0;
        p.face = Expression::Happy;
        Canvas c(CellW, CellH);
        DrawFigure(c, CellW / 2.0, CellH - 2, f, l, p, kit.palette);
        sheet.put(i, c);
    }
    return sheet.canvas();
}

Canvas CatFrames(const ArtKit& kit) {
    Sheet sheet(CellW, CellH, 4, 16);
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 4; ++i) {
            Canvas c(CellW, CellH);
            DrawCat(c, CellW / 2.0, CellH - 2, AllFacings[f], i, kit.palette, 0.85);
            sheet.put(f * 4 + i, c);
        }
    return sheet.canvas();
}

} // namespace

void AddPeopleSheets(std::vector<ArtOutput>& out) {
    out.push_back(Walker("Monk01-walk", "monk1", "monk in saffron: 4 walk frames per facing"));
    out.push_back(Walker("Monk02-walk", "monk2", "hooded monk: 4 walk frames per facing (the game also asks for it as monk02-walk)"));
    out.push_back(Walker("man0101", "candleman", "the candle seller: 4 walk frames per facing"));
    out.push_back(Walker("woman01", "townswoman", "a townswoman: 4 walk frames per facing"));
    out.push_back(Walker("deriz", "deriz", "Princess Deriz: 4 walk frames per facing"));
    out.push_back(Walker("grandmother", "grandmother", "Zorvane's grandmother: 4 walk frames per facing"));
    out.push_back(Walker("guard", "guard", "a helmeted guard in Vedizaza's red: 4 walk frames per facing"));
    out.push_back(Walker("brute", "brute", "a big green brute: 4 walk frames per facing, 48 wide", 48));
    // The cat has no look to find by name, so it cannot go through Walker and repeats that layout
    // by hand.
    out.push_back({"cat", CellW, CellH, 16, 4, "sprite", "the town's cat: 4 walk frames per facing, feet on the people's line", true,
                   [](const ArtKit& kit, Rng&) { return CatFrames(kit); }});
    out.push_back(Walker("fisher", "fisher", "the fisherman by the river: 4 walk frames per facing"));
    out.push_back(Walker("innkeeper", "innkeeper", "the innkeeper: 4 walk frames per facing"));
    out.push_back(Walker("gossip", "gossip", "the gossip of the square: 4 walk frames per facing"));
    // Uses the same look as man0101, so the seller does not change his appearance when he stops
    // walking.
    out.push_back(Idler("man0101-idle", "candleman", "the candle seller waiting at his stall: 4 frames per facing"));
    out.push_back({"cat-idle", CellW, CellH, 16, 4, "sprite", "the town's cat sitting: 4 frames per facing", true,
                   [](const ArtKit& kit, Rng&) { return CatSitting(kit); }});
    out.push_back({"dancer", CellW, CellH, 16, 4, "sprite", "a dance cycle of 16 frames, turning through the facings", true,
                   [](const ArtKit& kit, Rng&) { return DancerFrames(kit); }});
}

} // namespace tarvek
