/*
 * Checks how a ribbon comes by its path, either from points added one by one and then finished, or
 * from a file loaded by name into a shared table. Finishing follows the ribbon's smooth flag: a
 * plain finish only fills in values per point, a smooth one may replace the points by more of
 * them. Ribbons that load the same file share one path object. The fixture clears the table after
 * each test, so the first load of a name within a test really reads the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "render/ribbons/constants.h"
#include "ribbon_fixture.h"
#include "support/log_capture.h"

namespace vantor::testing {
namespace {

namespace rc = ribbon_constants;

// A base ribbon has no path until one is assigned and smooths by default. Kinds A, B and C point
// at a path inside themselves and do not smooth, so the later tests choose the type by the finish
// they want.
TEST_F(RibbonTest, NewRibbonsOfEveryKind) {
  PathRibbon base;
  PathRibbonA a;
  PathRibbonB b;
  PathRibbonC c;
  EXPECT_EQ(base.path, nullptr);
  EXPECT_EQ(base.smooth, 1);
  EXPECT_EQ(base.mode, 0);
  EXPECT_FLOAT_EQ(base.length, rc::kDefaultLength);
  struct Case {
    PathRibbon* r;
    RibbonPath* own;
    int32_t kind;
    float head;
  };
  for (const Case& k : {Case{&a, &a.own_path, rc::kKindA, 0.0f}, Case{&b, &b.own_path, rc::kKindB, rc::kKindBHead},
                        Case{&c, &c.own_path, rc::kKindC, 0.0f}}) {
    SCOPED_TRACE(k.kind);
    EXPECT_EQ(k.r->path, k.own);
    EXPECT_TRUE(k.own->points.empty());
    EXPECT_EQ(k.r->smooth, 0);
    EXPECT_EQ(k.r->mode, 1);
    EXPECT_EQ(k.r->kind_code(), k.kind);
    EXPECT_FLOAT_EQ(k.r->head, k.head);
  }
  EXPECT_EQ(base.kind_code(), rc::kKindBase);
}

TEST_F(RibbonTest, AddingPointsLengthensThePath) {
  // Without a path, both calls must do nothing rather than read through null.
  PathRibbon none;
  const Vec4 p{3, 4, 0, 0};
  ribbon_add_point(&none, &p, 1.0f);
  ribbon_finish_path(&none);
  EXPECT_EQ(none.path, nullptr);
  EXPECT_EQ(none.path_length, 0.0f);

  PathRibbonA a;
  const Vec4 origin{0, 0, 0, 0};
  ribbon_add_point(&a, &origin, 2.0f);
  EXPECT_EQ(a.path_length, 0.0f);
  // The step from (0, 0) to (3, 4) is 5 long; the first point had nothing to measure from. The
  // running total must agree with path_length, which measures the stored points.
  ribbon_add_point(&a, &p, 2.0f);
  EXPECT_FLOAT_EQ(a.path_length, 5.0f);
  EXPECT_FLOAT_EQ(path_length(a.path), 5.0f);
  EXPECT_EQ(a.path->points[1].width, 2.0f);
  EXPECT_EQ(a.path->points[1].fade, 1.0f);
}

TEST_F(RibbonTest, PlainFinishGivesParametersAndEdges) {
  struct Case {
    int n;
    std::vector<float> along;
  };
  // Point i of n evenly spaced ones gets i / (n - 1), so three give 0, 0.5 and 1. A single point
  // must give 0 and not 0 / 0.
  for (const Case& c : {Case{1, {0.0f}}, Case{3, {0.0f, 0.5f, 1.0f}}, Case{5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}}}) {
    PathRibbonA a;
    build(&a, line_points(c.n));
    ASSERT_EQ(a.path->points.size(), size_t(c.n));
    for (int i = 0; i < c.n; ++i) {
      const RibbonPoint& p = a.path->points[size_t(i)];
      EXPECT_FLOAT_EQ(p.along, c.along[size_t(i)]);
      EXPECT_FLOAT_EQ(p.along_b, c.along[size_t(i)]);
      EXPECT_EQ(p.edge_a, 0.0f);
      EXPECT_EQ(p.edge_b, 1.0f);
      EXPECT_EQ(p.frame_position.x, p.position.x);
    }
  }
}

TEST_F(RibbonTest, SmoothFinishResamplesWithFadedEnds) {
  struct Case {
    int in, out;
  };
  // Fewer than four points are not resampled, four are raised to the minimum of 50, and 60 already
  // exceed it and keep their count.
  for (const Case& c : {Case{3, 3}, Case{4, 50}, Case{60, 60}}) {
    SCOPED_TRACE(c.in);
    PathRibbon r;
    RibbonPath path;
    r.path = &path;
    std::vector<Vec4> pts = line_points(c.in);
    // A w that the smoothed points must not carry over: they are expected with 0.
    for (Vec4& p : pts) p.w = 7.0f;
    // Only the first point is 0.75 wide, which shows that the smooth finish gives its width to all
    // points.
    for (size_t i = 0; i < pts.size(); ++i) ribbon_add_point(&r, &pts[i], i == 0 ? 0.75f : 2.0f);
    ribbon_finish_path(&r);
    ASSERT_EQ(path.points.size(), size_t(c.out));
    if (c.in < 4) {
      // Too few to smooth: left as added.
      EXPECT_EQ(path.points[1].along, 0.0f);
      EXPECT_EQ(path.points[1].frame_position.x, 0.0f);
      continue;
    }
    const RibbonPoint& first = path.points.front();
    const RibbonPoint& last = path.points.back();
    EXPECT_FLOAT_EQ(first.position.x, 0.0f);
    EXPECT_EQ(first.position.w, 0.0f);
    EXPECT_EQ(first.fade, 0.0f);
    EXPECT_EQ(last.along, 1.0f);
    EXPECT_EQ(last.fade, 0.0f);
    EXPECT_NEAR(last.position.x, float(c.in - 1), 1e-4f);
    for (const RibbonPoint& p : path.points) EXPECT_EQ(p.width, 0.75f);
    // Fully bright in the middle.
    EXPECT_EQ(path.points[size_t(c.out) / 2].fade, 1.0f);
  }
  // A second smooth finish keeps the count of the first.
  PathRibbon r;
  RibbonPath path;
  r.path = &path;
  build(&r, kSquare);
  ribbon_finish_path(&r);
  EXPECT_EQ(path.points.size(), size_t(rc::kSmoothMinPoints));
}

TEST_F(RibbonTest, PathFilesLoadOnceIntoTheTable) {
  with_path_files();
  struct Case {
    const char* file;
    int32_t first, later;
    size_t points;
  };
  // A first load returns 1 even when the content is unusable, but the later request then finds an
  // empty entry and returns 0. A file that does not exist gives 0 both times.
  for (const Case& c : {Case{"ribbons/two_paths.xml", 1, 1, 3}, Case{"ribbons/sample_paths.xml", 1, 1, 9},
                        Case{"ribbons/missing.xml", 0, 0, 0}, Case{"ribbons/bad_xml.xml", 1, 0, 0},
                        Case{"ribbons/no_links.xml", 1, 0, 0}, Case{"ribbons/bad_link.xml", 1, 0, 0},
                        Case{"ribbons/empty_list.xml", 1, 0, 0}}) {
    SCOPED_TRACE(c.file);
    PathRibbon first, later;
    // Smoothing would raise the nine points of a file to the minimum count and hide how many were
    // read.
    first.smooth = later.smooth = 0;
    EXPECT_EQ(ribbon_load_path_file(&first, c.file), c.first);
    EXPECT_EQ(ribbon_load_path_file(&later, c.file), c.later);
    if (c.points == 0) {
      EXPECT_EQ(later.path, nullptr);
      continue;
    }
    ASSERT_NE(first.path, nullptr);
    EXPECT_EQ(first.path, later.path);
    EXPECT_EQ(first.path->points.size(), c.points);
    EXPECT_GT(first.path_length, 0.0f);
    // Only the ribbon that read the file added up a length; one that finds the path in the table
    // gets the points but keeps 0.
    EXPECT_EQ(later.path_length, 0.0f);
    // Prepared for the strip of the path's points.
    EXPECT_EQ(later.vertex_capacity, 2 * c.points + rc::kTravelExtraVertices);
  }
  // Seven names asked for twice leave seven entries, so failed and missing files are remembered as
  // well.
  EXPECT_EQ(ribbon_path_table_size(), 7u);
}

// A path file is read whole: one past the limit (sparse here) is refused
// unread and leaves the path empty.
TEST_F(RibbonTest, APathFilePastTheLimitIsRefusedUnread) {
  with_path_files();
  const std::string text = tools::ribbon_path_fixture_files().front().text;
  // The file starts with valid text and is stretched to 16 * 1048576 + 1 = 16777217 bytes, so its
  // size is the reason for the refusal.
  std::filesystem::resize_file(write("ribbons/huge.xml", text), (16u << 20) + 1);
  LogCapture log;
  PathRibbon r;
  r.smooth = 0;
  EXPECT_EQ(ribbon_load_path_file(&r, "ribbons/huge.xml"), 1);
  EXPECT_TRUE(r.path == nullptr || r.path->points.empty());
  const std::string logged = log.take();
  EXPECT_NE(logged.find("\"ribbons/huge.xml\" is 16777217 bytes, more than the 16777216"), std::string::npos)
      << logged;
}

TEST_F(RibbonTest, TwoPathElementsFeedOneSequence) {
  std::vector<Vec4> points;
  std::string error;
  const std::string text = tools::ribbon_path_fixture_files()[1].text;
  ASSERT_TRUE(ribbon_path_document_walk(text.data(), text.size(), &points, &error)) << error;
  // Points 0, 1 and 3 of the document.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].x, 0.0f);
  EXPECT_EQ(points[1].x, 1.0f);
  EXPECT_EQ(points[2].x, 3.0f);
  // A zero byte inside the text, and a text cut short, are refused.
  const std::string with_zero = text.substr(0, 40) + std::string(1, '\0') + text.substr(40);
  EXPECT_FALSE(ribbon_path_document_walk(with_zero.data(), with_zero.size(), &points, &error));
  EXPECT_FALSE(ribbon_path_document_walk(text.data(), text.size() / 2, &points, &error));
  // The vector still held the three points of the first walk, so a failed walk has to empty it and
  // not merely add nothing.
  EXPECT_TRUE(points.empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vantor::testing
