#include "startup/loading.h"

#include "model/descriptions.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"

namespace {

constexpr int kSlotExit = 67;  // "Exit to operating system"

const char kLoadingText[] = "please wait - loading data file";
const char kTitleText[] = "Parvel - 1988 Tax Preparation Program";

// A cleared screen, then the loading screen once the file is open.
class LoadingScreen : public DescriptionLoadProgress {
 public:
  void Starting() override { ClearScreen(ColorSlots[kSlotExit]); }
  void Reading() override {
    const uint8_t attr = ColorSlots[kSlotExit];
    GotoXY(0, 0);
    PutString(kLoadingText, attr);
    CurrentMessage = kLoadingText;
    GotoXY(22, 10);
    PutString(kTitleText, attr);
    ShowWait();
    // On the terminal now: nothing else is shown until the load is done.
    PresentDisplay();
  }
};

int Shown(const Notice& notice) {
  ReportNotice(notice);
  return notice ? 1 : 0;
}

}  // namespace

int LoadDescriptions() {
  LoadingScreen screen;
  return Shown(ReadDescriptions(&screen));
}

int LoadDescriptionBytes(const uint8_t* bytes, size_t size) {
  LoadingScreen screen;
  return Shown(ReadDescriptionBytes(bytes, size, &screen));
}
