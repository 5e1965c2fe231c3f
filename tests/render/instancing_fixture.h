// Fixtures of the instancing tests: a small definition whose parts have a
// few edges and faces (one part in the second list), instance records, and
// a recording device with the built-in shaders whose instance sets and
// meshes start empty and are freed before the device goes.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/bases/object_definition.h"
#include "render/instancing/instance_sets.h"
#include "render/instancing/instanced_mesh.h"
#include "world_fixture.h"

namespace vantor::testing {

// A part of `edges` edges and `faces` faces over positions in a row; edge j
// joins positions j and j + 1, face j positions j, j + 1, j + 2. Every
// edge's and face's colour indices are j (absent from index colour_count on).
inline DefinitionPart make_part(const std::string& name, uint32_t edges, uint32_t faces, uint32_t colour_count = 8) {
  DefinitionPart p;
  p.name = name;
  p.position_count = std::max(edges, faces) + 2;
  p.positions = new float[p.position_count][3];
  for (uint32_t i = 0; i < p.position_count; ++i) {
    p.positions[i][0] = float(i);
    p.positions[i][1] = float(i * i);
    p.positions[i][2] = 0.5f * float(i);
  }
  p.colour_count = colour_count;
  p.colours = new float[colour_count ? colour_count : 1][4];
  for (uint32_t i = 0; i < colour_count; ++i) {
    p.colours[i][0] = 0.1f * float(i);
    p.colours[i][1] = 0.5f;
    p.colours[i][2] = 1.0f - 0.1f * float(i);
    p.colours[i][3] = 0.5f;
  }
  p.line_count = edges;
  p.lines = new DefinitionLine[edges ? edges : 1];
  for (uint32_t j = 0; j < edges; ++j) p.lines[j] = DefinitionLine{j, j + 1, j, j};
  p.triangle_count = faces;
  p.triangles = new DefinitionTriangle[faces ? faces : 1];
  for (uint32_t j = 0; j < faces; ++j) {
    DefinitionTriangle& t = p.triangles[j];
    t.position_a = j;
    t.position_b = j + 1;
    t.position_c = j + 2;
    t.colour_index_a = t.colour_index_b = t.colour_index_c = j;
    t.normal[0] = 0.0f;
    t.normal[1] = 0.0f;
    t.normal[2] = -1.0f;
  }
  return p;
}

inline void free_part(DefinitionPart& p) {
  delete[] p.positions;
  delete[] p.colours;
  delete[] p.lines;
  delete[] p.triangles;
  p.positions = nullptr;
  p.colours = nullptr;
  p.lines = nullptr;
  p.triangles = nullptr;
}

// A model "craft" with a hull (3 edges, 2 faces) and a fin (2 edges, 1
// face) in the first list and a glow (1 edge, 1 face) in the second.
struct TestModel {
  TestModel() {
    definition.name = "craft";
    definition.parts.push_back(make_part("hull", 3, 2));
    definition.parts.push_back(make_part("fin", 2, 1));
    definition.tagged_parts.push_back(make_part("glow", 1, 1));
  }
  ~TestModel() { definition_free_arrays(&definition); }
  TestModel(const TestModel&) = delete;
  TestModel& operator=(const TestModel&) = delete;
  ObjectDefinition definition;
};

// A kind record: its first field points to the kind's name.
struct TestKind {
  const char* name;
};

inline InstanceRecord make_record(const DefinitionPart* part, float x, float y) {
  InstanceRecord r;
  r.part = part;
  r.scale = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  mat44_identity(&r.matrix);
  r.matrix.m[3][0] = x;
  r.matrix.m[3][1] = y;
  r.edge_vector = Vec4{1.0f, 0.0f, 0.0f, 1.0f};
  r.face_vector = Vec4{0.0f, 0.0f, 1.0f, 1.0f};
  r.width_factor = 1.0f;
  return r;
}

class InstancingTest : public WorldTest {
 protected:
  InstancingTest() {
    instance_sets_clear();
    instanced_meshes_clear();
    frame_parity = 0;
  }
  ~InstancingTest() override {
    instance_sets_clear();
    instanced_meshes_clear();
    frame_parity = 0;
  }
};

}  // namespace vantor::testing
