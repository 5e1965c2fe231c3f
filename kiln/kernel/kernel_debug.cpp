/*
 * Turns debug prints into service traps for a replaceable handler, and applies the thread names
 * carried by raised exceptions. DbgPrint formats into a buffer on its own stack and calls the
 * handler directly, so a handler must copy text it wants to keep.
 */
#include "kiln/kernel/kernel_debug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kiln/kernel/kernel_objects.h"

namespace kiln::kernel {

namespace {

void default_trap_handler(uint32_t type, const char* text) {
  std::fprintf(stderr, "(service trap %u) %s\n", type, text ? text : "");
}

std::atomic<TrapHandler> g_trap_handler{nullptr};

}  // namespace

void RtlInitAnsiString(X_ANSI_STRING* destination, const char* source) {
  size_t n = source ? std::strlen(source) : 0;
  // The maximum counts the terminator and has 16 bits too: 0xFFFE is the largest length whose n +
  // 1, 0xFFFF, still fits.
  if (n > 0xFFFE) n = 0xFFFE;
  destination->buffer = source;
  destination->length = static_cast<uint16_t>(n);
  destination->maximum_length = static_cast<uint16_t>(source ? n + 1 : 0);
}

void RtlRaiseException(X_EXCEPTION_RECORD* record) {
  if (!record) return;
  // The count is checked first because the name and the thread id are read from parameters 1 and
  // 2.
  if (record->exception_code == kExceptionSetThreadName && record->number_parameters >= 3 &&
      record->exception_information[0] == kThreadNameInfoType) {
    SetThreadName(static_cast<uint32_t>(record->exception_information[2]),
                  reinterpret_cast<const char*>(record->exception_information[1]));
  }
}

void SetTrapHandler(TrapHandler handler) {
  g_trap_handler.store(handler, std::memory_order_release);
}

void RaiseServiceTrap(uint32_t type, const char* text) {
  TrapHandler handler = g_trap_handler.load(std::memory_order_acquire);
  (handler ? handler : default_trap_handler)(type, text);
}

uint32_t DbgPrint(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  X_ANSI_STRING s;
  RtlInitAnsiString(&s, text);
  RaiseServiceTrap(kTrapDebugPrint, s.buffer);
  return 0;
}

}  // namespace kiln::kernel
