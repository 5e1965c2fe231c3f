// Fixtures of the path ribbon tests: a play source with a ribbon tuning
// block and a wave field of its own, the recording device, the path files
// of tools/ribbon_path_writer.h under a search root, and the ribbon tables
// empty again afterwards (the pools and shared buffers go with the API
// fixture's).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/maths/random.h"
#include "platform/system/file_layer.h"
#include "render/api/draws.h"
#include "render/api/ribbon_pools.h"
#include "render/ribbons/path_ribbon.h"
#include "support/temp_dir.h"
#include "tools/ribbon_path_writer.h"
#include "../world_fixture.h"

namespace vantor::testing {

class RibbonPlaySource : public FakePlaySource {
 public:
  const EffectScatterParams* params_link128_link80_get() override { return tuning_present ? &tuning : nullptr; }
  void wave_vectors_compute(Vec4* out, const Vec4* position, uint8_t, float phase) override {
    ++wave_calls;
    *out = Vec4{0.5f, 0.25f, 1.0f, 0.0f};
    last_phase = phase;
    (void)position;
  }
  EffectScatterParams tuning{};
  bool tuning_present = true;
  int wave_calls = 0;
  float last_phase = 0.0f;
};

class RibbonTest : public WorldTest {
 protected:
  RibbonTest() {
    render_play_source_set(&source);
    runtime_srand(1);
    // A camera looking down z: the view's third row is the z axis.
    mat44_identity(&camera_view_matrix);
    mat44_identity(&camera_world_matrix);
    mat44_identity(&free_camera_matrix);
    source.tuning.ribbon_tail = 0.25f;
    source.tuning.ribbon_head_speed = 0.5f;
    source.tuning.ribbon_scroll_speed = 1.0f;
    source.tuning.ribbon_opacity_low = 0.5f;
    source.tuning.ribbon_opacity_high = 1.0f;
    source.tuning.ribbon_width_end = 1.0f;
    source.tuning.ribbon_width_start = 0.5f;
    source.tuning.ribbon_width_ramp = 0.5f;
    source.tuning.ribbon_bright_start = 0.5f;
    source.tuning.ribbon_bright_end = 1.0f;
    source.tuning.ribbon_bright_ramp = 0.5f;
    source.tuning.ribbon_head_delay = 0.0f;
    source.tuning.ribbon_glow = 1.25f;
  }
  ~RibbonTest() override {
    ribbon_path_table_clear();
    ribbon_texture_cache_clear();
    while (search_root_count() > 0) search_root_remove(search_root_get(0));
    search_subdirs()[0] = search_subdirs()[1] = nullptr;
  }

  // The fixture files under a search root.
  void with_path_files() {
    root_ = dir_.path().string() + "/";
    ASSERT_TRUE(search_root_add(root_.c_str()));
    search_subdirs()[0] = "";
    for (const tools::RibbonPathFixture& f : tools::ribbon_path_fixture_files()) dir_.write("ribbons/" + f.name, f.text);
  }

  std::filesystem::path write(const std::string& name, const std::string& text) const { return dir_.write(name, text); }

  // Adds the points to the ribbon's current path and finishes it.
  static void build(PathRibbon* r, const std::vector<Vec4>& points, float width = 1.0f) {
    for (const Vec4& p : points) ribbon_add_point(r, &p, width);
    ribbon_finish_path(r);
  }

  // A base ribbon on the path, unsmoothed, built from the points and
  // prepared for them (or not).
  static void base_ribbon(PathRibbon* r, RibbonPath* path, const std::vector<Vec4>& points, bool prepared = true) {
    r->smooth = 0;
    r->path = path;
    build(r, points);
    if (prepared) r->prepare(uint32_t(points.size()));
  }

  RibbonPlaySource source;

 private:
  test::TempDir dir_;
  std::string root_;
};

// A straight line along x, a unit square and two coincident points.
inline std::vector<Vec4> line_points(int n) {
  std::vector<Vec4> v;
  for (int i = 0; i < n; ++i) v.push_back(Vec4{float(i), 0, 0, 0});
  return v;
}
inline const std::vector<Vec4> kSquare = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
inline const std::vector<Vec4> kCoincident = {{2, 2, 0, 0}, {2, 2, 0, 0}};

}  // namespace vantor::testing
