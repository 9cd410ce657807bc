// What the fuzz targets share: the program's initial state on the headless screen,
// made once per process, and a folder of the target's own that it works in and that
// every file it writes stays in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Once per process: the headless screen, the initial state, the target's folder (from
// PARVEL_FUZZ_DIR, else a new one under /dev/shm or the temporary directory) made the
// current and the start directory. Returns the folder's host path.
const std::string& Setup(const char* target);

// Before each input: a clean key script holding Enter keys that answer the messages the
// reader reports.
void BeginInput();

// Loads the c1040dat of the build (for the targets that need the forms); aborts when it
// cannot.
void LoadBuiltDescriptions();

// The text of an input: its bytes up to the first zero, at most `most` of them.
std::string Text(const uint8_t* data, size_t size, size_t most);

// Stops the run as a finding when the condition does not hold.
void Check(bool condition, const char* what);

}  // namespace fuzz
