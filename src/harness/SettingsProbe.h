#pragma once
// The player's settings as the harness sees them, for checking that the inventory's options page
// and the main menu's Settings change the same switches: "expect var settings.music = true",
// settings.effects, settings.musicvolume, settings.effectsvolume.

#include "harness/GameProbe.h"

namespace tarvek {

class SettingsProbe : public ProbePart {
public:
    std::optional<std::string> Var(const std::string& name) override;
};

} // namespace tarvek
