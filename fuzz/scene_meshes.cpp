// Any bytes as the current scene's mesh definition: the definition block,
// up to eight mesh entries and up to four parameter blocks are filled from
// the input (entries name a block, a stale handle or none), then the
// scene's meshes are made from them and built into the job mesh, which is
// emptied again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <spdlog/spdlog.h>

#include "data/formats/data_arena.h"
#include "fuzz/fuzz_bytes.h"
#include "render/api/scene_meshes.h"
#include "render/api/scene_shape_build.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/resources/scene_params.h"
#include "render/sim/sim_mesh.h"
#include "render/sim/sim_worker.h"

namespace {

using namespace vantor;

using fuzz::Bytes;

// The scene of mode 0 is the one the source names.
class Scene final : public AbsentRenderPlaySource {
 public:
  const DataHandle* scene_default_handle() override { return &handle; }
  DataHandle handle;
};

// Blocks made here, found through their handles; serials are 1.
struct Arena {
  DataArena arena;
  DataHandle add(void* record) {
    DataBlock block;
    block.serial = 1;
    block.data = record;
    block.slot = uint32_t(arena.slots.size());
    arena.slots.push_back(block);
    return DataHandle{uint32_t(arena.slots.size()), 1, 0};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    spdlog::set_level(spdlog::level::off);
    sim_worker_enabled = 0;
    return true;
  }();
  (void)ready;
  Bytes in(data, size);
  Arena arena;
  arena.arena.slots.reserve(16);
  data_arena_set(&arena.arena);

  SimMeshParams params[4];
  DataHandle handles[6];
  for (int i = 0; i < 4; ++i) {
    in.fill(&params[i], sizeof params[i]);
    handles[i] = arena.add(&params[i]);
  }
  handles[4] = DataHandle{handles[0].target, 7, 0};  // stale
  handles[5] = DataHandle{};
  SceneMeshesDef def;
  in.fill(&def.head.word, sizeof def.head.word);
  in.fill(&def.vector, sizeof def.vector);
  in.fill(&def.set_words, sizeof def.set_words);
  def.head.handle = handles[in.byte() % 6];
  std::vector<SceneMeshEntry> entries(in.byte() % 9);
  for (SceneMeshEntry& e : entries) {
    e.object_count = in.byte() % 4;
    e.params = handles[in.byte() % 6];
  }
  def.entries.data = entries.data();
  def.entries.count = uint32_t(entries.size());
  float detail = 0.0f;
  in.fill(&detail, sizeof detail);
  scene_mesh_detail = detail;

  FieldRenderRecord scene;
  scene.meshes_def = arena.add(&def);
  Scene source;
  source.handle = arena.add(&scene);
  render_play_source_set(&source);
  scene_mode = 0;

  scene_meshes_create();
  sim_mesh_clear(&sim_job_mesh);
  sim_mesh_free_elements(&sim_job_mesh);

  render_play_source_set(nullptr);
  data_arena_set(nullptr);
  return 0;
}
