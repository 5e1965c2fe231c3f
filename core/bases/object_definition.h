// A loaded object definition: named parts of points with colours, joined by
// lines and triangles. The entity layer loads and owns them; the render layer
// reads their parts when it prepares them for drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct InstanceBatch;
struct InstanceSet;

// The line value every part and loaded line starts with.
inline constexpr float kDefinitionLineValue = 1.0f;

struct DefinitionLine {
  uint32_t position_a = 0, position_b = 0;
  uint32_t colour_index_a = 0, colour_index_b = 0;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float line_value = kDefinitionLineValue;
};

struct DefinitionTriangle {
  uint32_t position_a = 0, position_b = 0, position_c = 0;
  uint32_t colour_index_a = 0, colour_index_b = 0, colour_index_c = 0;
  float normal[4] = {};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// A copy shares the four arrays of the part it was copied from; the
// definition that holds the original frees them (definition_free_arrays).
struct DefinitionPart {
  std::string name;
  float (*positions)[3] = nullptr;
  uint32_t position_count = 0;
  float (*colours)[4] = nullptr;
  uint32_t colour_count = 0;
  uint32_t line_count = 0;
  DefinitionLine* lines = nullptr;
  float extra_colour_a[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  uint32_t triangle_count = 0;
  DefinitionTriangle* triangles = nullptr;
  float extra_colour_b[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float part_value = kDefinitionLineValue;
  float part_factor = 1.0f;
  uint8_t part_flag = 1;
  Mat44 part_matrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  uint32_t render_word_a = 0;
  uint32_t name_hash = 0;  // the drawing key, set when the definition is prepared
  InstanceSet* render_word_b = nullptr;  // the part's instance set, cached on first draw
  // The set's ready batch and its mesh's vertices per instance, as the
  // rewards' and fade objects' draw walks found them for this part: good
  // while walk_kept is the walks' keep of the moment (entity_drawing.cpp).
  mutable uint64_t walk_kept = 0;
  mutable InstanceBatch* walk_batch = nullptr;
  mutable uint64_t walk_vertices = 0;
};

// A section of a staged definition: the name fragments of the parts that
// its stage's end hides and of the breakable parts it throws off.
struct DefinitionSection {
  std::vector<std::string> hide_names;
  std::vector<std::string> launch_names;
};

struct ObjectDefinition {
  std::string name;
  std::vector<DefinitionSection> sections;
  std::vector<DefinitionPart> parts;
  std::vector<DefinitionPart> tagged_parts;
};

// Frees the arrays of every part of both lists (their copies share them).
inline void definition_free_arrays(ObjectDefinition* definition) {
  for (auto* list : {&definition->parts, &definition->tagged_parts}) {
    for (DefinitionPart& p : *list) {
      delete[] p.positions;
      delete[] p.colours;
      delete[] p.lines;
      delete[] p.triangles;
      p.positions = nullptr;
      p.colours = nullptr;
      p.lines = nullptr;
      p.triangles = nullptr;
    }
  }
}

}  // namespace vantor
