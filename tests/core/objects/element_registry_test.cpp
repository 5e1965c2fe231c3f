// The registry of open text boxes, and the small text and time services.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/objects/element_registry.h"
#include "core/text/text_services.h"

namespace vantor {
namespace {

// Joins the registry on construction and leaves it on destruction, logging each question it is
// asked. With leaves set it also removes itself inside registry_hide, while the registry is still
// walking; its destructor then removes it a second time.
class Member : public RegisteredElement {
 public:
  Member(bool blocks_, std::vector<std::string>* log_, std::string name_, bool leaves_ = false)
      : blocks(blocks_), leaves(leaves_), log(log_), name(std::move(name_)) {
    element_registry_add(this);
  }
  ~Member() override { element_registry_remove(this); }
  bool registry_blocking() override {
    log->push_back("ask " + name);
    return blocks;
  }
  void registry_hide() override {
    log->push_back("hide " + name);
    if (leaves) element_registry_remove(this);
  }
  bool blocks, leaves;
  std::vector<std::string>* log;
  std::string name;
};

TEST(ElementRegistryTest, BlockingAsksEveryMemberUntilOneBlocks) {
  std::vector<std::string> log;
  EXPECT_EQ(element_registry_any_blocking(), 0);
  {
    Member a(false, &log, "a"), b(true, &log, "b");
    element_registry_add(&a);  // a member again: nothing
    EXPECT_EQ(element_registry_member_count(), 2);
    EXPECT_EQ(element_registry_any_blocking(), 1);
    // The first answer is no, so the walk has to go on to b.
    EXPECT_EQ(log.size(), 2u) << "both members were asked";
    b.blocks = false;
    EXPECT_EQ(element_registry_any_blocking(), 0);
  }
  Member stranger(false, &log, "s");
  // The constructor had added it, so this first removal is a real one.
  element_registry_remove(&stranger);
  element_registry_remove(&stranger);  // not a member: nothing
  EXPECT_EQ(element_registry_member_count(), 0);
}

// Two members leave during their own hide call. If the walk followed the live list by position,
// removing a would move b into its place and b would be skipped; three log lines show that none
// was. c did not leave and is the one member left.
TEST(ElementRegistryTest, VisitAllHidesEveryMemberRegisteredAtTheStart) {
  std::vector<std::string> log;
  Member a(false, &log, "a", true), b(false, &log, "b", true), c(false, &log, "c");
  element_registry_visit_all();
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(element_registry_member_count(), 1);
  EXPECT_TRUE(element_registry_contains(&c));
}

TEST(TextServicesTest, DurationsSlotIdsAndInterpolation) {
  struct Duration {
    uint32_t seconds;
    const char* hms;
    const char* ms;
  };
  // 3725 is 1 * 3600 + 2 * 60 + 5; the short form drops the hour and shows 2:05. The largest value
  // is 1193046 hours and 1695 seconds, which is 28:15, so the hours are not cut to two digits.
  for (const Duration& d : {Duration{3725, "1:02:05", "2:05"}, Duration{0, "0:00:00", "0:00"},
                            Duration{59, "0:00:59", "0:59"}, Duration{4294967295u, "1193046:28:15", "28:15"}}) {
    EXPECT_STREQ(format_duration_hms(d.seconds), d.hms);
    EXPECT_STREQ(format_duration_ms(d.seconds), d.ms);
  }
  // Each formatter keeps its own buffer.
  const char* hms = format_duration_hms(3725);
  format_duration_ms(1);
  EXPECT_STREQ(hms, "1:02:05");

  // Slots 0 to 17 map to 308 + n; 18 is the first one outside and answers 0.
  for (auto [n, id] : {std::pair{0u, 308u}, {17u, 325u}, {18u, 0u}, {0xFFFFFFFFu, 0u}})
    EXPECT_EQ(message_id_for_slot18(n), id) << n;

  EXPECT_EQ(float_lerp(0.0f, 2.0f, 6.0f), 2.0f);
  EXPECT_EQ(float_lerp(1.0f, 2.0f, 6.0f), 6.0f);
  EXPECT_EQ(float_lerp(0.25f, 2.0f, 6.0f), 3.0f);
  // One rounding: a fused multiply-add keeps the product's low bits.
  const float t = 1.0f + std::ldexp(1.0f, -12), a = -1.0f, b = std::ldexp(1.0f, -12);
  // d equals t here, and the exact product is 1 + 2^-11 + 2^-24. Rounding the product to float
  // first loses the 2^-24, so the separate form gives 2^-11 while the fused one keeps both terms.
  const float d = b - a;
  EXPECT_EQ(float_lerp(t, a, b), std::fma(d, t, a));
  EXPECT_NE(float_lerp(t, a, b), float(d * t) + a);
}

}  // namespace
}  // namespace vantor
