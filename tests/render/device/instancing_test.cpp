// Instanced drawing of model parts on the recording device: registration by
// kind name, the instanced meshes' sizes and contents, the sets' batches
// with their double-buffered GPU blocks, and one frame's edge, face and
// repeated edge passes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "core/objects/hashes.h"
#include "data/formats/data_arena.h"
#include "platform/maths/random.h"
#include "../instancing_fixture.h"
#include "render/api/frame.h"
#include "render/camera/game_camera.h"
#include "render/instancing/constants.h"
#include "render/instancing/instanced_draw.h"
#include "render/instancing/line_walk.h"
#include "render/instancing/model_parts.h"
#include "render/device/shader_constants.h"

namespace vantor {
namespace {
namespace ic = instancing_constants;
namespace gfx = kiln::gfx;
using testing::InstancingTest;
using testing::free_part;
using testing::make_part;
using testing::make_record;
using testing::TestKind;
using testing::TestModel;

float gpu_float(uint32_t address, uint32_t index) {
  float f;
  std::memcpy(&f, gfx::gpu_pointer(address) + index * 4, 4);
  return f;
}

TEST(InstancingKindRows, TheNameChoosesTheFirstExactRowElseTheDefault) {
  struct Case {
    const char* name;
    uint32_t capacity, buffers, blend;
  } cases[] = {
      {"kind01", 4, 1, 3},    {"kind02", 46, 23, 3}, {"kind05", 1, 1, 3},  {"kind13", 46, 72, 3},
      {"kind47", 2, 1, 3},    {"kind48", 16, 1, 2},  {"kind49", 8, 1, 2},  {"kind51", 46, 16, 2},
      {"kind75", 24, 1, 3},   {"kind7", 46, 48, 3},  {"KIND01", 46, 48, 3}, {"kind01 ", 46, 48, 3},
      {"", 46, 48, 3},        {nullptr, 46, 48, 3},  {"pilot", 46, 48, 3},
  };
  for (const Case& c : cases) {
    const ic::KindBatchRow& row = model_parts_kind_row(c.name);
    EXPECT_EQ(row.capacity, c.capacity) << (c.name ? c.name : "null");
    EXPECT_EQ(row.buffers, c.buffers) << (c.name ? c.name : "null");
    EXPECT_EQ(row.blend_mode, c.blend) << (c.name ? c.name : "null");
  }
  // A capacity below 46 always comes with one buffer.
  for (const ic::KindBatchRow& row : ic::kKindRows)
    if (row.capacity < ic::kMaxInstances) {
      EXPECT_EQ(row.buffers, 1u) << row.name;
    }
}

TEST_F(InstancingTest, RegistrationKeysEveryPartAndPreparesItsSetAndMeshOnce) {
  TestModel model;
  const TestKind kind{"kind02"};
  instanced_part_register(nullptr, &kind);
  instanced_part_register(&model.definition, nullptr);
  EXPECT_TRUE(instance_set_map().empty());
  instanced_part_register(&model.definition, &kind);

  EXPECT_EQ(model.definition.parts[0].name_hash, string_hash31("craft.hull"));
  EXPECT_EQ(model.definition.parts[1].name_hash, string_hash31("craft.fin"));
  EXPECT_EQ(model.definition.tagged_parts[0].name_hash, string_hash31("craft:glow"));
  struct Expect {
    const DefinitionPart* part;
    uint8_t repeat_edges;
  } expects[] = {{&model.definition.parts[0], 1}, {&model.definition.parts[1], 1}, {&model.definition.tagged_parts[0], 0}};
  for (const Expect& e : expects) {
    InstanceSet* set = instance_set_find(&e.part->name_hash);
    ASSERT_NE(set, nullptr) << e.part->name;
    EXPECT_EQ(set->batches.size(), 23u);
    EXPECT_EQ(set->batches_requested, 23u);
    EXPECT_EQ(set->mode, 3u);
    EXPECT_EQ(set->repeat_edges, e.repeat_edges);
    for (const InstanceBatch* b : set->batches) EXPECT_EQ(b->capacity, 46u);
    const InstancedMesh* mesh = instanced_mesh_lookup(&e.part->name_hash);
    EXPECT_EQ(mesh->built, 1);
    EXPECT_EQ(mesh->part, e.part);
    EXPECT_STREQ(mesh->definition_name, "kind02");
    EXPECT_EQ(mesh->instance_count, 46u);
  }

  // Again under another kind: the built hull stops the first list, the
  // second list is still looked at, and nothing changes.
  TestModel other;
  other.definition.parts.insert(other.definition.parts.begin() + 1, make_part("wing", 1, 0));
  const TestKind small{"kind05"};
  instanced_part_register(&other.definition, &small);
  EXPECT_EQ(other.definition.parts[1].name_hash, 0u) << "after the hull nothing more of the first list";
  EXPECT_EQ(other.definition.tagged_parts[0].name_hash, string_hash31("craft:glow"));
  EXPECT_EQ(instance_set_map().size(), 3u);
  EXPECT_EQ(instance_set_find(&model.definition.parts[0].name_hash)->batches.size(), 23u);

  // An unknown kind: 48 batches of 46; an empty first list registers only
  // the second; empty names still give a key.
  ObjectDefinition bare;
  bare.tagged_parts.push_back(make_part("", 1, 1));
  const TestKind unknown{"drone"};
  instanced_part_register(&bare, &unknown);
  const uint32_t bare_key = string_hash31(":");
  EXPECT_EQ(bare.tagged_parts[0].name_hash, bare_key);
  ASSERT_NE(instance_set_find(&bare_key), nullptr);
  EXPECT_EQ(instance_set_find(&bare_key)->batches.size(), 48u);
  EXPECT_EQ(instance_set_find(&bare_key)->repeat_edges, 0);
  definition_free_arrays(&bare);
}

TEST_F(InstancingTest, MeshSizesIndicesAndVerticesFollowThePart) {
  struct Case {
    uint32_t edges, faces, count;
    uint32_t instances, edge_vertices, edge_indices, face_vertices, face_indices;
  } cases[] = {
      {3, 2, 46, 46, 552, 828, 276, 276},
      {3, 2, 60, 46, 552, 828, 276, 276},
      {0, 2, 10, 10, 0, 0, 60, 60},
      {2, 0, 1, 1, 8, 12, 0, 0},
      // 16-bit indices: 6 x n x 300 and 3 x n x 10 stay below 65,536.
      {300, 10, 46, 36, 43200, 64800, 1080, 1080},
      {4, 2200, 46, 9, 144, 216, 59400, 59400},
  };
  for (const Case& c : cases) {
    DefinitionPart part = make_part("p", c.edges, c.faces);
    InstancedMesh mesh;
    const uint32_t before[4] = {instanced_bytes_counters[0], instanced_bytes_counters[1], instanced_bytes_counters[2],
                                instanced_bytes_counters[3]};
    EXPECT_EQ(instanced_mesh_build(&mesh, &part, "k", c.count), 1);
    EXPECT_EQ(mesh.instance_count, c.instances) << c.edges;
    EXPECT_EQ(mesh.edge_vertex_total, c.edge_vertices) << c.edges;
    EXPECT_EQ(mesh.face_vertex_total, c.face_vertices) << c.edges;
    EXPECT_EQ(mesh.edge_vertices_per_instance, 4 * c.edges);
    EXPECT_EQ(mesh.face_vertices_per_instance, 3 * c.faces);
    EXPECT_EQ(mesh.edge_vertices == nullptr, c.edge_vertices == 0);
    EXPECT_EQ(mesh.face_vertices == nullptr, c.face_vertices == 0);
    if (mesh.edge_vertices) { EXPECT_EQ(uint32_t(mesh.edge_vertices->length), c.edge_vertices * 44); }
    if (mesh.edge_indices) { EXPECT_EQ(uint32_t(mesh.edge_indices->length), c.edge_indices * 2); }
    if (mesh.face_vertices) { EXPECT_EQ(uint32_t(mesh.face_vertices->length), c.face_vertices * 44); }
    if (mesh.face_indices) { EXPECT_EQ(uint32_t(mesh.face_indices->length), c.face_indices * 2); }
    EXPECT_EQ(instanced_bytes_counters[0] - before[0], c.edge_vertices * 44);
    EXPECT_EQ(instanced_bytes_counters[1] - before[1], c.edge_indices * 2);
    EXPECT_EQ(instanced_bytes_counters[2] - before[2], c.face_vertices * 44);
    EXPECT_EQ(instanced_bytes_counters[3] - before[3], c.face_indices * 2);
    // A second build is refused.
    EXPECT_EQ(instanced_mesh_build(&mesh, &part, "k", c.count), 0);
    vertex_buffer_destroy(&mesh.edge_vertices);
    index_buffer_destroy(&mesh.edge_indices);
    vertex_buffer_destroy(&mesh.face_vertices);
    index_buffer_destroy(&mesh.face_indices);
    free_part(part);
  }
}

TEST_F(InstancingTest, EdgeQuadsCarryTheirEndsSidesDirectionAndInstanceAndSkipAbsentEnds) {
  DefinitionPart part = make_part("p", 3, 1, 1);
  // Edge 1 ends at position_count: skipped; edge 2 moves up into its place.
  part.lines[1].position_b = part.position_count;
  InstancedMesh mesh;
  ASSERT_EQ(instanced_mesh_build(&mesh, &part, "k", 2), 1);
  const auto* ix = static_cast<const uint16_t*>(index_buffer_lock(mesh.edge_indices, 0, 0));
  ASSERT_NE(ix, nullptr);
  // Instance 1, edge 0 of three: base 12.
  EXPECT_EQ(std::vector<uint16_t>(ix + 18, ix + 24), (std::vector<uint16_t>{12, 13, 15, 13, 14, 15}));
  index_buffer_unlock(mesh.edge_indices);
  const auto* v = static_cast<const float*>(vertex_buffer_lock(mesh.edge_vertices, 0, 0));
  ASSERT_NE(v, nullptr);
  auto vertex = [&](int n) { return std::vector<float>(v + n * 11, v + n * 11 + 11); };
  // Edge 0 of instance 0: positions 0 -> 1, colour 0 at both ends.
  const float* a = part.positions[0];
  const float* b = part.positions[1];
  const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float* c0 = part.colours[0];
  EXPECT_EQ(vertex(0), (std::vector<float>{a[0], a[1], a[2], ic::kEdgeSideValue, d[0], d[1], d[2], 0.0f, c0[0], c0[1], c0[2]}));
  EXPECT_EQ(vertex(1)[3], 1.0f);
  EXPECT_EQ(vertex(2), (std::vector<float>{b[0], b[1], b[2], 1.0f, d[0], d[1], d[2], 0.0f, c0[0], c0[1], c0[2]}));
  EXPECT_EQ(vertex(3)[3], ic::kEdgeSideValue);
  // Vertices 4-7: edge 2 (positions 2 -> 3) with its absent colour white.
  EXPECT_EQ(vertex(4), (std::vector<float>{2.0f, 4.0f, 1.0f, ic::kEdgeSideValue, 1.0f, 5.0f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f}));
  // Instance 1 follows at vertex 8.
  EXPECT_EQ(vertex(8)[7], 1.0f);
  EXPECT_EQ(vertex(8)[0], a[0]);
  vertex_buffer_unlock(mesh.edge_vertices);

  const auto* f = static_cast<const float*>(vertex_buffer_lock(mesh.face_vertices, 0, 0));
  ASSERT_NE(f, nullptr);
  // Corner 1 of face 0: position 1, the normal, instance 0, colour 0 with
  // its alpha by the face factor.
  EXPECT_EQ(std::vector<float>(f + 11, f + 22),
            (std::vector<float>{b[0], b[1], b[2], 0.0f, 0.0f, -1.0f, 0.0f, c0[0], c0[1], c0[2], c0[3] * ic::kFaceAlphaFactor}));
  vertex_buffer_unlock(mesh.face_vertices);
  vertex_buffer_destroy(&mesh.edge_vertices);
  index_buffer_destroy(&mesh.edge_indices);
  vertex_buffer_destroy(&mesh.face_vertices);
  index_buffer_destroy(&mesh.face_indices);
  free_part(part);
}

TEST_F(InstancingTest, AnAppendWritesTheCurrentHalfOfEachRegion) {
  DefinitionPart part = make_part("p", 1, 1);
  part.name_hash = 77;
  InstanceBatch b;
  instance_batch_init(&b);
  ASSERT_NE(b.block, 0u);
  EXPECT_EQ(b.block % 4096, 0u);
  instance_batch_set_capacity(&b, 50);
  EXPECT_EQ(b.capacity, 46u);
  struct Case {
    int32_t parity;
    uint32_t matrix, edge, face;
  } cases[] = {{0, 0, 5888, 7360}, {1, 2944, 6624, 8096}};
  for (const Case& c : cases) {
    frame_parity = c.parity;
    instance_batch_reset(&b);
    EXPECT_EQ(instance_batch_matrix_slot(&b), b.block + c.matrix);
    EXPECT_EQ(instance_batch_edge_slot(&b), b.block + c.edge);
    EXPECT_EQ(instance_batch_face_slot(&b), b.block + c.face);
    InstanceRecord r = make_record(&part, 10.0f * float(c.parity + 1), 5.0f);
    r.scale = Vec4{2.0f, 3.0f, 0.5f, 1.0f};
    r.width_factor = 4.0f;
    r.edge_vector = Vec4{0.25f, 0.5f, 0.75f, float(c.parity)};
    ASSERT_EQ(instance_batch_append(&b, &r), 1);
    EXPECT_EQ(b.part_key, 77u);
    const uint32_t m = b.block + c.matrix;
    EXPECT_EQ(gpu_float(m, 0), 2.0f);
    EXPECT_EQ(gpu_float(m, 5), 3.0f);
    EXPECT_EQ(gpu_float(m, 10), 0.5f);
    EXPECT_EQ(gpu_float(m, 12), 10.0f * float(c.parity + 1));
    EXPECT_EQ(gpu_float(m, 15), 2.0f) << "smallest scale x width factor";
    EXPECT_EQ(gpu_float(b.block + c.edge, 3), float(c.parity));
    EXPECT_EQ(gpu_float(b.block + c.face, 2), 1.0f);
  }
  // The parity-0 half keeps the first frame's instance.
  EXPECT_EQ(gpu_float(b.block, 12), 10.0f);
  instance_batch_free(&b);
  EXPECT_EQ(b.block, 0u);
  free_part(part);
}

// The matrix of an append as first written: the record's matrix through
// matrix_scale, its last word the smallest scale times the width factor.
Mat44 plain_instance_matrix(const InstanceRecord& r) {
  Mat44 m;
  matrix_scale(&m, &r.matrix, &r.scale);
  const float zy = r.scale.z <= r.scale.y ? r.scale.z : r.scale.y;
  const float s = r.scale.x < zy ? r.scale.x : zy;
  m.m[3][3] = s * r.width_factor;
  return m;
}

// Seeded records (negative, zero and mixed scales) in both halves: each
// instance's matrix is, byte for byte, what the plain scaling gives, and its
// edge and face vectors (negative zeros and NaNs among them) are the
// record's own bytes.
TEST_F(InstancingTest, AnAppendWritesTheMatrixThePlainScalingGives) {
  DefinitionPart part = make_part("p", 1, 1);
  part.name_hash = 78;
  InstanceBatch b;
  instance_batch_init(&b);
  instance_batch_set_capacity(&b, 46);
  ASSERT_EQ(b.capacity, 46u);
  for (uint32_t seed : {1u, 2u, 3u}) {
    RandomMt19937 random;
    mt19937_seed(&random, seed);
    for (int32_t parity : {0, 1}) {
      frame_parity = parity;
      instance_batch_reset(&b);
      std::vector<Mat44> expected;
      std::vector<Vec4> edges, faces;
      for (uint32_t i = 0; i < b.capacity; ++i) {
        InstanceRecord r;
        r.part = &part;
        for (auto& row : r.matrix.m)
          for (float& f : row) f = random_float_scaled(&random, 200.0f) - 100.0f;
        const float scales[] = {0.0f, -1.5f, 1.0f, 3.25f};
        r.scale = Vec4{scales[mt19937_next(&random) % 4] + random_float_scaled(&random, 2.0f),
                       scales[mt19937_next(&random) % 4], random_float_scaled(&random, 5.0f), 1.0f};
        r.width_factor = random_float_scaled(&random, 8.0f);
        const float odd[] = {-0.0f, std::nanf(""), -std::nanf("1"), 0.5f};
        for (Vec4* v : {&r.edge_vector, &r.face_vector})
          *v = Vec4{random_float_scaled(&random, 2.0f) - 1.0f, odd[mt19937_next(&random) % 4],
                    random_float_scaled(&random, 1.0f), odd[mt19937_next(&random) % 4]};
        ASSERT_EQ(instance_batch_append(&b, &r), 1);
        expected.push_back(plain_instance_matrix(r));
        edges.push_back(r.edge_vector);
        faces.push_back(r.face_vector);
      }
      const uint8_t* written = kiln::gfx::gpu_pointer(instance_batch_matrix_slot(&b));
      const uint8_t* edge_written = kiln::gfx::gpu_pointer(instance_batch_edge_slot(&b));
      const uint8_t* face_written = kiln::gfx::gpu_pointer(instance_batch_face_slot(&b));
      for (uint32_t i = 0; i < b.capacity; ++i) {
        EXPECT_EQ(std::memcmp(written + 64 * i, expected[i].m, 64), 0) << "seed " << seed << " instance " << i;
        EXPECT_EQ(std::memcmp(edge_written + 16 * i, &edges[i], 16), 0) << "seed " << seed << " instance " << i;
        EXPECT_EQ(std::memcmp(face_written + 16 * i, &faces[i], 16), 0) << "seed " << seed << " instance " << i;
      }
    }
  }
  frame_parity = 0;
  instance_batch_free(&b);
  free_part(part);
}

// A set's add as first written: every record through the batch in use's
// append, or the next batch's, the set growing when all are full.
int plain_set_add(InstanceSet* set, const InstanceRecord* r) {
  if (!set->in_frame) {
    set->in_frame = 1;
    instance_sets_in_frame().push_back(set);
  }
  set->submitted += 1;
  if (set->batches.empty()) return 0;
  if (set->batches_in_use == set->batches.size() && set->batches.back()->count >= set->batches.back()->capacity) {
    auto* b = new InstanceBatch;
    instance_batch_init(b);
    instance_batch_set_capacity(b, set->batches.front()->capacity);
    if (b->capacity == 0) {
      instance_batch_free(b);
      delete b;
      return 0;
    }
    set->batches.push_back(b);
    set->batches_in_use += 1;
  }
  set->last_tag = r->tag;
  if (set->batches_in_use == 0) set->batches_in_use = 1;
  if (instance_batch_append(set->batches[set->batches_in_use - 1], r)) {
    set->accepted += 1;
    return 1;
  }
  if (set->batches_in_use >= set->batches.size()) return 0;
  set->batches_in_use += 1;
  const int stored = instance_batch_append(set->batches[set->batches_in_use - 1], r);
  if (stored) set->accepted += 1;
  return stored;
}

// Seeded records over three parts (one set growing past its batches, one
// with none, meshes built again, the half turned and a set reset mid-frame),
// both halves: the records handed over as records, as fields, or as rows
// made once, leave the sets, batches and blocks, byte for byte, as the
// plain add of each record does, with the same answers; a set left without
// a ready batch keeps no frame's half.
TEST_F(InstancingTest, RecordsGivenAsFieldsStoreWhatTheRecordsStore) {
  DefinitionPart parts[3] = {make_part("a", 3, 2), make_part("b", 1, 1), make_part("c", 2, 1)};
  for (uint32_t i = 0; i < 3; ++i) parts[i].name_hash = 40 + i;
  const int tags[2] = {};
  enum Form { kPlain, kRecords, kFields, kRows };
  int halves_without_batch = 0;
  auto run = [&](uint32_t seed, Form form) {
    std::vector<uint8_t> out;
    auto put = [&out](const void* p, size_t n) {
      const auto* b = static_cast<const uint8_t*>(p);
      out.insert(out.end(), b, b + n);
    };
    instance_sets_clear();
    instanced_meshes_clear();
    instance_set_allocate_batches(instance_set_get_or_create(&parts[0].name_hash), 2, 5, 3, 1);
    instance_set_allocate_batches(instance_set_get_or_create(&parts[1].name_hash), 3, 46, 3, 1);
    (void)instance_set_get_or_create(&parts[2].name_hash);
    for (const DefinitionPart& p : parts) instanced_mesh_build(instanced_mesh_lookup(&p.name_hash), &p, "k", 2);
    RandomMt19937 random;
    mt19937_seed(&random, seed);
    for (int32_t parity : {0, 1}) {
      frame_parity = parity;
      instance_sets_reset_all();
      const int count = 20 + int(mt19937_next(&random) % 60);
      for (int i = 0; i < count; ++i) {
        if (i == count / 2) {
          instanced_mesh_build(instanced_mesh_lookup(&parts[1].name_hash), &parts[0], "k", 2);
          instanced_mesh_build(instanced_mesh_lookup(&parts[0].name_hash), &parts[2 - parity], "k", 2);
        }
        if (i == count / 3) frame_parity = 1 - frame_parity;
        if (i == count / 3 + 5) frame_parity = parity;
        if (i == count * 2 / 3) instance_set_reset(instance_set_find(&parts[mt19937_next(&random) % 2].name_hash));
        const DefinitionPart* part = &parts[mt19937_next(&random) % 3];
        InstanceRecord r;
        r.part = part;
        r.tag = &tags[mt19937_next(&random) % 2];
        for (auto& row : r.matrix.m)
          for (float& f : row) f = random_float_scaled(&random, 200.0f) - 100.0f;
        r.scale = Vec4{random_float_scaled(&random, 4.0f) - 1.0f, random_float_scaled(&random, 3.0f),
                       random_float_scaled(&random, 2.0f), 1.0f};
        r.edge_vector = Vec4{random_float_scaled(&random, 1.0f), 0.5f, random_float_scaled(&random, 1.0f), 1.0f};
        r.face_vector = Vec4{0.25f, random_float_scaled(&random, 1.0f), 1.0f, random_float_scaled(&random, 1.0f)};
        r.width_factor = random_float_scaled(&random, 8.0f);
        InstanceSet* set = instance_set_find(&part->name_hash);
        int stored = 0;
        if (form == kPlain) {
          stored = plain_set_add(set, &r);
        } else if (form == kRecords) {
          stored = instance_set_add(set, &r);
        } else if (form == kFields) {
          stored = instance_set_add_fields(set, part, r.tag, r.scale, r.width_factor, r.edge_vector, r.face_vector,
                                           r.matrix);
        } else {
          InstanceRows rows;
          instance_rows_make(&rows, r.scale, r.width_factor, r.matrix);
          stored = instance_set_add_rows(set, part, r.tag, rows, instance_lanes(&r.edge_vector.x),
                                         instance_lanes(&r.face_vector.x), r.scale, r.width_factor, r.matrix);
        }
        put(&stored, sizeof stored);
        // The entity draw trusts a set whose half matches to have a ready
        // batch.
        for (const DefinitionPart& p : parts) {
          const InstanceSet* s = instance_set_find(&p.name_hash);
          if (s->ready == nullptr && s->ready_parity != kNoReadyParity) ++halves_without_batch;
        }
      }
      for (const DefinitionPart& p : parts) {
        const InstanceSet* set = instance_set_find(&p.name_hash);
        put(&set->submitted, 4);
        put(&set->accepted, 4);
        put(&set->batches_in_use, 4);
        put(&set->last_tag, sizeof set->last_tag);
        const size_t batches = set->batches.size();
        put(&batches, sizeof batches);
        for (const InstanceBatch* b : set->batches) {
          put(&b->count, 4);
          put(&b->part_key, 4);
          put(&b->edge_vertex_total, 4);
          put(&b->face_vertex_total, 4);
          put(gfx::gpu_pointer(instance_batch_matrix_slot(b)), b->count * 64);
          put(gfx::gpu_pointer(instance_batch_edge_slot(b)), b->count * 16);
          put(gfx::gpu_pointer(instance_batch_face_slot(b)), b->count * 16);
        }
      }
      // Records stored in the other half leave slots of this one unwritten:
      // each frame starts from cleared blocks, as do the runs after the first.
      for (const DefinitionPart& p : parts)
        for (const InstanceBatch* b : instance_set_find(&p.name_hash)->batches)
          if (b->block != 0) std::memset(gfx::gpu_pointer(b->block), 0, b->block_size);
    }
    return out;
  };
  (void)run(1, kPlain);
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    const std::vector<uint8_t> plain = run(seed, kPlain);
    for (Form form : {kRecords, kFields, kRows})
      EXPECT_EQ(run(seed, form), plain) << "seed " << seed << " form " << form;
  }
  EXPECT_EQ(halves_without_batch, 0);
  frame_parity = 0;
  instance_sets_clear();
  instanced_meshes_clear();
  for (DefinitionPart& p : parts) free_part(p);
}

// The counts a set finds with its ready batch ask for the next batch's lines
// where the plain rule does: the room left at either distance ahead, with a
// batch past the one in use. Seeded sets of every capacity and batch count,
// filled past their end.
TEST_F(InstancingTest, TheReadyBatchAsksAheadWhereItsRoomSays) {
  DefinitionPart part = make_part("p", 2, 1);
  part.name_hash = 5;
  RandomMt19937 random;
  mt19937_seed(&random, 7);
  int asked = 0;
  for (uint32_t capacity = 1; capacity <= ic::kMaxInstances; ++capacity) {
    instance_sets_clear();
    instanced_meshes_clear();
    instanced_mesh_build(instanced_mesh_lookup(&part.name_hash), &part, "k", 2);
    InstanceSet* set = instance_set_get_or_create(&part.name_hash);
    instance_set_allocate_batches(set, 1 + mt19937_next(&random) % 4, capacity, 3, 1);
    const uint32_t adds = capacity * (1 + mt19937_next(&random) % 5) + mt19937_next(&random) % 8;
    for (uint32_t i = 0; i < adds; ++i) {
      const InstanceRecord r = make_record(&part, float(i), 0.0f);
      ASSERT_EQ(instance_set_add(set, &r), 1);
      const InstanceBatch* b = set->ready;
      if (b == nullptr) continue;
      const uint32_t room = b->capacity - b->count;
      const bool plain = (room == kInstanceNextBatchAhead || room == kInstanceNextBlockAhead) &&
                         set->batches_in_use < set->batches.size();
      ASSERT_EQ(((set->ready_ahead >> b->count) & 1) != 0, plain) << "capacity " << capacity << " add " << i;
      asked += plain;
    }
  }
  EXPECT_GT(asked, 0);
  instance_sets_clear();
  instanced_meshes_clear();
  free_part(part);
}

TEST_F(InstancingTest, SetsFillTheirBatchesInOrderAndGrowWhenAllAreFull) {
  DefinitionPart part = make_part("p", 2, 1);
  part.name_hash = 5;
  InstanceSet* set = instance_set_get_or_create(&part.name_hash);
  EXPECT_EQ(instance_set_get_or_create(&part.name_hash), set);
  instance_set_allocate_batches(set, 1, 2, 2, 0);
  instance_set_allocate_batches(set, 4, 9, 3, 1);  // has batches: no change
  ASSERT_EQ(set->batches.size(), 1u);
  EXPECT_EQ(set->mode, 2u);
  InstancedMesh* mesh = instanced_mesh_lookup(&part.name_hash);
  instanced_mesh_build(mesh, &part, "k", 2);
  for (int i = 0; i < 5; ++i) {
    const InstanceRecord r = make_record(&part, float(i), 0.0f);
    EXPECT_EQ(instance_submit(&r), 1) << i;
  }
  ASSERT_EQ(set->batches.size(), 3u);
  EXPECT_EQ(set->batches_in_use, 3u);
  EXPECT_EQ(set->submitted, 5u);
  EXPECT_EQ(set->accepted, 5u);
  const uint32_t counts[3] = {2, 2, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(set->batches[i]->count, counts[i]);
    EXPECT_EQ(set->batches[i]->capacity, 2u);
    EXPECT_EQ(set->batches[i]->edge_vertex_total, counts[i] * 8);
    EXPECT_EQ(set->batches[i]->face_vertex_total, counts[i] * 3);
  }
  instance_sets_reset_all();
  EXPECT_EQ(set->batches.size(), 3u);
  EXPECT_EQ(set->batches_in_use, 0u);
  EXPECT_EQ(set->submitted, 0u);
  for (const InstanceBatch* b : set->batches) EXPECT_EQ(b->count, 0u);

  // A full batch of 46 refuses the 47th record.
  InstanceBatch full;
  instance_batch_init(&full);
  instance_batch_set_capacity(&full, 46);
  const InstanceRecord r = make_record(&part, 0.0f, 0.0f);
  for (int i = 0; i < 46; ++i) ASSERT_EQ(instance_batch_append(&full, &r), 1);
  EXPECT_EQ(instance_batch_append(&full, &r), 0);
  EXPECT_EQ(full.count, 46u);
  instance_batch_free(&full);

  // No part, or a part without a set: nothing.
  InstanceRecord none = make_record(nullptr, 0.0f, 0.0f);
  EXPECT_EQ(instance_submit(&none), 0);
  DefinitionPart stray = make_part("q", 1, 1);
  stray.name_hash = 6;
  none.part = &stray;
  EXPECT_EQ(instance_submit(&none), 0);
  free_part(stray);
  free_part(part);
}

// A batch keeps its part's mesh between appends: meshes cleared and built
// again in the same frame (other sizes under the same key) count from then on.
TEST_F(InstancingTest, ABatchCountsTheMeshItsPartHasAtEachAppend) {
  DefinitionPart small = make_part("p", 2, 1), large = make_part("p", 5, 4), other = make_part("o", 9, 9);
  small.name_hash = large.name_hash = 7;
  other.name_hash = 8;
  instance_set_allocate_batches(instance_set_get_or_create(&small.name_hash), 1, 46, 3, 1);
  const InstanceBatch* b = instance_set_find(&small.name_hash)->batches[0];
  struct Step {
    const DefinitionPart* built;  // meshes cleared and this part's built first, or none
    int appends;
    uint32_t edges, faces;        // the batch's totals after
  } steps[] = {{&small, 2, 16, 6}, {nullptr, 1, 24, 9}, {&large, 3, 24 + 60, 9 + 36}, {&small, 1, 92, 48}};
  for (const Step& step : steps) {
    if (step.built) {
      instanced_meshes_clear();
      // Another part's mesh first: it may take the memory the old one had.
      instanced_mesh_build(instanced_mesh_lookup(&other.name_hash), &other, "k", 2);
      instanced_mesh_build(instanced_mesh_lookup(&step.built->name_hash), step.built, "k", 2);
    }
    for (int i = 0; i < step.appends; ++i) {
      const InstanceRecord r = make_record(step.built ? step.built : &small, float(i), 0.0f);
      ASSERT_EQ(instance_submit(&r), 1);
    }
    EXPECT_EQ(b->edge_vertex_total, step.edges);
    EXPECT_EQ(b->face_vertex_total, step.faces);
  }
  instanced_meshes_clear();
  free_part(small);
  free_part(large);
  free_part(other);
}

TEST_F(InstancingTest, ABatchWithoutItsBlockTakesNothingAndTheSetDoesNotGrowOverIt) {
  // No arenas: every block comes from the platform, and the first fails.
  GpuHeap saved = gpu_heap();
  gpu_heap() = GpuHeap{};
  gfx::gpu_physical_fail_next(1);
  DefinitionPart part = make_part("p", 1, 1);
  part.name_hash = 9;
  InstanceSet* set = instance_set_get_or_create(&part.name_hash);
  instance_set_allocate_batches(set, 1, 46, 3, 1);
  ASSERT_EQ(set->batches.size(), 1u);
  EXPECT_EQ(set->batches[0]->block, 0u);
  EXPECT_EQ(set->batches[0]->capacity, 0u);
  const InstanceRecord r = make_record(&part, 0.0f, 0.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(instance_submit(&r), 0);
  EXPECT_EQ(set->batches.size(), 1u);
  EXPECT_EQ(set->submitted, 3u);
  EXPECT_EQ(set->accepted, 0u);
  instanced_draw_frame();  // draws nothing from it
  for (const auto& e : dev().events()) EXPECT_STRNE(e.op, "draw_indexed_primitive");
  instance_sets_clear();
  gpu_heap() = saved;
  free_part(part);
}

TEST(InstancingCounts, BatchCountAndParity) {
  struct Case {
    uint32_t count, batches, single;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {45, 1, 45}, {46, 1, 99}, {47, 2, 99}, {92, 2, 99}, {93, 3, 99}};
  for (const Case& c : cases) {
    uint32_t batches = 7, single = 99;
    instance_batch_count(c.count, &batches, &single);
    EXPECT_EQ(batches, c.batches) << c.count;
    EXPECT_EQ(single, c.single) << c.count;
  }
  const int32_t start = frame_parity;
  frame_parity_flip();
  EXPECT_EQ(frame_parity, 1 - start);
  frame_parity_flip();
  EXPECT_EQ(frame_parity, start);
}

// One frame with instances of three parts: for every draw, the part, the
// index count and the first matrix and vector registers uploaded before it.
class InstancedFrameTest : public InstancingTest {
 protected:
  InstancedFrameTest() {
    with_shaders();
    instanced_part_register(&model.definition, &kind);
  }
  struct Draw {
    uint32_t indices;
    uint32_t matrix_regs, vector_regs;
    float first_x;        // the mark of the batch's first instance: its translation x
    float vector_w;       // the w of its first vector
    const void* program;  // the pixel shader bound
  };
  std::vector<Draw> draws() {
    std::vector<Draw> out;
    Draw d{};
    const void* program = nullptr;
    for (const gfx::GfxEvent& e : dev().events()) {
      const std::string op = e.op;
      if (op == "set_pixel_shader") program = e.subject;
      if (op == "set_vertex_shader_constants" && e.args[0] == ic::kMatrixRegister) {
        d.matrix_regs = e.args[1];
        d.first_x = e.values[3];
      }
      if (op == "set_vertex_shader_constants" && e.args[0] == ic::kVectorRegister) {
        d.vector_regs = e.args[1];
        d.vector_w = e.values[3];
      }
      if (op == "draw_indexed_primitive") {
        d.indices = e.args[3];
        d.program = program;
        out.push_back(d);
        d = Draw{};
      }
    }
    return out;
  }
  void submit(const DefinitionPart& part, int n, float x0, float w) {
    for (int i = 0; i < n; ++i) {
      InstanceRecord r = make_record(&part, x0 + float(i), 0.0f);
      r.matrix.m[0][3] = r.matrix.m[3][0];  // a mark the first register carries
      r.edge_vector.w = w;
      r.face_vector.w = w + 0.5f;
      ASSERT_EQ(instance_submit(&r), 1);
    }
  }
  // The world draw binds other programs between two frames' passes.
  void other_program() { shader_object_bind(&built_in_shader_objects()[32], 1, 1, 1); }
  const void* edge_program() { return built_in_shader_objects()[ic::kEdgeProgram].pixel_shader; }
  const void* face_program() { return built_in_shader_objects()[ic::kFaceProgram].pixel_shader; }

  TestModel model;
  TestKind kind{"kind02"};
};

TEST_F(InstancedFrameTest, EdgesThenFacesThenTheRepeatedEdgesFromTheCurrentHalf) {
  const DefinitionPart& hull = model.definition.parts[0];        // 3 edges, 2 faces
  const DefinitionPart& glow = model.definition.tagged_parts[0];  // 1 edge, 1 face, edges once
  for (int frame = 0; frame < 2; ++frame) {
    frame_begin();
    instance_sets_reset_all();
    const float x0 = frame == 0 ? 100.0f : 200.0f;
    submit(hull, 50, x0, 1.0f);
    submit(glow, 5, x0 + 1000.0f, 2.0f);
    other_program();
    dev().clear_events();
    instanced_draw_frame();

    // Sets in key order.
    const bool hull_first = hull.name_hash < glow.name_hash;
    struct Batch {
      uint32_t edges, faces, count;
      float x;
      float w;
    };
    const Batch h0{3, 2, 46, x0, 1.0f}, h1{3, 2, 4, x0 + 46.0f, 1.0f}, g0{1, 1, 5, x0 + 1000.0f, 2.0f};
    std::vector<Batch> sets_order = hull_first ? std::vector<Batch>{h0, h1, g0} : std::vector<Batch>{g0, h0, h1};
    std::vector<Draw> expected;
    for (const Batch& b : sets_order)
      expected.push_back({b.count * b.edges * 6, 4 * b.count, (b.count + 3) & ~3u, b.x, b.w, edge_program()});
    for (const Batch& b : sets_order)
      expected.push_back({b.count * b.faces * 3, 4 * b.count, (b.count + 3) & ~3u, b.x, b.w + 0.5f, face_program()});
    for (const Batch& b : {h0, h1})
      expected.push_back({b.count * b.edges * 6, 4 * b.count, (b.count + 3) & ~3u, b.x, b.w, edge_program()});
    const std::vector<Draw> got = draws();
    ASSERT_EQ(got.size(), expected.size()) << "frame " << frame;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].indices, expected[i].indices) << frame << " draw " << i;
      EXPECT_EQ(got[i].matrix_regs, expected[i].matrix_regs) << frame << " draw " << i;
      EXPECT_EQ(got[i].vector_regs, expected[i].vector_regs) << frame << " draw " << i;
      EXPECT_EQ(got[i].first_x, expected[i].first_x) << frame << " draw " << i;
      EXPECT_EQ(got[i].vector_w, expected[i].vector_w) << frame << " draw " << i;
      EXPECT_EQ(got[i].program, expected[i].program) << frame << " draw " << i;
    }
    // The frame wrote the half of its parity; the other half still holds
    // the previous frame's (or nothing).
    const InstanceBatch* b = instance_set_find(&hull.name_hash)->batches[0];
    EXPECT_EQ(gpu_float(b->block + frame * ic::kMatrixHalf, 12), x0);
    if (frame == 1) { EXPECT_EQ(gpu_float(b->block, 12), 100.0f); }
    frame_parity_flip();
  }
}

// Seeded crowds of the model's three parts in mixed order: the frame's draws
// are, set by set in key order and batch by batch in submission order, the
// ones the records give when each counts its own part's mesh.
TEST_F(InstancedFrameTest, AMixedCrowdDrawsWhatEachRecordsOwnPartGives) {
  const DefinitionPart* parts[3] = {&model.definition.parts[0], &model.definition.parts[1],
                                    &model.definition.tagged_parts[0]};
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    RandomMt19937 random;
    mt19937_seed(&random, seed);
    frame_begin();
    instance_sets_reset_all();
    // Per part: the marks of its records in submission order.
    std::map<uint32_t, std::vector<float>> marks;
    const int count = 60 + int(mt19937_next(&random) % 120);
    for (int i = 0; i < count; ++i) {
      const DefinitionPart* part = parts[mt19937_next(&random) % 3];
      InstanceRecord r = make_record(part, float(i), 0.0f);
      r.matrix.m[0][3] = r.matrix.m[3][0];
      ASSERT_EQ(instance_submit(&r), 1);
      marks[part->name_hash].push_back(float(i));
    }
    other_program();
    dev().clear_events();
    instanced_draw_frame();
    std::vector<Draw> expected;
    for (int pass = 0; pass < 3; ++pass) {
      for (const auto& [key, xs] : marks) {
        const InstancedMesh* mesh = instanced_mesh_lookup(&key);
        if (pass == 2 && instance_set_find(&key)->repeat_edges == 0) continue;
        const uint32_t per = pass == 1 ? mesh->face_vertices_per_instance : mesh->edge_vertices_per_instance;
        for (size_t first = 0; first < xs.size(); first += 46) {
          const uint32_t n = uint32_t(std::min<size_t>(46, xs.size() - first));
          const uint32_t indices = pass == 1 ? n * per : n * per / 4 * 6;
          const void* program = pass == 1 ? face_program() : edge_program();
          expected.push_back({indices, 4 * n, (n + 3) & ~3u, xs[first], 1.0f, program});
        }
      }
    }
    const std::vector<Draw> got = draws();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].indices, expected[i].indices) << "draw " << i;
      EXPECT_EQ(got[i].matrix_regs, expected[i].matrix_regs) << "draw " << i;
      EXPECT_EQ(got[i].vector_regs, expected[i].vector_regs) << "draw " << i;
      EXPECT_EQ(got[i].first_x, expected[i].first_x) << "draw " << i;
      EXPECT_EQ(got[i].program, expected[i].program) << "draw " << i;
    }
    frame_parity_flip();
  }
}

// Seeded frames handing records to some of the sets (and to one without
// batches): the frame draws the sets the walk of every set finds in use, in
// the map's order, and the reset leaves every set of the map as the reset of
// each would.
TEST_F(InstancedFrameTest, TheFramesSetsAreThoseTheWalkOfEverySetFinds) {
  const uint32_t bare_key = 0x51u;
  InstanceSet* bare = instance_set_get_or_create(&bare_key);
  DefinitionPart bare_part = make_part("bare", 1, 1);
  bare_part.name_hash = bare_key;
  const DefinitionPart* parts[4] = {&model.definition.parts[0], &model.definition.parts[1],
                                    &model.definition.tagged_parts[0], &bare_part};
  RandomMt19937 random;
  mt19937_seed(&random, 5);
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    const uint32_t used = mt19937_next(&random) % 16;
    const int count = int(mt19937_next(&random) % 150);
    for (int i = 0; i < count; ++i) {
      const uint32_t pick = mt19937_next(&random) % 4;
      if (!((used >> pick) & 1)) continue;
      InstanceRecord r = make_record(parts[pick], float(i), 0.0f);
      (void)instance_set_add(instance_set_get_or_create(&parts[pick]->name_hash), &r);
    }
    instanced_draw_frame();
    std::vector<InstanceSet*> walked;
    for (const auto& [key, set] : instance_set_map())
      if (set->batches_in_use != 0) walked.push_back(set);
    EXPECT_EQ(instance_set_draw_list, walked);
    instance_sets_reset_all();
    EXPECT_TRUE(instance_sets_in_frame().empty());
    for (const auto& [key, set] : instance_set_map()) {
      EXPECT_EQ(set->key, key);
      EXPECT_EQ(set->batches_in_use, 0u);
      EXPECT_EQ(set->submitted, 0u);
      EXPECT_EQ(set->accepted, 0u);
      for (const InstanceBatch* b : set->batches) {
        EXPECT_EQ(b->count, 0u);
        EXPECT_EQ(b->edge_vertex_total, 0u);
        EXPECT_EQ(b->face_vertex_total, 0u);
      }
    }
    frame_parity_flip();
  }
  EXPECT_TRUE(bare->batches.empty());
  free_part(bare_part);
}

// The frame drawn the plain way: every batch resolves its mesh and its
// instances at each of its draws.
void plain_batch_edges(const InstanceBatch* b) {
  const InstancedMesh* mesh = b->mesh != nullptr && b->mesh_generation == instanced_mesh_generation
                                  ? b->mesh
                                  : instanced_mesh_lookup(&b->part_key);
  if (mesh->edge_vertices == nullptr || mesh->edge_indices == nullptr) return;
  if (b->count == 0 || b->block == 0) return;
  gfx::d3d_set_vertex_shader_constants(
      ic::kMatrixRegister, reinterpret_cast<const float*>(gfx::gpu_pointer(instance_batch_matrix_slot(b))), 4 * b->count);
  gfx::d3d_set_vertex_shader_constants(
      ic::kVectorRegister, reinterpret_cast<const float*>(gfx::gpu_pointer(instance_batch_edge_slot(b))),
      (b->count + 3) & ~3u);
  instanced_mesh_draw_edges(mesh, b->edge_vertex_total);
}

void plain_instanced_frame() {
  camera_update(0, 1);
  std::vector<InstanceSet*> sets;
  for (InstanceSet* set : instance_sets_in_frame())
    if (set->batches_in_use != 0) sets.push_back(set);
  std::sort(sets.begin(), sets.end(), [](const InstanceSet* a, const InstanceSet* b) { return a->key < b->key; });
  auto edges = [](const InstanceSet* set) {
    for (uint32_t i = 0; i < set->batches_in_use && i < set->batches.size(); ++i) plain_batch_edges(set->batches[i]);
  };
  instanced_edge_pass_begin(0);
  for (const InstanceSet* set : sets) edges(set);
  instanced_face_pass_begin();
  float x = ic::kFaceCacheSentinel, y = ic::kFaceCacheSentinel;
  for (const InstanceSet* set : sets) instance_set_draw_faces(set, &x, &y);
  instanced_edge_pass_begin(1);
  for (const InstanceSet* set : sets)
    if (set->repeat_edges != 0) edges(set);
}

bool same_float(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Seeded crowds, some sets drawing their edges once, over both halves and
// past a clearing of the meshes: the frame gives the device every command
// and value the plain frame gives, in its order.
TEST_F(InstancedFrameTest, TheFrameGivesTheDeviceWhatThePlainFrameGives) {
  const DefinitionPart* parts[3] = {&model.definition.parts[0], &model.definition.parts[1],
                                    &model.definition.tagged_parts[0]};
  struct Run {
    std::vector<gfx::GfxEvent> events;
    std::vector<float> vs;
  };
  auto run = [&](void (*frame)()) {
    other_program();
    dev().clear_events();
    frame();
    const auto& file = dev().state().vs_constants;
    return Run{dev().events(), std::vector<float>(&file[0][0], &file[0][0] + sizeof file / sizeof(float))};
  };
  RandomMt19937 random;
  mt19937_seed(&random, 11);
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    frame_begin();
    instance_sets_reset_all();
    const int count = int(mt19937_next(&random) % 300);
    for (int i = 0; i < count; ++i) {
      InstanceRecord r = make_record(parts[mt19937_next(&random) % 3], float(i), 0.5f * float(frame));
      r.matrix.m[0][3] = r.matrix.m[3][0];
      r.edge_vector.w = float(mt19937_next(&random) % 7);
      (void)instance_submit(&r);
    }
    for (const auto& [key, set] : instance_set_map()) set->repeat_edges = uint8_t(mt19937_next(&random) % 2);
    // The last frames' batches keep meshes from before a clearing.
    if (frame == 6) instanced_meshes_clear();
    (void)run(&instanced_draw_frame);  // the state caches as each run leaves them
    const Run plain = run(&plain_instanced_frame);
    const Run fast = run(&instanced_draw_frame);
    ASSERT_EQ(fast.events.size(), plain.events.size());
    for (size_t i = 0; i < plain.events.size(); ++i) {
      const gfx::GfxEvent& a = fast.events[i];
      const gfx::GfxEvent& b = plain.events[i];
      ASSERT_EQ(a.str(), b.str()) << "event " << i;
      EXPECT_EQ(a.subject, b.subject) << "event " << i;
      for (int k = 0; k < 4; ++k) EXPECT_TRUE(same_float(a.values[k], b.values[k])) << "event " << i << " value " << k;
    }
    ASSERT_EQ(fast.vs.size(), plain.vs.size());
    for (size_t i = 0; i < plain.vs.size(); ++i) ASSERT_TRUE(same_float(fast.vs[i], plain.vs[i])) << "float " << i;
    frame_parity_flip();
  }
}

TEST_F(InstancedFrameTest, WithoutInstancesThePassesStillBeginAndTheFaceColourIsSetOncePerPair) {
  dev().clear_events();
  instanced_draw_frame();
  std::vector<const void*> programs;
  for (const gfx::GfxEvent& e : dev().events()) {
    EXPECT_STRNE(e.op, "draw_indexed_primitive");
    if (std::string(e.op) == "set_pixel_shader") programs.push_back(e.subject);
  }
  EXPECT_EQ(programs, (std::vector<const void*>{edge_program(), face_program(), edge_program()}));

  // Two sets without tags share the pair (0, 1): the fade constant of the
  // face pass is uploaded once.
  submit(model.definition.parts[0], 1, 0.0f, 1.0f);
  submit(model.definition.parts[1], 1, 0.0f, 1.0f);
  other_program();
  dev().clear_events();
  instanced_draw_frame();
  const int fade_register = vertex_register_table(ic::kFadeHandle);
  int face_fades = 0;
  bool in_faces = false;
  for (const gfx::GfxEvent& e : dev().events()) {
    const std::string op = e.op;
    if (op == "set_pixel_shader") in_faces = e.subject == face_program();
    if (in_faces && op == "set_vertex_shader_constants" && int(e.args[0]) == fade_register) {
      ++face_fades;
      EXPECT_EQ(e.values[0], ic::kFacePairDefault[0]);
      EXPECT_EQ(e.values[1], ic::kFacePairDefault[1]);
    }
  }
  EXPECT_EQ(face_fades, 1);
}

// A set whose last instance carries a tag takes its face pair from the
// second and third floats of the render parameters the tag leads to.
TEST_F(InstancedFrameTest, ATaggedSetsFacePairIsItsTagsSecondAndThirdFloats) {
  DataArena arena;
  arena.slots.resize(2);
  DataArena* previous = data_arena_get();
  data_arena_set(&arena);
  InstanceTagParams params{{9.0f, 0.5f, 0.25f}};
  arena.slots[0].data = &params;
  const DataHandle handle{1, 1, 0};
  play.tag_params = &handle;
  const int tag = 0;
  InstanceRecord r = make_record(&model.definition.parts[0], 0.0f, 0.0f);
  r.tag = &tag;
  ASSERT_EQ(instance_submit(&r), 1);
  other_program();
  dev().clear_events();
  instanced_draw_frame();
  const int fade_register = vertex_register_table(ic::kFadeHandle);
  std::vector<std::pair<float, float>> pairs;
  for (const gfx::GfxEvent& e : dev().events())
    if (std::string(e.op) == "set_vertex_shader_constants" && int(e.args[0]) == fade_register)
      pairs.emplace_back(e.values[0], e.values[1]);
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::make_pair(0.5f, 0.25f)), pairs.end());
  play.tag_params = nullptr;
  data_arena_set(previous);
}

// Seeded spans, from any offset and of every length a batch's instances can
// take and past: the walk visits the lines the plain walk by address visits,
// in its order.
TEST(InstancingLineWalk, SeededSpansVisitThePlainWalksLines) {
  alignas(64) static uint8_t bytes[8192];
  std::mt19937 rng(606);
  for (int run = 0; run < 600; ++run) {
    SCOPED_TRACE(run);
    const uint8_t* p = bytes + rng() % 128;
    const size_t n = run < 160 ? size_t(run) * 16 : size_t(rng() % 4096);
    std::vector<const uint8_t*> plain, walked;
    for (const uint8_t* at = p; at < p + n; at += 64) plain.push_back(at);
    lines_each(p, n, [&](const uint8_t* at) { walked.push_back(at); });
    EXPECT_EQ(walked, plain);
  }
}

}  // namespace
}  // namespace vantor
