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

namespace {

// The return as the file would hold it, with every column record.
std::string Image() {
  std::string out;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) {
    const auto* record = reinterpret_cast<const char*>(EntryRecordBytes(node));
    if (!IsDetailLine(*node)) {
      // A cell emptied in place has no value to keep; it is not saved.
      if (node->value.length < 1 || node->value.length > kMaxValueLength) continue;
      out.append(record, static_cast<size_t>(node->value.length) + 9);
      continue;
    }
    out.append(record, 8);
    for (int column = 0; column < DetailColumnCount(*node); ++column) {
      const CellValue* value = DetailColumn(*node, column);
      if (value == nullptr || value->length < 1 || value->length > kMaxValueLength) out.push_back('\0');
      else out.append(reinterpret_cast<const char*>(value), static_cast<size_t>(value->length) + 3);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::Setup("clientfile"), fuzz::LoadBuiltDescriptions(), true);
  (void)ready;
  fuzz::BeginInput();
  try {
    if (ReadClientBytes(data, size, "FUZZ.TAX") == 0) {
      ComputeEntireReturn();
      const std::string computed = Image();
      fuzz::BeginInput();
      fuzz::Check(WriteClientData("FUZZ.TAX") == 0, "the return is saved");
      if (EntryList.head != nullptr) {
        fuzz::Check(ReadClientData("FUZZ.TAX") == 0, "the saved file is retrieved");
        fuzz::Check(Image() == computed, "the saved file retrieves to the same return");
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
