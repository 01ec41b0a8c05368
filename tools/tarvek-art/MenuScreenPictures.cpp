// The save, load and finish screens: their panel, the list's slots, the message line, the
// arrows that scroll the list and the buttons of the overwrite question, of the empty load screen
// and of the finish screen, with the labels drawn into them in the picture lettering.
#include "Catalogue.h"
#include "Panel.h"

#include <string>

namespace tarvek {

namespace {

ArtOutput One(std::string name, int w, int h, std::string note, std::function<Canvas(const ArtKit&, Rng&)> draw) {
    return {std::move(name), w, h, 1, 1, "sprite", std::move(note), false, std::move(draw)};
}

// A button: the panel, lit with a gold rim when pointed at, pressed darker.
enum class Face { Plain, Over, Down };

Canvas ButtonFace(const ArtKit& kit, int w, int h, Face look) {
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
    return c;
}

Canvas Labelled(const ArtKit& kit, int w, int h, Face look, const std::string& label) {
    Canvas c = ButtonFace(kit, w, h, look);
    kit.font.drawCentred(c, w / 2, (h - 14) / 2, label, 2, look == Face::Over ? kit.palette["gold0"] : kit.palette["cream"],
                         kit.palette["ink"]);
    return c;
}

// An arrow on a square button, pointing up or down.
Canvas Arrow(const ArtKit& kit, bool up, Face look) {
    const int s = 36;
    Canvas c = ButtonFace(kit, s, s, look);
    const Rgba fill = look == Face::Over ? kit.palette["gold0"] : kit.palette["cream"];
    for (int row = 0; row < 10; ++row) {
        const int y = up ? 12 + row : 23 - row;
        c.fillRect(s / 2 - row - 1, y, 2 * row + 2, 1, fill);
    }
    return c;
}

void AddButton(std::vector<ArtOutput>& out, const std::string& name, int w, int h, const std::string& label) {
    const Face looks[] = {Face::Plain, Face::Over, Face::Down};
    const char* suffix[] = {"", "over", "down"};
    for (int i = 0; i < 3; ++i) {
        const Face look = looks[i];
        out.push_back(One(name + suffix[i], w, h, "menu screens: the " + label + " button",
                          [w, h, look, label](const ArtKit& k, Rng&) { return Labelled(k, w, h, look, label); }));
    }
}

} // namespace

void AddMenuScreenPictures(std::vector<ArtOutput>& out) {
    out.push_back(One("savepanel", 600, 448, "save and load screens: the panel behind everything, at (20, 16)",
                      [](const ArtKit& k, Rng&) {
                          Canvas c(600, 448);
                          DrawPanel(c, 0, 0, 600, 448, k.palette, 3);
                          return c;
                      }));
    out.push_back(One("saveslot", 340, 30, "save and load screens: the frame of one name in the list",
                      [](const ArtKit& k, Rng&) {
                          Canvas c(340, 30);
                          DrawPanel(c, 0, 0, 340, 30, k.palette, 1);
                          return c;
                      }));
    out.push_back(One("saveline", 560, 34, "save and load screens: the question and the message line",
                      [](const ArtKit& k, Rng&) {
                          Canvas c(560, 34);
                          DrawPanel(c, 0, 0, 560, 34, k.palette, 2);
                          return c;
                      }));
    out.push_back(One("savecaret", 4, 22, "save screen: the typing mark",
                      [](const ArtKit& k, Rng&) { return Canvas(4, 22, k.palette["gold0"]); }));
    out.push_back(One("savecaretoff", 4, 22, "save screen: the typing mark while the box waits",
                      [](const ArtKit& k, Rng&) { return Canvas(4, 22, k.palette["stone2"]); }));
    const Face looks[] = {Face::Plain, Face::Over};
    const char* suffix[] = {"", "over"};
    for (int i = 0; i < 2; ++i) {
        const Face look = looks[i];
        out.push_back(One(std::string("saveup") + suffix[i], 36, 36, "save and load screens: more names above",
                          [look](const ArtKit& k, Rng&) { return Arrow(k, true, look); }));
        out.push_back(One(std::string("savedown") + suffix[i], 36, 36, "save and load screens: more names below",
                          [look](const ArtKit& k, Rng&) { return Arrow(k, false, look); }));
    }
    AddButton(out, "saveyes", 110, 36, "YES");
    AddButton(out, "saveno", 110, 36, "NO");
    AddButton(out, "savenone", 330, 36, "NO SAVES YET");
    AddButton(out, "finishexit", 180, 40, "EXIT");
    AddButton(out, "finishcredits", 180, 40, "CREDITS");
}

} // namespace tarvek
