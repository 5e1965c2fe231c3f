/*
 * Tests the start-up services: counted network start and stop, aligned allocation, debug printing
 * and physical memory. The network tests rely on a start count of zero at the beginning and pair
 * each start with a shutdown, so the count returns to zero for the next test. Debug output is
 * caught by a trap handler that copies type and text into globals.
 */
#include "platform/system/startup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "kiln/kernel/kernel_debug.h"
#include "kiln/kernel/net.h"
#include "platform/system/layer_constants.h"

namespace vantor {
namespace {

namespace k = kiln::kernel;

// Opening a TCP socket is the probe: it works only while the stack runs, and on failure the last
// error is left for the caller to read.
bool sockets_work() {
  const k::X_SOCKET s = k::NetDll_socket(2, 1, 6);
  if (s == k::X_INVALID_SOCKET) return false;
  k::NetDll_closesocket(s);
  return true;
}

TEST(NetStartup, CountsCallersAndStopsWithTheLast) {
  ASSERT_EQ(net_start_count(), 0);
  EXPECT_TRUE(net_startup());
  EXPECT_TRUE(net_startup());
  EXPECT_EQ(net_start_count(), 2);
  net_shutdown();
  EXPECT_TRUE(sockets_work());
  net_shutdown();
  EXPECT_EQ(net_start_count(), 0);
  EXPECT_FALSE(sockets_work());
  EXPECT_EQ(k::NetDll_WSAGetLastError(), k::X_WSANOTINITIALISED);
}

TEST(NetStartup, FailedStartStillCountsAndCleansUp) {
  k::SetWSAStartupFailure(k::X_WSASYSNOTREADY);
  EXPECT_FALSE(net_startup());
  k::SetWSAStartupFailure(0);
  EXPECT_EQ(net_start_count(), 1);
  // Returns true because the count is already above zero, not because the network works. Both
  // calls are counted, so two shutdowns are needed.
  EXPECT_TRUE(net_startup());  // already counted: no second start
  EXPECT_FALSE(sockets_work());
  net_shutdown();
  net_shutdown();
  EXPECT_EQ(net_start_count(), 0);
}

TEST(AlignedAllocation, RulesTable) {
  // Alignments below 4 are raised to 4. Zero, 3 and 24 are not powers of two and give EINVAL,
  // while a size near SIZE_MAX leaves no room for the padding and gives ENOMEM.
  const struct { size_t size, alignment; bool ok; size_t effective; int error; } cases[] = {
      {10, 1, true, 4, 0},   {10, 2, true, 4, 0},   {10, 4, true, 4, 0}, {100, 64, true, 64, 0},
      {0, 4096, true, 4096, 0}, {10, 3, false, 0, EINVAL}, {10, 0, false, 0, EINVAL},
      {10, 24, false, 0, EINVAL}, {SIZE_MAX - 8, 16, false, 0, ENOMEM},
  };
  for (const auto& c : cases) {
    // Cleared so that an error left by an earlier row cannot pass for this one's.
    errno = 0;
    void* p = aligned_alloc_entry(c.size, c.alignment);
    EXPECT_EQ(p != nullptr, c.ok) << c.size << "/" << c.alignment;
    if (p != nullptr) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.effective, 0u) << c.alignment;
      // Writes the full size before freeing, so a block that is too small has a chance to show.
      std::memset(p, 0xAB, c.size);
      aligned_free_entry(p);
    } else {
      EXPECT_EQ(errno, c.error) << c.size << "/" << c.alignment;
    }
  }
  aligned_free_entry(nullptr);
}

TEST(AlignedAllocation, BlockAddressSitsBeforeTheResult) {
  void* p = aligned_alloc_entry(32, 32);
  ASSERT_NE(p, nullptr);
  void* block;
  // The word just before the result holds the start of the underlying block, which the free needs.
  // With 8-byte pointers that start lies at least 8 and less than 48 bytes before the result.
  std::memcpy(&block, static_cast<uint8_t*>(p) - sizeof(void*), sizeof block);
  EXPECT_LE(static_cast<uint8_t*>(block) + sizeof(void*), static_cast<uint8_t*>(p));
  EXPECT_LT(static_cast<uint8_t*>(p) - static_cast<uint8_t*>(block), 32 + 2 * int(sizeof(void*)));
  aligned_free_entry(p);
}

uint32_t g_trap_type = 0;
std::string g_trap_text;
void record_trap(uint32_t type, const char* text) {
  g_trap_type = type;
  // Copies the text, so it can be compared after the print has returned.
  g_trap_text = text;
}

TEST(StartUpEntries, DebugPrintFormatsIntoABoundedBuffer) {
  k::SetTrapHandler(&record_trap);
  debug_print("%s has %d texts", "table", 3);
  EXPECT_EQ(g_trap_type, k::kTrapDebugPrint);
  EXPECT_EQ(g_trap_text, "table has 3 texts");
  const std::string long_text(3 * kDebugPrintBufferSize, 'q');
  debug_print("<%s>", long_text.c_str());
  k::SetTrapHandler(nullptr);
  // The buffer size includes the closing zero: "<" and size minus 2 letters fill it, and the final
  // ">" is cut off.
  EXPECT_EQ(g_trap_text, "<" + long_text.substr(0, kDebugPrintBufferSize - 2));
}

TEST(StartUpEntries, DebugOutputAndPhysicalMemory) {
  k::SetTrapHandler(&record_trap);
  debug_output_entry("hello from the title");
  k::SetTrapHandler(nullptr);
  EXPECT_EQ(g_trap_type, k::kTrapDebugPrint);
  EXPECT_EQ(g_trap_text, "hello from the title");

  void* p = physical_alloc_entry(0, 8192, 0, 0, 0xFFFFFFFF, 4096);
  ASSERT_NE(p, nullptr);
  // The last argument, 4096, is the alignment asked for.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4096, 0u);
  physical_free_entry(p);
}

}  // namespace
}  // namespace vantor
