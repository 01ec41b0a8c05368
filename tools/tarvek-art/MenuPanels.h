#pragma once
// The pictures the menu screens (save, load, finish, inventory, shop) are built of: plain framed
// panels, and buttons: the panel, lit with a gold rim while pointed at and pressed darker while
// clicked, with its word lettered in.

#include "Catalogue.h"

#include <string>
#include <vector>

namespace tarvek {

// A plain panel of that size with a frame `frame` pixels wide.
ArtOutput PanelPicture(std::string name, int w, int h, int frame, std::string note);

enum class ButtonLook { Plain, Over, Down };

Canvas ButtonFace(const ArtKit& kit, int w, int h, ButtonLook look);
// The face with its label centred, gold while pointed at.
Canvas LabelledButton(const ArtKit& kit, int w, int h, ButtonLook look, const std::string& label);
// The three pictures of a labelled button: NAME, NAMEover, NAMEdown; `screens` says where it
// is used, for the manifest.
void AddLabelledButton(std::vector<ArtOutput>& out, const std::string& name, int w, int h, const std::string& label,
                       const std::string& screens);

} // namespace tarvek
