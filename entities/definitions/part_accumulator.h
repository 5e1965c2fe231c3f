// The working record in which the definition loader collects one part's
// points, lines and faces: one entry per distinct position and per distinct
// colour, referred to through per-point index lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// x, y, z, red, green, blue, alpha. A position entry has colour 1, 1, 1, 1; a
// colour entry has position 0, 0, 0.
struct PointRecord {
  float v[7];
};

struct PartAccumulator {
  uint8_t tagged = 0;
  std::string name;
  std::vector<uint32_t> point_positions;  // per point: its index into position_list
  std::vector<uint32_t> point_colours;    // per point: its index into colour_list
  std::vector<PointRecord> position_list;
  std::vector<PointRecord> colour_list;
  std::vector<std::array<uint32_t, 4>> line_list;  // positions a, b, colours a, b
  std::vector<std::array<uint32_t, 6>> face_list;  // positions a, b, c, colours a, b, c
};

// Adds one point; equal positions and equal colours share their entries
// (compared as floats: -0 equals 0, NaN equals nothing).
void mesh_builder_add_vertex(PartAccumulator* builder, const float position[3], const float colour[4]);
// The arguments are point slots. False, adding nothing, when a slot names no point.
bool mesh_builder_add_line(PartAccumulator* builder, uint32_t position_a, uint32_t position_b,
                           uint32_t colour_a, uint32_t colour_b);
bool mesh_builder_add_triangle(PartAccumulator* builder, uint32_t position_a, uint32_t position_b,
                               uint32_t position_c, uint32_t colour_a, uint32_t colour_b, uint32_t colour_c);

}  // namespace vantor
