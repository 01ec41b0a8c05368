/*
 * Answers from the shared gSettings at the moment of the question, keeping no copy: switches as
 * true or false, volumes as decimal text, and nullopt for an unknown name.
 */
#include "harness/SettingsProbe.h"

#include "media/Settings.h"

namespace tarvek {

std::optional<std::string> SettingsProbe::Var(const std::string& name)
{
    auto onOff = [](bool on) { return std::string(on ? "true" : "false"); };
    if (name == "settings.music")
        return onOff(gSettings.music);
    if (name == "settings.effects")
        return onOff(gSettings.effects);
    if (name == "settings.musicvolume")
        return std::to_string(gSettings.musicVolume);
    if (name == "settings.effectsvolume")
        return std::to_string(gSettings.effectsVolume);
    return std::nullopt;
}

} // namespace tarvek
