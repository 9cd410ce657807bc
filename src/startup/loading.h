// Loading the form descriptions behind the loading screen.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads c1040dat into DescriptionList behind its loading screen. 0 on success;
// nonzero after the failure has been reported.
int LoadDescriptions();
// The same on bytes in memory in place of the file.
int LoadDescriptionBytes(const uint8_t* bytes, size_t size);
