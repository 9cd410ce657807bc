// The form description loader on the bytes of a c1040dat.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "model/descriptions.h"
#include "startup/loading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup("descriptions");
  fuzz::BeginInput();
  if (LoadDescriptionBytes(data, size) == 0) {
    // The index is built from the list just loaded, so it has to come after a successful load and
    // before the checks that read it.
    BuildFormIndex();
    fuzz::Check(ValidateDescriptions() == 0, "a loaded description list is sound");
    for (int kind = 2; kind < kDescriptionFormKinds; ++kind) {
      const DescriptionNode* first = FormDescriptionIndex[kind];
      // An entry may be null, or point to a later form when its own has no records.
      fuzz::Check(first == nullptr || first->form >= kind, "the index points at its form or later");
    }
  }
  ResetDescriptionState();
  return 0;
}
