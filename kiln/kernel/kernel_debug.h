// Debugger services: exceptions raised for a debugger (thread naming), and
// debug print, which reaches the runtime's trap handler as service trap 20.
#pragma once

#include <cstdint>

namespace kiln::kernel {

struct X_ANSI_STRING {
  uint16_t length = 0;
  uint16_t maximum_length = 0;
  const char* buffer = nullptr;
};
void RtlInitAnsiString(X_ANSI_STRING* destination, const char* source);

constexpr uint32_t kExceptionSetThreadName = 0x406D1388;
constexpr uintptr_t kThreadNameInfoType = 0x1000;
constexpr uint32_t kMaximumExceptionParameters = 15;

struct X_EXCEPTION_RECORD {
  uint32_t exception_code = 0;
  uint32_t exception_flags = 0;
  X_EXCEPTION_RECORD* exception_record = nullptr;
  void* exception_address = nullptr;
  uint32_t number_parameters = 0;
  uintptr_t exception_information[kMaximumExceptionParameters] = {};
};

// With no debugger attached every raise returns to the caller. The thread
// name notice {0x1000, name, thread id, 0} names that thread.
void RtlRaiseException(X_EXCEPTION_RECORD* record);

// Trap types the runtime's trap handler receives.
constexpr uint32_t kTrapDebugPrint = 20;

// The runtime installs its trap handler here; nullptr restores the default,
// which writes the text to stderr.
using TrapHandler = void (*)(uint32_t type, const char* text);
void SetTrapHandler(TrapHandler handler);
void RaiseServiceTrap(uint32_t type, const char* text);

// Formats like printf (the text is cut at 511 bytes) and hands it to the
// trap handler as a debug print. Returns 0.
uint32_t DbgPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kiln::kernel
