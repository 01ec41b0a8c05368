// Builds the small data folder the scenario tests run the shell on: the four archives with the
// start configuration, the title, story, opening, menu, credits and ending pictures with their
// texts, a small world of levels for the hero with his sprite sets and the sounds of his
// actions, the cursor, text box, font and letter sprites, and a help screen with one widget of
// every kind in the GUI archive. Every picture is drawn
// from its name, so each one looks different and a capture tells them apart.
//
//   tarvek-fixture OUTDIR

#include "FixtureHelp.h"
#include "FixtureItems.h"
#include "FixturePuzzle.h"
#include "FixtureScenery.h"
#include "FixturePeople.h"
#include "FixtureSaves.h"
#include "FixtureMonsters.h"
#include "FixtureEvents.h"
#include "FixtureSetPieces.h"
#include "FixtureScreens.h"
#include "FixtureWorld.h"
#include "PcxWriter.h"
#include "StuffWriter.h"
#include "ToolCommand.h"
#include "Vsp16Writer.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarvek {

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kBlack = 0;
constexpr uint8_t kWhite = 1;

IndexedImage Picture(int width, int height, int number, uint8_t background)
{
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.indices.assign(static_cast<size_t>(width) * height, background);
    // Palette: 0 black, 1 white, then a ramp of colours that differ in every channel.
    for (int i = 0; i < 256; ++i) {
        image.palette[static_cast<size_t>(i) * 3 + 0] = static_cast<uint8_t>(i * 37);
        image.palette[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(i * 91);
        image.palette[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>(255 - i * 53);
    }
    image.palette[0] = image.palette[1] = image.palette[2] = 0;
    image.palette[3] = image.palette[4] = image.palette[5] = 255;
    // A white bar whose place and a row of marks whose count give the picture's number.
    const int barY = (number * 23) % (height - 8);
    for (int y = barY; y < barY + 8; ++y)
        for (int x = 0; x < width; ++x)
            image.indices[static_cast<size_t>(y) * width + x] = kWhite;
    for (int k = 0; k < number && 12 * k + 8 < width; ++k)
        for (int y = 4; y < 12 && y < height; ++y)
            for (int x = 12 * k + 4; x < 12 * k + 12; ++x)
                image.indices[static_cast<size_t>(y) * width + x] = kWhite;
    return image;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string TwoDigits(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

void AddPicture(std::vector<StuffEntry>& members, const std::string& name, const IndexedImage& image)
{
    members.push_back({name, EncodePcx(image, false)});
}

std::string StoryText(const std::string& what, int n)
{
    return what + " " + std::to_string(n) + " line one\r\n" + what + " " + std::to_string(n) +
           " line two\r\nline three\r\nline four is never shown\r\n";
}

std::vector<StuffEntry> TitleMembers()
{
    std::vector<StuffEntry> members;
    for (int i = 0; i < 3; ++i)
        AddPicture(members, "title" + TwoDigits(i) + ".pcx", Picture(640, 480, i + 1, static_cast<uint8_t>(10 + i)));
    for (int i = 1; i <= 5; ++i) {
        AddPicture(members, TwoDigits(i) + ".pcx", Picture(640, 480, i, static_cast<uint8_t>(20 + i)));
        members.push_back({TwoDigits(i) + ".txt", Bytes(StoryText("story", i))});
    }
    // Half the screen's size: the opening animation stretches them.
    for (int i = 0; i < 35; ++i)
        AddPicture(members, "zorf" + TwoDigits(i) + ".pcx", Picture(320, 240, i % 20, static_cast<uint8_t>(40 + i)));
    // The menu picture keeps a black band, which the options menu leaves out.
    IndexedImage menu = Picture(640, 480, 0, 80);
    for (int y = 250; y < 440; ++y)
        for (int x = 120; x < 600; ++x)
            menu.indices[static_cast<size_t>(y) * 640 + x] = kBlack;
    AddPicture(members, "nt1.pcx", menu);
    for (int i = 1; i <= 3; ++i)
        AddPicture(members, "credits" + std::to_string(i) + ".pcx", Picture(640, 480, i, static_cast<uint8_t>(90 + i)));
    for (int i = 1; i <= 7; ++i) {
        AddPicture(members, "end" + TwoDigits(i) + ".pcx", Picture(640, 480, i, static_cast<uint8_t>(100 + i)));
        members.push_back({"end" + TwoDigits(i) + ".txt", Bytes(StoryText("ending", i))});
    }
    return members;
}

// A short square-wave blip with the canonical 44-byte header: 8-bit mono at 22050 Hz.
std::vector<uint8_t> Blip()
{
    const uint32_t rate = 22050, samples = 2205;
    std::vector<uint8_t> w;
    auto text = [&](const char* s) { w.insert(w.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<uint8_t>(v));
        w.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + samples);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    text("data");
    u32(samples);
    for (uint32_t i = 0; i < samples; ++i)
        w.push_back((i / 25) % 2 ? 0xA0 : 0x60);
    return w;
}

// Eight frames of a bar turning about the centre.
std::vector<Vsp16Frame> SpinSword()
{
    std::vector<Vsp16Frame> frames;
    const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    for (int k = 0; k < 8; ++k) {
        Vsp16Frame f = SolidFrame(32, 32, 0);
        for (int t = -12; t <= 12; ++t)
            FillRect(f, 15 + dx[k] * t, 15 + dy[k] * t, 17 + dx[k] * t, 17 + dy[k] * t, Pack565(230, 230, 250));
        frames.push_back(std::move(f));
    }
    return frames;
}

// Character code c's glyph is a frame with a border and its code's bits as blocks, so every
// character looks different and the text's layout shows in a capture.
std::vector<Vsp16Frame> BlockFont(uint16_t ink)
{
    constexpr int kWidth = 10, kHeight = 16;
    std::vector<Vsp16Frame> frames;
    for (int c = 0; c < 256; ++c) {
        if (c < 32 || c > 126) {
            frames.push_back(SolidFrame(1, kHeight, 0));
            continue;
        }
        Vsp16Frame f = SolidFrame(kWidth, kHeight, 0);
        if (c != ' ') {
            FillRect(f, 1, 1, 9, 2, ink);
            FillRect(f, 1, 14, 9, 15, ink);
            for (int bit = 0; bit < 7; ++bit)
                if (c & (1 << bit))
                    FillRect(f, 2 + 3 * (bit % 2), 3 + 2 * (bit / 2) - (bit % 2), 5 + 3 * (bit % 2), 5 + 2 * (bit / 2) - (bit % 2), ink);
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

std::vector<Vsp16Frame> TextBox()
{
    Vsp16Frame f = SolidFrame(600, 120, Pack565(40, 40, 90));
    FillRect(f, 0, 0, 600, 3, Pack565(250, 250, 250));
    FillRect(f, 0, 117, 600, 120, Pack565(250, 250, 250));
    return {f};
}

std::vector<Vsp16Frame> Letter()
{
    Vsp16Frame f = SolidFrame(300, 200, Pack565(240, 220, 170));
    for (int line = 0; line < 6; ++line)
        FillRect(f, 30, 30 + 25 * line, 270 - 20 * (line % 3), 34 + 25 * line, Pack565(60, 40, 20));
    return {f};
}

// A one-track MIDI file of a few notes: enough for the player to open, play and finish.
std::vector<uint8_t> Tune(uint8_t firstNote)
{
    std::vector<uint8_t> track;
    for (uint8_t i = 0; i < 4; ++i) {
        const uint8_t note = static_cast<uint8_t>(firstNote + 2 * i);
        const uint8_t on[] = {0x00, 0x90, note, 0x60, 0x60, 0x80, note, 0x00};
        track.insert(track.end(), std::begin(on), std::end(on));
    }
    const uint8_t end[] = {0x00, 0xFF, 0x2F, 0x00};
    track.insert(track.end(), std::begin(end), std::end(end));
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    const auto size = static_cast<uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(size >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

bool Write(bool ok, const std::string& error)
{
    if (!ok)
        std::fprintf(stderr, "tarvek-fixture: %s\n", error.c_str());
    return ok;
}

} // namespace

const char kUsage[] =
    "usage: tarvek-fixture OUTDIR\n"
    "Writes the small data folder the scenario tests play into OUTDIR: the four archives, the\n"
    "title and menu pictures with their texts, a few levels, the hero's sprites and sounds, the\n"
    "fonts and the music. It serves the tests and is not installed.\n";

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv)
{
    if (AnswerVersion(argc, argv, "tarvek-fixture"))
        return 0;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out / "Art16", ec);
    fs::create_directories(out / "music", ec);
    if (ec) {
        std::fprintf(stderr, "tarvek-fixture: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::string error;
    std::vector<StuffEntry> levels;
    try {
        levels = WorldMembers();
        AddFixtureItems(out, levels);
        for (StuffEntry& member : PuzzleMembers())
            levels.push_back(std::move(member));
        AddMonsterFixture(out, levels);
        AddEventMembers(levels);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvek-fixture: %s\n", e.what());
        return 1;
    }
    std::vector<StuffEntry> gui = GuiMembers();
    if (!AddPeople(levels, gui, out, error)) {
        Write(false, error);
        return 1;
    }
    AddSaveLevelTable(levels);
    AddSaveScreens(gui);
    if (!Write(AddFixtureScreens(out, levels, gui, error), error))
        return 1;
    std::vector<StuffEntry> sounds = ActionSounds(Blip());
    sounds.push_back({"vac.wav", Blip()});
    if (!Write(AddSceneryFixture(levels, sounds, Blip(), out / "Art16", error), error))
        return 1;
    if (!Write(AddSetPieces(levels, sounds, Blip(), out, error), error))
        return 1;
    bool ok = Write(WriteStuffFile(out / "maps_n_levels_n_junk.stuff", levels, error), error) &&
              Write(WriteStuffFile(out / "invstuff.stuff", gui, error), error) &&
              Write(WriteStuffFile(out / "sounds.stuff", sounds, error), error) &&
              Write(WriteStuffFile(out / "title.stuff", TitleMembers(), error), error) &&
              Write(WriteVsp16(out / "Art16" / "spinsword.vsp", SpinSword(), error), error) &&
              Write(WriteVsp16(out / "Art16" / "textbox.vsp", TextBox(), error), error) &&
              Write(WriteVsp16(out / "Art16" / "gamefont.vsp", BlockFont(Pack565(255, 255, 255)), error), error) &&
              Write(WriteVsp16(out / "Art16" / "displayfont.vsp", BlockFont(Pack565(255, 230, 120)), error), error) &&
              Write(WriteVsp16(out / "Art16" / "letter.vsp", Letter(), error), error) &&
              Write(WriteFixtureFile(out / "music" / "opening1.mid", Tune(60), error), error) &&
              Write(WriteFixtureFile(out / "music" / "mox1.mid", Tune(64), error), error) &&
              Write(WriteFixtureFile(out / "music" / "win.mid", Tune(67), error), error);
    for (const auto& sprites : {HeroSprites(), TextDisplaySprites(), HelpSprites(), PuzzleSprites(), SaveSprites()})
        for (const SpriteFile& sprite : sprites)
            ok = ok && Write(WriteVsp16(out / "Art16" / (sprite.name + ".vsp"), sprite.frames, error), error);
    return ok ? 0 : 1;
}
