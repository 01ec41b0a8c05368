/*
 * Builds the outputs for plain panels and labelled buttons. A button grows in layers: ButtonFace
 * draws the panel with its rim or dark field, LabelledButton letters the word over it, and
 * AddLabelledButton appends one output per look. The lambdas copy what they need, as they run
 * after these functions have returned.
 */
#include "MenuPanels.h"

#include "Panel.h"

#include <utility>

namespace tarvek {

ArtOutput PanelPicture(std::string name, int w, int h, int frame, std::string note) {
    return OneFrame(std::move(name), w, h, std::move(note), [w, h, frame](const ArtKit& k, Rng&) {
        Canvas c(w, h);
        DrawPanel(c, 0, 0, w, h, k.palette, frame);
        return c;
    });
}

Canvas ButtonFace(const ArtKit& kit, int w, int h, ButtonLook look) {
    Canvas c(w, h);
    DrawPanel(c, 0, 0, w, h, kit.palette, 2);
    if (look == ButtonLook::Over) {
        const Rgba rim = kit.palette["gold0"];
        // The rim is two pixels thick and set in by three: at a height of 40 it takes rows 3, 4,
        // 35 and 36.
        c.fillRect(3, 3, w - 6, 2, rim);
        c.fillRect(3, h - 5, w - 6, 2, rim);
        c.fillRect(3, 3, 2, h - 6, rim);
        c.fillRect(w - 5, 3, 2, h - 6, rim);
    } else if (look == ButtonLook::Down) {
        c.fillRect(5, 5, w - 10, h - 10, kit.palette["blue3"]);
    }
    return c;
}

Canvas LabelledButton(const ArtKit& kit, int w, int h, ButtonLook look, const std::string& label) {
    Canvas c = ButtonFace(kit, w, h, look);
    // 14 rows are reckoned for the word: a height of 40 puts it at y 13, one of 36 at y 11.
    kit.font.drawCentred(c, w / 2, (h - 14) / 2, label, 2,
                         look == ButtonLook::Over ? kit.palette["gold0"] : kit.palette["cream"], kit.palette["ink"]);
    return c;
}

void AddLabelledButton(std::vector<ArtOutput>& out, const std::string& name, int w, int h, const std::string& label,
                       const std::string& screens) {
    const ButtonLook looks[] = {ButtonLook::Plain, ButtonLook::Over, ButtonLook::Down};
    // Runs in step with looks, so both must change together.
    const char* suffix[] = {"", "over", "down"};
    for (int i = 0; i < 3; ++i) {
        const ButtonLook look = looks[i];
        out.push_back(OneFrame(name + suffix[i], w, h, screens + ": the " + label + " button",
                               [w, h, look, label](const ArtKit& k, Rng&) { return LabelledButton(k, w, h, look, label); }));
    }
}

} // namespace tarvek
