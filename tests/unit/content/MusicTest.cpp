/*
 * Checks the tune sources: the expected .abc files exist, they compile through build.sh, and the
 * MIDI files that come out have enough voices, a sensible length and voices that end together.
 * ReadMidi takes the header and the track chunks apart, ReadTrack decodes the events of one track,
 * and both fill a MidiSummary whose tempo map is shared by all tracks. The tests judge the music
 * from that summary alone. The two tests that compile need abc2midi and skip without it; each
 * builds into a TempDir of its own.
 */
#include "media/ByteReader.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

const fs::path kMusicDir = fs::path(TARVEK_SOURCE_DIR) / "content" / "music";
constexpr int kDrumChannel = 9; // channel 10 counted from 1

// What the tests need to know about a compiled tune: per track, where it ends, how many
// notes it plays on which channels, and which programs it selects; plus the tempo map.
struct MidiTrack {
    // Absolute tick of the end-of-track event, or of the last event if the data stops without one.
    uint32_t endTick = 0;
    int notes = 0;
    std::set<int> channels;
    std::set<int> programs;
};

struct MidiSummary {
    uint16_t division = 0;
    std::vector<MidiTrack> tracks;
    // Kept in tick order, which Seconds relies on; a later event on the same tick replaces the
    // earlier one.
    std::map<uint32_t, uint32_t> tempos; // tick -> microseconds per quarter note

    // Adds up the stretches between tempo changes, each at the tempo then in force. With division
    // 480, 500000 at tick 0 and 1000000 at tick 960, tick 1440 gives 960 ticks = 1 s plus 480
    // ticks = 1 s, so 2 s.
    double Seconds(uint32_t tick) const
    {
        double seconds = 0;
        uint32_t at = 0;
        // MIDI's default tempo, 120 quarter notes a minute, holds until the first tempo event.
        uint32_t usPerQuarter = 500000;
        for (const auto& [t, us] : tempos) {
            if (t > tick)
                break;
            // The cast comes first so that the product is formed in double and cannot overflow 32
            // bits.
            seconds += double(t - at) * usPerQuarter / division / 1e6;
            at = t;
            usPerQuarter = us;
        }
        return seconds + double(tick - at) * usPerQuarter / division / 1e6;
    }
};

// Reads n bytes, highest first: 0x01 0xe0 gives 480. n must not exceed 4, or the upper bytes are
// shifted out. On false, out holds a partial value.
bool BigEndian(ByteReader& r, size_t n, uint32_t& out)
{
    out = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = 0;
        if (!r.u8(b))
            return false;
        out = (out << 8) | b;
    }
    return true;
}

// Reads a MIDI variable-length number: seven bits a byte, with the top bit set while more follow.
// 0x83 0x60 gives 3 * 128 + 96 = 480. A fourth byte that still announces another is refused.
bool VarLength(ByteReader& r, uint32_t& out)
{
    out = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t b = 0;
        if (!r.u8(b))
            return false;
        out = (out << 7) | (b & 0x7f);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

bool ReadTrack(std::span<const uint8_t> data, MidiTrack& track, std::map<uint32_t, uint32_t>& tempos)
{
    ByteReader r(data);
    uint32_t tick = 0;
    // The last channel status, kept for events that leave theirs out (running status); 0 means
    // none has been seen yet.
    uint8_t status = 0;
    while (!r.atEnd()) {
        uint32_t delta = 0;
        uint8_t first = 0;
        if (!VarLength(r, delta) || !r.u8(first))
            return false;
        // Counted before the event is sorted by type, because skipped events move time forward
        // too.
        tick += delta;
        if (first == 0xff) {
            uint8_t type = 0;
            uint32_t length = 0;
            std::span<const uint8_t> body;
            if (!r.u8(type) || !VarLength(r, length) || !r.bytes(length, body))
                return false;
            // A tempo event holds three bytes, highest first: 07 a1 20 is 500000. It goes under
            // its absolute tick, whichever track carries it.
            if (type == 0x51 && body.size() == 3)
                tempos[tick] = uint32_t(body[0]) << 16 | uint32_t(body[1]) << 8 | body[2];
            if (type == 0x2f)
                break;
            continue;
        }
        if (first == 0xf0 || first == 0xf7) {
            uint32_t length = 0;
            if (!VarLength(r, length) || !r.skip(length))
                return false;
            continue;
        }
        // Without the top bit, this byte is already the first data byte of an event that reuses
        // the previous status.
        uint8_t data1 = first;
        if (first & 0x80) {
            status = first;
            if (!r.u8(data1))
                return false;
        } else if (status == 0) {
            return false;
        }
        const int kind = status & 0xf0;
        const int channel = status & 0x0f;
        uint8_t data2 = 0;
        // Program change and channel pressure carry one data byte, the other channel events two. A
        // wrong count here would put every later event out of step.
        if (kind != 0xc0 && kind != 0xd0 && !r.u8(data2))
            return false;
        // A note-on with velocity 0 is a note-off, so it is not counted.
        if (kind == 0x90 && data2 > 0) {
            ++track.notes;
            track.channels.insert(channel);
        }
        if (kind == 0xc0)
            track.programs.insert(data1);
    }
    track.endTick = tick;
    return true;
}

std::optional<MidiSummary> ReadMidi(std::span<const uint8_t> bytes)
{
    ByteReader r(bytes);
    std::string tag;
    uint32_t headerLength = 0, format = 0, count = 0, division = 0;
    // The order matters: the length is known to be at least 6 before 6 is subtracted. A zero
    // division would break Seconds, and one with the top bit set counts SMPTE frames instead of
    // ticks per quarter note.
    if (!r.text(4, tag) || tag != "MThd" || !BigEndian(r, 4, headerLength) || headerLength < 6 ||
        !BigEndian(r, 2, format) || !BigEndian(r, 2, count) || !BigEndian(r, 2, division) ||
        !r.skip(headerLength - 6) || division == 0 || (division & 0x8000))
        return std::nullopt;
    MidiSummary summary;
    summary.division = uint16_t(division);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        std::span<const uint8_t> body;
        // The body is cut to the chunk's own length, so a faulty track cannot read on into the
        // next one.
        if (!r.text(4, tag) || tag != "MTrk" || !BigEndian(r, 4, length) || !r.bytes(length, body))
            return std::nullopt;
        MidiTrack track;
        if (!ReadTrack(body, track, summary.tempos))
            return std::nullopt;
        summary.tracks.push_back(track);
    }
    return summary;
}

// A file that cannot be opened gives an empty vector, which ReadMidi then refuses for want of a
// header.
std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HaveAbc2Midi()
{
    return std::system("command -v abc2midi >/dev/null 2>&1") == 0;
}

// Runs a build script; returns its exit status (-1 when it did not exit normally).
int RunBuild(const fs::path& script, const fs::path& outDir, const fs::path& log)
{
    const std::string command =
        "'" + script.string() + "' '" + outDir.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked first.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A scratch directory with the process id in its name, so that test runs side by side do not share
// it. The destructor also runs when an ASSERT leaves the test early.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> TuneNames()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kMusicDir))
        if (entry.path().extension() == ".abc")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the order of the checks the same everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Music, EveryPlaceHasItsTune)
{
    // The first four are named by the screens (story, menu, ending, game over); the rest are
    // the names the levels' headers give.
    const char* names[] = {"opening1", "mox1",   "win",   "die",   "town", "fields",
                           "temple",   "machine", "boss", "river", "disco"};
    for (const char* name : names)
        EXPECT_TRUE(fs::is_regular_file(kMusicDir / (std::string(name) + ".abc"))) << name;
    // Music files are looked up by lower-case name.
    for (const auto& name : TuneNames())
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        })) << name;
}

TEST(Music, EveryTuneCompilesAndLoopsInStep)
{
    if (!HaveAbc2Midi())
        GTEST_SKIP() << "abc2midi is not installed";
    TempDir out("tarvek-music");
    const fs::path log = out.path() / "build.log";
    const int status = RunBuild(kMusicDir / "build.sh", out.path() / "music", log);
    const auto complaints = ReadBytes(log);
    ASSERT_EQ(status, 0) << std::string(complaints.begin(), complaints.end());

    const auto names = TuneNames();
    // With no names the loop below would check nothing and still pass.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto bytes = ReadBytes(out.path() / "music" / (name + ".mid"));
        const auto midi = ReadMidi(bytes);
        ASSERT_TRUE(midi.has_value());

        uint32_t shortest = UINT32_MAX, longest = 0;
        int voices = 0;
        for (const auto& track : midi->tracks) {
            // A track without notes, such as one that only sets the tempo, is no voice, and its
            // end must not count.
            if (track.notes == 0)
                continue;
            ++voices;
            shortest = std::min(shortest, track.endTick);
            longest = std::max(longest, track.endTick);
            // A melodic voice without a program would fall back to the piano.
            if (!track.channels.count(kDrumChannel)) {
                EXPECT_FALSE(track.programs.empty());
            }
        }
        // The tolerance below is an eighth of a quarter note: 60 ticks at a division of 480.
        EXPECT_GE(voices, 3);
        // All voices stop together, so the restart lands on the beat.
        EXPECT_LE(longest - shortest, uint32_t(midi->division / 8));
        const double seconds = midi->Seconds(longest);
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 90.0);
    }
}

TEST(Music, BuildRefusesATuneOutOfStep)
{
    if (!HaveAbc2Midi())
        GTEST_SKIP() << "abc2midi is not installed";
    TempDir dir("tarvek-music-bad");
    fs::copy_file(kMusicDir / "build.sh", dir.path() / "build.sh");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // script runs.
    std::ofstream(dir.path() / "good.abc") << "X:1\nT:good\nM:4/4\nL:1/8\nK:C\n"
                                              "V:1\nc2 d2 e2 f2 | g8 |]\nV:2\nC8 | G,8 |]\n";
    // The second voice is one beat short: abc2midi warns but still writes a file.
    std::ofstream(dir.path() / "bad.abc") << "X:1\nT:bad\nM:4/4\nL:1/8\nK:C\n"
                                             "V:1\nc2 d2 e2 f2 | g8 |]\nV:2\nC8 | G,6 |]\n";
    const fs::path outDir = dir.path() / "out";
    // One bad tune makes the whole build fail with status 1, yet the good one must still be
    // written and the bad one must leave no file behind.
    EXPECT_EQ(RunBuild(dir.path() / "build.sh", outDir, dir.path() / "build.log"), 1);
    EXPECT_TRUE(fs::is_regular_file(outDir / "good.mid"));
    EXPECT_FALSE(fs::exists(outDir / "bad.mid"));
    EXPECT_FALSE(fs::exists(outDir / "bad.mid.tmp"));
    const auto log = ReadBytes(dir.path() / "build.log");
    EXPECT_NE(std::string(log.begin(), log.end()).find("bad.abc"), std::string::npos);
}

// The first header is valid (division 0x01e0 = 480), but its track claims 9 bytes and only 3
// follow. The second fails on its tag.
TEST(Music, SummaryRefusesTruncatedFiles)
{
    // Header of a one-track file whose track claims more bytes than there are.
    const std::vector<uint8_t> truncated = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xe0,
                                            'M', 'T', 'r', 'k', 0, 0, 0, 9, 0, 0x90, 60};
    EXPECT_FALSE(ReadMidi(truncated).has_value());
    const std::vector<uint8_t> notMidi = {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xe0};
    EXPECT_FALSE(ReadMidi(notMidi).has_value());
}

} // namespace

} // namespace tarvek
