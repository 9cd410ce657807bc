#include "menu/settings.h"

#include "console/messages.h"
#include "console/state.h"

namespace {

// What a read of the defaults file left to show: the texts it could not store, then
// its refusal.
int Shown(const DefaultsRead& read) {
  for (const Notice& notice : read.stores) ReportNotice(notice);
  ReportNotice(read.refused);
  return read.refused ? 1 : 0;
}

}  // namespace

int SaveDefaultsFile() {
  const Notice notice = WriteDefaults();
  ReportNotice(notice);
  return notice ? 1 : 0;
}

int LoadDefaultsFile() { return Shown(ReadDefaults()); }

int LoadDefaultsBytes(const uint8_t* bytes, size_t size) { return Shown(ReadDefaultsBytes(bytes, size)); }

void RestoreDefaults() {
  RestoreDefaultSettings();
  MenuReopenGroup = 0;
}

void ResetSettingsState() {
  RestoreDefaults();
  WorkingDirectory[0] = '\0';
}
