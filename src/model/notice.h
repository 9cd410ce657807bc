// What the layers below the interactive one report instead of showing it.
#pragma once
#include <cstdint>
#include <string>

// A message of the message table (0: none) and the text shown after it.
struct Notice {
  int16_t code = 0;
  std::string extra;

  explicit operator bool() const { return code != 0; }
};
