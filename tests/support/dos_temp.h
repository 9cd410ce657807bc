// A temporary host directory for tests that work with files, and its DOS form.
#pragma once
#include <climits>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos.h"

class DosTempDir {
 public:
  DosTempDir() {
    char tmpl[] = "/tmp/parvel-t-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return;
    char real[PATH_MAX];
    host_ = realpath(tmpl, real) != nullptr ? real : tmpl;
  }
  // Goes back to the directory the tests started in before the directory goes.
  ~DosTempDir() {
    ResetDosState();
    if (host_.empty()) return;
    std::string cmd = "rm -rf '" + host_ + "'";
    if (std::system(cmd.c_str()) != 0) return;
  }
  DosTempDir(const DosTempDir&) = delete;
  DosTempDir& operator=(const DosTempDir&) = delete;

  bool ok() const { return !host_.empty(); }
  const std::string& host() const { return host_; }
  // "C:\TMP\PARVEL-T-..." for a path below the temporary directory ("" for itself).
  std::string dos(const std::string& below = "") const {
    std::string path = "C:" + host_ + (below.empty() ? "" : "/" + below);
    for (auto& c : path)
      if (c == '/') c = '\\';
    return path;
  }
  std::string hostPath(const std::string& below) const { return host_ + "/" + below; }
  bool mkdir(const std::string& below) const { return ::mkdir(hostPath(below).c_str(), 0755) == 0; }
  bool exists(const std::string& below) const {
    struct stat st;
    return stat(hostPath(below).c_str(), &st) == 0;
  }

 private:
  std::string host_;
};
