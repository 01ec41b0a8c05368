// The save, load and finish screens: their panel, the list's slots, the message line, the
// arrows that scroll the list and the buttons of the overwrite question, of the empty load screen
// and of the finish screen, with the labels drawn into them in the picture lettering.
#include "Catalogue.h"
#include "MenuPanels.h"
#include "Panel.h"

#include <string>

namespace tarvek {

namespace {

// An arrow on a square button, pointing up or down.
Canvas Arrow(const ArtKit& kit, bool up, ButtonLook look) {
    const int s = 36;
    Canvas c = ButtonFace(kit, s, s, look);
    const Rgba fill = look == ButtonLook::Over ? kit.palette["gold0"] : kit.palette["cream"];
    for (int row = 0; row < 10; ++row) {
        const int y = up ? 12 + row : 23 - row;
        c.fillRect(s / 2 - row - 1, y, 2 * row + 2, 1, fill);
    }
    return c;
}

void AddButton(std::vector<ArtOutput>& out, const std::string& name, int w, int h, const std::string& label) {
    AddLabelledButton(out, name, w, h, label, "menu screens");
}

} // namespace

void AddMenuScreenPictures(std::vector<ArtOutput>& out) {
    out.push_back(PanelPicture("savepanel", 600, 448, 3, "save and load screens: the panel behind everything, at (20, 16)"));
    out.push_back(PanelPicture("saveslot", 340, 30, 1, "save and load screens: the frame of one name in the list"));
    out.push_back(PanelPicture("saveline", 560, 34, 2, "save and load screens: the question and the message line"));
    out.push_back(OneFrame("savecaret", 4, 22, "save screen: the typing mark",
                      [](const ArtKit& k, Rng&) { return Canvas(4, 22, k.palette["gold0"]); }));
    out.push_back(OneFrame("savecaretoff", 4, 22, "save screen: the typing mark while the box waits",
                      [](const ArtKit& k, Rng&) { return Canvas(4, 22, k.palette["stone2"]); }));
    const ButtonLook looks[] = {ButtonLook::Plain, ButtonLook::Over};
    const char* suffix[] = {"", "over"};
    for (int i = 0; i < 2; ++i) {
        const ButtonLook look = looks[i];
        out.push_back(OneFrame(std::string("saveup") + suffix[i], 36, 36, "save and load screens: more names above",
                          [look](const ArtKit& k, Rng&) { return Arrow(k, true, look); }));
        out.push_back(OneFrame(std::string("savedown") + suffix[i], 36, 36, "save and load screens: more names below",
                          [look](const ArtKit& k, Rng&) { return Arrow(k, false, look); }));
    }
    AddButton(out, "saveyes", 110, 36, "YES");
    AddButton(out, "saveno", 110, 36, "NO");
    AddButton(out, "savenone", 330, 36, "NO SAVES YET");
    AddButton(out, "finishexit", 180, 40, "EXIT");
    AddButton(out, "finishcredits", 180, 40, "CREDITS");
}

} // namespace tarvek
