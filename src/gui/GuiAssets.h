#pragma once
// Where the menu screens get their picture and font files: the data folder, or another source
// (the lint's data folder, the tests' files in memory).

#include "media/Font.h"
#include "media/ImageList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvek {

using GuiFileSource = std::function<std::optional<std::vector<uint8_t>>(std::string_view name)>;

// An empty source means the data folder.
void SetGuiFileSource(GuiFileSource source);
std::optional<std::vector<uint8_t>> ReadGuiFile(std::string_view name);

// Every frame of a VSP16 file; nothing when the file is missing or is not a VSP16 file.
std::optional<TImageList> LoadGuiFrames(std::string_view name);
// The font's characters from a VSP16 file; false when the file is missing or not a VSP16 file.
bool LoadGuiFont(TFont& font, std::string_view name);

// Sets the source for as long as it lives (tests, the lint).
class ScopedGuiFileSource {
public:
    explicit ScopedGuiFileSource(GuiFileSource source);
    ~ScopedGuiFileSource();
    ScopedGuiFileSource(const ScopedGuiFileSource&) = delete;
    ScopedGuiFileSource& operator=(const ScopedGuiFileSource&) = delete;

private:
    GuiFileSource previous_;
};

} // namespace tarvek
