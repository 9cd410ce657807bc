// Damaged copies of a file's bytes for the loaders' robustness tests. The noise is
// made by a fixed generator, so that a failing case repeats.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/host_files.h"

namespace damage {

inline uint32_t Next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// `length` bytes of noise.
inline std::string Noise(uint32_t seed, size_t length) {
  std::string out(length, '\0');
  for (char& c : out) c = static_cast<char>(Next(seed));
  return out;
}

// The bytes with `count` of them, at places spread by the seed, replaced by noise.
inline std::string Scrambled(std::string bytes, uint32_t seed, int count) {
  if (bytes.empty()) return bytes;
  for (int i = 0; i < count; ++i) bytes[Next(seed) % bytes.size()] = static_cast<char>(Next(seed));
  return bytes;
}

inline std::string ReadFile(const std::string& path) { return ReadHostFile(path); }
inline void WriteFile(const std::string& path, const std::string& bytes) { WriteHostFile(path, bytes); }

}  // namespace damage
