/*
 * Tests the log capture sink by itself, then uses it to check what ppc_trap logs. The sink tests
 * feed a private logger and read back counters and lines. The trap tests attach the sink to the
 * shared logging, raise a trap on a made-up guest context and compare only the lines that trap
 * added.
 */
#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>

#include "app/log_capture_sink.h"
#include "generated/default/vantor_pch.h"
#include "kiln/logging/logging.h"

namespace vantor::host {
namespace {

std::shared_ptr<LogCaptureSink> PlainSink() {
  auto sink = std::make_shared<LogCaptureSink>();
  sink->set_pattern("%v");
  return sink;
}

TEST(LogCaptureSinkTest, KeepsExactlyTheLastLines) {
  auto sink = PlainSink();
  spdlog::logger logger("ring", sink);
  logger.set_level(spdlog::level::trace);
  EXPECT_EQ(sink->Snapshot().size(), 0u);
  for (int i = 1; i <= 2049; ++i) logger.info("line {}", i);
  EXPECT_EQ(sink->count(), 2048u);
  EXPECT_EQ(sink->sequence(), 2049u);
  EXPECT_EQ(sink->head(), 1u);
  const auto entries = sink->Snapshot();
  ASSERT_EQ(entries.size(), 2048u);
  EXPECT_EQ(entries.front().text, "line 2");
  EXPECT_EQ(entries.back().text, "line 2049");
  EXPECT_EQ(entries.back().logger_name, "ring");
  EXPECT_EQ(entries.back().level, 2);
}

TEST(LogCaptureSinkTest, TrailingLineBreaksAreRemoved) {
  auto sink = PlainSink();
  spdlog::logger logger("ring", sink);
  logger.warn("a\r\n");
  logger.warn("b\n\n\r");
  logger.warn("\r\n");
  logger.warn("in\nside");
  // Any mix of \r and \n is cut at the end only: a break inside the text stays, and a message of
  // nothing but breaks still counts as an empty line.
  EXPECT_EQ(sink->CopyLines(), (std::vector<std::string>{"a", "b", "", "in\nside"}));
  EXPECT_EQ(sink->Snapshot()[0].level, 3);
}

class TrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(memory.Initialize());
    sink = std::make_shared<LogCaptureSink>();
    // Function name, level and message, so the expected lines also check which function logged and
    // at what level.
    sink->set_formatter(std::make_unique<spdlog::pattern_formatter>("%!|%l|%v"));
    kiln::AddSink(sink);
    cpu = kiln::GetLoggerRaw(kiln::RegisterLogCategory("cpu"));
    // The service trap lines are logged at debug, which the info level set again in TearDown would
    // drop.
    cpu->set_level(spdlog::level::trace);
  }
  void TearDown() override {
    kiln::RemoveSink(sink);
    cpu->set_level(spdlog::level::info);
  }
  // Places the text in guest memory with its address in r3 and its length in the low half of r4.
  // The upper half is filled with 0xABCD, so "hello" gives 0xABCD0005 and the test passes only if
  // the trap ignores those bits.
  std::vector<std::string> Trap(uint16_t type, const char* text = "", uint32_t address = 0x80001000) {
    std::memcpy(kiln::GuestToHost(memory.virtual_membase(), address), text, std::strlen(text));
    GuestContext ctx{};
    ctx.r3 = address;
    ctx.r4 = 0xABCD0000u | static_cast<uint32_t>(std::strlen(text));
    const auto before = sink->sequence();
    ppc_trap(ctx, memory.virtual_membase(), type);
    auto lines = sink->CopyLines();
    // The sequence grows by one per captured line, so its growth tells how many lines at the end
    // belong to this trap; no growth gives an empty list.
    return std::vector<std::string>(lines.end() - static_cast<long>(sink->sequence() - before), lines.end());
  }
  kiln::Memory memory;
  std::shared_ptr<LogCaptureSink> sink;
  spdlog::logger* cpu = nullptr;
};

TEST_F(TrapTest, LinesByType) {
  struct Case {
    uint16_t type;
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0, "", {"ppc_trap|warning|tw/td trap hit (type 0)"}},
      {22, "", {"ppc_trap|warning|tw/td trap hit (type 22)"}},
      {20, "hello", {"ppc_trap|debug|(service trap) hello"}},
      {26, "", {"ppc_trap|debug|(service trap) "}},
      {25, "x", {}},
      {1, "", {"ppc_trap|warning|Unknown trap type 1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Trap(c.type, c.text), c.lines) << c.type;
  // A text in the high region is read with the page shift.
  EXPECT_EQ(Trap(20, "high", 0xE0000100), (std::vector<std::string>{"ppc_trap|debug|(service trap) high"}));
}

TEST_F(TrapTest, CategoryAboveWarningSilencesEveryTrap) {
  cpu->set_level(spdlog::level::err);
  // The same six types as in LinesByType, whose lines are at debug or warning, both below err.
  for (uint16_t type : {0, 1, 20, 22, 25, 26}) EXPECT_TRUE(Trap(type, "t").empty()) << type;
}

}  // namespace
}  // namespace vantor::host
