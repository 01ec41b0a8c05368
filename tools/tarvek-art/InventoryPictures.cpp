// The inventory and the shop: the panel behind them, the panels of the side buttons with their
// headings lettered in, the message line, the side buttons, the on and off switches of the
// options and the marks laid over an item's icon (pointed at, worn).
#include "Catalogue.h"
#include "Panel.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvek {

namespace {

ArtOutput Picture(std::string name, int w, int h, std::string note, std::function<Canvas(const ArtKit&, Rng&)> draw) {
    return {std::move(name), w, h, 1, 1, "sprite", std::move(note), false, std::move(draw)};
}

enum class Face { Plain, Over, Down };

Canvas Button(const ArtKit& kit, int w, int h, Face look, const std::string& label) {
    Canvas c(w, h);
    DrawPanel(c, 0, 0, w, h, kit.palette, 2);
    if (look == Face::Over) {
        const Rgba rim = kit.palette["gold0"];
        c.fillRect(3, 3, w - 6, 2, rim);
        c.fillRect(3, h - 5, w - 6, 2, rim);
        c.fillRect(3, 3, 2, h - 6, rim);
        c.fillRect(w - 5, 3, 2, h - 6, rim);
    } else if (look == Face::Down) {
        c.fillRect(5, 5, w - 10, h - 10, kit.palette["blue3"]);
    }
    kit.font.drawCentred(c, w / 2, (h - 14) / 2, label, 2, look == Face::Over ? kit.palette["gold0"] : kit.palette["cream"],
                         kit.palette["ink"]);
    return c;
}

void AddButton(std::vector<ArtOutput>& out, const std::string& name, int w, int h, const std::string& label) {
    const std::pair<Face, const char*> looks[] = {{Face::Plain, ""}, {Face::Over, "over"}, {Face::Down, "down"}};
    for (const auto& entry : looks) {
        const Face look = entry.first;
        out.push_back(Picture(name + entry.second, w, h, "inventory and shop: the " + label + " button",
                              [w, h, look, label](const ArtKit& k, Rng&) { return Button(k, w, h, look, label); }));
    }
}

// A panel with its headings, each centred on its x.
struct Heading {
    int x, y;
    std::string text;
};
using Headings = std::vector<Heading>;

void AddFrame(std::vector<ArtOutput>& out, const std::string& name, const std::string& note, Headings headings) {
    constexpr int w = 370, h = 330;
    out.push_back(Picture(name, w, h, note, [headings](const ArtKit& k, Rng&) {
        Canvas c(w, h);
        DrawPanel(c, 0, 0, w, h, k.palette, 2);
        for (const Heading& heading : headings)
            k.font.drawCentred(c, heading.x, heading.y, heading.text, 2, k.palette["gold0"], k.palette["ink"]);
        return c;
    }));
}

// The status page's names on the left, the numbers' boxes beside them.
void AddStatusFrame(std::vector<ArtOutput>& out) {
    constexpr int w = 370, h = 330;
    out.push_back(Picture("invstatus", w, h, "inventory: the status page; numbers from x 190, rows 32 apart from y 16",
                          [](const ArtKit& k, Rng&) {
                              Canvas c(w, h);
                              DrawPanel(c, 0, 0, w, h, k.palette, 2);
                              const char* names[] = {"LEVEL", "HEALTH", "MAGIC", "EXPERIENCE", "NEXT LEVEL", "STRENGTH",
                                                     "DEFENCE"};
                              int y = 20;
                              for (const char* name : names) {
                                  k.font.drawOutlined(c, 18, y, name, 2, k.palette["cream"], k.palette["ink"]);
                                  y += 32;
                              }
                              return c;
                          }));
}

} // namespace

void AddInventoryPictures(std::vector<ArtOutput>& out) {
    out.push_back(Picture("invpanel", 600, 448, "inventory and shop: the panel behind everything, at (20, 16)",
                          [](const ArtKit& k, Rng&) {
                              Canvas c(600, 448);
                              DrawPanel(c, 0, 0, 600, 448, k.palette, 3);
                              return c;
                          }));
    out.push_back(Picture("invline", 560, 64, "inventory and shop: the message line, two rows of text",
                          [](const ArtKit& k, Rng&) {
                              Canvas c(560, 64);
                              DrawPanel(c, 0, 0, 560, 64, k.palette, 2);
                              return c;
                          }));
    out.push_back(Picture("invask", 370, 150, "shop: the question over the panel",
                          [](const ArtKit& k, Rng&) {
                              Canvas c(370, 150);
                              DrawPanel(c, 0, 0, 370, 150, k.palette, 3);
                              return c;
                          }));
    out.push_back(Picture("invhighlight", 32, 32, "inventory and shop: the rim over a pointed icon",
                          [](const ArtKit& k, Rng&) {
                              Canvas c(32, 32);
                              const Rgba rim = k.palette["gold0"];
                              c.fillRect(0, 0, 32, 2, rim);
                              c.fillRect(0, 30, 32, 2, rim);
                              c.fillRect(0, 0, 2, 32, rim);
                              c.fillRect(30, 0, 2, 32, rim);
                              return c;
                          }));
    out.push_back(Picture("invworn", 32, 32, "inventory: the mark on a worn or ready item, lower right",
                          [](const ArtKit& k, Rng&) {
                              Canvas c(32, 32);
                              c.fillRect(22, 22, 10, 10, k.palette["ink"]);
                              c.fillRect(24, 24, 6, 6, k.palette["gold0"]);
                              return c;
                          }));
    // Two lists side by side: five columns from x 14, two from x 272, from y 44.
    AddFrame(out, "invitems", "inventory: the items and tools panel", {{134, 12, "ITEMS"}, {318, 12, "TOOLS"}});
    AddFrame(out, "invmagic", "inventory: the magic panel", {{185, 12, "MAGIC"}});
    AddFrame(out, "invweapons", "inventory: the weapons panel", {{134, 12, "WEAPONS"}, {318, 12, "WORN"}});
    AddFrame(out, "invoptions", "inventory: the options panel", {{185, 12, "MUSIC"}, {185, 112, "SOUND"}});
    AddFrame(out, "shopbuy", "shop: the wares", {{185, 12, "FOR SALE"}});
    AddFrame(out, "shopsell", "shop: what the hero can sell", {{185, 12, "YOUR GOODS"}});
    AddStatusFrame(out);
    AddButton(out, "invitemsbutton", 190, 40, "ITEMS");
    AddButton(out, "invmagicbutton", 190, 40, "MAGIC");
    AddButton(out, "invweaponsbutton", 190, 40, "WEAPONS");
    AddButton(out, "invstatusbutton", 190, 40, "STATUS");
    AddButton(out, "invoptionsbutton", 190, 40, "OPTIONS");
    AddButton(out, "invexitbutton", 190, 40, "EXIT");
    AddButton(out, "invon", 120, 40, "ON");
    AddButton(out, "invoff", 120, 40, "OFF");
    AddButton(out, "shopbuybutton", 190, 40, "BUY");
    AddButton(out, "shopsellbutton", 190, 40, "SELL");
}

} // namespace tarvek
