// Typed paths at the prompts of the File commands: the prompt, and the answer resolved
// with the directory window for a pattern.
#pragma once

struct EditAreaData;

// Resolves the answer text as LocatePath does; unless restoreOnly, a name part with a
// wildcard (or any name part with listFlag) goes to DirectoryWindow, whose pick is
// returned. Reports nothing. With `left`, a null result tells there whether the user
// left the window (true) or the path could not be resolved (false).
char* ResolvePath(char* text, int size, bool listFlag, bool restoreOnly, bool* left = nullptr);
// The same on the text of the line editor's work area (the answer of PromptInput).
char* ResolvePath(bool listFlag, bool restoreOnly, bool* left = nullptr);

// The file-name prompts: the prompt on row 2 (rest of the row cleared), the answer typed
// on row 1 from column 0 in `width` characters with a default. Returns &EditArea with the
// answer as its text, or null for Esc or an empty answer.
EditAreaData* PromptForPath(const char* prompt, const char* defaultText, int width);
