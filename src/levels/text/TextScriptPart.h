#pragma once
// The level-script statements that put words and pictures on the screen: "displaytypetext"
// (the typewriter box), "displaybook" (a talk entry shown as a book page) and "displayanim" (the
// animation player). Each returns when the player is done with the display.

#include "levels/ScriptHost.h"

namespace tarvek {

class ScriptMembers;

class TextScriptPart : public ScriptPart {
public:
    // Talk entries come from members (the world's level archive).
    explicit TextScriptPart(const ScriptMembers& members) : members_(members) {}

    bool ShowTypeText(std::string_view text) override;
    bool ShowBook(const ScriptBook& book) override;
    bool ShowAnimation(const ScriptAnimation& anim) override;

private:
    const ScriptMembers& members_;
};

} // namespace tarvek
