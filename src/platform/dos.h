// DOS-style file, directory, drive, date and command services.
//
// Paths are DOS paths: an optional drive letter and colon, "\" (or "/") between
// names. Drive C is the host's root directory; further drives can be mapped with
// PARVEL_DRIVES="A=/media/floppy;D=/srv/data". A name that does not exist as
// written is looked up without regard to case, as DOS would.
//
// The current drive and directory always have a DOS form ("C:\DIR\SUB") of at most
// kDosPathChars characters. A directory whose form would be longer is given a drive
// of its own, as DOS's SUBST did: the highest free letter from Z down, rooted at that
// host directory, made the current drive (the drive left keeps its directory). Its
// subdirectories are reached through the same drive while their form fits. This
// happens when such a directory is entered and, for the directory the program was
// started in, when the current drive or directory is first asked for. The substitute
// drives stay for the run.
//
// A file opened for reading by a bare name (no drive, no directory) that is not in
// the current directory is looked for in the data directory, as DOS's APPEND did:
// PARVEL_DATA_DIR when it is set (empty turns the search off), else the directory
// the program was installed with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace DosError {
constexpr int FileNotFound = 2, PathNotFound = 3, TooManyFiles = 4, AccessDenied = 5,
              InvalidHandle = 6, InvalidDrive = 15, NoMoreFiles = 18, WriteFault = 29,
              ReadFault = 30, GeneralFailure = 31;
}

enum DosOpenMode { kDosRead = 0, kDosWrite = 1, kDosReadWrite = 2 };

constexpr int kDosPathChars = 64;

// Each returns 0 or a DOS error code.
int DosOpen(const char* path, DosOpenMode mode, int& handle);
// The same without the data-directory search: the file must be where the path says.
int DosOpenNoSearch(const char* path, DosOpenMode mode, int& handle);
int DosCreate(const char* path, int& handle);
// Creates the work file that will replace `target` once it is complete, for reading
// and writing. The work file is made new (never opened through a link or over anything
// that is there: a regular file left from an earlier attempt is removed first, anything
// else refuses), with the target's permissions, or `newFileMode` when there is no target
// yet. A target that is not a regular file (a link, a device, a directory) refuses too:
// AccessDenied.
int DosCreateReplacement(const char* target, const char* work, unsigned newFileMode, int& handle);
// Opens a copy of the bytes as a read-only file in memory (readers run on bytes
// given to them as they run on a file): DosRead, DosSeek, DosFileLength and
// DosClose serve it like any other handle.
int DosOpenBytes(const void* bytes, size_t size, int& handle);
int DosRead(int handle, void* buffer, uint16_t count, uint16_t& got);
int DosWrite(int handle, const void* buffer, uint16_t count, uint16_t& written);
// whence: 0 from the start, 1 from the current position, 2 from the end.
int DosSeek(int handle, int32_t offset, int whence, uint32_t& position);
int DosClose(int handle);
int DosFileLength(int handle, uint32_t& length);
int DosDelete(const char* path);
int DosRename(const char* from, const char* to);

// Drives: 0 is A, 2 is C.
int DosGetDrive();
int DosSetDrive(int drive);  // 0 or InvalidDrive
bool DosDriveExists(int drive);
// Directory of a drive without drive letter or leading "\" (as DOS function 47h), at most 64 bytes.
int DosGetCurrentDirectory(int drive, char* buffer, int size);
int DosChangeDirectory(const char* path);
// Current drive and directory as "C:\DIR\SUB" (at most size - 1 characters).
void DosCurrentPath(char* buffer, int size);

// Free space as DOS function 36h gives it.
struct DosDiskSpace {
  uint16_t sectorsPerCluster, availableClusters, bytesPerSector, totalClusters;
};
int DosDiskFree(int drive, DosDiskSpace& space);
// A host disk's bytes as DOS reported a large drive: 32 KiB clusters, at most 65,535
// of them. A larger disk has both counts scaled by the same factor, so that the share
// in use stays the disk's.
DosDiskSpace DosDiskSpaceOf(uint64_t totalBytes, uint64_t availableBytes);

struct DosDate {
  int year, month, day, weekday;
};
struct DosTime {
  int hour, minute, second, hundredths;
};
DosDate DosGetDate();
DosTime DosGetTime();

// Directory search (DOS functions 4Eh and 4Fh). The pattern is a path whose last part
// may hold wildcards ("*.*", "C:\DIR\A?.TAX"). A name is split at its first "." into
// name and extension, and each half is matched on its own: "?" stands for any one
// character (and for nothing past the end of the half), "*" for the rest of the half,
// other characters without regard to case; a pattern without a "." matches only
// names without an extension, "*.*" every name. Ordinary files are found, and with
// kDosAttrDirectory in `attributes` subdirectories too ("." and ".." in a directory
// that is not the root of its drive); hidden ones (names beginning with ".") only
// with kDosAttrHidden. Entries come in name order, "." and ".." first. One search
// runs at a time, as with DOS's one transfer area: a new first call ends the last.
constexpr uint8_t kDosAttrReadOnly = 0x01, kDosAttrHidden = 0x02, kDosAttrSystem = 0x04,
                  kDosAttrDirectory = 0x10, kDosAttrArchive = 0x20;
constexpr int kDosFindNameBytes = 256;

struct DosFindData {
  uint8_t attribute;
  uint16_t time;  // hours << 11 | minutes << 5 | seconds / 2
  uint16_t date;  // (year - 1980) << 9 | month << 5 | day
  uint32_t size;  // 0 for a directory; capped at 0xFFFFFFFF
  char name[kDosFindNameBytes];  // as the disk spells it
};

// 0 with the first match, or FileNotFound (no match), PathNotFound (no such directory).
int DosFindFirst(const char* pattern, uint8_t attributes, DosFindData& found);
// 0 with the next match, or NoMoreFiles.
int DosFindNext(DosFindData& found);
// True when the name (no directory) matches the pattern's last part as described above.
bool DosNameMatches(const char* pattern, const char* name);
// The file time and date words of a host time (clamped to 1980 to 2107).
void DosStampOf(int64_t hostTime, uint16_t& time, uint16_t& date);

// The host path that a DOS path names (for the few places that must hand a path to the host).
std::string DosHostPath(const char* path);

// Runs a program with the given argument list (argv[0] first, null last) and waits for it:
// the back end gives the terminal to it and takes it back afterwards. A program name
// without "/" is looked up on PATH. No shell sees the arguments. `banner`, when given,
// is written on the terminal first. Returns the program's exit status, or -1 when it
// could not be started or did not end by itself.
int DosRunProgram(const char* program, const char* const argv[], const char* banner);

// Ends the program DosRunProgram is running, with all of its process group, and waits
// for it: hang-up and termination first, then a kill when it has not ended within two
// seconds; the terminal is ours again. False when none runs. Safe in a signal handler.
bool EndRunningProgram();

// Closes every handle still open (program reset).
void DosCloseAll();

// The data directory of the read-only search ("" when there is none).
std::string DosDataDirectory();

// Writes the file's buffers through to the disk (DOS function 68h).
int DosCommit(int handle);

// Test hook: the disk takes `bytes` more bytes and then writes come up short, as on
// a full disk; a negative count takes the limit away.
void SetDosDiskSpaceLimit(int64_t bytes);

// Program reset: closes every handle, drops the substitute drives and the disk limit,
// and goes back to drive C and the directory the process started in.
void ResetDosState();
