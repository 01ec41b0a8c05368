#pragma once
// MIDI music from the folder "music". Each play closes the player, loads the file and starts it;
// when a piece ends by itself it is played again, so music loops. Any player error closes the
// player and switches music off until the program ends.

#include <string>
#include <string_view>

// True when MIDI can be played: a sound device, the synthesiser and a General MIDI soundfont.
// The start-up switches music off without it, as the original did without a MIDI device.

namespace tarvek {

// Music on or off: the start-up's choice, the M key and the options; a player error turns it off.
extern bool gMusicOn;

bool MusicAvailable();
// "music\" + name + ".mid"
std::string MusicFileName(std::string_view name);
// Plays a music file (a data-folder name such as "music\mox1.mid"). Nothing happens while music
// is off. An empty name only stops the music.
void PlayMusic(std::string_view fileName);
// Closes the player; music stays on.
void StopMusic();
bool MusicPlaying();
// The file last given to PlayMusic.
const std::string& MusicFile();
// Turns the player's "finished" into the next play of the same file. Every pump point calls it
// once a tune has played (the main loop's passes and the modal loops' flips, sleeps and polls),
// so a tune that ends during a level transition or a text display starts again at once.
void ProcessMusicEvents();

} // namespace tarvek
