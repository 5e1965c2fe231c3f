// Lookup of translated functions by guest address, for indirect calls that
// miss the fast table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kiln/kernel/kernel_types.h"
#include "kiln/runtime/ppc_image_info.h"

namespace kiln::runtime {

// Checks and registers a zero-terminated function table: ascending guest
// addresses without duplicates, non-null functions, at most max_records
// records before the terminator. Replaces any earlier table.
kernel::X_STATUS RegisterFunctionTable(const FunctionTableEntry* table, std::size_t max_records);
void ClearFunctionTable();
std::size_t RegisteredFunctionCount();

// The function at guest_address, or the stub for unknown targets, which logs
// the target (kept in the context's indirect-call word) and returns 0 in r3.
GuestFunction ResolveIndirectFunction(uint32_t guest_address);
// The stub itself, so callers can tell a miss.
void UnresolvedIndirectCall(GuestContext& ctx, uint8_t* base);

}  // namespace kiln::runtime
