/*
 * Checks the flag accessors and that both posting calls queue their six arguments in the same
 * changed order, told apart only by kind.
 */
#include <gtest/gtest.h>

#include "online/services/online_services.h"

namespace vantor {
namespace {

TEST(RecordCatalogue, FlagAccessorsAndPostForwarders) {
  RecordCatalogue* c = get_record_catalogue();
  catalogue_flag_set(c);
  EXPECT_EQ(catalogue_flag_get(c), 1);
  catalogue_flag_clear(c);
  EXPECT_EQ(catalogue_flag_get(c), 0);

  c->requests.clear();
  // Starts at 1 so that the 0 read after the post must have been written by the call.
  c->busy = 1;
  catalogue_post_a_forward(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(c->request_word, 2u);  // the first argument moved behind the next three
  EXPECT_EQ(c->busy, 0);
  catalogue_post_b_forward(10, 20, 30, 40, 50, 60);
  ASSERT_EQ(c->requests.size(), 2u);
  EXPECT_EQ(c->requests[0].kind, 0);
  EXPECT_EQ(c->requests[1].kind, 1);
  // Posting 1 to 6 puts 2 in request_word and queues 3, 4, 1, 5, 6.
  const uint32_t a[5] = {3, 4, 1, 5, 6}, b[5] = {30, 40, 10, 50, 60};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(c->requests[0].values[i], a[i]) << i;
    EXPECT_EQ(c->requests[1].values[i], b[i]) << i;
  }
  EXPECT_EQ(c->request_word, 20u);
  c->requests.clear();
  c->request_word = 0;
}

}  // namespace
}  // namespace vantor
