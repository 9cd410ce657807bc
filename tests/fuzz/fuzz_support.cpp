/*
 * Prepares the process for a fuzz target and turns each broken expectation into an abort, which
 * the fuzzer reports as a crash. Setup comes first, since it installs the headless backend and
 * resets the program; loading the descriptions and running inputs build on that state. The
 * folder's name doubles as the mark that the setup is done.
 */
#include "fuzz/fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "files/session.h"
#include "model/descriptions.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "startup/loading.h"
#include "console/state.h"
#include "startup/reset.h"

void ResetProgramState();

namespace fuzz {

namespace {
std::string g_folder;

std::string NewFolder(const char* target) {
  // A given folder may already exist, so the result of mkdir is not looked at; a folder that
  // cannot be used shows when Setup changes into it.
  if (const char* given = std::getenv("PARVEL_FUZZ_DIR"); given != nullptr && *given != '\0') {
    mkdir(given, 0700);
    return given;
  }
  struct stat st;
  std::string base = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
  // TMPDIR counts only where /dev/shm is missing.
  if (const char* tmp = std::getenv("TMPDIR"); base == "/tmp" && tmp != nullptr && *tmp != '\0') base = tmp;
  std::string pattern = base + "/parvel-" + target + "-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable copy with a closing zero.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return buffer.data();
}
}  // namespace

const std::string& Setup(const char* target) {
  if (!g_folder.empty()) return g_folder;
  SetBackend(&Headless());
  Headless().Reset();
  ResetProgramState();
  g_folder = NewFolder(target);
  if (chdir(g_folder.c_str()) != 0) {
    std::perror(g_folder.c_str());
    std::abort();
  }
  DosCurrentPath(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory);
  return g_folder;
}

void BeginInput() {
  Headless().Reset();
  for (int i = 0; i < 64; ++i) PushKey(13, Scan::Enter);
}

void LoadBuiltDescriptions() {
  std::ifstream in(PARVEL_BUILD_DIR "/c1040dat", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  BeginInput();
  if (bytes.empty() || LoadDescriptionBytes(bytes.data(), bytes.size()) != 0) {
    std::fprintf(stderr, "fuzz: cannot load %s\n", PARVEL_BUILD_DIR "/c1040dat");
    std::abort();
  }
  BuildFormIndex();
}

std::string Text(const uint8_t* data, size_t size, size_t most) {
  size_t length = 0;
  while (length < size && length < most && data[length] != 0) ++length;
  return std::string(reinterpret_cast<const char*>(data), length);
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
