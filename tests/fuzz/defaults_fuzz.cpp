// The defaults file reader on the bytes of a taxconfg.cfg.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "files/session.h"
#include "menu/settings.h"
#include "model/entrylist.h"
#include "console/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Called for every input, but only the first call does the work.
  fuzz::Setup("defaults");
  fuzz::BeginInput();
  if (LoadDefaultsBytes(data, size) == 0) {
    // A length below the array's size means that the closing zero lies within the array too.
    fuzz::Check(std::strlen(CurrentSession.lastClientPath) < sizeof CurrentSession.lastClientPath,
                "the client path fits");
    fuzz::Check(std::strlen(WorkingDirectory) < sizeof WorkingDirectory, "the working directory fits");
    fuzz::Check(ClientBufferBlocks >= 1 && ClientBufferBlocks <= kDefaultsMaxBlocks, "buffer blocks in range");
    fuzz::Check(DescriptionReadBlocks >= 1 && DescriptionReadBlocks <= kDefaultsMaxBlocks,
                "read blocks in range");
  }
  // Runs after a refusal as well, so nothing an input changed before it was refused reaches the
  // next one.
  ResetEntryListState();
  ResetSettingsState();
  return 0;
}
