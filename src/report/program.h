// The program's state as the report drives it: a quiet back end, the form descriptions,
// and the client file, computation, save and print steps of one return. Every include
// of the interactive layer that the report needs is kept in program.cpp.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace report {

// The line that holds a detail schedule's column totals (computed, never typed).
extern const int kScheduleTotalsLine;

// Sets up the program state once per process: the far heap as the program sizes it, a
// back end that shows nothing, the settings, and the form descriptions found as the program finds c1040dat (the current directory, then
// PARVEL_DATA_DIR or the installed data directory). False with `error` set when the
// descriptions cannot be loaded. A taxconfg.cfg in the current directory is read as the
// program reads it; when it is refused, `warning` (if given) says so.
bool StartProgram(std::string& error, std::string* warning = nullptr);

// Replaces the return in memory with the client file read as Retrieve reads it (the
// host path on drive C, the host's root). `name` is the client name (the job name of
// printing). True when loaded; false with the reason in `error`.
bool LoadReturnFile(const std::string& hostPath, const std::string& name, std::string& error);
// The same on the bytes of a client file.
bool LoadReturnBytes(const uint8_t* bytes, size_t size, const std::string& name, std::string& error);

// Computes the entire return as F9 on the whole return does. False with what the
// computation reported (it ran out of memory, say) in `problem`.
bool ComputeReturn(std::string& problem);
void ComputeReturn();

// Writes the return to the host file with the program's safe save (the new file takes
// the old one's place only when complete). True when written.
bool SaveReturn(const std::string& hostPath, std::string& error);

// True when the host file does not exist or is a client tax file (what a save may
// write over); false with the reason.
bool MayWriteClientFile(const std::string& hostPath, std::string& error);

// True when the destination makes a document per job (PDF, spooler), false when
// every job is appended to one file or device.
bool PrintsDocuments(const std::string& destination);

// Print > Return of the return in memory in print mode 0 to 3 to the destination
// (a PARVEL_PRINTER setting; empty for the default). True when printed; `where` tells
// where the document went.
bool PrintReturn(int mode, const std::string& destination, std::string& where, std::string& error);

// Frees the return in memory.
void ClearReturn();

}  // namespace report
