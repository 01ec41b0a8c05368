/*
 * Holds a sequence of frames and plays them one per draw call. Loading and duplicating both append
 * through AddEnd, while DrawFrame moves the play position on and wraps it. Pointers from FindEnd
 * and Frame point into the vector, so they go stale once frames are added or removed.
 */
#include "media/ImageList.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace tarvek {

void TImageList::AddEnd(std::optional<Image> node)
{
    if (node)
        frames_.push_back(std::move(*node));
}

// The frame is matched by its address, not its pixels. With the play position at 3, deleting index
// 1 moves it to 2, so the same frame is still drawn next.
void TImageList::Delete(const Image* node)
{
    auto it = std::find_if(frames_.begin(), frames_.end(), [&](const Image& frame) { return &frame == node; });
    if (it == frames_.end())
        return;
    const size_t index = static_cast<size_t>(it - frames_.begin());
    frames_.erase(it);
    // The frame after the deleted one is now at its index.
    if (current_ > index)
        --current_;
}

void TImageList::DeleteAll()
{
    frames_.clear();
    current_ = 0;
    playbackIndex_ = 0;
}

Image* TImageList::FindEnd() { return frames_.empty() ? nullptr : &frames_.back(); }

Image* TImageList::Frame(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= frames_.size())
        return nullptr;
    return &frames_[static_cast<size_t>(index)];
}

void TImageList::DrawFrame(Image& dest, int32_t x, int32_t y, bool keyed)
{
    // After the last of three frames the position stays at 3 until the next draw wraps it.
    if (current_ >= frames_.size()) {
        current_ = 0;
        playbackIndex_ = 0;
    }
    // Still out of range after the reset means the list is empty.
    if (current_ >= frames_.size())
        return;
    Blit(dest, x, y, frames_[current_], false, keyed ? BlitKeyed : BlitOpaque);
    ++playbackIndex_;
    ++current_;
}

bool TImageList::LoadVsp16(std::string_view fileName)
{
    auto file = Vsp16File::OpenData(fileName);
    if (!file || !file->MagicOk())
        return false;
    LoadVsp16Spec(*file, INT32_MAX);
    return true;
}

bool TImageList::LoadVsp16Start(std::string_view fileName, int32_t count, std::optional<Vsp16File>& file)
{
    file = Vsp16File::OpenData(fileName);
    if (!file || !file->MagicOk())
        return false;
    LoadVsp16Spec(*file, count);
    return true;
}

int32_t TImageList::LoadVsp16Spec(Vsp16File& file, int32_t count)
{
    int32_t added = 0;
    // The count is tested before the read, so the first frame not wanted stays in the file for the
    // next list.
    while (added < count) {
        auto frame = ReadFrameNode(file);
        if (!frame)
            break;
        AddEnd(std::move(frame));
        ++added;
    }
    return added;
}

int32_t TImageList::MaxWidth() const
{
    int32_t widest = 0;
    for (const auto& frame : frames_)
        widest = std::max(widest, frame.width);
    return widest;
}

int32_t TImageList::MaxHeight() const
{
    int32_t tallest = 0;
    for (const auto& frame : frames_)
        tallest = std::max(tallest, frame.height);
    return tallest;
}

void TImageList::PutOverLay(const Image& image)
{
    for (auto& frame : frames_)
        Blit(frame, 0, 0, image, false, BlitKeyed);
}

TImageList TImageList::Duplicate() const
{
    TImageList copy;
    for (const auto& frame : frames_) {
        // Copying the record alone would share the pixels, so each frame gets a new block.
        Image fresh;
        CreateImage(fresh, frame.width, frame.height);
        if (!fresh.empty() && !frame.empty())
            for (int32_t y = 0; y < frame.height; ++y)
                std::memcpy(fresh.row(y), frame.row(y), static_cast<size_t>(frame.width) * sizeof(uint16_t));
        copy.AddEnd(std::move(fresh));
    }
    return copy;
}

} // namespace tarvek
