// Any bytes as the effect objects' data: the scatter and burst tuning
// blocks, the scene level, up to four kinds' definition blocks and the mesh
// definition their shape nodes stand on (points and lines naming any point,
// in the list or past it) are filled from the input; then the templates are
// built, jittered, played by a burst and a scatter of every kind (and of a
// kind number from the input) into small quad buffers until they end, and
// released.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/bases/object_definition.h"
#include "fuzz/fuzz_bytes.h"
#include "render/api/constants.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/scene_setup.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"

namespace {

using namespace vantor;

using fuzz::Bytes;

class Source final : public AbsentRenderPlaySource {
 public:
  const EffectDefinitionBlock* effect_definition_find(const char* name) override {
    auto it = definitions.find(name);
    return it != definitions.end() ? &it->second : nullptr;
  }
  const ObjectDefinition* effect_mesh_definition(const char*) override { return mesh; }
  const EffectScatterParams* params_link128_link80_get() override { return &scatter; }
  const EffectBurstParams* params_link128_link88_get() override { return &burst; }

  std::map<std::string, EffectDefinitionBlock> definitions;
  const ObjectDefinition* mesh = nullptr;
  EffectScatterParams scatter{};
  EffectBurstParams burst{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)ready;
  Bytes in(data, size);
  Source source;
  in.fill(&source.scatter, sizeof source.scatter);
  in.fill(&source.burst, sizeof source.burst);
  scene_level_setting = in.value<float>();

  std::vector<int32_t> kinds;
  const int definitions = in.byte() % 5;
  for (int i = 0; i < definitions; ++i) {
    const int32_t kind = int32_t(in.byte() % (kEffectKinds + 2));
    EffectDefinitionBlock block{};
    block.name = "";
    block.scale = in.value<float>();
    in.fill(block.colour, sizeof block.colour);
    source.definitions[effect_name_lower(effect_kind_name(kind))] = block;
    kinds.push_back(kind);
  }
  ObjectDefinition mesh;
  const int parts = in.byte() % 3;
  for (int p = 0; p < parts; ++p) {
    DefinitionPart part;
    part.position_count = in.byte() % 12;
    part.positions = part.position_count ? new float[part.position_count][3] : nullptr;
    for (uint32_t i = 0; i < part.position_count; ++i) in.fill(part.positions[i], sizeof part.positions[i]);
    part.line_count = in.byte() % 12;
    part.lines = part.line_count ? new DefinitionLine[part.line_count] : nullptr;
    for (uint32_t i = 0; i < part.line_count; ++i) {
      part.lines[i].position_a = in.byte() % 16;
      part.lines[i].position_b = in.byte() % 16;
    }
    mesh.parts.push_back(part);
  }
  if (parts > 0 || in.byte() % 2) source.mesh = &mesh;
  kinds.push_back(in.value<int32_t>());
  render_play_source_set(&source);

  effect_templates_build();
  effect_templates_jitter();
  // Small buffers of the test's own; the pass's buffers are not drawn here.
  effect_node_quads_max = effect_link_quads_max = 64;
  static uint8_t nodes[64 * 192], links[64 * 192];
  Mat44 at;
  mat44_identity(&at);
  const Vec4 direction = in.value<Vec4>();
  const float life_factor = in.value<float>();
  for (int32_t kind : kinds) {
    (void)effect_object_spawn(kind, &at, &direction);
    (void)effect_object_spawn_scattered(kind, &at, life_factor);
  }
  for (int frame = 0; frame < 8 && !effect_objects().empty(); ++frame) {
    effect_node_quad_count = effect_link_quad_count = effect_node_vertex_count = effect_link_vertex_count = 0;
    effect_node_cursor = nodes;
    effect_link_cursor = links;
    for (EffectObject* o : effect_objects()) effect_object_update(o, 0.25f);
  }
  effect_node_cursor = effect_link_cursor = nullptr;
  effect_objects_release_all();
  effect_templates_release();
  effect_node_quads_max = render_api_constants::kEffectNodeQuadsMax;
  effect_link_quads_max = render_api_constants::kEffectLinkQuadsMax;
  definition_free_arrays(&mesh);
  render_play_source_set(nullptr);
  return 0;
}
