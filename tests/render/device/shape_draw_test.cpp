// Shape instance drawing on the recording device: one indexed triangle list
// per mesh with the settings' states, and the four constants each mesh's
// parameters give at the playhead; nothing for what is not drawable.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "render/api/scene_view.h"
#include "render/device/render_init.h"
#include "render/resources/constants.h"
#include "render/resources/shape_instance.h"
#include "render/resources/shape_instance_draw.h"
#include "render/device/shader_constants.h"
#include "render/device/shader_object.h"
#include "../shape_fixture.h"

namespace vantor::testing {
namespace {

namespace rsc = resource_constants;

class ShapeDrawTest : public ShapeFileTest {
 protected:
  void SetUp() override {
    ShapeFileTest::SetUp();
    shader_constants_register_all();
    settings.shader = &program;
    for (float& t : shape_tint) t = 1.0f;
  }
  void TearDown() override {
    for (ShapeInstance* i : made) {
      shape_instance_release(i);
      delete i;
    }
    ShapeFileTest::TearDown();
  }
  // An instance of a new name for the fixture file (or a file of the mesh).
  ShapeInstance* instance(const std::string& file, const float colour[4] = kWhite) {
    const std::string name = "shape" + std::to_string(made.size());
    names.push_back(name);
    paths.push_back(path(file));
    shape_resource_request(names.back().c_str(), paths.back().c_str(), settings, false, false);
    Mat44 m;
    mat44_identity(&m);
    ShapeInstance* i = shape_instance_create(names.back().c_str(), &m, colour, 1.0f);
    if (i) made.push_back(i);
    return i;
  }
  ShapeInstance* instance_of(const tools::ShapeMeshModel& mesh) {
    const std::string file = "mesh" + std::to_string(made.size()) + ".xml";
    write(path(file), tools::shape_definitions_write({mesh}));
    return instance(file);
  }
  const float* vs(int handle) { return dev().state().vs_constants[constant_map_get(vertex_constant_map(), handle)]; }
  const float* ps(int handle) { return dev().state().ps_constants[constant_map_get(pixel_constant_map(), handle)]; }
  size_t draws() { return dev().count("draw_indexed_primitive"); }

  static constexpr float kWhite[4] = {1, 1, 1, 1};
  ShaderProgram program;
  ShapeRenderSettings settings{nullptr, 2, 2, 0, 3, 3, nullptr, nullptr};
  std::vector<ShapeInstance*> made;
  std::vector<std::string> names, paths;
};

// The triangle with every draw parameter at its neutral value, then these.
tools::ShapeMeshModel with_params(const std::map<std::string, float>& values) {
  tools::ShapeMeshModel m = tools::shape_animated_mesh();
  m.curves = false;
  for (auto& [name, value] : m.constants)
    if (auto it = values.find(*name); it != values.end()) value = it->second;
  return m;
}

TEST_F(ShapeDrawTest, OneIndexedListPerMeshWithTheSettingsStates) {
  ShapeInstance* two = instance("two_meshes.xml");
  ASSERT_NE(two, nullptr);
  dev().clear_events();
  shape_instance_draw(two);
  EXPECT_EQ(draws(), 2u);
  for (const kiln::gfx::GfxEvent& e : dev().events())
    if (std::string(e.op) == "draw_indexed_primitive") {
      EXPECT_EQ(e.args[3], 3u) << "three indices each";
    }
  EXPECT_EQ(render_state_cache().state.blend(), 2);
  EXPECT_EQ(render_state_cache().state.depth(), 2);
  EXPECT_EQ(dev().state().stream_stride, 64u);
  // Without parameters: the identity local transform, the colour as given.
  EXPECT_EQ(vs(10)[0], 1.0f);
  EXPECT_EQ(vs(10)[3], 0.0f);
  EXPECT_EQ(ps(10)[0], 1.0f);
  EXPECT_EQ(ps(10)[3], 1.0f);
}

TEST_F(ShapeDrawTest, TheMeshParametersGiveItsConstants) {
  ShapeInstance* moved =
      instance_of(with_params({{"offsetX", 1}, {"offsetY", 2}, {"offsetZ", 3}, {"colourR", 0.5f}, {"vertexA", 4},
                               {"vertexB", 5}, {"pixelA", 6}, {"pixelB", 7}, {"pixelC", 8}}));
  ASSERT_NE(moved, nullptr);
  shape_instance_draw(moved);
  ASSERT_EQ(draws(), 1u);
  // The transpose of W: the translation in the fourth column.
  const float* w = vs(10);
  EXPECT_EQ(w[3], 1.0f);
  EXPECT_EQ(w[7], 2.0f);
  EXPECT_EQ(w[11], 3.0f);
  EXPECT_EQ(w[0], 1.0f);
  EXPECT_EQ(w[15], 1.0f);
  EXPECT_EQ(vs(13)[0], 4.0f);
  EXPECT_EQ(vs(13)[1], 5.0f);
  EXPECT_EQ(vs(13)[2], 0.0f);
  EXPECT_EQ(ps(9)[2], 8.0f);
  EXPECT_EQ(ps(10)[0], 0.5f);
  EXPECT_EQ(ps(10)[1], 1.0f);
  EXPECT_EQ(ps(10)[3], 1.0f);

  // The tint and the instance colour multiply in; scale and rotation.
  shape_tint[1] = 0.5f;
  ShapeInstance* turned = instance_of(with_params({{"scaleX", 2}, {"rotationZ", 1.5707964f}}));
  turned->colour[2] = 0.25f;
  shape_instance_draw(turned);
  EXPECT_EQ(ps(10)[1], 0.5f);
  EXPECT_EQ(ps(10)[2], 0.25f);
  // x scaled by 2 then turned a quarter about z: row 0 is (0, 2, 0).
  EXPECT_NEAR(vs(10)[4], 2.0f, 1e-6f);
  EXPECT_NEAR(vs(10)[0], 0.0f, 1e-6f);
}

TEST_F(ShapeDrawTest, ThePlayheadRunsPastTheKeys) {
  ShapeInstance* looping = instance("animated.xml");
  ASSERT_NE(looping, nullptr);
  looping->previous_time = 0.1f;
  looping->time = 0.23f;
  shape_instance_draw(looping);
  EXPECT_NEAR(vs(10)[3], 2.3f, 1e-5f) << "offsetX between keys 2 and 3";
  looping->previous_time = 0.3f;
  looping->time = 0.45f;
  shape_instance_draw(looping);
  EXPECT_EQ(looping->time, 0.0f);
  EXPECT_EQ(looping->previous_time, 0.0f);
  EXPECT_EQ(looping->finished, 0);
  ShapeInstance* once = instance("animated.xml");
  once->looping = 0;
  once->previous_time = 0.3f;
  once->time = 0.45f;
  shape_instance_draw(once);
  EXPECT_EQ(once->finished, 1);
  EXPECT_EQ(once->time, 0.45f);
  EXPECT_EQ(vs(10)[3], 4.0f) << "the last key, never read past";
}

TEST_F(ShapeDrawTest, NothingIsDrawnOfWhatIsNotDrawable) {
  ShapeInstance* i = instance("one_triangle.xml");
  ASSERT_NE(i, nullptr);
  i->visible = 0;
  shape_instance_draw(i);
  i->visible = 1;
  for (uint32_t state : {rsc::kStateQueued, rsc::kStateLoading, rsc::kStateFailed}) {
    i->set->state = state;
    shape_instance_draw(i);
  }
  i->set->state = rsc::kStateLoaded;
  ShapeRenderSettings no_shader = settings;
  no_shader.shader = nullptr;
  const ShapeRenderSettings* kept = i->settings;
  i->settings = &no_shader;
  shape_instance_draw(i);
  i->settings = kept;
  EXPECT_EQ(draws(), 0u);
  // Copies without buffers (before a background load's upload): constants
  // only.
  ShapeMesh* mesh = i->set->meshes[0];
  VertexBuffer* buffer = mesh->vertex_buffer;
  mesh->vertex_buffer = nullptr;
  dev().clear_events();
  shape_instance_draw(i);
  EXPECT_EQ(draws(), 0u);
  EXPECT_GT(dev().count("set_vertex_shader_constants"), 0u);
  mesh->vertex_buffer = buffer;
  shape_instance_draw(i);
  EXPECT_EQ(draws(), 1u);
}

// The frame's two scene shape passes over the attachments: an attachment
// that blends nothing is the opaque pass's, the others the blended pass's,
// so each is drawn once a frame whatever the play phase.
TEST_F(ShapeDrawTest, EachAttachmentIsDrawnByOneOfTheSceneShapePasses) {
  settings.blend_mode = 0;
  ShapeInstance* opaque = instance_of(with_params({}));
  settings.blend_mode = 2;
  ShapeInstance* blended = instance_of(with_params({}));
  ASSERT_NE(opaque, nullptr);
  ASSERT_NE(blended, nullptr);
  SceneView view;
  scene_view_attach(&view, opaque);
  scene_view_attach(&view, blended);
  scene_view_attach(&view, blended);  // listed twice: drawn twice
  dev().clear_events();
  scene_shapes_draw(&view);
  EXPECT_EQ(draws(), 1u);
  dev().clear_events();
  scene_shapes_draw_blended(&view);
  EXPECT_EQ(draws(), 2u);
  dev().clear_events();
  scene_shapes_draw(nullptr);
  scene_shapes_draw_blended(nullptr);
  EXPECT_EQ(draws(), 0u);
}

}  // namespace
}  // namespace vantor::testing
