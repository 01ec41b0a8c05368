#pragma once
// A list of frames played back one after another: GUI buttons, cursors and list boxes. Each
// frame owns its pixels.

#include "media/Image.h"
#include "media/Vsp16.h"

#include <cstdint>
#include <vector>
#include <optional>
#include <string_view>

namespace tarvek {

class TImageList {
public:
    // Appends a frame; a missing one (a reader that found nothing) is ignored.
    void AddEnd(std::optional<Image> node);
    // Removes the frame at node (a record returned by FindEnd or Frame, valid until the list
    // changes); unknown nodes are ignored.
    void Delete(const Image* node);
    void DeleteAll();
    Image* FindEnd();
    int32_t Count() const { return static_cast<int32_t>(frames_.size()); }
    int32_t PlaybackIndex() const { return playbackIndex_; }
    Image* Frame(int32_t index);

    // Draws the next frame at (x, y), colour-keyed or opaque; after the last frame playback
    // starts again at the first.
    void DrawFrame(Image& dest, int32_t x, int32_t y, bool keyed);

    // Appends every frame of a VSP16 file in the data folder; a wrong magic appends nothing.
    bool LoadVsp16(std::string_view fileName);
    // Opens file, appends at most count frames and leaves it open for LoadVsp16Spec, so one
    // file can be split over several lists.
    bool LoadVsp16Start(std::string_view fileName, int32_t count, std::optional<Vsp16File>& file);
    // Appends at most count further frames; returns how many it appended.
    int32_t LoadVsp16Spec(Vsp16File& file, int32_t count);

    int32_t MaxWidth() const;
    int32_t MaxHeight() const;
    // Draws image colour-keyed at (0, 0) into every frame.
    void PutOverLay(const Image& image);
    // A list holding copies of every frame in new pixel blocks.
    TImageList Duplicate() const;

private:
    std::vector<Image> frames_;
    size_t current_ = 0; // the next frame to draw; past the end: start again at the first
    int32_t playbackIndex_ = 0;
};

} // namespace tarvek
