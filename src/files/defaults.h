// The defaults file taxconfg.cfg: the settings, the directories and the preparer's texts
// kept from one run to the next, in the start directory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/notice.h"

// Writes taxconfg.cfg in the start directory (beside it first, then put in place, so
// that a failed write leaves the old file). Nothing, or the failure to report.
Notice WriteDefaults();

struct DefaultsRead {
  Notice refused;              // the file was refused (nothing of it applied); none otherwise
  std::vector<Notice> stores;  // the preparer's texts that could not be stored, in order
};
// Reads taxconfg.cfg from the start directory and applies it; a missing file is no error.
DefaultsRead ReadDefaults();
// The same on bytes in memory in place of the file.
DefaultsRead ReadDefaultsBytes(const uint8_t* bytes, size_t size);
// After loading: resolve LastClientPath (its name becomes the client name), then
// change to WorkingDirectory.
void ApplyDirectorySettings();
