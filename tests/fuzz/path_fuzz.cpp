// The path resolver on a typed answer, and the file-name rule on the name it gives.
// Input: a byte choosing the room of the answer's buffer (as the prompts and as the
// remembered directories have it), then the answer. The resolver runs in its restore-only
// form: the directory window it would open otherwise lists whole host directories,
// which is the window's work, not the resolver's. The target's folder holds a small tree
// and drive D; every change of directory is undone afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "files/clientfile.h"
#include "files/paths.h"
#include "fuzz/fuzz_support.h"
#include "platform/dos.h"
#include "console/state.h"

namespace {

void MakeTree(const std::string& root) {
  const char* directories[] = {"WORK", "WORK/SUB.DIR", "CLIENTS", "A_VERY_LONG_DIRECTORY_NAME",
                               "A_VERY_LONG_DIRECTORY_NAME/AND_ANOTHER_LONG_NAME_BELOW_IT",
                               "A_VERY_LONG_DIRECTORY_NAME/AND_ANOTHER_LONG_NAME_BELOW_IT/THIRD"};
  for (const char* d : directories) mkdir((root + "/" + d).c_str(), 0700);
  const char* files[] = {"CLIENTS/SMITH.TAX", "CLIENTS/jones.tax", "WORK/NOTES", "WORK/SUB.DIR/X.Y"};
  for (const char* f : files) std::ofstream(root + "/" + f) << "x";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static char start[kDirectoryTextBytes];
  static const bool ready = [] {
    const std::string& root = fuzz::Setup("path");
    MakeTree(root);
    setenv("PARVEL_DRIVES", ("D=" + root + "/CLIENTS").c_str(), 1);
    RememberDirectory(start);
    return true;
  }();
  (void)ready;
  if (size < 1) return 0;
  const int room = data[0] & 1 ? 258 : kDirectoryTextBytes + 8;
  char text[258] = {};
  const std::string typed = fuzz::Text(data + 1, size - 1, static_cast<size_t>(room - 1));
  std::memcpy(text, typed.data(), typed.size());

  const char* name = LocatePath(text, room, true);
  fuzz::Check(std::strlen(text) < static_cast<size_t>(room), "the answer stays within its room");
  if (name != nullptr) {
    fuzz::Check(name >= text && name <= text + std::strlen(text), "the name lies in the answer");
    IsDosFileName(name);
  }
  fuzz::Check(RestoreDirectory(start) == 0, "the start directory is entered again");
  char now[kDirectoryTextBytes];
  RememberDirectory(now);
  fuzz::Check(std::strcmp(now, start) == 0, "back in the start directory");
  return 0;
}
