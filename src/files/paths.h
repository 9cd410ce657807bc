// Typed paths: drive, directory and file name, and the way back to a remembered directory.
#pragma once
#include "model/settings.h"

// The last answer of the List prompt.
extern char ListPattern[kDirectoryTextBytes];

// Resolves the answer text in place (it may gain "\" and "*.*"; `size` is the room
// of the buffer): selects its drive, changes to its directory and returns a pointer
// to its name part, or null. Unless restoreOnly, a name part with a wildcard (or any
// name part with listFlag) goes to DirectoryWindow, whose pick is returned. Reports
// nothing. "/" separates names like "\". A drive letter that names no drive gives null.
// With `left`, a null result tells there whether the user left the window (true) or
// the path could not be resolved (false).
char* ResolvePath(char* text, int size, bool listFlag, bool restoreOnly, bool* left = nullptr);
// The same on the text of the line editor's work area (the answer of PromptInput).
char* ResolvePath(bool listFlag, bool restoreOnly, bool* left = nullptr);

// Lets the user pick a file matching the pattern (in the current directory); writes
// the pick over the pattern, which has `room` bytes for it and its terminator, and
// returns it, or null. `left` (when given) tells whether the window was open and the
// user left it without a pick, rather than nothing matching.
char* DirectoryWindow(char* pattern, int room, bool* left = nullptr);

// The current drive and directory, at most kDosPathChars characters ("" in the one case
// the host cannot give it in that room).
void RememberDirectory(char* out /* kDirectoryTextBytes */);
// Changes back to a remembered drive and directory (the restore-only form). Returns 0,
// or nonzero when the directory cannot be entered (nothing is reported).
int RestoreDirectory(const char* remembered);

// The file-name prompts: the prompt on row 2 (rest of the row cleared), the answer typed
// on row 1 from column 0 in `width` characters with a default. Returns &EditArea with the
// answer as its text, or null for Esc or an empty answer.
struct EditAreaData;
EditAreaData* PromptForPath(const char* prompt, const char* defaultText, int width);

void ResetPathState();
