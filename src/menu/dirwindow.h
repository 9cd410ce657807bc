// The directory window and the disk commands of the File menu.
#pragma once
#include <cstdint>

#include "model/settings.h"

// One directory entry while the window is open: a far-heap block, in a doubly linked list.
constexpr uint8_t kEntryMarked = 0xAF;
constexpr int kShownNameChars = 9;
constexpr int kShownExtensionChars = 3;

struct FileEntry {
  FileEntry* next;
  FileEntry* previous;
  uint8_t attribute;  // 0x10: a subdirectory
  uint16_t time;
  uint16_t date;
  uint32_t size;
  uint8_t mark;                               // ' ' or kEntryMarked
  char name[kShownNameChars + 1];             // without extension; a subdirectory's whole name, cut
  char extension[kShownExtensionChars + 1];   // without the dot; empty for a subdirectory
  char diskName[256];                         // the name as the disk has it, for picking and entering
};

enum class DirectorySort : uint8_t { Name, Extension, Date };

// Lets the user pick a file matching the pattern (in the current directory); writes
// the pick over the pattern, which has `room` bytes for it and its terminator, and
// returns it, or null. `left` (when given) tells whether the window was open and the
// user left it without a pick, rather than nothing matching.
char* DirectoryWindow(char* pattern, int room, bool* left = nullptr);

// The last answer of the List prompt.
extern char ListPattern[kDirectoryTextBytes];

// File > List: lists a typed path or pattern in the window; the pick is not used.
void ListFiles();
// File > Directory: changes to a typed drive and directory.
void ChangeDirectory();
// File > Memory: total, used and available bytes of the current drive on row 1.
void DiskFree();

// The percentage as the Memory command writes it: up to 15 significant digits, cut
// after the third digit behind the point.
void FormatPercent(double percent, char* out, int size);

// Frees a list a window left behind (a test that ended inside it); the List prompt's
// answer back to "*.*".
void ResetDirectoryWindowState();
