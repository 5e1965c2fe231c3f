#include "generated/default/function_table.h"
#include "generated/default/vantor_pch.h"

// The title's start-up on the guest main thread: the native start-up and
// main; r3 carries the result back.
void __imp__sub_82160000(GuestContext& ctx, uint8_t* /*base*/) {
  vantor::guest::TitleMain main = vantor::guest::GetTitleMain();
  ctx.r3 = main ? static_cast<uint32_t>(main()) : 0;
}

namespace vantor::guest {

namespace {
// A format without its terminating zero must not run through guest memory.
constexpr uint32_t kMaxFormatLetters = 4096;
}

void swap_records_by_format(uint8_t* base, uint32_t data, uint32_t format, uint32_t count) {
  for (uint32_t record = 0; record < count; ++record) {
    for (uint32_t i = 0; i < kMaxFormatLetters; ++i) {
      const char letter = static_cast<char>(load_u8(base, format + i));
      if (letter == 0) break;
      switch (letter) {
        case '1': case 'B': case 'x':
          data += 1;
          break;
        case '2': case 'S': case 'W':
          store_u16(base, data, __builtin_bswap16(load_u16(base, data)));
          data += 2;
          break;
        case '4': case 'D': case 'F': case 'L':
          store_u32(base, data, __builtin_bswap32(load_u32(base, data)));
          data += 4;
          break;
        default:
          break;  // unknown letters neither swap nor advance
      }
    }
  }
}

}  // namespace vantor::guest

// swap_records_by_format (r3 data, r4 format, r5 count).
void __imp__sub_8233A1D8(GuestContext& ctx, uint8_t* base) {
  vantor::guest::swap_records_by_format(base, static_cast<uint32_t>(ctx.r3),
                                        static_cast<uint32_t>(ctx.r4),
                                        static_cast<uint32_t>(ctx.r5));
}
