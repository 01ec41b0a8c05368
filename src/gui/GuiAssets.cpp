/*
 * Fetches menu pictures and fonts through one replaceable file source shared by the whole program.
 * Both loaders go through ReadGuiFile, so a swapped source reaches them all.
 */
#include "gui/GuiAssets.h"

#include "media/Vsp16.h"
#include "platform/Files.h"

#include <climits>

namespace tarvek {

namespace {
GuiFileSource& Source()
{
    static GuiFileSource source;
    return source;
}
} // namespace

void SetGuiFileSource(GuiFileSource source) { Source() = std::move(source); }

std::optional<std::vector<uint8_t>> ReadGuiFile(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    // A source that is set answers alone; the data folder is not tried when it finds nothing.
    if (Source())
        return Source()(name);
    return ReadDataFile(name);
}

std::optional<TImageList> LoadGuiFrames(std::string_view name)
{
    auto bytes = ReadGuiFile(name);
    if (!bytes)
        return std::nullopt;
    Vsp16File file(std::move(*bytes));
    if (!file.MagicOk())
        return std::nullopt;
    TImageList list;
    list.LoadVsp16Spec(file, INT32_MAX);
    return list;
}

bool LoadGuiFont(TFont& font, std::string_view name)
{
    auto bytes = ReadGuiFile(name);
    if (!bytes)
        return false;
    Vsp16File file(std::move(*bytes));
    return font.LoadVsp16(file);
}

// The previous source is put back on destruction, so nested scopes must end in reverse order.
ScopedGuiFileSource::ScopedGuiFileSource(GuiFileSource source) : previous_(std::move(Source()))
{
    Source() = std::move(source);
}

ScopedGuiFileSource::~ScopedGuiFileSource() { Source() = std::move(previous_); }

} // namespace tarvek
