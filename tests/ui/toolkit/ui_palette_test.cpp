// The UI colour palette: white before the first refresh, every entry after
// a refresh a copy or a premultiplied form of its one source, and rebuilt on
// every UI update.
#include <gtest/gtest.h>

#include "ui/toolkit/ui_palette.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// A copy keeps all four components; a premultiplied entry multiplies x, y and z by the source's w
// and then has w set to 1.
enum Rule { kCopy, kPremultiplied };
enum Source { kConstant, kTable };
// One run of consecutive palette entries, both ends included, reading consecutive sources. For
// {22, 27, kPremultiplied, kTable, 6}, entry 24 reads table colour 6 + (24 - 22) = 8.
struct Row {
  int32_t first, last;
  Rule rule;
  Source source;
  int32_t first_source;
};
// Which source every entry takes, and how.
constexpr Row kRows[] = {
    {0, 0, kCopy, kTable, 0},           {1, 1, kCopy, kConstant, 0},          {2, 2, kCopy, kConstant, 3},
    {3, 4, kCopy, kConstant, 1},        {5, 5, kPremultiplied, kConstant, 4}, {6, 8, kPremultiplied, kTable, 1},
    {9, 10, kCopy, kConstant, 5},       {11, 11, kPremultiplied, kConstant, 7}, {12, 12, kPremultiplied, kConstant, 9},
    {13, 13, kPremultiplied, kConstant, 8}, {14, 14, kPremultiplied, kConstant, 8},
    {15, 15, kPremultiplied, kConstant, 11}, {16, 16, kPremultiplied, kConstant, 13},
    {17, 17, kPremultiplied, kConstant, 12}, {18, 18, kPremultiplied, kConstant, 14},
    {19, 20, kPremultiplied, kTable, 4}, {21, 21, kPremultiplied, kConstant, 15},
    {22, 27, kPremultiplied, kTable, 6}, {28, 28, kPremultiplied, kTable, 32},
    {29, 29, kPremultiplied, kConstant, 43}, {30, 49, kPremultiplied, kTable, 12},
    {50, 51, kCopy, kConstant, 16}, {52, 55, kPremultiplied, kConstant, 18}, {56, 57, kCopy, kConstant, 22},
    {58, 58, kCopy, kConstant, 25}, {59, 59, kCopy, kConstant, 24}, {60, 69, kPremultiplied, kConstant, 26},
    {70, 70, kCopy, kConstant, 36}, {71, 72, kPremultiplied, kConstant, 44}, {73, 74, kCopy, kConstant, 37},
    {75, 78, kPremultiplied, kConstant, 39}, {79, 80, kPremultiplied, kTable, 33},
};

// Compares exactly, without a tolerance. The number only labels a failure, and some callers pass
// the index of a colour constant instead of a palette entry.
void expect_equal(const Vec4& a, const Vec4& b, int32_t entry) {
  EXPECT_EQ(a.x, b.x) << "entry " << entry;
  EXPECT_EQ(a.y, b.y) << "entry " << entry;
  EXPECT_EQ(a.z, b.z) << "entry " << entry;
  EXPECT_EQ(a.w, b.w) << "entry " << entry;
}

// Keeps the sources and the palette as they were around a test.
class Palette : public ::testing::Test {
 protected:
  // The copies are taken after ui_colours_init, so TearDown puts back what the sources held once
  // it had run.
  void SetUp() override {
    ui_colours_init();
    std::copy(std::begin(ui_colour_constants), std::end(ui_colour_constants), constants_);
    std::copy(std::begin(ui_colour_table), std::end(ui_colour_table), table_);
  }
  // The sources go back before the refresh because the palette is computed from them; in the other
  // order it would keep the test's colours.
  void TearDown() override {
    std::copy(std::begin(constants_), std::end(constants_), ui_colour_constants);
    std::copy(std::begin(table_), std::end(table_), ui_colour_table);
    ui_colour_palette_refresh();
  }
  Vec4 constants_[uc::kUiColourConstantCount];
  Vec4 table_[uc::kUiColourTableCount];
};

TEST_F(Palette, StartsWhiteAndEveryEntryFollowsItsSourceAfterARefresh) {
  ui_colour_palette_init(ui_colour_palette);
  for (int32_t i = 0; i < kUiPaletteEntries; ++i) expect_equal(ui_colour_palette[i], {1, 1, 1, 1}, i);

  ui_colour_palette_refresh();
  // Counts the entries the rows visit. The rows run from 0 to 80 without a gap, so a palette of
  // another size fails the check after the loop until kRows is extended.
  int32_t covered = 0;
  for (const Row& row : kRows) {
    for (int32_t e = row.first; e <= row.last; ++e, ++covered) {
      const int32_t k = row.first_source + (e - row.first);
      // Entries 13 and 14 share one source.
      const Vec4& s = row.source == kConstant ? ui_colour_constants[k] : ui_colour_table[k];
      const Vec4 want = row.rule == kCopy ? s : Vec4{s.x * s.w, s.y * s.w, s.z * s.w, 1.0f};
      expect_equal(ui_colour_palette[e], want, e);
    }
  }
  EXPECT_EQ(covered, kUiPaletteEntries);
  // The fades (52 to 57) are told apart.
  for (int32_t a = 52; a <= 57; ++a)
    for (int32_t b = a + 1; b <= 57; ++b) {
      // Two fades count as different as soon as one component differs; only a match in all four
      // fails.
      const Vec4 &p = ui_colour_palette[a], &q = ui_colour_palette[b];
      EXPECT_FALSE(p.x == q.x && p.y == q.y && p.z == q.z && p.w == q.w) << a << " " << b;
    }
}

TEST_F(Palette, AlphaEdgesAndSharedSources) {
  // Entry 5 premultiplies constant 4, entry 9 copies constant 5.
  ui_colour_constants[4] = {0.5f, 0.25f, 1.0f, 0.0f};
  // The same colour as constant 4, so one input shows both rules at zero alpha: the premultiplied
  // entry turns opaque black, the copied one keeps its colour and its alpha of 0.
  ui_colour_constants[5] = {0.5f, 0.25f, 1.0f, 0.0f};
  // An alpha above 1 is not clamped: 0.5, 0.25 and 0.2 times 2 give 1.0, 0.5 and 0.4, and the
  // entry's own alpha is still 1.
  ui_colour_table[1] = {0.5f, 0.25f, 0.2f, 2.0f};  // entry 6
  ui_colour_palette_refresh();
  expect_equal(ui_colour_palette[5], {0, 0, 0, 1}, 5);
  expect_equal(ui_colour_palette[9], {0.5f, 0.25f, 1.0f, 0.0f}, 9);
  expect_equal(ui_colour_palette[6], {1.0f, 0.5f, 0.4f, 1.0f}, 6);

  // Taken after the refresh above, so any later difference comes from the next two assignments
  // alone.
  Vec4 before[kUiPaletteEntries];
  std::copy(std::begin(ui_colour_palette), std::end(ui_colour_palette), before);
  // No row of kRows reads constant 10, so this change must not show in any entry.
  ui_colour_constants[10] = {0.125f, 0.125f, 0.125f, 0.125f};
  // Read by entries 13 and 14 only. Premultiplied by 0.5 it gives 0.5, 0.25 and 0.125.
  ui_colour_constants[8] = {1.0f, 0.5f, 0.25f, 0.5f};
  ui_colour_palette_refresh();
  for (int32_t e = 0; e < kUiPaletteEntries; ++e)
    if (e != 13 && e != 14) expect_equal(ui_colour_palette[e], before[e], e);
  expect_equal(ui_colour_palette[13], {0.5f, 0.25f, 0.125f, 1.0f}, 13);
  expect_equal(ui_colour_palette[14], ui_colour_palette[13], 14);
}

// The named colours whose components are the shared 1.0 and 0.0, and the
// components that are one stored value in several colours.
TEST_F(Palette, TheNamedColoursKeepTheirFixedAndSharedComponents) {
  struct Fixed {
    int32_t colour;
    Vec4 value;
  };
  for (const Fixed& f : {Fixed{11, {1, 1, 1, 1}}, Fixed{13, {1, 1, 1, 1}}, Fixed{15, {1, 1, 1, 1}},
                         Fixed{16, {0, 0, 0, 0}}, Fixed{40, {0, 1, 0, 1}}})
    expect_equal(ui_colour_constants[f.colour], f.value, f.colour);
  expect_equal(ui_colour_constants[3], ui_colour_constants[0], 3);
  // Components count from 0 for x to 3 for w: {8, 1, 36, 2} says that y of constant 8 equals z of
  // constant 36.
  struct Shared {
    int32_t colour_a, component_a, colour_b, component_b;
  };
  auto at = [](int32_t colour, int32_t component) {
    const Vec4& c = ui_colour_constants[colour];
    return component == 0 ? c.x : component == 1 ? c.y : component == 2 ? c.z : c.w;
  };
  // Only equality is checked, so changing one colour of a pair fails while changing both alike
  // passes.
  for (const Shared& s : {Shared{0, 3, 2, 3}, Shared{2, 0, 35, 0}, Shared{4, 2, 38, 1}, Shared{6, 3, 24, 3},
                          Shared{8, 1, 36, 2}, Shared{8, 2, 25, 0}, Shared{9, 1, 12, 1}, Shared{9, 1, 39, 1},
                          Shared{10, 2, 21, 1}, Shared{10, 2, 24, 0}, Shared{18, 0, 20, 1}, Shared{18, 0, 43, 0},
                          Shared{18, 3, 22, 3}, Shared{23, 0, 33, 2}, Shared{25, 1, 29, 1}, Shared{28, 3, 30, 3},
                          Shared{29, 0, 31, 0}, Shared{30, 1, 35, 2}, Shared{34, 0, 39, 0}})
    EXPECT_EQ(at(s.colour_a, s.component_a), at(s.colour_b, s.component_b))
        << s.colour_a << "." << s.component_a << " " << s.colour_b << "." << s.component_b;
}

// Palette's saving and restoring does not apply here, so the test puts back the constant it
// changes.
class PaletteInTheToolkit : public UiTest {};

TEST_F(PaletteInTheToolkit, SetUpRefreshesAndEveryUiUpdateRebuilds) {
  // Checked before the first step, so the entry must already be filled by the fixture's set-up.
  expect_equal(ui_colour_palette[70], ui_colour_constants[36], 70);
  const Vec4 kept = ui_colour_constants[36];
  ui_colour_constants[36] = {0.1f, 0.2f, 0.3f, 0.4f};
  // No refresh is called directly; the UI update alone has to carry the new colour into entry 70.
  step();
  expect_equal(ui_colour_palette[70], {0.1f, 0.2f, 0.3f, 0.4f}, 70);
  // Reached even when a comparison above fails, since expect_equal does not stop the test. The
  // step after it brings the palette back in line with the constant.
  ui_colour_constants[36] = kept;
  step();
  expect_equal(ui_colour_palette[70], kept, 70);
}

}  // namespace
}  // namespace vantor
