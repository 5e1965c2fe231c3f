// Fixtures of the render-object and effect tests: a play source that hands
// out part descriptions, effect definitions, mesh definitions and the two
// tuning blocks made by the test, over the world fixture's recording device;
// the game's generator seeded, and every render object, batch, template and
// effect object gone again afterwards.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bases/object_definition.h"
#include "render/api/constants.h"
#include "platform/maths/random.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/render_objects.h"
#include "render/api/scene_setup.h"
#include "world_fixture.h"

namespace vantor::testing {

// The lists, maps and tuning pointers borrow what the test puts in them, so those objects must
// outlive their use by the renderer.
class EffectPlaySource : public FakePlaySource {
 public:
  void registry_part_descriptions(std::vector<const RenderObjectDef*>* out) override {
    // Appends, so whatever the caller already has in the list stays in front.
    out->insert(out->end(), registry.begin(), registry.end());
  }
  void shared_part_descriptions(std::vector<const RenderObjectDef*>* out) override {
    out->insert(out->end(), shared.begin(), shared.end());
  }
  const EffectDefinitionBlock* effect_definition_find(const char* name) override {
    auto it = definitions.find(name);
    // An unknown name gives null. The lookup builds a std::string from the name, which must
    // therefore not be null.
    return it != definitions.end() ? it->second : nullptr;
  }
  const ObjectDefinition* effect_mesh_definition(const char* name) override {
    // Noted before the lookup, so misses and repeated requests are recorded too, in the order they
    // were asked for.
    mesh_names.push_back(name);
    auto it = meshes.find(name);
    return it != meshes.end() ? it->second : nullptr;
  }
  const EffectScatterParams* params_link128_link80_get() override { return scatter; }
  const EffectBurstParams* params_link128_link88_get() override { return burst; }

  std::vector<const RenderObjectDef*> registry;
  std::vector<const RenderObjectDef*> shared;
  std::map<std::string, const EffectDefinitionBlock*> definitions;
  std::map<std::string, const ObjectDefinition*> meshes;
  std::vector<std::string> mesh_names;
  // Both tuning blocks stay null until the test points them at its own.
  const EffectScatterParams* scatter = nullptr;
  const EffectBurstParams* burst = nullptr;
};

// A definition block of the scale and colour.
inline EffectDefinitionBlock effect_block(const char* name, float scale) {
  return EffectDefinitionBlock{name, 0, scale, {0.5f, 0.25f, 1.0f}};
}

// A mesh definition of one part: the points and the lines between them.
inline std::unique_ptr<ObjectDefinition> effect_mesh(const std::vector<Vec4>& points,
                                                     const std::vector<std::pair<uint32_t, uint32_t>>& lines) {
  auto d = std::make_unique<ObjectDefinition>();
  DefinitionPart part;
  // Plain arrays from new[]. A mesh handed to EffectsTest::keep() has them freed by
  // definition_free_arrays when the fixture goes. Only x, y and z are taken from each point; w is
  // dropped.
  part.positions = new float[points.size()][3];
  for (size_t i = 0; i < points.size(); ++i) {
    part.positions[i][0] = points[i].x;
    part.positions[i][1] = points[i].y;
    part.positions[i][2] = points[i].z;
  }
  part.position_count = uint32_t(points.size());
  part.lines = new DefinitionLine[lines.size()];
  for (size_t i = 0; i < lines.size(); ++i) {
    // Indices into the points, unchecked here: the pair {0, 2} joins points[0] and points[2].
    part.lines[i].position_a = lines[i].first;
    part.lines[i].position_b = lines[i].second;
  }
  part.line_count = uint32_t(lines.size());
  d->parts.push_back(part);
  return d;
}

class EffectsTest : public WorldTest {
 protected:
  // The generator's state is copied in the initialiser list, before the body reseeds it, so the
  // destructor can put back the state from before the test.
  EffectsTest() : saved_random_(game_random()) {
    render_play_source_set(&source);
    mt19937_seed(&game_random(), 1234);
    saved_level_ = scene_level_setting;
    scene_level_setting = 1.0f;
  }
  ~EffectsTest() override {
    effect_objects_release_all();
    effect_templates_release();
    render_objects_release_all();
    render_batch_table_clear();
    // These limits and request flags are globals that a test may change; without the reset the
    // next test would inherit them.
    effect_node_quads_max = render_api_constants::kEffectNodeQuadsMax;
    effect_link_quads_max = render_api_constants::kEffectLinkQuadsMax;
    effect_request_templates_rebuild = effect_request_templates_jitter = 0;
    render_objects_max = render_api_constants::kRenderObjectsMax;
    scene_level_setting = saved_level_;
    // Comes after the releases above, so the mesh arrays outlive the effect and render objects
    // made from them.
    for (auto& m : owned_meshes_) definition_free_arrays(m.get());
    game_random() = saved_random_;
  }
  // Takes ownership and returns a pointer good until the fixture is destroyed. Later calls may
  // grow the vector, but that moves only the unique_ptrs, not the definitions they own.
  const ObjectDefinition* keep(std::unique_ptr<ObjectDefinition> mesh) {
    owned_meshes_.push_back(std::move(mesh));
    return owned_meshes_.back().get();
  }

  EffectPlaySource source;

 private:
  RandomMt19937 saved_random_;
  float saved_level_ = 0.0f;
  std::vector<std::unique_ptr<ObjectDefinition>> owned_meshes_;
};

}  // namespace vantor::testing
