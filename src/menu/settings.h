// The user settings: program defaults, and the defaults file taxconfg.cfg that keeps them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "files/defaults.h"
#include "files/paths.h"
#include "model/settings.h"

// Every setting but LastClientPath and WorkingDirectory to its program default, the
// colour defaults of the adapter, the printer count.
void RestoreDefaults();
// Writes taxconfg.cfg in the start directory (beside it first, then put in place, so
// that a failed write leaves the old file). 0, or nonzero after a reported failure.
int SaveDefaultsFile();
// Reads taxconfg.cfg from the start directory; a missing file is no error. 0 when
// the settings were loaded or there was no file, nonzero after a reported refusal.
int LoadDefaultsFile();
// The same on bytes in memory in place of the file.
int LoadDefaultsBytes(const uint8_t* bytes, size_t size);

void ResetSettingsState();
