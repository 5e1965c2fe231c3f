/*
 * One thread rewrites two flags while another reads them, and each read must give a whole value.
 */
#include <thread>

#include <gtest/gtest.h>

#include "kiln/cvar/cvar.h"

namespace kiln::cvar {
namespace {

TEST(CvarThreadsTest, FlagsReadWhileAnotherThreadSetsThem) {
  ResetForTesting();
  std::thread writer([] {
    for (int i = 0; i < 500; ++i) {
      SetFlag("log_file", i % 2 ? "a.log" : "bb.log");
      SetFlag("fullscreen", i % 2 ? "1" : "0");
    }
  });
  for (int i = 0; i < 500; ++i) {
    const std::string f = log_file();
    EXPECT_TRUE(f.empty() || f == "a.log" || f == "bb.log");
    (void)fullscreen();
  }
  writer.join();
  // The last pass has i = 499, which is odd, so a.log stays.
  EXPECT_EQ(log_file(), "a.log");
  ResetForTesting();
}

}  // namespace
}  // namespace kiln::cvar
