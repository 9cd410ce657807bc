// The JSON reader of parvel-report on any text: a document it takes gives a client-file
// image that Retrieve's checks judge, and a return loaded from it gives the same image
// back through its own document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "report/jsonio.h"
#include "report/program.h"
#include "report/summary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::Setup("json"), fuzz::LoadBuiltDescriptions(), true);
  (void)ready;
  fuzz::BeginInput();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string image, error;
  if (!report::ClientImageFromJson(text, image, error)) {
    fuzz::Check(!error.empty(), "a refused document says why");
    return 0;
  }
  try {
    if (report::LoadReturnBytes(reinterpret_cast<const uint8_t*>(image.data()), image.size(), "FUZZ.TAX", error)) {
      report::ReturnSummary none;
      const std::string again = report::ReturnToJson("FUZZ.TAX", "FUZZ.TAX", none, false);
      std::string second;
      fuzz::Check(report::ClientImageFromJson(again, second, error), "the return's own document is taken");
      fuzz::Check(second == image, "the return's own document gives the same image");
    }
  } catch (const HeadlessKeysExhausted&) {
  }
  report::ClearReturn();
  return 0;
}
