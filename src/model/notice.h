// What the layers below the interactive one report instead of showing it.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// A message of the message table and the text shown after it. A default Notice is
// none; one made with a code is a notice even for code 0 (the disk error).
struct Notice {
  int16_t code = 0;
  std::string extra;
  bool given = false;

  Notice() = default;
  Notice(int messageCode, std::string extraText = {})
      : code(static_cast<int16_t>(messageCode)), extra(std::move(extraText)), given(true) {}

  explicit operator bool() const { return given || code != 0; }
};
