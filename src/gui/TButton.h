#pragma once
// A clickable picture with three looks (normal, pointer over it, pressed). It fires when the
// mouse button is released over it, and at once for its key or pad button.

#include "gui/GuiObject.h"
#include "media/ImageList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarvek {

class TButton : public TGUIVisObject {
public:
    enum : int32_t { LeftPressed = 1, RightPressed = 2, Normal = 3, Over = 5, FrozenState = 6, SelectedState = 7 };

    TButton();

    // An icon button: the picture file's frames for the normal look, the overlay laid over the
    // other two looks.
    void CreateButton(TImageList icon, const Image* overlay);
    void SetBeforeClick(TImageList list);
    void SetSlide(TImageList list);
    void SetClick(TImageList list);
    void SetCoordinate(int32_t x, int32_t y);
    // Lays the image over every frame of all three looks; nothing without an image.
    void OverlayAll(const Image* image);
    void ToggleSelect();
    void ToggleFreeze();
    bool IsSelected() const { return Selected || State == SelectedState; }
    bool IsFreezed() const { return Frozen || State == FrozenState; }

    void Update(Image& target) override;
    bool IsInRange(int32_t x, int32_t y) const override;
    void Control(const ControlInput& input, int32_t& mouseButton) override;
    std::string QueryText() const override { return Name; }
    int32_t QuerySelection() const override { return IsSelected() ? 1 : 0; }

    int32_t State = Normal;
    TImageList BeforeClick;
    TImageList Slide;
    TImageList Click;
    bool Transparency = false;
    bool Selected = false;
    bool Frozen = false;
    bool LeftClickSoundOn = false, RightClickSoundOn = false, SlideSoundOn = false;
    int32_t FreezeType = 3;
    int32_t SelectType = 1;
    std::string LeftClickSound, RightClickSound, SlideSound;
    int32_t ClickJoyButton = 0;
    int32_t SelectKey = 0;

private:
    void GrowTo(const TImageList& list);
    TImageList* LookFor(int32_t code);
};

} // namespace tarvek
