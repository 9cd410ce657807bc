// Host folders, files and commands for the tests.
#pragma once
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

// A fresh folder below /tmp (its real path), removed with all it holds on destruction.
class TempDir {
 public:
  explicit TempDir(const char* prefix = "parvel-t") {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    char real[PATH_MAX];
    path_ = realpath(pattern.c_str(), real) != nullptr ? real : pattern;
  }
  ~TempDir() {
    if (path_.empty()) return;
    if (std::system(("rm -rf '" + path_ + "'").c_str()) != 0) return;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& below) const { return path_ + "/" + below; }

 private:
  std::string path_;
};

// The host's current directory.
inline std::string HostCwd() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) != nullptr ? buf : "";
}

// Makes a folder the current one for its lifetime; the one before comes back after.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) : old_(HostCwd()) { ok_ = chdir(dir.c_str()) == 0; }
  ~InDirectory() {
    if (chdir(old_.c_str()) != 0) std::perror(old_.c_str());
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What a shell command writes on its standard output.
inline std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}
