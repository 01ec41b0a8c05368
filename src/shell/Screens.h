#pragma once
// The shell's screen procedures and their state. Each procedure draws and presents at most one
// frame, reads input and may install the next one in gGame.screenProc. Overlay screens remember
// the procedure they replaced and put it back when they close.

#include "gui/TGUI.h"
#include "media/Image.h"
#include "shell/GameState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvek {

class tStuff;

// The menu screens built at start-up from the GUI archive's scripts; they live as long as the
// program. A screen not built stays empty and opening it does nothing.
struct MenuScreens {
    std::unique_ptr<TGUI> inventory;
    std::unique_ptr<TGUI> bell;
    std::unique_ptr<TGUI> shop;
    std::unique_ptr<TGUI> save;
    std::unique_ptr<TGUI> load;
    std::unique_ptr<TGUI> yesNo;
    std::unique_ptr<TGUI> finish;
    std::unique_ptr<TGUI> help;
};

extern MenuScreens gScreens;

// The durations of the pictures of each sequence, in ms.
constexpr uint32_t kTitlePictureMs = 3000;
constexpr uint32_t kStoryPictureMs = 7100;
constexpr uint32_t kEndingPictureMs = 7100;
constexpr uint32_t kCreditsPictureMs = 5000;
constexpr int32_t kTitlePictures = 3;
constexpr int32_t kStoryPictures = 5;
constexpr int32_t kOpeningPictures = 35;
constexpr int32_t kEndingPictures = 7;
constexpr int32_t kCreditsPictures = 3;
// The frame of the last ending picture on which the vacuum sound plays.
constexpr int32_t kEndingSoundFrame = 45;

constexpr int32_t kMainMenuEntries = 5;    // New Game, Load, Save, Options, Quit
constexpr int32_t kOptionsMenuEntries = 4; // Help, Credits, Return to Main Menu, Settings
constexpr int32_t kMenuRow = 35;           // pixels between menu entries
constexpr int32_t kMainMenuTop = 270;      // the first entry's text line
constexpr int32_t kOptionsMenuTop = 305;

struct ShellState {
    int32_t sequenceCounter = 0;
    bool timingStarted = false;
    uint32_t timingMark = 0;
    uint32_t timingNow = 0;
    bool pictureLoaded = false;
    int32_t subCounter = 1;
    // One index per menu; the cursor's offset is always 35 x index, so the two never disagree.
    int32_t menuIndex = 0;
    int32_t optionsIndex = 0;
    int32_t menuAnimation = 0;
    bool ambientSaved = false;
    ScreenProc returnProc = nullptr;    // where the credits and a load from the menu go back to
    ScreenProc rememberedProc = nullptr; // what the letter screen goes back to
    std::unique_ptr<tStuff> titleArchive; // "title.stuff", open while a sequence needs it
    Image sequencePicture;
    std::vector<std::string> pictureText; // the current story or ending picture's lines
    Image menuBackground;
    Image creditsPicture;
    Image letter;
    // A line under the main menu saying why the last choice did nothing (a start level that
    // cannot be loaded); cleared at the next choice.
    std::string menuNotice;
    uint16_t joyButtons = 0;   // the last poll, so the menus act on presses, not on held buttons
    uint16_t joyDirection = 0;

    ShellState();
    ~ShellState();
    ShellState(const ShellState&) = delete;
    ShellState& operator=(const ShellState&) = delete;
    // A fresh state in place of the old one (a new run, a test).
    ShellState& operator=(ShellState&&) noexcept;
};

extern ShellState gShell;

// Title sequence: title pictures, story pictures with their texts, the opening animation.
void TitleStart();
void TitlePictures();
void StoryPictures();
void OpeningAnimation();

// Menus.
void EnterMainMenu();
void MainMenu();
void OptionsMenu();
// One step of a menu cursor, held between 0 and last.
int32_t MoveMenuCursor(int32_t index, int32_t last, bool up, bool down);

// Starting and resuming a game.
void NewGame();
void PrepareWorld();
// Back to the game from the main menu.
void ResumeGame();
// The main menu's Load and Save.
void OpenLoadFromMenu();
void OpenSaveFromMenu();

// Credits, the ending, the finish screen and the letter.
void StartCredits(ScreenProc returnTo);
void Credits();
void StartEnding();
void EndingPictures();
void OpenFinishScreen();
void FinishFrame();
void OpenLetterScreen();
void LetterScreen();

// Quit and EXIT: closes the music and ends the program through its one shutdown.
[[noreturn]] void ExitGame();

// Empties the key buffer and both joystick event buffers.
void ClearInputBuffers();
// The names the harness knows the screens by.
void RegisterScreenNames();

// prefix + n as two digits + suffix: "title00.pcx", "05.txt", "end07.pcx".
std::string NumberedName(const char* prefix, int32_t n, const char* suffix);
// Loads a picture of the title archive into the sequence picture and, when a text is named, its
// lines (read once, from memory).
void LoadSequencePicture(const std::string& picture, const std::string& text = {});
// One frame of a story or ending picture: the picture with the first three lines of its text,
// flipped. True when the player skipped the sequence.
bool ShowSequencePicture();

// Draws a picture over the whole screen: opaque at (0, 0) when it has the screen's size, else
// stretched to fill it.
void DrawWholeScreen(Image& screen, const Image& picture);
// The first three lines of a story or ending text, in gamefont at x = 50, y = 385, 415, 445.
void DrawPictureText(Image& screen, const std::vector<std::string>& lines);

} // namespace tarvek
