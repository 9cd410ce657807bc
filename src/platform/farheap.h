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
// The same, and the block may take the reserve (below).
void* FarAllocFromReserve(uint32_t bytes);
void FarFree(void* block);
// Bytes that FarAlloc leaves free for FarAllocFromReserve (0 at first): the room a
// command must always find, such as the transfer buffer of Save.
void SetFarHeapReserve(uint32_t bytes);
uint32_t FarFreeBytes();
uint32_t FarHeapBudget();
// Sets the budget; blocks already allocated stay charged.
void SetFarHeapBudget(uint32_t bytes);
// Budget from PARVEL_FAR_HEAP (bytes, or with a K or M suffix), else the default.
void InitFarHeapFromEnvironment();
