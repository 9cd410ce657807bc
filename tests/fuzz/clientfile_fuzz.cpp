// The client tax file reader on a file's bytes; a return it accepts is computed and
// saved, and the saved file must retrieve to the same return.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "compute/framework.h"
#include "files/clientfile.h"
#include "fuzz/fuzz_support.h"
#include "menu/clientcommands.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "support/entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::Setup("clientfile"), fuzz::LoadBuiltDescriptions(), true);
  (void)ready;
  fuzz::BeginInput();
  try {
    if (ReadClientBytes(data, size, "FUZZ.TAX") == 0) {
      ComputeEntireReturn();
      const std::string computed = ClientFileBytes();
      fuzz::BeginInput();
      fuzz::Check(WriteClientData("FUZZ.TAX") == 0, "the return is saved");
      if (EntryList.head != nullptr) {
        fuzz::Check(ReadClientData("FUZZ.TAX") == 0, "the saved file is retrieved");
        fuzz::Check(ClientFileBytes() == computed, "the saved file retrieves to the same return");
      }
    }
  } catch (const HeadlessKeysExhausted&) {
    // More messages than the key script answers (a computation may report one per cell):
    // the input ends here, and what it left is reset below.
    ResetClientFileState();
    DosCloseAll();
  }
  ResetEntryListState();
  ResetComputeState();
  return 0;
}
