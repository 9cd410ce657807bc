#include "platform/farheap.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
uint32_t g_budget = kDefaultFarHeapBudget;
uint32_t g_used = 0;
uint32_t g_reserve = 0;
uint32_t g_reserveUsed = 0;  // charged to blocks that took the reserve

// Every block carries its charge in front of the caller's bytes.
struct alignas(std::max_align_t) BlockHeader {
  uint32_t charged;
  bool fromReserve;
};

void* Allocate(size_t realBytes, uint32_t chargedBytes, bool fromReserve) {
  // The reserve less what its own blocks hold stays free for them.
  const uint32_t keepFree = fromReserve || g_reserveUsed >= g_reserve ? 0 : g_reserve - g_reserveUsed;
  if (g_used > g_budget || chargedBytes > g_budget - g_used || keepFree > g_budget - g_used - chargedBytes)
    return nullptr;
  void* raw = std::malloc(sizeof(BlockHeader) + (realBytes ? realBytes : 1));
  if (raw == nullptr) return nullptr;
  auto* header = static_cast<BlockHeader*>(raw);
  header->charged = chargedBytes;
  header->fromReserve = fromReserve;
  g_used += chargedBytes;
  if (fromReserve) g_reserveUsed += chargedBytes;
  return header + 1;
}

}  // namespace

void* FarAllocCharged(size_t realBytes, uint32_t chargedBytes) { return Allocate(realBytes, chargedBytes, false); }

void* FarAlloc(uint32_t bytes) { return Allocate(bytes, bytes, false); }

void* FarAllocFromReserve(uint32_t bytes) { return Allocate(bytes, bytes, true); }

void SetFarHeapReserve(uint32_t bytes) { g_reserve = bytes; }

void FarFree(void* block) {
  if (block == nullptr) return;
  auto* header = static_cast<BlockHeader*>(block) - 1;
  g_used -= header->charged;
  if (header->fromReserve) g_reserveUsed -= header->charged;
  std::free(header);
}

uint32_t FarFreeBytes() { return g_used >= g_budget ? 0 : g_budget - g_used; }

uint32_t FarHeapBudget() { return g_budget; }

void SetFarHeapBudget(uint32_t bytes) { g_budget = bytes; }

void InitFarHeapFromEnvironment() {
  const char* text = std::getenv("PARVEL_FAR_HEAP");
  if (text == nullptr || *text == '\0') return;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text) return;
  if (*end == 'K' || *end == 'k') value *= 1024ull, ++end;
  else if (*end == 'M' || *end == 'm') value *= 1024ull * 1024ull, ++end;
  if (*end != '\0') return;
  if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  g_budget = static_cast<uint32_t>(value);
}
