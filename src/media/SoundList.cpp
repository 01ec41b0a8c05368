/*
 * Plays one-shot effects from a short list of loaded buffers and one looping sound from a buffer
 * of its own. A request must pass the switches and the device check; an effect then reuses an idle
 * entry of its name or asks the loader for a new buffer. In an archive-backed list the loader goes
 * through a cache of converted samples, so a name that has left the list can return without being
 * read again.
 */
#include "media/SoundList.h"

#include "media/Display.h"
#include "media/Stuff.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace tarvek {

SoundSwitches gSound;

std::unique_ptr<tsoundlist> gSoundList;

namespace {

// Converted effects by name, each in a buffer that never plays and only lends its samples.
class ConvertedSounds {
public:
    explicit ConvertedSounds(tsoundlist::WaveLoader read) : read_(std::move(read)) {}

    bool Load(std::string_view name, SoundBuffer& buffer)
    {
        // Counts requests, not time; entries are stamped with it, and the smallest stamp is the
        // one evicted.
        ++uses_;
        if (const auto it = kept_.find(name); it != kept_.end()) {
            buffer = it->second.buffer.Share();
            it->second.lastUse = uses_;
            if (buffer.Loaded())
                return true;
            // The device was opened anew since: convert again.
            kept_.erase(it);
        }
        SoundBuffer converted;
        if (!read_ || !read_(name, converted) || !converted.Loaded()) {
            buffer.Release();
            return false;
        }
        // If sharing yields no loaded buffer, the converted one itself goes to the caller and
        // nothing is kept: the load still succeeds, but the next request converts again.
        buffer = converted.Share();
        if (!buffer.Loaded()) {
            buffer = std::move(converted);
            return true;
        }
        if (kept_.size() >= tsoundlist::kMaxConverted) {
            const auto oldest = std::min_element(kept_.begin(), kept_.end(),
                [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
            kept_.erase(oldest);
        }
        kept_.emplace(std::string(name), Kept{std::move(converted), uses_});
        return true;
    }

private:
    struct Kept {
        SoundBuffer buffer;
        uint64_t lastUse = 0;
    };
    tsoundlist::WaveLoader read_;
    std::map<std::string, Kept, std::less<>> kept_;
    uint64_t uses_ = 0;
};

} // namespace

tsoundlist::WaveLoader tsoundlist::ConvertingOnce(WaveLoader read)
{
    // Copies of a std::function copy what it captures, so the shared pointer makes them all use
    // one cache.
    auto sounds = std::make_shared<ConvertedSounds>(std::move(read));
    return [sounds](std::string_view name, SoundBuffer& buffer) { return sounds->Load(name, buffer); };
}

tsoundlist::tsoundlist(std::string_view archiveName) : tsoundlist(tStuff::OpenData(archiveName)) {}

tsoundlist::tsoundlist(std::unique_ptr<tStuff> archive) : archive_(std::move(archive))
{
    if (archive_)
        LogLine("sound list from %s, %d members", archive_->ArchiveName().c_str(), archive_->MemberCount());
    // The loader captures this, so the list must stay at one address; its deleted copy operations
    // also rule out moving it.
    loader_ = ConvertingOnce([this](std::string_view name, SoundBuffer& buffer) {
        return archive_ && archive_->LoadWaveMember(name, buffer);
    });
}

tsoundlist::tsoundlist(WaveLoader loader) : loader_(std::move(loader)) {}

// The entries free their chunks before the archive goes.
tsoundlist::~tsoundlist() = default;

bool tsoundlist::Enabled() const { return gSound.available && gSound.on && Audio().IsOpen(); }

void tsoundlist::PlaySound(std::string_view name, int32_t pan)
{
    if (!Enabled())
        return;
    // Only the newest entry of this name is examined. While it plays, another buffer is loaded
    // even if an older duplicate is idle.
    const auto found = std::find_if(entries_.begin(), entries_.end(),
        [name](const SoundEntry& entry) { return entry.name == name; });
    if (found != entries_.end() && !found->buffer.Playing()) {
        // A replayed entry keeps its place, so the list is ordered by loading, not by last play.
        found->buffer.SetPan(pan);
        found->buffer.Play(false);
        return;
    }
    SoundEntry entry;
    entry.name = std::string(name);
    if (!loader_ || !loader_(name, entry.buffer) || !entry.buffer.Loaded()) {
        ShowFileWarning("Sound Warning: File " + entry.name + " not found");
        return;
    }
    // Only a sound that did load pushes the oldest out, so a missing name cannot empty the list.
    if (entries_.size() >= kMaxEntries)
        entries_.pop_back();
    LogLine("sound %s loaded", entry.name.c_str());
    entry.buffer.SetPan(pan);
    entry.buffer.Play(false);
    entries_.push_front(std::move(entry));
}

void tsoundlist::PlayLooping(std::string_view name, int32_t pan)
{
    // A paused loop is still loaded and also blocks a new one; StopLooping has to come first to
    // change the sound.
    if (!Enabled() || looping_.Loaded())
        return;
    if (!loader_ || !loader_(name, looping_) || !looping_.Loaded()) {
        looping_.Release();
        LogLine("looping sound %.*s not found", static_cast<int>(name.size()), name.data());
        return;
    }
    loopingName_ = std::string(name);
    looping_.SetPan(pan);
    looping_.Play(true);
}

void tsoundlist::StopLooping()
{
    looping_.Stop();
    looping_.Release();
    loopingName_.clear();
}

void tsoundlist::PauseLooping(bool paused)
{
    if (paused)
        looping_.Stop();
    else if (Enabled())
        looping_.Play(true);
}

std::vector<std::string> tsoundlist::Names() const
{
    std::vector<std::string> names;
    for (const SoundEntry& entry : entries_)
        names.push_back(entry.name);
    return names;
}

void PlaySound(std::string_view name, int32_t pan)
{
    if (gSoundList)
        gSoundList->PlaySound(name, pan);
}

void PlayLooping(std::string_view name, int32_t pan)
{
    if (gSoundList)
        gSoundList->PlayLooping(name, pan);
}

void StopLooping()
{
    if (gSoundList)
        gSoundList->StopLooping();
}

bool SetupSound() { return Audio().Open(); }

void ReleaseSound() { Audio().Close(); }

void SetEffectsPaused(bool paused) { Audio().PauseEffects(paused); }

// The step per pixel is truncated before it is multiplied: at 640 wide half is 320, 10000 / 320 is
// 31, and x = 420 gives 3100 rather than 3125.
int32_t PanFromX(int32_t x)
{
    const int32_t half = gDisplay.screenWidth / 2;
    // A width of 0 or 1 makes half 0, which would divide by zero below.
    if (half <= 0)
        return 0;
    // The original value runs past the ends for positions off the screen.
    return std::clamp((10000 / half) * (x - half), kPanLeft, kPanRight);
}

} // namespace tarvek
