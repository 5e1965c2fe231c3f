// The records of the simulated meshes: an element is a cloud of nodes with
// links between them, shaped and animated by its description.
#pragma once

#include <cstdint>

#include "platform/maths/random.h"
#include "platform/maths/vector_math.h"
#include "render/sim/pow2_array.h"
#include "render/random/random_records.h"

namespace vantor {

// One animated point; one heap allocation each, owned by its element's node
// array.
struct SimNode {
  int32_t index = -1;  // position in the owning array; -1 until appended
  Vec4 rest_position;
  Vec4 display_position;
  int32_t link_count = 0;
  int32_t max_links = 0;
  Vec4 wander_target;
  float wander_distance = 0.0f;
  float wander_angle = 0.0f;
  float wander_rate = 0.0f;
  float base_wander_rate = 0.0f;
  float retarget_mark = 0.0f;
  float spare[2] = {};
  float brightness = 1.0f;
  float fade = 1.0f;
  float size = 0.0f;
  float pulse_phase = 0.0f;  // counts down from 1.0 towards 0.0
  float pulse = 0.0f;
  float pulse_rate = 0.0f;
  float pulse_amplitude = 0.0f;
};

// A ribbon between two nodes of one element.
struct SimLink {
  SimNode* node_a = nullptr;
  SimNode* node_b = nullptr;
  float brightness = 1.0f;
  float end_width = 1.0f;
  float middle_width = 1.0f;
};

using LinkArray = Pow2Array<SimLink>;

// Two node indices of a template wireframe.
struct SimTemplateLink {
  int32_t a = 0;
  int32_t b = 0;
};

// How an element is built and animated; one heap record per element, owned
// by the element once it is built.
struct SimElementDesc {
  uint32_t bounds_mode = 0;  // 1 shell, 4 free, anything else a box
  RandomRangeFloat density_range;
  RandomRangeFloat spin_rate_range;
  RandomRangeFloat orbit_rate_range;
  RandomRangeFloat brightness_range;
  RandomRangeFloat size_range;
  RandomRangeFloat link_brightness_range;
  RandomRangeFloat link_end_width_range;
  RandomRangeFloat link_middle_width_range;
  RandomRangeFloat pulse_rate_range;
  RandomRangeFloat pulse_amplitude_range;
  RandomTripleFloat wander_rate_range;
  RandomTripleFloat wander_offset_range;
  RandomRangeInt max_links_range;
  RandomRangeInt attach_links_range;
  RandomRangeInt node_count_range;
  float half_extents[4] = {};
  Vec4 bounds_centre;
  Vec4 sprite_scale;
  Vec4 ribbon_scale;
  float spare[4] = {};
  float inner_box[4] = {};
  float link_reach = 1.0f;
  float blend_factor = 0.0f;  // the game's blend factor, set by the constructor
  float wander_angle_scale = 1.0f;
  int32_t frame_steps[3] = {};
  uint8_t frame_enabled = 0;
  uint8_t wander_enabled = 1;
  uint8_t pulse_modulation_enabled = 1;
  Pow2Array<Vec4> template_points;
  Pow2Array<SimTemplateLink> template_links;
};

// One element of a mesh, stored by value in the mesh's element array.
// Constructing and destroying run sim_element_init and sim_element_destruct.
struct SimElement {
  SimElement();
  ~SimElement();
  SimElement(const SimElement&) = delete;
  SimElement& operator=(const SimElement&) = delete;

  Pow2Array<SimNode*> nodes;  // owns the nodes
  LinkArray links;
  SimElementDesc* desc = nullptr;  // owned
  Vec4 pivot;  // the nodes spin about it
  Vec4 orbit_axis;
  float orbit_angle = 0.0f;
  float orbit_rate = 0.0f;
  Vec4 spin_axis;
  float spin_angle = 0.0f;
  float spin_rate = 0.0f;
  float outer_radius = 0.0f;
  float inner_radius = 0.0f;
};

void sim_element_init(SimElement* element);
// Deletes the description (and its template arrays) and frees both arrays'
// storage; the nodes themselves are the mesh's clear to delete.
void sim_element_destruct(SimElement* element);
void sim_element_desc_init(SimElementDesc* desc);
// The description with its two template arrays; null is ignored.
void sim_element_desc_delete(SimElementDesc* desc);
void sim_node_destruct(SimNode* node);
void sim_link_init(SimLink* link);
void sim_link_destruct(SimLink* link);
// Link brightness, end width and middle width, in that order.
void sim_link_randomise(SimLink* link, SimElementDesc* desc, RandomMt19937* generator = nullptr);
void sim_element_add_link(SimElement* element, const SimLink* link);
// p - n x dot(p - a, n) over four components.
void project_point_to_plane(Vec4* out, const Vec4* a, const Vec4* n, const Vec4* p);

// Grows the array to hold count + 1 when it is full, then appends.
void link_array_resize(LinkArray* array, int32_t n);
void link_array_append(LinkArray* array, const SimLink* link);

// Node constructor: everything at its start and one unit-fraction draw for
// the pulse phase.
void sim_node_init(SimNode* node, RandomMt19937* generator = nullptr);
// Brightness, size, pulse rate and pulse amplitude redrawn from the
// description's ranges, in that order, then a new pulse phase (one draw).
void sim_node_randomise(SimNode* node, SimElementDesc* desc, RandomMt19937* generator = nullptr);
// The node takes the array's count as its index and goes in at the end.
void sim_node_array_append(Pow2Array<SimNode*>* array, SimNode* node);
// n new nodes evenly spaced between from and to (not at either end), each
// appended to the array and, when it is given, to the second one too.
void sim_node_chain_fill(Pow2Array<SimNode*>* array, const SimNode* from, const SimNode* to, int32_t n,
                         int32_t max_links, Pow2Array<SimNode*>* second, RandomMt19937* generator = nullptr);
// An offset from the bounds centre, or a point of element space, kept inside
// the element's bounds.
void sim_offset_constrain(const SimElement* element, Vec4* offset);
void sim_point_constrain(const SimElement* element, Vec4* point);

}  // namespace vantor
