// Typed paths: drive, directory and file name, and the way back to a remembered directory.
#pragma once
#include <cstddef>

#include "model/settings.h"

// Resolves the path text in place (it may gain "\" and, unless restoreOnly, "*.*";
// `size` is the room of the buffer): selects its drive, changes to its directory and
// returns a pointer to its name part, or null. `wildcard` (when given) tells whether
// the name part is a pattern. Shows nothing. "/" separates names like "\". A drive
// letter that names no drive gives null.
char* LocatePath(char* text, int size, bool restoreOnly, bool* wildcard = nullptr);

// The current drive and directory, at most kDosPathChars characters ("" in the one case
// the host cannot give it in that room).
void RememberDirectory(char* out /* kDirectoryTextBytes */);
// Changes back to a remembered drive and directory (the restore-only form). Returns 0,
// or nonzero when the directory cannot be entered (nothing is reported).
int RestoreDirectory(const char* remembered);
// "C:\DIR" or "C:\" and the name, joined by one "\".
void JoinDosPath(char* out, size_t size, const char* directory, const char* name);
