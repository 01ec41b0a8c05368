#pragma once
// The candle seller's yes/no prompt: a menu screen over the game ("YesNo.txt", screen
// "[YESNO]") with the question and the buttons "YES" and "NO" on the panels "BACKFRAME" and
// "YESNO"; the cursor starts on No. Yes with 15 gold or more buys the candle: the gold goes, the hero gets a "candle",
// "candleman" and "candle" become 1 and the seller says his "already bought" line (entry 2)
// from then on. Yes with less shows "ENOUGH" and "OKLIST"; "OK", "NO" and the exit key close it.
//
// The handlers only ask for the close; the frame carries it out after the screen's update and
// then shows the seller's answer in the message box.

#include <cstdint>
#include <string_view>

namespace tarvek {

class TGUI;
class tMonster;

inline constexpr int32_t kCandlePrice = 15;
inline constexpr std::string_view kCandleItem = "candle";
inline constexpr std::string_view kCandleBought =
    "The man takes your gold and, in return, hands you a sweet smelling candle. ";
inline constexpr std::string_view kCandleRefused = "You will buy it. You will be back. ";

// The screen the prompt shows (built at start-up); nullptr: opening it does nothing.
void SetYesNoScreen(TGUI* screen);
// Opens the prompt for the seller on top of the current procedure: false when there is no
// prompt screen or another menu screen runs.
bool OpenYesNo(tMonster& seller);
// The prompt's procedure.
void YesNoFrame();
bool YesNoOpen();

} // namespace tarvek
