/*
 * Shares loaded sprite sets between users by name. The first LoadSpriteSet for a name reads the
 * file through LoadFramesInto and stores the frames in an entry; later ones copy from that entry
 * and raise its user count. ReleaseSpriteSet lowers the count, so each load needs one release
 * under the same name.
 */
#include "media/SpriteCache.h"

#include "media/Vsp16.h"
#include "platform/Log.h"

#include <algorithm>
#include <utility>

namespace tarvek {

namespace {
// The records 0..lastIndex that exist in the caller's array.
size_t UsableCount(std::span<Image> images, int32_t lastIndex)
{
    // lastIndex is inclusive: 15 asks for 16 records, cut to 10 if the array has only 10.
    if (lastIndex < 0)
        return 0;
    return std::min(images.size(), static_cast<size_t>(lastIndex) + 1);
}
}

int32_t LoadFramesInto(Vsp16File& file, std::span<Image> images, int32_t lastIndex, bool* broken)
{
    const size_t usable = UsableCount(images, lastIndex);
    // Clearing first leaves the slots after the last loaded frame empty instead of holding an
    // earlier set.
    std::fill_n(images.begin(), usable, Image{});
    size_t loaded = 0;
    bool cut = !file.MagicOk();
    while (loaded < usable && !file.AtEnd()) {
        if (!file.ReadFrame(images[loaded])) {
            cut = true;
            break;
        }
        ++loaded;
    }
    if (broken)
        *broken = cut;
    return static_cast<int32_t>(loaded);
}

std::vector<titemlist::Entry>::const_iterator titemlist::Find(std::string_view name) const
{
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

std::vector<titemlist::Entry>::iterator titemlist::Find(std::string_view name)
{
    // Reuses the const search; the offset turns its result into a mutable iterator, and a miss
    // becomes end().
    return entries_.begin() + (std::as_const(*this).Find(name) - entries_.cbegin());
}

int32_t titemlist::UserCount(std::string_view name) const
{
    auto it = Find(name);
    return it == entries_.end() ? 0 : it->users;
}

int32_t titemlist::LoadSpriteSet(std::span<Image> images, int32_t lastIndex, std::string_view name)
{
    const size_t usable = UsableCount(images, lastIndex);
    if (auto entry = Find(name); entry != entries_.end()) {
        ++entry->users;
        // With 6 cached frames and lastIndex 9, six are copied and slots 6 to 9 are emptied.
        const size_t shared = std::min(entry->frames.size(), usable);
        std::copy_n(entry->frames.begin(), shared, images.begin());
        std::fill(images.begin() + static_cast<ptrdiff_t>(shared), images.begin() + static_cast<ptrdiff_t>(usable), Image{});
        return static_cast<int32_t>(entry->frames.size());
    }

    Entry entry;
    entry.name = std::string(name);
    entry.users = 1;
    const std::string fileName = "Art16\\" + entry.name + ".vsp";
    int32_t loaded = 0;
    if (auto file = Vsp16File::OpenData(fileName)) {
        bool broken = false;
        loaded = LoadFramesInto(*file, images, lastIndex, &broken);
        if (!file->MagicOk())
            LogLine("%s is not a sprite file: no frames", fileName.c_str());
        else if (broken)
            LogLine("%s: frame %d is broken; the set ends there", fileName.c_str(), loaded);
    } else {
        std::fill_n(images.begin(), usable, Image{});
        ShowFileWarning("Graphics Warning: File " + fileName + " not found");
    }
    entry.frames.assign(images.begin(), images.begin() + loaded);
    // A missing file is stored too, with no frames, so its warning is not repeated while the entry
    // has users.
    entries_.push_back(std::move(entry));
    return loaded;
}

void titemlist::ReleaseSpriteSet(std::span<Image> images, int32_t lastIndex, std::string_view name)
{
    FreeImages(images, lastIndex);
    auto it = Find(name);
    if (it == entries_.end())
        return;
    // The last user's release drops the entry, and the next load reads the file again.
    if (--it->users <= 0)
        entries_.erase(it);
}

} // namespace tarvek
