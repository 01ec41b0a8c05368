/*
 * Reads text-drawn pictures into canvases by name and uses one such book as a bitmap font. Loading
 * is a line-by-line state machine: a legend block fills the character table, and a grid block
 * collects raw rows until its end line turns them into pixels. PixelFont looks up each character
 * of a text as a picture name, and its measuring and drawing advance by the same amounts so that
 * outlines and centring fit. Bad input or an unknown picture name throws, while a character
 * missing from the font becomes a gap.
 */
#include "GridBook.h"

#include "platform/AsciiCase.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tarvek {

GridBook GridBook::load(const std::string& path, const Palette& palette) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read grids " + path);
    GridBook book;
    // Dot and space are clear from the start. The table carries over between blocks, so a later
    // legend adds to or replaces earlier entries.
    std::map<char, Rgba> legend{{'.', Clear}, {' ', Clear}};
    std::string line, name;
    std::vector<std::string> rows;
    enum { Outside, Legend, Grid } mode = Outside;
    int number = 0;
    // Throws with the path and the current line number, so control does not come back to the
    // caller.
    auto fail = [&](const std::string& why) { throw std::runtime_error(path + ":" + std::to_string(number) + ": " + why); };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Grid rows are handled before any word splitting, because leading spaces, blank lines and
        // '#' are picture content here. Only a line that is exactly "end" closes the block.
        if (mode == Grid) {
            if (line == "end") {
                size_t w = 0;
                // The longest row sets the width, so shorter rows need no padding. Characters are
                // looked up only now, which means the legend must come before the grid.
                for (const std::string& r : rows) w = std::max(w, r.size());
                Canvas c(static_cast<int>(w), static_cast<int>(rows.size()));
                for (size_t y = 0; y < rows.size(); ++y)
                    for (size_t x = 0; x < rows[y].size(); ++x) {
                        auto it = legend.find(rows[y][x]);
                        if (it == legend.end()) fail(std::string("no legend entry for '") + rows[y][x] + "'");
                        c.set(static_cast<int>(x), static_cast<int>(y), it->second);
                    }
                // A repeated name replaces the earlier picture.
                book.grids_[name] = std::move(c);
                rows.clear();
                mode = Outside;
            } else {
                rows.push_back(line);
            }
            continue;
        }
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (mode == Legend) {
            if (first == "end") { mode = Outside; continue; }
            std::string colour;
            if (first.size() != 1 || !(words >> colour)) fail("expected 'CHAR colour'");
            legend[first[0]] = colour == "clear" ? Clear : palette[colour];
        } else if (first[0] == '#') {
            continue;
        } else if (first == "legend") {
            mode = Legend;
        } else if (first == "grid") {
            if (!(words >> name)) fail("grid needs a name");
            mode = Grid;
        } else {
            fail("unexpected '" + first + "'");
        }
    }
    // A file that stops inside a block is rejected, so a half-read picture is not silently
    // dropped.
    if (mode != Outside) fail("unterminated block");
    return book;
}

const Canvas& GridBook::operator[](std::string_view name) const {
    auto it = grids_.find(name);
    if (it == grids_.end()) throw std::runtime_error("no grid named " + std::string(name));
    return it->second;
}

// Adds one scaled pixel of space after each character and takes the last one off again. Two glyphs
// 5 wide at scale 2 give 12 + 12 - 2 = 22. An empty text measures 0.
int PixelFont::measure(std::string_view text, int scale) const {
    int w = 0;
    for (char ch : text) {
        std::string key(1, UpperAscii(ch));
        w += (glyphs_.has(key) ? glyphs_[key].width() : 3) * scale + scale;
    }
    return w > 0 ? w - scale : 0;
}

void PixelFont::draw(Canvas& canvas, int x, int y, std::string_view text, int scale, Rgba colour) const {
    for (char ch : text) {
        std::string key(1, UpperAscii(ch));
        // Moves on by the 3 + 1 columns that measure counts for a missing glyph; the two must
        // change together.
        if (!glyphs_.has(key)) { x += 4 * scale; continue; }
        const Canvas& g = glyphs_[key];
        for (int j = 0; j < g.height(); ++j)
            for (int i = 0; i < g.width(); ++i)
                if (g.get(i, j).opaque()) canvas.fillRect(x + i * scale, y + j * scale, scale, scale, colour);
        x += (g.width() + 1) * scale;
    }
}

// Works on a separate layer so that the ring forms around the letters and not around what is
// already on the canvas. The text starts 2 pixels in, leaving space for the one or two outline
// passes, and the final x - 2, y - 2 cancels that margin.
void PixelFont::drawOutlined(Canvas& canvas, int x, int y, std::string_view text, int scale, Rgba colour, Rgba ink) const {
    int w = measure(text, scale) + 6, h = height(scale) + 6;
    Canvas layer(w, h);
    draw(layer, 2, 2, text, scale, colour);
    Canvas ring = layer;
    ring.outline(ink);
    if (scale > 2) ring.outline(ink);
    Canvas shadow(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (ring.get(i, j).opaque()) shadow.set(i, j, ink);
    // The shadow goes down first so the lettering covers it. Its offset is at least one pixel and
    // grows with the scale: 1 at scale 1, 2 at scale 4.
    canvas.draw(shadow, x - 2 + std::max(1, scale / 2), y - 2 + std::max(1, scale / 2));
    canvas.draw(ring, x - 2, y - 2);
}

void PixelFont::drawCentred(Canvas& canvas, int cx, int y, std::string_view text, int scale, Rgba colour, Rgba ink) const {
    // The ring is left out of the width, which is harmless because it adds the same on both sides.
    // A text 22 wide centred on 40 starts at 29.
    drawOutlined(canvas, cx - measure(text, scale) / 2, y, text, scale, colour, ink);
}

} // namespace tarvek
