// The scene's animated meshes: one set per scene, read from the scene's
// mesh definition (or the title's default set when the scene has none) and
// handed to the simulation's job mesh, which builds and animates it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bases/data_handle.h"
#include "data/formats/data_arena.h"
#include "render/sim/sim_mesh.h"

namespace vantor {

// A mesh entry: how many meshes it asks for and the parameters they take.
struct SceneMeshEntry {
  uint32_t object_count = 0;
  DataHandle params;  // SimMeshParams
};
static_assert(sizeof(SceneMeshEntry) == 12);

// The scene's mesh definition; its head (a word and a handle) is the set's
// resource record.
struct SceneMeshesDef {
  SimResourceRecord head;
  float vector[3] = {};
  uint32_t set_words[2] = {};
  DataArray entries;  // SceneMeshEntry elements
};

// One entry's parameters at their byte positions: a float range is a base
// and a factor (high end = base x factor), an integer range its low and high
// bounds; ranges are numbered by their order in the description.
struct SimMeshParams {
  float origin[3];
  uint8_t flag;
  uint8_t pad[3];
  int32_t int2_high;
  int32_t int3[2];
  float vector_a[4];
  float float4[2];
  float float5[2];
  float scalar;
  int32_t int1[2];
  float float6[2];
  float vector_b[4];
  float float7[2];
  float vector_c[4];
  float float8[2];
  float float9[2];
  float float10[2];
  float triple2[2];
  float triple1[2];
  float float3[2];
  float float2[2];
};
static_assert(sizeof(SimMeshParams) == 176);
static_assert(offsetof(SimMeshParams, int2_high) == 16 && offsetof(SimMeshParams, scalar) == 60 &&
              offsetof(SimMeshParams, vector_b) == 80 && offsetof(SimMeshParams, triple2) == 144 &&
              offsetof(SimMeshParams, float2) == 168);

// Builds the scene's set (the default set without a definition) and hands
// it to the job mesh; a set without meshes is deleted.
void scene_meshes_create();

}  // namespace vantor
