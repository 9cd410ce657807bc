// The far heap: blocks counted against a byte budget.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t kDefaultFarHeapBudget = 64u * 1024u * 1024u;

// Allocates a block of `bytes` and charges the same amount; null when the budget is spent.
void* FarAlloc(uint32_t bytes);
// Allocates `realBytes` but charges `chargedBytes` (records whose size on the original
// machine differs from their size here, such as nodes holding pointers).
void* FarAllocCharged(size_t realBytes, uint32_t chargedBytes);
void FarFree(void* block);
uint32_t FarFreeBytes();
uint32_t FarHeapBudget();
// Sets the budget; blocks already allocated stay charged.
void SetFarHeapBudget(uint32_t bytes);
// Budget from PARVEL_FAR_HEAP (bytes, or with a K or M suffix), else the default.
void InitFarHeapFromEnvironment();
