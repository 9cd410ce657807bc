#include "platform/dos.h"

#include "platform/backend.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <vector>

namespace {

constexpr int kDriveCount = 26;
constexpr int kDriveC = 2;

int g_drive = kDriveC;
std::set<int> g_handles;

// Substitute drives: host directories whose DOS form would not fit in
// kDosPathChars get a drive letter of their own, as SUBST gave one.
std::string g_substRoot[kDriveCount];

// Bytes the disk still takes before writes come up short; negative for no limit.
int64_t g_diskSpaceLeft = -1;

std::string HostCurrentDirectory() {
  char buf[4096];
  if (getcwd(buf, sizeof buf) == nullptr) return "/";
  return buf;
}

// The directory the process started in, for the program reset.
const std::string g_processStartDirectory = HostCurrentDirectory();

// The host path with symbolic links resolved (the path itself when it cannot be).
std::string RealHostPath(const std::string& path) {
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf) == nullptr) return path;
  return buf;
}

int ErrnoToDos(int err) {
  switch (err) {
    case ENOENT: return DosError::FileNotFound;
    case ENOTDIR: return DosError::PathNotFound;
    case EACCES: case EPERM: case EROFS: case EISDIR: case EEXIST: return DosError::AccessDenied;
    case EMFILE: case ENFILE: return DosError::TooManyFiles;
    case EBADF: return DosError::InvalidHandle;
    case ENOSPC: case EDQUOT: case EFBIG: return DosError::WriteFault;
    case EIO: return DosError::ReadFault;
    default: return DosError::GeneralFailure;
  }
}

// Host directory that is the root of a drive, or empty when the drive is not mapped.
std::string DriveRoot(int drive) {
  if (drive == kDriveC) return "/";
  if (drive < 0 || drive >= kDriveCount) return {};
  if (!g_substRoot[drive].empty()) return g_substRoot[drive];
  const char* map = std::getenv("PARVEL_DRIVES");
  if (map == nullptr) return {};
  std::string text(map);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(';', pos);
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(pos, end - pos);
    if (entry.size() > 2 && entry[1] == '=' &&
        (entry[0] & ~0x20) == static_cast<char>('A' + drive)) {
      // Resolved, so that the current directory (which the host gives resolved)
      // is recognised below it.
      std::string root = RealHostPath(entry.substr(2));
      if (root.empty() || root.back() != '/') root.push_back('/');
      return root;
    }
    pos = end + 1;
  }
  return {};
}

// Current directory of each drive, as names below its root.
std::vector<std::string> g_driveDirs[kDriveCount];
bool g_driveDirsSet[kDriveCount];

std::vector<std::string> SplitHost(const std::string& path) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    if (end > pos) parts.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

// The directories of the drive below its root, taken from the process for the current drive.
std::vector<std::string> DriveDirs(int drive) {
  if (drive == g_drive) {
    char buf[4096];
    if (getcwd(buf, sizeof buf) != nullptr) {
      std::string cwd(buf);
      std::string root = DriveRoot(drive);
      if (!root.empty() && cwd.size() + 1 >= root.size() &&
          (cwd + "/").compare(0, root.size(), root) == 0) {
        return SplitHost(cwd.substr(root.size() - 1));
      }
    }
  }
  if (g_driveDirsSet[drive]) return g_driveDirs[drive];
  return {};
}

// Resolves a DOS path into drive and names below the drive root; false for a bad drive.
bool ParseDosPath(const char* path, int& drive, std::vector<std::string>& parts) {
  const char* p = path;
  drive = g_drive;
  if (p[0] != '\0' && p[1] == ':') {
    int letter = p[0] & ~0x20;
    if (letter < 'A' || letter > 'Z') return false;
    drive = letter - 'A';
    p += 2;
  }
  if (DriveRoot(drive).empty()) return false;
  if (*p == '\\' || *p == '/') {
    parts.clear();
  } else {
    parts = DriveDirs(drive);
  }
  std::string name;
  auto flush = [&]() {
    if (name.empty() || name == ".") {
    } else if (name == "..") {
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(name);
    }
    name.clear();
  };
  for (; *p; ++p) {
    if (*p == '\\' || *p == '/') flush();
    else name.push_back(*p);
  }
  flush();
  return true;
}

// Maps the names onto the host, matching a name without regard to case where
// the exact one does not exist.
std::string HostPathFor(int drive, std::vector<std::string> parts) {
  std::string root = DriveRoot(drive);
  std::string current = root;
  for (auto& part : parts) {
    std::string candidate = current + (current.back() == '/' ? "" : "/") + part;
    struct stat st;
    if (stat(candidate.c_str(), &st) != 0) {
      if (DIR* dir = opendir(current.c_str())) {
        while (dirent* entry = readdir(dir)) {
          if (strcasecmp(entry->d_name, part.c_str()) == 0) {
            part = entry->d_name;
            break;
          }
        }
        closedir(dir);
      }
      candidate = current + (current.back() == '/' ? "" : "/") + part;
    }
    current = candidate;
  }
  return current;
}

// Length of "X:\NAME\NAME" for the names below a drive root.
size_t DosFormLength(const std::vector<std::string>& parts) {
  size_t length = 3;
  for (size_t i = 0; i < parts.size(); ++i) length += parts[i].size() + (i > 0 ? 1 : 0);
  return length;
}

// A drive whose root holds the host directory and on which its DOS form fits, with
// the names below that root: a substitute drive already made, or a new one taking
// the highest free letter. -1 when every letter is taken.
int SubstituteDriveFor(const std::string& hostDirectory, std::vector<std::string>& parts) {
  const std::string real = RealHostPath(hostDirectory);
  const std::string withSlash = real.back() == '/' ? real : real + "/";
  int best = -1;
  for (int drive = 0; drive < kDriveCount; ++drive) {
    const std::string& root = g_substRoot[drive];
    if (root.empty() || withSlash.compare(0, root.size(), root) != 0) continue;
    std::vector<std::string> below = SplitHost(withSlash.substr(root.size()));
    if (DosFormLength(below) > static_cast<size_t>(kDosPathChars)) continue;
    if (best < 0 || below.size() < parts.size()) {
      best = drive;
      parts = below;
    }
  }
  if (best >= 0) return best;
  for (int drive = kDriveCount - 1; drive > kDriveC; --drive) {
    if (!DriveRoot(drive).empty()) continue;
    g_substRoot[drive] = withSlash;
    parts.clear();
    return drive;
  }
  return -1;
}

// Keeps the DOS form of the current directory within kDosPathChars: a directory
// reached by the host (the one the program was started in) that is too long for
// it moves to a substitute drive.
void FitCurrentDirectory() {
  if (DosFormLength(DriveDirs(g_drive)) <= static_cast<size_t>(kDosPathChars)) return;
  std::vector<std::string> parts;
  int drive = SubstituteDriveFor(HostCurrentDirectory(), parts);
  if (drive < 0) return;
  g_driveDirs[g_drive].clear();
  g_driveDirsSet[g_drive] = true;
  g_drive = drive;
}

// A name without drive or directory: the read-only open also looks for it in the
// installed data directory, as DOS's APPEND did.
bool IsBareName(const char* path) {
  if (path[0] == '\0' || (path[1] == ':')) return false;
  return std::strpbrk(path, "\\/") == nullptr;
}

std::string DataDirectory() {
  if (const char* dir = std::getenv("PARVEL_DATA_DIR")) return dir;
#ifdef PARVEL_INSTALLED_DATA_DIR
  return PARVEL_INSTALLED_DATA_DIR;
#else
  return {};
#endif
}

// The data directory's file of that name, matched without regard to case; empty when none.
std::string DataFilePath(const char* name) {
  const std::string dir = DataDirectory();
  if (dir.empty()) return {};
  std::string found;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* entry = readdir(d)) {
      if (std::strcmp(entry->d_name, name) == 0) {
        found = entry->d_name;
        break;
      }
      if (found.empty() && strcasecmp(entry->d_name, name) == 0) found = entry->d_name;
    }
    closedir(d);
  }
  if (found.empty()) return {};
  return dir + (dir.back() == '/' ? "" : "/") + found;
}

int OpenHost(const std::string& host, DosOpenMode mode, int& handle) {
  int flags = mode == kDosRead ? O_RDONLY : mode == kDosWrite ? O_WRONLY : O_RDWR;
  struct stat st;
  if (stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return DosError::AccessDenied;
  // A file is read only when it is a regular one: a FIFO or a terminal would wait
  // forever. Opened without waiting, and looked at once it is open.
  int fd = open(host.c_str(), flags | O_CLOEXEC | (mode == kDosRead ? O_NONBLOCK : 0));
  if (fd < 0) return ErrnoToDos(errno);
  if (mode == kDosRead) {
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
      close(fd);
      return DosError::AccessDenied;
    }
  }
  g_handles.insert(fd);
  handle = fd;
  return 0;
}

}  // namespace

std::string DosHostPath(const char* path) {
  int drive;
  std::vector<std::string> parts;
  if (!ParseDosPath(path, drive, parts)) return {};
  return HostPathFor(drive, parts);
}

int DosOpenNoSearch(const char* path, DosOpenMode mode, int& handle) {
  std::string host = DosHostPath(path);
  if (host.empty()) return DosError::PathNotFound;
  return OpenHost(host, mode, handle);
}

int DosOpen(const char* path, DosOpenMode mode, int& handle) {
  int result = DosOpenNoSearch(path, mode, handle);
  if (result != DosError::FileNotFound || mode != kDosRead || !IsBareName(path)) return result;
  std::string installed = DataFilePath(path);
  if (installed.empty()) return result;
  return OpenHost(installed, mode, handle) == 0 ? 0 : result;
}

int DosCreate(const char* path, int& handle) {
  std::string host = DosHostPath(path);
  if (host.empty()) return DosError::PathNotFound;
  int fd = open(host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ErrnoToDos(errno);
  g_handles.insert(fd);
  handle = fd;
  return 0;
}

int DosCreateReplacement(const char* target, const char* work, unsigned newFileMode, int& handle) {
  const std::string host = DosHostPath(target), workHost = DosHostPath(work);
  if (host.empty() || workHost.empty()) return DosError::PathNotFound;
  mode_t mode = static_cast<mode_t>(newFileMode & 07777);
  struct stat st;
  if (lstat(host.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return DosError::AccessDenied;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return ErrnoToDos(errno);
  }
  if (lstat(workHost.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return DosError::AccessDenied;
    if (unlink(workHost.c_str()) != 0) return ErrnoToDos(errno);
  }
  int fd = open(workHost.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return ErrnoToDos(errno);
  // The mode as it was, whatever the umask took away.
  if (fchmod(fd, mode) != 0) {
    const int err = errno;
    close(fd);
    unlink(workHost.c_str());
    return ErrnoToDos(err);
  }
  g_handles.insert(fd);
  handle = fd;
  return 0;
}

int DosOpenBytes(const void* bytes, size_t size, int& handle) {
  if (bytes == nullptr) size = 0;
  int fd = memfd_create("parvel-bytes", MFD_CLOEXEC);
  if (fd < 0) return ErrnoToDos(errno);
  size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, static_cast<const char*>(bytes) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      close(fd);
      return ErrnoToDos(err);
    }
    done += static_cast<size_t>(n);
  }
  if (lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return DosError::GeneralFailure;
  }
  g_handles.insert(fd);
  handle = fd;
  return 0;
}

int DosRead(int handle, void* buffer, uint16_t count, uint16_t& got) {
  got = 0;
  if (!g_handles.count(handle)) return DosError::InvalidHandle;
  size_t total = 0;
  while (total < count) {
    ssize_t n = read(handle, static_cast<char*>(buffer) + total, count - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoToDos(errno);
    }
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  got = static_cast<uint16_t>(total);
  return 0;
}

int DosWrite(int handle, const void* buffer, uint16_t count, uint16_t& written) {
  written = 0;
  if (!g_handles.count(handle)) return DosError::InvalidHandle;
  size_t total = 0;
  if (g_diskSpaceLeft >= 0 && count > g_diskSpaceLeft) count = static_cast<uint16_t>(g_diskSpaceLeft);
  while (total < count) {
    ssize_t n = write(handle, static_cast<const char*>(buffer) + total, count - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      written = static_cast<uint16_t>(total);
      // A full disk is a short write under DOS, not an error.
      if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) return 0;
      return ErrnoToDos(errno);
    }
    total += static_cast<size_t>(n);
  }
  if (g_diskSpaceLeft >= 0) g_diskSpaceLeft -= static_cast<int64_t>(total);
  written = static_cast<uint16_t>(total);
  return 0;
}

int DosSeek(int handle, int32_t offset, int whence, uint32_t& position) {
  if (!g_handles.count(handle)) return DosError::InvalidHandle;
  int w = whence == 0 ? SEEK_SET : whence == 1 ? SEEK_CUR : SEEK_END;
  off_t r = lseek(handle, offset, w);
  if (r < 0) return ErrnoToDos(errno);
  position = static_cast<uint32_t>(r);
  return 0;
}

int DosClose(int handle) {
  if (!g_handles.erase(handle)) return DosError::InvalidHandle;
  if (close(handle) != 0) return ErrnoToDos(errno);
  return 0;
}

int DosFileLength(int handle, uint32_t& length) {
  if (!g_handles.count(handle)) return DosError::InvalidHandle;
  struct stat st;
  if (fstat(handle, &st) != 0) return ErrnoToDos(errno);
  length = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  return 0;
}

int DosDelete(const char* path) {
  std::string host = DosHostPath(path);
  if (host.empty()) return DosError::PathNotFound;
  if (unlink(host.c_str()) != 0) return ErrnoToDos(errno);
  return 0;
}

int DosRename(const char* from, const char* to) {
  std::string a = DosHostPath(from), b = DosHostPath(to);
  if (a.empty() || b.empty()) return DosError::PathNotFound;
  if (rename(a.c_str(), b.c_str()) != 0) return ErrnoToDos(errno);
  return 0;
}

int DosGetDrive() {
  FitCurrentDirectory();
  return g_drive;
}

bool DosDriveExists(int drive) { return drive >= 0 && drive < kDriveCount && !DriveRoot(drive).empty(); }

int DosSetDrive(int drive) {
  if (!DosDriveExists(drive)) return DosError::InvalidDrive;
  FitCurrentDirectory();
  if (drive == g_drive) return 0;
  g_driveDirs[g_drive] = DriveDirs(g_drive);
  g_driveDirsSet[g_drive] = true;
  std::vector<std::string> dirs = g_driveDirsSet[drive] ? g_driveDirs[drive] : std::vector<std::string>{};
  std::string host = HostPathFor(drive, dirs);
  if (chdir(host.c_str()) != 0) {
    if (chdir(DriveRoot(drive).c_str()) != 0) return ErrnoToDos(errno);
  }
  g_drive = drive;
  return 0;
}

int DosGetCurrentDirectory(int drive, char* buffer, int size) {
  if (size <= 0) return DosError::GeneralFailure;
  if (!DosDriveExists(drive)) return DosError::InvalidDrive;
  FitCurrentDirectory();
  std::string out;
  for (const auto& part : DriveDirs(drive)) {
    if (!out.empty()) out.push_back('\\');
    out += part;
  }
  std::snprintf(buffer, static_cast<size_t>(size), "%s", out.c_str());
  return 0;
}

void DosCurrentPath(char* buffer, int size) {
  if (size <= 0) return;
  char dir[4096];
  FitCurrentDirectory();
  DosGetCurrentDirectory(g_drive, dir, sizeof dir);
  std::snprintf(buffer, static_cast<size_t>(size), "%c:\\%s", 'A' + g_drive, dir);
}

int DosChangeDirectory(const char* path) {
  FitCurrentDirectory();
  int drive;
  std::vector<std::string> parts;
  if (!ParseDosPath(path, drive, parts)) return DosError::PathNotFound;
  std::string host = HostPathFor(drive, parts);
  struct stat st;
  if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DosError::PathNotFound;
  if (DosFormLength(parts) > static_cast<size_t>(kDosPathChars)) {
    // Too long to be kept in DOS form: on the current drive the directory is reached
    // through a substitute drive, which becomes current (the drive left keeps its
    // directory); another drive's directory cannot be set to it, as under DOS.
    if (drive != g_drive) return DosError::PathNotFound;
    std::vector<std::string> below;
    int substitute = SubstituteDriveFor(host, below);
    if (substitute < 0) return DosError::PathNotFound;
    std::vector<std::string> left = DriveDirs(g_drive);
    if (chdir(host.c_str()) != 0) return ErrnoToDos(errno);
    g_driveDirs[g_drive] = left;
    g_driveDirsSet[g_drive] = true;
    g_drive = substitute;
    return 0;
  }
  if (drive == g_drive) {
    if (chdir(host.c_str()) != 0) return ErrnoToDos(errno);
  } else {
    g_driveDirs[drive] = parts;
    g_driveDirsSet[drive] = true;
  }
  return 0;
}

DosDiskSpace DosDiskSpaceOf(uint64_t totalBytes, uint64_t availableBytes) {
  // Clusters times sectors times bytes stays below 2^31.
  constexpr uint64_t kClusterBytes = 64ull * 512ull;
  constexpr uint64_t kMostClusters = 65535;
  uint64_t total = totalBytes / kClusterBytes;
  uint64_t available = std::min(availableBytes, totalBytes) / kClusterBytes;
  if (total > kMostClusters) {
    available = static_cast<uint64_t>(static_cast<double>(available) * kMostClusters / static_cast<double>(total));
    total = kMostClusters;
  }
  DosDiskSpace space;
  space.sectorsPerCluster = 64;
  space.bytesPerSector = 512;
  space.availableClusters = static_cast<uint16_t>(available);
  space.totalClusters = static_cast<uint16_t>(total);
  return space;
}

int DosDiskFree(int drive, DosDiskSpace& space) {
  if (!DosDriveExists(drive)) return DosError::InvalidDrive;
  struct statvfs vfs;
  std::string root = HostPathFor(drive, DriveDirs(drive));
  if (statvfs(root.c_str(), &vfs) != 0) return ErrnoToDos(errno);
  space = DosDiskSpaceOf(static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize,
                         static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize);
  return 0;
}

DosDate DosGetDate() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

DosTime DosGetTime() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

namespace {

// The program DosRunProgram runs, for EndRunningProgram (possibly in a signal handler):
// its process id, its process group when it has one of its own (0 when not), and the
// terminal it was given (-1 when none).
volatile sig_atomic_t g_runningPid = 0;
volatile sig_atomic_t g_runningGroup = 0;
volatile sig_atomic_t g_runningTty = -1;

// Makes our process group the terminal's foreground again (we are in the background
// while the child has it; SIGTTOU would stop us).
void TakeTerminalBack(int tty) {
  if (tty < 0) return;
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  sigprocmask(SIG_BLOCK, &block, &old);
  tcsetpgrp(tty, getpgrp());
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

bool EndRunningProgram() {
  const int saved = errno;
  const pid_t pid = g_runningPid;
  if (pid <= 0) return false;
  const pid_t target = g_runningGroup > 0 ? -static_cast<pid_t>(g_runningGroup) : pid;
  kill(target, SIGHUP);
  kill(target, SIGTERM);
  kill(target, SIGCONT);
  int raw = 0;
  bool ended = false;
  for (int tick = 0; tick < 200 && !ended; ++tick) {
    const pid_t done = waitpid(pid, &raw, WNOHANG);
    if (done == pid || (done < 0 && errno == ECHILD)) {
      ended = true;
    } else {
      struct timespec pause = {0, 10 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
  }
  if (!ended) {
    kill(target, SIGKILL);
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
  }
  g_runningPid = 0;
  TakeTerminalBack(g_runningTty);
  errno = saved;
  return true;
}

int DosRunProgram(const char* program, const char* const argv[], const char* banner) {
  if (program == nullptr || *program == '\0' || argv == nullptr) return -1;
  Backend& backend = CurrentBackend();
  backend.Suspend();
  if (banner != nullptr && isatty(STDOUT_FILENO)) {
    std::string line = std::string(banner) + "\n";
    ssize_t ignored = write(STDOUT_FILENO, line.data(), line.size());
    (void)ignored;
  }

  // While the child runs, keyboard signals are its business, not ours.
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  // On a terminal whose foreground we are, the child gets a process group of its own
  // and the terminal with it, so that it and all it starts can be ended together.
  const int tty = isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp() ? STDIN_FILENO : -1;

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGTTIN, SIGTTOU, SIGTSTP, SIGXFSZ}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  short flags = POSIX_SPAWN_SETSIGDEF;
  if (tty >= 0) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attr, 0);
  }
  posix_spawnattr_setflags(&attr, flags);

  int status = -1;
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, &attr, const_cast<char* const*>(argv), environ) == 0) {
    g_runningGroup = tty >= 0 ? pid : 0;
    g_runningTty = tty;
    g_runningPid = pid;
    if (tty >= 0) {
      tcsetpgrp(tty, pid);
      kill(-pid, SIGCONT);  // in case it read the terminal before it was given it
    }
    int raw = 0;
    pid_t done;
    for (;;) {
      done = waitpid(pid, &raw, 0);
      if (done >= 0 || errno != EINTR) break;
      // A signal asked us to end: the child goes first.
      if (backend.EndingRequested()) {
        EndRunningProgram();
        done = -1;
        break;
      }
    }
    if (g_runningPid != 0) {
      g_runningPid = 0;
      TakeTerminalBack(tty);
    }
    if (done == pid && WIFEXITED(raw)) status = WEXITSTATUS(raw);
  }
  posix_spawnattr_destroy(&attr);

  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  backend.Resume();
  return status;
}

void DosCloseAll() {
  for (int fd : g_handles) close(fd);
  g_handles.clear();
}

std::string DosDataDirectory() { return DataDirectory(); }

int DosCommit(int handle) {
  if (!g_handles.count(handle)) return DosError::InvalidHandle;
  if (fsync(handle) != 0 && errno != EINVAL) return ErrnoToDos(errno);
  return 0;
}

void SetDosDiskSpaceLimit(int64_t bytes) { g_diskSpaceLeft = bytes < 0 ? -1 : bytes; }

void ResetDosState() {
  DosCloseAll();
  g_diskSpaceLeft = -1;
  for (auto& root : g_substRoot) root.clear();
  for (int drive = 0; drive < kDriveCount; ++drive) {
    g_driveDirs[drive].clear();
    g_driveDirsSet[drive] = false;
  }
  g_drive = kDriveC;
  if (chdir(g_processStartDirectory.c_str()) != 0) {
    // The start directory has gone; the drive root is where DOS would be.
    if (chdir("/") != 0) return;
  }
}
