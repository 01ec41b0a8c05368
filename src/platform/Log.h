#pragma once
// What the game otherwise drops silently (missing files, unknown statements, unparsable values)
// goes to stderr when --log or TARVEK_LOG=1 asks for it. Without it the game stays quiet.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvek {

void SetLogEnabled(bool on);
bool LogEnabled();
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "Graphics Warning: File ..." and "Sound Warning: File ...": said once per text. In windowed
// mode they are gathered and FlushFileWarnings shows them in one message box (stderr when
// headless); in full screen only the log sees them.
void ShowFileWarning(std::string_view text);
// Called by the main loop between frames: the gathered warnings in one box, if any.
void FlushFileWarnings();
size_t PendingFileWarnings();
// Set by the start-up: true when missing files are reported in message boxes (windowed play).
void SetFileWarningsShown(bool on);

} // namespace tarvek
