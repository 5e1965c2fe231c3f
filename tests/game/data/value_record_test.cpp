// The value formatter of the notice dialog's label.
#include <gtest/gtest.h>

#include <string>

#include "game/data/value_record.h"

namespace vantor {
namespace {

// Runs the formatter over a table of kinds, including two that yield an empty string.
TEST(ValueRecord, FormatByKind) {
  struct Case {
    ValueRecord value;
    const char* want;
  };
  for (Case c : {Case{{0, 9, 9}, "-"}, Case{{1, -4, 0}, "-4"}, Case{{2, 5, 0}, "+5"}, Case{{3, 2, 0}, "x2"},
                 Case{{4, 3, 8}, "3/8"}, Case{{5, 1, 1}, ""}, Case{{0xFFFFFFFFu, 1, 1}, ""}}) {
    // The string starts filled, so the empty results show that old text is replaced.
    std::string out = "stale";
    value_record_format(c.value, &out);
    EXPECT_EQ(out, c.want) << c.value.kind;
  }
}

}  // namespace
}  // namespace vantor
