#pragma once
// A menu screen: the objects of one script screen drawn over a background once per frame, with
// the pointer, keys and pad dispatched to them and four handlers telling the owner what the
// player did. At most one screen runs at a time.
//
// Handlers run inside Update. Whatever they do to the screen is safe: a handler that stops the
// screen ends that update (nothing else is dispatched or drawn), Update never runs inside itself
// (a nested call does nothing), and objects removed meanwhile live until the update is over.

#include "gui/GuiObject.h"
#include "media/Font.h"
#include "media/ImageList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

using ClickHandlerFn = std::function<void(const std::string& name, int32_t event, int32_t kind, const std::string& param)>;
using KeyHandlerFn = std::function<void(const std::string& name, int32_t kind, int32_t key)>;
using ScrollHandlerFn = std::function<void(const std::string& name, int32_t kind, int32_t arrived)>;
using ExitHandlerFn = std::function<void(TGUI& screen)>;

class TGUI {
public:
    TGUI();
    ~TGUI();
    TGUI(const TGUI&) = delete;
    TGUI& operator=(const TGUI&) = delete;

    // The screen's name in its script ("INVENTORY" for "[INVENTORY]").
    std::string ScreenName;

    // Objects in script order; later ones draw over earlier ones.
    TGUIObject* AddEnd(std::unique_ptr<TGUIObject> object);
    TGUIObject* FindEnd() const;
    // Removes the last object; during an update it is kept alive until the update ends.
    void RemoveEnd();
    const std::vector<std::unique_ptr<TGUIObject>>& Objects() const { return objects_; }

    // The first object of that name, ignoring case; nullptr when there is none.
    TGUIObject* Find(std::string_view name) const;
    TGUIVisObject* FindVisible(std::string_view name) const;
    template <class T> T* FindAs(std::string_view name) const { return dynamic_cast<T*>(Find(name)); }
    // Also looks inside grids and text lists (buttons, items).
    TGUIVisObject* FindDeep(std::string_view name) const;
    int32_t WidthOf(std::string_view name) const;
    int32_t HeightOf(std::string_view name) const;

    void SetCursor(TImageList list) { Cursor = std::move(list); }
    void SetClickCursor(TImageList list) { ClickCursor = std::move(list); }

    // The image the screen draws on; without one it draws on the display's screen image.
    void SetTarget(Image& target) { target_ = &target; }
    Image& Target() const;

    // False (and nothing started) while another screen runs.
    bool Start();
    void Stop();
    // One frame. False when the frame ended early: the screen was not running, a handler
    // stopped it, the exit key was used, or Update was called from inside itself.
    bool Update();
    void MouseRelease() {}
    void drawbackground();

    // The pointer as the main window reports it. A move to where the screen itself warped the
    // pointer is not a move of the player's.
    void PointerMovedTo(int32_t x, int32_t y);
    void MouseDown(int32_t x, int32_t y, int32_t button);
    void MouseUp(int32_t x, int32_t y);
    // Moves the pointer (screen fields and, through WarpHook, the system pointer).
    void WarpPointer(int32_t x, int32_t y);

    // Calls the click handler unless a handler already stopped the screen in this update.
    void FireClick(const std::string& name, int32_t event, int32_t kind, const std::string& param);
    void FireScroll(const std::string& name, int32_t kind, int32_t arrived);
    // True once a handler stopped the screen during the running update.
    bool UpdateAborted() const { return aborted_; }
    bool Updating() const { return updateDepth_ > 0; }
    bool Running() const { return running_; }
    // True while any enabled object is still sliding away: owners wait for this before they
    // bring the next panel in.
    bool AnyLeaving() const;

    // Fonts made by the script's MAKEFONTVSP lines.
    TFontList Fonts;
    TImageList BackGroundImages;
    TImageList Cursor;
    TImageList ClickCursor;
    Image SavedBackground;
    int32_t ExitJoyButton = 0;
    int32_t MouseX = 0, MouseY = 0;
    int32_t MouseButton = 0;
    // The mouse button is physically down (MouseDown until MouseUp): a pressed button waits
    // for the release.
    bool MouseHeld = false;
    int32_t JoyDirection = 0;
    int32_t JoyButton = 0;
    TGUIVisObject* ActiveObject = nullptr;
    bool ConstantState = false;
    bool CursorTransparency = false;
    bool BackgroundSaved = false;
    bool SaveBackground = true;
    int32_t KeyChar = 0;
    bool KeyTyped = false;
    // 0: Escape leaves the screen, so no screen is ever a trap.
    int32_t ExitKey = 0;
    bool PointerMoved = false;

    ClickHandlerFn ClickHandler;
    KeyHandlerFn KeyHandler;
    ScrollHandlerFn ScrollHandler;
    ExitHandlerFn ExitHandler;
    // Where a warp puts the system pointer; without one, the platform's pointer (which stays
    // put in headless runs). Tests watch warps here.
    std::function<void(int32_t x, int32_t y)> WarpHook;

private:
    void ReadInput();
    bool DispatchObjects(Image& target);

    std::vector<std::unique_ptr<TGUIObject>> objects_;
    std::vector<std::unique_ptr<TGUIObject>> removed_;
    Image* target_ = nullptr;
    TGUIVisObject* savedFocus_ = nullptr;
    bool running_ = false;
    bool aborted_ = false;
    int updateDepth_ = 0;
    bool warped_ = false;
    int32_t warpX_ = 0, warpY_ = 0;
};

// The screen started last while it runs, else nullptr.
TGUI* CurrentScreen();
// Set while a screen runs; the main window's key handling reads it.
bool GuiRunning();

} // namespace tarvek
