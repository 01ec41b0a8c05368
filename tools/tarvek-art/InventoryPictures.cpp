// The inventory and the shop: the panel behind them, the panels of the side buttons with their
// headings lettered in, the message line, the side buttons, the on and off switches of the
// options and the marks laid over an item's icon (pointed at, worn).
#include "Catalogue.h"
#include "MenuPanels.h"
#include "Panel.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvek {

namespace {

// Stands in for AddLabelledButton with the screens' text filled in, so the calls below give just
// name, size and word. One call adds three pictures: "invon" becomes invon, invonover and
// invondown.
void AddButton(std::vector<ArtOutput>& out, const std::string& name, int w, int h, const std::string& label) {
    AddLabelledButton(out, name, w, h, label, "inventory and shop");
}

// A panel with its headings, each centred on its x.
struct Heading {
    // x is the middle of the word, not its left edge.
    int x, y;
    std::string text;
};
using Headings = std::vector<Heading>;

// The picture is drawn after this function has returned, so the lambda keeps its own copy of the
// headings; a captured reference would dangle. The size is constexpr and needs no capture.
void AddFrame(std::vector<ArtOutput>& out, const std::string& name, const std::string& note, Headings headings) {
    constexpr int w = 370, h = 330;
    out.push_back(OneFrame(name, w, h, note, [headings](const ArtKit& k, Rng&) {
        Canvas c(w, h);
        // The panel spans the whole canvas, so it must come before the lettering.
        DrawPanel(c, 0, 0, w, h, k.palette, 2);
        for (const Heading& heading : headings)
            k.font.drawCentred(c, heading.x, heading.y, heading.text, 2, k.palette["gold0"], k.palette["ink"]);
        return c;
    }));
}

// The status page's names on the left, the numbers' boxes beside them.
void AddStatusFrame(std::vector<ArtOutput>& out) {
    constexpr int w = 370, h = 330;
    out.push_back(OneFrame("invstatus", w, h, "inventory: the status page; numbers from x 190, rows 32 apart from y 16",
                          [](const ArtKit& k, Rng&) {
                              Canvas c(w, h);
                              DrawPanel(c, 0, 0, w, h, k.palette, 2);
                              // The order here is the order of the rows: LEVEL at y 20, HEALTH at
                              // 52, down to DEFENCE at 20 + 6 * 32 = 212. The numbers keep the
                              // same step of 32, as the note says, so a name moved or inserted
                              // here no longer stands beside its own number.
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
    // 20 + 600 + 20 = 640 and 16 + 448 + 16 = 480, so at the place the note gives, the panel sits
    // in the middle of a 640 x 480 area.
    out.push_back(PanelPicture("invpanel", 600, 448, 3, "inventory and shop: the panel behind everything, at (20, 16)"));
    out.push_back(PanelPicture("invline", 560, 64, 2, "inventory and shop: the message line, two rows of text"));
    out.push_back(PanelPicture("invask", 370, 150, 3, "shop: the question over the panel"));
    out.push_back(OneFrame("invhighlight", 32, 32, "inventory and shop: the rim over a pointed icon",
                          [](const ArtKit& k, Rng&) {
                              Canvas c(32, 32);
                              const Rgba rim = k.palette["gold0"];
                              // Four strips two pixels thick along the edges; the corners are
                              // painted twice in the same colour. The middle 28 x 28 is left
                              // unpainted for the icon beneath.
                              c.fillRect(0, 0, 32, 2, rim);
                              c.fillRect(0, 30, 32, 2, rim);
                              c.fillRect(0, 0, 2, 32, rim);
                              c.fillRect(30, 0, 2, 32, rim);
                              return c;
                          }));
    out.push_back(OneFrame("invworn", 32, 32, "inventory: the mark on a worn or ready item, lower right",
                          [](const ArtKit& k, Rng&) {
                              Canvas c(32, 32);
                              // The dark square covers pixels 22 to 31 both ways and the gold one
                              // 24 to 29, which leaves a dark edge two pixels wide. Painted the
                              // other way round, the dark square would hide the gold.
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
    // The names become file names, so "button" keeps these apart from the panels: invmagic is the
    // panel, invmagicbutton the button.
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
