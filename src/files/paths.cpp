#include "files/paths.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Appends `tail` when the buffer has room for it and the terminator.
bool Append(char* text, int size, const char* tail) {
  const size_t length = std::strlen(text);
  if (length + std::strlen(tail) + 1 > static_cast<size_t>(size)) return false;
  std::strcpy(text + length, tail);
  return true;
}

// Changes to the directory part of the text: up to and including its last separator,
// that separator dropped from index 3 on (so "\" and "C:\" stay roots).
bool ChangeToDirectoryPart(const char* text, int lastSeparator) {
  char directory[512];
  int length = lastSeparator >= 3 ? lastSeparator : lastSeparator + 1;
  if (length >= static_cast<int>(sizeof directory)) return false;
  std::memcpy(directory, text, static_cast<size_t>(length));
  directory[length] = '\0';
  return DosChangeDirectory(directory) == 0;
}

}  // namespace

char* LocatePath(char* text, int size, bool restoreOnly, bool* wildcardOut) {
  if (wildcardOut != nullptr) *wildcardOut = false;
  if (text == nullptr || text[0] == '\0') return nullptr;

  int lastColon = -1, lastSeparator = -1, firstWildcard = -1;
  bool hasDot = false;
  for (int i = 0; text[i] != '\0'; ++i) {
    const char c = text[i];
    if (c == ':') lastColon = i;
    else if (IsSeparator(c)) lastSeparator = i;
    else if ((c == '?' || c == '*') && firstWildcard < 0) firstWildcard = i;
    else if (c == '.') hasDot = true;
  }
  bool wildcard = firstWildcard >= 0;

  // A drive alone means its current directory; this "\" is no directory separator.
  if (std::strlen(text) == 2 && text[1] == ':') {
    if (!Append(text, size, "\\")) return nullptr;
    if (!restoreOnly) {
      if (!Append(text, size, "*.*")) return nullptr;
      wildcard = true;
    }
  }

  int namePart = 0;
  if (lastColon >= 0) {
    if (lastColon >= 1) {
      const int letter = text[lastColon - 1] & ~0x20;
      // A drive that does not exist would leave the name in the current drive.
      if (letter < 'A' || letter > 'Z' || DosSetDrive(letter - 'A') != 0) return nullptr;
    }
    namePart = lastColon + 1;
    if (IsSeparator(text[namePart])) ++namePart;
  }

  if (lastSeparator >= 0) {
    if (wildcard || hasDot) {
      if (wildcard && firstWildcard < lastSeparator) return nullptr;
      if (!ChangeToDirectoryPart(text, lastSeparator)) return nullptr;
      namePart = lastSeparator + 1;
    } else if (DosChangeDirectory(text) == 0) {
      const size_t length = std::strlen(text);
      if (!IsSeparator(text[length - 1]) && !Append(text, size, "\\")) return nullptr;
      namePart = static_cast<int>(std::strlen(text));
      if (!Append(text, size, "*.*")) return nullptr;
      wildcard = true;
    } else {
      if (!ChangeToDirectoryPart(text, lastSeparator)) return nullptr;
      namePart = lastSeparator + 1;
      if (text[namePart] == '\0' && !restoreOnly) {
        if (!Append(text, size, "*.*")) return nullptr;
        wildcard = true;
      }
    }
  }

  if (wildcardOut != nullptr) *wildcardOut = wildcard;
  return text + namePart;
}

void RememberDirectory(char* out) {
  char path[512];
  DosCurrentPath(path, sizeof path);
  if (std::strlen(path) > static_cast<size_t>(kDosPathChars)) path[0] = '\0';
  std::memcpy(out, path, std::strlen(path) + 1);
}

int RestoreDirectory(const char* remembered) {
  // Resolved with a final separator, so that a directory whose name has a "." is
  // entered rather than taken as a file name in its parent.
  char text[kDirectoryTextBytes + 8];
  const size_t length = std::strlen(remembered);
  if (length == 0 || length >= static_cast<size_t>(kDirectoryTextBytes)) return 1;
  std::memcpy(text, remembered, length + 1);
  if (!IsSeparator(text[length - 1])) Append(text, sizeof text, "\\");
  return LocatePath(text, sizeof text, true) == nullptr ? 1 : 0;
}

void JoinDosPath(char* out, size_t size, const char* directory, const char* name) {
  const size_t length = std::strlen(directory);
  const char* separator = length > 0 && directory[length - 1] == '\\' ? "" : "\\";
  std::snprintf(out, size, "%s%s%s", directory, separator, name);
}
