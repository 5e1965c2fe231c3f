/*
 * Exercises the two parameter blends, the ordering of sortable entries and the release of a vertex
 * buffer triple. Floats are compared for exact equality, so a blend that rounds the product and
 * the sum separately can fail where one fused multiply-add passes.
 */
#include "frontend/model/front_params_blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantor {
namespace {

TEST(FrontParamsBlend, EveryFloatIsOneFusedBlendAndTheHeaderStays) {
  ParamsRecord a{}, b{}, out{};
  ParamsSmall sa{}, sb{}, so{};
  for (int i = 0; i < 20; ++i) a.f[i] = 0.1f * float(i) + 0.3f, b.f[i] = 7.0f - 0.37f * float(i);
  for (int i = 0; i < 13; ++i) a.tail.f[i] = 1.0f / float(i + 3), b.tail.f[i] = -3.7f * float(i);
  for (int i = 0; i < 11; ++i) sa.f[i] = float(i) * 1.1f, sb.f[i] = 2.0f;
  const float weights[] = {0.0f, 1.0f, 0.5f, 2.0f, 0.3f, -0.7f};
  for (float t : weights) {
    // Set before each blend while the inputs' headers are zero, so a blend that wrote the header
    // would show.
    out.header = 0xABCD;
    so.header = 0x1234;
    params_record_blend(&a, &b, t, &out);
    params_small_blend(&sa, &sb, t, &so);
    const float u = 1.0f - t;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(out.f[i], std::fma(a.f[i], u, b.f[i] * t)) << t << " " << i;
    for (int i = 0; i < 13; ++i) EXPECT_EQ(out.tail.f[i], std::fma(a.tail.f[i], u, b.tail.f[i] * t)) << t;
    for (int i = 0; i < 11; ++i) EXPECT_EQ(so.f[i], std::fma(sa.f[i], u, sb.f[i] * t)) << t;
    EXPECT_EQ(out.header, 0xABCDu);
    EXPECT_EQ(so.header, 0x1234u);
  }
  params_record_blend(&a, &b, 0.0f, &out);
  EXPECT_EQ(out.f[7], a.f[7]);
  params_record_blend(&a, &b, 1.0f, &out);
  EXPECT_EQ(out.tail.f[5], b.tail.f[5]);
}

TEST(FrontParamsBlend, EntriesSortByTheirUnsignedKey) {
  // Read as signed, 0x80000000 would be the smallest key and sort first; it has to come last.
  std::vector<SortableEntry> v = {{0x80000000u, {}}, {5, {}}, {0x7FFFFFFFu, {}}, {5, {}}, {0, {}}};
  std::sort(v.begin(), v.end(), [](const SortableEntry& a, const SortableEntry& b) {
    return entry_first_word_less(&a, &b) != 0;
  });
  const uint32_t keys[] = {0, 5, 5, 0x7FFFFFFFu, 0x80000000u};
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].key, keys[i]);
  // Both hold key 5 after the sort. Equal keys must not be less than each other, or std::sort has
  // no valid ordering.
  EXPECT_EQ(entry_first_word_less(&v[1], &v[2]), 0);
}

TEST(FrontParamsBlend, ReleasingAnEmptyTripleClearsItsCount) {
  VertexBufferTriple t{{nullptr, nullptr, nullptr}, {1, 2, 3}, 9};
  vertex_buffer_triple_release(&t);
  EXPECT_EQ(t.count, 0u);
  EXPECT_EQ(t.words[1], 2u);
  EXPECT_EQ(t.buffers[2], nullptr);
}

}  // namespace
}  // namespace vantor
