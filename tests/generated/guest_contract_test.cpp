/*
 * Pins down the layouts and runtime rules that translated guest code depends on, from the bytes of
 * the image info and context to memory access, indirect calls, device ranges and floating-point
 * modes. The memory tests share one guest address space, set up once, and reach it through a host
 * base pointer plus a 32-bit guest address. The device handler and the processor's control word
 * outlive a test, so the tests that change them restore or clear them.
 */
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

#include "generated/default/function_table.h"
#include "generated/default/vantor_pch.h"
#include "kiln/logging/logging.h"

namespace vantor::guest {
namespace {

using kiln::GuestContext;

TEST(GuestContractTest, ImageInfoIsTheTitlesFortyEightBytes) {
  const kiln::PPCImageInfo& info = image_info();
  uint8_t bytes[sizeof(kiln::PPCImageInfo)];
  std::memcpy(bytes, &info, sizeof(bytes));
  ASSERT_EQ(sizeof(bytes), 48u);
  const uint8_t head[24] = {0x00, 0x00, 0x16, 0x82, 0x94, 0xE8, 0x4F, 0x00,
                            0x00, 0x00, 0x00, 0x82, 0x00, 0x00, 0xA9, 0x00};
  EXPECT_EQ(std::memcmp(bytes, head, 16), 0);
  // These eight bytes hold a host pointer that depends on where the program is loaded, so they are
  // compared with the table's address instead of fixed bytes.
  uint64_t table = 0;
  std::memcpy(&table, bytes + 16, 8);
  EXPECT_EQ(table, reinterpret_cast<uint64_t>(&function_table[0]));
  for (int i = 24; i < 47; ++i) EXPECT_EQ(bytes[i], 0) << i;  // heap byte 0, callback null
  EXPECT_EQ(bytes[47], 1);
}

TEST(GuestContractTest, ContextFieldOffsets) {
  struct Field {
    const char* name;
    std::size_t offset;
    std::size_t expected;
  };
  // r3 comes first, ahead of r0, r1 and r2; from r4 on the registers run in order, so r31 is at 32
  // + 27 * 8 = 248. The floating-point block fills 336 to 592, 32 registers of 8 bytes, and the
  // vectors follow directly.
  const Field fields[] = {
      {"r3", offsetof(GuestContext, r3), 0},       {"r0", offsetof(GuestContext, r0), 8},
      {"r1", offsetof(GuestContext, r1), 16},      {"r2", offsetof(GuestContext, r2), 24},
      {"r4", offsetof(GuestContext, r4), 32},      {"r31", offsetof(GuestContext, r31), 248},
      {"lr", offsetof(GuestContext, lr), 256},     {"ctr", offsetof(GuestContext, ctr), 264},
      {"so", offsetof(GuestContext, xer_so), 272}, {"ov", offsetof(GuestContext, xer_ov), 273},
      {"ca", offsetof(GuestContext, xer_ca), 274}, {"reserved", offsetof(GuestContext, reserved), 280},
      {"msr", offsetof(GuestContext, msr), 288},   {"cr0", offsetof(GuestContext, cr0), 292},
      {"cr7", offsetof(GuestContext, cr7), 320},   {"fpcr", offsetof(GuestContext, fpcr), 324},
      {"status", offsetof(GuestContext, status_bytes), 328},
      {"indirect", offsetof(GuestContext, indirect_call_word), 332},
      {"f0", offsetof(GuestContext, f), 336},      {"v0", offsetof(GuestContext, v), 592},
  };
  for (const auto& f : fields) EXPECT_EQ(f.offset, f.expected) << f.name;
  EXPECT_EQ(sizeof(GuestContext), 592u + 64 * 16);
  GuestContext ctx{};
  // Access by number has to allow for r3 being stored first. Plain indexing from the start of the
  // context would put register 0's value, 100, into r3 instead of 103.
  for (int n = 0; n < 32; ++n) kiln::GuestRegister(ctx, n) = uint64_t(n) + 100;
  EXPECT_EQ(ctx.r3, 103u);
  EXPECT_EQ(ctx.r4, 104u);
  EXPECT_EQ(ctx.r31, 131u);
}

TEST(GuestContractTest, FunctionTableRecordsAreAscendingSixteenBytePairs) {
  ASSERT_GT(function_table_size, 0u);
  EXPECT_EQ(function_table[0].guest_address, kCodeBase);
  // Strictly ascending, so a duplicate address fails as well.
  for (std::size_t i = 1; i < function_table_size; ++i)
    EXPECT_LT(function_table[i - 1].guest_address, function_table[i].guest_address);
  // The size leaves out a closing record with a zero address and a null function, so reading at
  // this index is valid.
  EXPECT_EQ(function_table[function_table_size].guest_address, 0u);
  EXPECT_EQ(function_table[function_table_size].host_function, nullptr);
  // Byte image of a record: little-endian guest address, then the pointer.
  uint8_t bytes[16];
  std::memcpy(bytes, &function_table[1], 16);
  const uint8_t address[8] = {0xD8, 0xA1, 0x33, 0x82, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes, address, 8), 0);
  kiln::GuestFunction fn;
  std::memcpy(&fn, bytes + 8, 8);
  EXPECT_EQ(fn, &__imp__sub_8233A1D8);
}

class GuestMemoryTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. What one test writes stays visible to the next.
  static void SetUpTestSuite() { ASSERT_TRUE(memory().Initialize()); }
  static kiln::Memory& memory() {
    static kiln::Memory m;
    return m;
  }
  uint8_t* base() { return memory().virtual_membase(); }
};

TEST_F(GuestMemoryTest, HighAddressesSitOnePageHigher) {
  EXPECT_EQ(host(base(), 0xDFFFFFFFu), base() + 0xDFFFFFFFull);
  EXPECT_EQ(host(base(), 0xE0000000u), base() + 0xE0001000ull);
  // The sum passes 4 GiB: 0xFFFFFFFC + 0x1000 is 0x100000FFC. It must be formed in 64 bits, as 32
  // bits would wrap to 0xFFC.
  EXPECT_EQ(host(base(), 0xFFFFFFFCu), base() + 0xFFFFFFFCull + 4096);
}

TEST_F(GuestMemoryTest, LoadsAndStoresAreBigEndian) {
  const uint32_t a = 0x80001000;
  store_u32(base(), a, 0x11223344);
  const uint8_t* p = host(base(), a);
  EXPECT_EQ(p[0], 0x11);
  EXPECT_EQ(p[3], 0x44);
  EXPECT_EQ(load_u32(base(), a), 0x11223344u);
  // An odd address is allowed: the bytes at offsets 1 and 2 are 0x22 and 0x33.
  EXPECT_EQ(load_u16(base(), a + 1), 0x2233u);
  store_u64(base(), a, 0x0102030405060708ull);
  EXPECT_EQ(p[0], 0x01);
  EXPECT_EQ(p[7], 0x08);
  EXPECT_EQ(load_u64(base(), a), 0x0102030405060708ull);
  store_f32(base(), a, 1.0f);
  // Reading the float back as an integer shows that it is stored by its bit pattern, in the same
  // byte order.
  EXPECT_EQ(load_u32(base(), a), 0x3F800000u);
  EXPECT_EQ(load_f32(base(), a), 1.0f);
  store_f64(base(), a, -2.0);
  EXPECT_EQ(p[0], 0xC0);
  EXPECT_EQ(load_f64(base(), a), -2.0);
  store_u16(base(), 0xE0000010u, 0xBEEF);
  // The store takes the extra page into account, so the high byte lands at 0x1010 past 0xE0000000.
  EXPECT_EQ(base()[0xE0001010ull], 0xBE);
}

// A global, because the table holds plain function pointers that cannot capture anything.
int g_fast_calls = 0;
void FastTarget(GuestContext& ctx, uint8_t*) { ++g_fast_calls; ctx.r3 = 1; }

TEST_F(GuestMemoryTest, IndirectCallsUseTheTableElseTheResolver) {
  const uint32_t target = kCodeBase + 0x100;
  kiln::GuestFunction fn = &FastTarget;
  // Each 4-byte step of guest code has an 8-byte slot, so code offset 0x100 is found at 0x200. The
  // pointer is kept in host byte order, unlike guest data.
  std::memcpy(host(base(), kIndirectTableBase + 0x200), &fn, sizeof(fn));
  GuestContext ctx{};
  call_indirect(ctx, base(), target);
  EXPECT_EQ(g_fast_calls, 1);
  EXPECT_EQ(ctx.indirect_call_word, 0u);
  // Below the code base, beyond the bound, or an empty slot: the resolver's
  // stub, with the target kept in the context.
  for (uint32_t miss : {kCodeBase - 4, kCodeBase + kIndirectFastPathBound + 1, kCodeBase + 0x104}) {
    // A nonzero start value makes the zero returned by the stub visible.
    ctx.r3 = 55;
    call_indirect(ctx, base(), miss);
    EXPECT_EQ(ctx.indirect_call_word, miss);
    EXPECT_EQ(ctx.r3, 0u);
  }
  EXPECT_EQ(g_fast_calls, 1);
}

TEST_F(GuestMemoryTest, SwapRecordsByFormat) {
  struct Case {
    const char* format;
    uint32_t count;
    std::vector<uint8_t> expected;
  };
  const std::vector<uint8_t> input = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Each letter or digit handles one field and the format repeats for each record. L, D, F and 4
  // reverse four bytes; S, W and 2 reverse two; x, B and 1 step over one. With LS and a count of
  // 2, bytes 1 to 4 and 5 to 6 are reversed, then 7 to 10 and 11 to 12. Unknown letters, an empty
  // format or a zero count change nothing.
  const Case cases[] = {
      {"LS", 2, {4, 3, 2, 1, 6, 5, 10, 9, 8, 7, 12, 11}},
      {"1W4", 1, {1, 3, 2, 7, 6, 5, 4, 8, 9, 10, 11, 12}},
      {"xQ2", 2, {1, 3, 2, 4, 6, 5, 7, 8, 9, 10, 11, 12}},  // Q: no swap, no advance
      {"", 3, input},
      {"ZZ", 2, input},
      {"LS", 0, input},
      {"BDF", 1, {1, 5, 4, 3, 2, 9, 8, 7, 6, 10, 11, 12}},
  };
  const uint32_t data = 0x80002000, format = 0x80003000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    std::memcpy(host(base(), data), input.data(), input.size());
    // Without this, the empty format would still read the characters of the case before it. The
    // data is reloaded too, since the swap works in place.
    std::memset(host(base(), format), 0, 16);
    std::memcpy(host(base(), format), c.format, std::strlen(c.format));
    GuestContext ctx{};
    ctx.r3 = data;
    ctx.r4 = format;
    ctx.r5 = c.count;
    __imp__sub_8233A1D8(ctx, base());
    EXPECT_EQ(std::vector<uint8_t>(host(base(), data), host(base(), data) + 12), c.expected);
  }
}

TEST_F(GuestMemoryTest, DeviceRangeGoesToTheHandler) {
  auto* handler = kiln::runtime::MMIOHandler::global_handler();
  // The handler is global: ranges left registered would make the registration below overlap. The
  // clear at the end also drops the callback that refers to the local vector.
  handler->ClearRanges();
  std::vector<std::pair<uint32_t, uint32_t>> stores;
  ASSERT_TRUE(handler->RegisterRange(
      0x7FC80000, 0x1000, [](uint32_t a) { return a == 0x7FC80004 ? 0x12345678u : 0u; },
      [&](uint32_t a, uint32_t v) { stores.emplace_back(a, v); }));
  EXPECT_FALSE(handler->RegisterRange(0x7FC80800, 0x10, nullptr, nullptr));  // overlaps
  EXPECT_FALSE(handler->RegisterRange(0x7FFFFFF0, 0x20, nullptr, nullptr));  // leaves the range
  EXPECT_FALSE(handler->RegisterRange(0x80000000, 0x10, nullptr, nullptr));

  mm_store_u32(base(), 0x7FC80000, 0xAABBCCDD);
  // The handler gets the plain store's value as given and the reversed store's value with its
  // bytes swapped.
  mm_store_u32_reversed(base(), 0x7FC80000, 0xAABBCCDD);
  EXPECT_EQ(stores, (std::vector<std::pair<uint32_t, uint32_t>>{{0x7FC80000, 0xAABBCCDD},
                                                                {0x7FC80000, 0xDDCCBBAA}}));
  EXPECT_EQ(mm_load_u32(base(), 0x7FC80004), 0x12345678u);
  EXPECT_EQ(mm_load_u32_reversed(base(), 0x7FC80004), 0x78563412u);
  EXPECT_EQ(mm_load_u32(base(), 0x7F000000), 0u);  // unclaimed
  // The first address above the device range goes to ordinary memory, big-endian, and the handler
  // sees no third store.
  mm_store_u32(base(), 0x80000000, 0xAABBCCDD);
  EXPECT_EQ(host(base(), 0x80000000)[0], 0xAA);
  EXPECT_EQ(stores.size(), 2u);
  handler->ClearRanges();
}

TEST(GuestFloatingPointTest, ControlWordRules) {
  struct Case {
    uint32_t word;
    uint32_t after_scalar;
    uint32_t after_vector;
  };
  // Scalar mode clears flush-to-zero (0x8000) and denormals-are-zero (0x0040); vector mode sets
  // both. Either one also sets the exception masks, 0x1F80, and keeps the rest. For 0xE000, scalar
  // gives 0x6000 | 0x1F80 = 0x7F80 and vector gives 0xFFC0.
  const Case cases[] = {
      {0x1F80, 0x1F80, 0x9FC0},            // IEEE already: scalar keeps it
      {0x9FC0, 0x1F80, 0x9FC0},            // flushing already: vector keeps it
      {0x8000 | 0x6000, 0x7F80, 0xFFC0},   // rounding toward zero kept
      {0x0040 | 0x003F, 0x1FBF, 0x9FFF},   // sticky flags kept
  };
  // The control word belongs to the thread, so it is put back for the tests that run later.
  const uint32_t saved = _mm_getcsr();
  for (const auto& c : cases) {
    GuestContext ctx{};
    ctx.fpcr = c.word;
    enter_scalar_fp(ctx);
    EXPECT_EQ(ctx.fpcr, c.after_scalar) << std::hex << c.word;
    ctx.fpcr = c.word;
    enter_vector_fp(ctx);
    EXPECT_EQ(ctx.fpcr, c.after_vector) << std::hex << c.word;
  }
  // The cache decides: a word already IEEE does not touch the register.
  GuestContext ctx{};
  ctx.fpcr = 0x1F80;
  // The register is made to disagree with the cached word on purpose: if it keeps 0x9F80, the
  // scalar entry skipped the load.
  _mm_setcsr(0x9F80);
  enter_scalar_fp(ctx);
  // The mask drops the six sticky exception flags, which any arithmetic may set.
  EXPECT_EQ(_mm_getcsr() & 0xFFC0u, 0x9F80u);
  enter_vector_fp(ctx);  // loads
  EXPECT_EQ(_mm_getcsr() & 0xFFC0u, 0x9FC0u);
  enter_scalar_fp(ctx);  // loads again
  EXPECT_EQ(_mm_getcsr() & 0xFFC0u, 0x1F80u);
  _mm_setcsr(saved);
}

TEST(GuestTimeBaseTest, Monotonic) {
  const uint64_t a = read_time_base();
  const uint64_t b = read_time_base();
  // Equal values are allowed, as both reads can fall within one tick.
  EXPECT_LE(a, b);
  EXPECT_EQ(kiln::chrono::Clock::QueryGuestTickFrequency(), 50'000'000u);
}

TEST(GuestFatalTest, UnresolvedBranchLogsTheLiteralAndAborts) {
  // The statement runs in a child process, which must abort and print a matching message. Logging
  // is started there first so that the message has somewhere to go.
  EXPECT_DEATH(
      {
        kiln::InitLoggingEarly();
        PPC_UNRESOLVED_BRANCH("8233A200", "8233A1F0");
      },
      "\\[FATAL\\] Unresolved branch from 0x8233A200 to 0x8233A1F0");
}

}  // namespace
}  // namespace vantor::guest
