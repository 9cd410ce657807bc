// Client tax files: the entry list saved as one record per entry, and read back.
//
// The file is the entries in list order, with no header, trailer or count. A cell is
// its key (form, mult, 16-bit item, 16-bit sub, little-endian) followed by its value
// record (length L, kind, L payload bytes, zero): L + 9 bytes. A detail line is its
// key, its column count and the kind 5 (8 bytes), followed by one record per column:
// a single 0 for an empty column, else the column's value record of L + 3 bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/notice.h"

constexpr int kClientNameChars = 12;
constexpr int kLongestFileRecord = 119;  // a cell with a value of 110 bytes
constexpr int kTransferSpareBytes = 200;

// What reading and writing a client file show while they run (the interactive layer
// draws it).
class ClientFileProgress {
 public:
  virtual ~ClientFileProgress() = default;
  // The file is open; its records are read now.
  virtual void Reading(const char* fileName) = 0;
  // The new file is made; the return is written to it now.
  virtual void Saving(const char* fileName) = 0;
};

struct ClientReadResult {
  // 0 loaded; 1 not a valid tax data file (no notice: the caller reports it and erases
  // the return); 2 failed, with the notice to report.
  int16_t status = 0;
  Notice notice;
  // Status 2 after the reading began: what was read is still in memory, for the caller
  // to erase after the notice.
  bool eraseAfter = false;
};

// Replaces the return in memory with the file's entries (the file name is relative to
// the current drive and directory). Shows nothing.
ClientReadResult ReadClientFile(const char* fileName, ClientFileProgress* progress = nullptr);
// The same on bytes in memory in place of the file (the name is for the notices).
ClientReadResult ReadClientFileBytes(const uint8_t* bytes, size_t size, const char* fileName,
                                     ClientFileProgress* progress = nullptr);
// Writes the return to the file; an empty return writes nothing. The new file is
// written beside the old one and takes its place only when it is complete, so a
// failed save leaves the old file as it was. Nothing, or the failure to report.
Notice WriteClientFile(const char* fileName, ClientFileProgress* progress = nullptr);
// True when the file holds a client tax file's records (an empty file counts: it is an
// empty return); false for any other file or when it cannot be read. Nothing is shown.
bool IsClientTaxFile(const char* fileName);
// 0 when every entry's key is in range, 1 at the first that is not.
int CheckEntryList();
// A DOS 8.3 file name: 1 to 12 letters, digits, "-", "_" and at most one "." that
// follows 1 to 8 characters and is followed by at most 3; without "." at most 8.
bool IsDosFileName(const char* text);

// Whether the return in memory differs from the one last saved or retrieved (a run
// starts with an empty return that counts as saved).
bool ReturnChangedSinceSave();
// The return in memory now counts as saved (at start-up: the preparer's texts that the
// defaults file put into it are no unsaved work).
void MarkReturnSaved();

// The rescue copy of the return, written when the program ends with unsaved changes:
// RESCUE.TAX in the start directory, in the client-file format, replaced each time.
constexpr char kRescueFileName[] = "RESCUE.TAX";
// Writes it when the return changed since the last save and is not empty; shows and
// reports nothing. 0 written or nothing to write, else a DOS error code.
int WriteRescueFile();
// The rescue file's DOS path ("C:\DIR\RESCUE.TAX") in out; true when it exists.
bool RescueFilePath(char* out, int size);

// Far-heap bytes of the transfer buffer of Retrieve and Save (taken from the far heap's
// reserve, which start-up sets to it).
uint32_t ClientTransferBufferBytes();

// Frees a transfer buffer that a failed test left behind; the empty return counts as saved.
void ResetClientFileState();
