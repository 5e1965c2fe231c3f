/*
 * Handles guest trap instructions by type and returns to the caller in every case, so a trap never
 * stops the guest here. Two types carry text in guest memory, which goes to the debug log.
 */
#include <string>

#include "app/host_log.h"
#include "generated/default/vantor_pch.h"

void ppc_trap(GuestContext& ctx, uint8_t* base, uint16_t trap_type) {
  switch (trap_type) {
    case 0:
    case 22:
      VANTOR_HOST_LOG("cpu", spdlog::level::warn, "tw/td trap hit (type {})", trap_type);
      break;
    case 20:
    case 26: {
      static const kiln::LogCategoryId cpu = kiln::RegisterLogCategory("cpu");
      auto* logger = kiln::GetLoggerRaw(cpu);
      // Checked first so that no guest memory is read when debug logging is off.
      if (!logger || !logger->should_log(spdlog::level::debug)) break;
      const uint32_t address = static_cast<uint32_t>(ctx.r3);
      // Only the low 16 bits count: 0x10005 gives 5 bytes.
      const uint32_t length = static_cast<uint32_t>(ctx.r4) & 0xFFFF;
      std::string text;
      text.reserve(length);
      for (uint32_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>(vantor::guest::load_u8(base, address + i)));
      logger->log(spdlog::source_loc{__FILE__, __LINE__, static_cast<const char*>(__func__)},
                  spdlog::level::debug, "(service trap) {}", text);
      break;
    }
    case 25:
      break;
    default:
      VANTOR_HOST_LOG("cpu", spdlog::level::warn, "Unknown trap type {}", trap_type);
      break;
  }
}
