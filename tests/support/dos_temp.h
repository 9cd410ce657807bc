// A temporary host directory for tests that work with files, and its DOS form.
#pragma once
#include <string>

#include <sys/stat.h>

#include "platform/dos.h"
#include "support/host_files.h"

// The DOS current directory, as "C:\...".
inline std::string CurrentDosPath() {
  char path[256];
  DosCurrentPath(path, sizeof path);
  return path;
}

class DosTempDir {
 public:
  DosTempDir() = default;
  // Goes back to the directory the tests started in before the directory goes.
  ~DosTempDir() { ResetDosState(); }
  DosTempDir(const DosTempDir&) = delete;
  DosTempDir& operator=(const DosTempDir&) = delete;

  bool ok() const { return dir_.ok(); }
  const std::string& host() const { return dir_.path(); }
  // "C:\TMP\PARVEL-T-..." for a path below the temporary directory ("" for itself).
  std::string dos(const std::string& below = "") const {
    std::string path = "C:" + host() + (below.empty() ? "" : "/" + below);
    for (auto& c : path)
      if (c == '/') c = '\\';
    return path;
  }
  std::string hostPath(const std::string& below) const { return host() + "/" + below; }
  bool mkdir(const std::string& below) const { return ::mkdir(hostPath(below).c_str(), 0755) == 0; }
  bool exists(const std::string& below) const {
    struct stat st;
    return stat(hostPath(below).c_str(), &st) == 0;
  }

 private:
  TempDir dir_{"parvel-t"};
};
