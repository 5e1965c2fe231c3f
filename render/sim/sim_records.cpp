/*
 * Sets up, randomises and releases the records of a simulated mesh, and keeps points inside an
 * element's bounds. Elements own their description and the storage of their arrays, while nodes
 * are separate heap objects reached by pointer from the node array and from links. Growing a node
 * array therefore moves pointers only, and links to nodes stay valid. Random values are drawn in a
 * fixed order, so reordering the draws changes what a seeded generator produces.
 */
#include "render/sim/sim_records.h"

#include "render/sim/sim_constants.h"

namespace vantor {

namespace sc = sim_constants;

namespace {

// A null generator means the game's shared one, whose sequence then advances with each draw.
RandomMt19937* generator_or_game(RandomMt19937* generator) { return generator ? generator : &game_random(); }

// lo when lo - v >= 0, then hi when v - hi >= 0, both on the incoming v: the
// upper bound wins when the bounds cross.
float clamp_incoming(float v, float lo, float hi) {
  // With lo = 1, hi = -1 and v = 0 both tests pass and the result is -1. A NaN fails both and
  // comes back unchanged.
  float r = v;
  if (lo - v >= 0.0f) r = lo;
  if (v - hi >= 0.0f) r = hi;
  return r;
}

}  // namespace

SimElement::SimElement() { sim_element_init(this); }
SimElement::~SimElement() { sim_element_destruct(this); }

// Overwrites the arrays and the description pointer without releasing what they held, so it is
// meant for a new element or one already destructed.
void sim_element_init(SimElement* e) {
  e->nodes = Pow2Array<SimNode*>{};
  e->links = LinkArray{};
  e->desc = nullptr;
  e->pivot = Vec4{};
  e->orbit_axis = Vec4{};
  e->orbit_angle = 0.0f;
  e->orbit_rate = 0.0f;
  e->spin_axis = Vec4{};
  e->spin_angle = 0.0f;
  e->spin_rate = 0.0f;
}

void sim_element_desc_delete(SimElementDesc* d) {
  if (!d) return;
  pow2_array_release(&d->template_links);
  pow2_array_release(&d->template_points);
  delete d;
}

void sim_element_destruct(SimElement* e) {
  sim_element_desc_delete(e->desc);
  // Cleared so that a second run, such as the destructor after a direct call, finds null and
  // deletes nothing twice.
  e->desc = nullptr;
  pow2_array_release(&e->links);
  pow2_array_release(&e->nodes);
}

void sim_element_desc_init(SimElementDesc* d) {
  RandomRangeFloat* ranges[] = {&d->density_range,        &d->spin_rate_range,         &d->orbit_rate_range,
                                &d->brightness_range,     &d->size_range,              &d->link_brightness_range,
                                &d->link_end_width_range, &d->link_middle_width_range, &d->pulse_rate_range,
                                &d->pulse_amplitude_range};
  for (RandomRangeFloat* r : ranges) random_range_float_clear(r);
  random_triple_float_clear(&d->wander_rate_range);
  random_triple_float_clear(&d->wander_offset_range);
  random_range_int_clear(&d->max_links_range);
  random_range_int_clear(&d->attach_links_range);
  random_range_int_clear(&d->node_count_range);
  // Mode 0 is a box, and its half extents start at zero: until they are set, constraining a point
  // moves its x, y and z onto bounds_centre.
  d->bounds_mode = 0;
  for (float& h : d->half_extents) h = 0.0f;
  d->bounds_centre = Vec4{};
  d->sprite_scale = Vec4{};
  d->ribbon_scale = Vec4{};
  for (float& s : d->spare) s = 0.0f;
  for (float& b : d->inner_box) b = 0.0f;
  d->link_reach = 1.0f;
  d->blend_factor = sc::kBlendFactor;
  d->wander_angle_scale = 1.0f;
  for (int32_t& s : d->frame_steps) s = 0;
  d->frame_enabled = 0;
  d->wander_enabled = 1;
  d->pulse_modulation_enabled = 1;
  d->template_points = Pow2Array<Vec4>{};
  d->template_links = Pow2Array<SimTemplateLink>{};
}

void sim_node_destruct(SimNode*) {}
void sim_link_init(SimLink* link) { *link = SimLink{}; }
// A link only points at its nodes, so there is nothing to free.
void sim_link_destruct(SimLink*) {}

void sim_link_randomise(SimLink* link, SimElementDesc* desc, RandomMt19937* generator) {
  link->brightness = random_range_float_redraw(&desc->link_brightness_range, generator);
  link->end_width = random_range_float_redraw(&desc->link_end_width_range, generator);
  link->middle_width = random_range_float_redraw(&desc->link_middle_width_range, generator);
}

void sim_element_add_link(SimElement* element, const SimLink* link) { link_array_append(&element->links, link); }

void project_point_to_plane(Vec4* out, const Vec4* a, const Vec4* n, const Vec4* p) {
  // The normal must have unit length, or the wrong distance is removed. With a at the origin, n =
  // (0, 0, 1, 0) and p = (3, 4, 5, 0), d is 5 and the result is (3, 4, 0, 0). The distance is
  // taken before the write, so out may be p itself.
  const float d = (p->x - a->x) * n->x + (p->y - a->y) * n->y + (p->z - a->z) * n->z + (p->w - a->w) * n->w;
  *out = Vec4{p->x - n->x * d, p->y - n->y * d, p->z - n->z * d, p->w - n->w * d};
}

void link_array_resize(LinkArray* array, int32_t n) { pow2_array_resize(array, n); }

void link_array_append(LinkArray* array, const SimLink* link) {
  // Copied first: growing the array would move a link that lies inside it.
  const SimLink copy = *link;
  if (array->count >= array->capacity) link_array_resize(array, array->count + 1);
  array->data[array->count] = copy;
  ++array->count;
}

void sim_node_init(SimNode* node, RandomMt19937* generator) {
  *node = SimNode{};
  // The reset above also puts index back to -1 and drops the link count, so this must not be run
  // on a node that is already in an array.
  node->pulse_phase = float(mt19937_next(generator_or_game(generator))) * sc::kUnitFraction;
}

void sim_node_randomise(SimNode* node, SimElementDesc* desc, RandomMt19937* generator) {
  // Resolved once, so that the four ranges and the phase draw from the same generator.
  RandomMt19937* g = generator_or_game(generator);
  node->brightness = random_range_float_redraw(&desc->brightness_range, g);
  node->size = random_range_float_redraw(&desc->size_range, g);
  node->pulse_rate = random_range_float_redraw(&desc->pulse_rate_range, g);
  node->pulse_amplitude = random_range_float_redraw(&desc->pulse_amplitude_range, g);
  node->pulse_phase = float(mt19937_next(g)) * sc::kUnitFraction;
  node->pulse = 0.0f;
}

void sim_node_array_append(Pow2Array<SimNode*>* array, SimNode* node) {
  // Taken before the count grows, which makes index the node's own slot in this array.
  node->index = array->count;
  if (array->count >= array->capacity) pow2_array_resize(array, array->count + 1);
  array->data[array->count] = node;
  ++array->count;
}

void sim_node_chain_fill(Pow2Array<SimNode*>* array, const SimNode* from, const SimNode* to, int32_t n,
                         int32_t max_links, Pow2Array<SimNode*>* second, RandomMt19937* generator) {
  // Zero or a negative n adds nothing, which also keeps the division by n + 1 below away from
  // zero.
  if (n <= 0) return;
  const Vec4& a = from->rest_position;
  Vec4 d{to->rest_position.x - a.x, to->rest_position.y - a.y, to->rest_position.z - a.z,
         to->rest_position.w - a.w};
  const float length = vec4_normalize(&d);
  // n nodes leave n + 1 equal gaps. From x = 0 to x = 8 with n = 3 the step is 2 and the nodes
  // land at 2, 4 and 6.
  const float step = length / float(n + 1);
  for (int32_t i = 1; i <= n; ++i) {
    auto* node = new SimNode;
    sim_node_init(node, generator);
    const float fi = float(i);
    node->rest_position = Vec4{a.x + (d.x * fi) * step, a.y + (d.y * fi) * step, a.z + (d.z * fi) * step,
                               a.w + (d.w * fi) * step};
    node->display_position = node->rest_position;
    node->max_links = max_links;
    sim_node_array_append(array, node);
    // The second array receives the same pointers and leaves index alone: index refers to the
    // first array, which owns the nodes.
    if (second) {
      if (second->count >= second->capacity) pow2_array_resize(second, second->count + 1);
      second->data[second->count] = node;
      ++second->count;
    }
  }
}

void sim_offset_constrain(const SimElement* element, Vec4* offset) {
  const SimElementDesc* d = element->desc;
  const float* h = d->half_extents;
  if (d->bounds_mode == sc::kBoundsFree) return;
  if (d->bounds_mode == sc::kBoundsShell) {
    // Normalising leaves a unit direction in offset and returns the old length, which is then
    // limited to the range between inner_radius and outer_radius.
    const float length = vec4_normalize(offset);
    float scale = length;
    if (element->inner_radius > length) scale = element->inner_radius;
    else if (length > element->outer_radius) scale = element->outer_radius;
    *offset = Vec4{offset->x * scale, offset->y * scale, offset->z * scale, offset->w * scale};
    // Flattening comes after the radius limit, so the result may end up inside the inner radius.
    // With radii 2 and 5 and h[2] = 3, the offset (0, 0, 10, 0) is first cut to z = 5, then to z =
    // 3.
    offset->z = clamp_incoming(offset->z, -h[2], h[2]);
    return;
  }
  offset->x = clamp_incoming(offset->x, -h[0], h[0]);
  offset->y = clamp_incoming(offset->y, -h[1], h[1]);
  offset->z = clamp_incoming(offset->z, -h[2], h[2]);
}

void sim_point_constrain(const SimElement* element, Vec4* point) {
  const SimElementDesc* d = element->desc;
  const Vec4& c = d->bounds_centre;
  const float* h = d->half_extents;
  if (d->bounds_mode == sc::kBoundsFree) return;
  if (d->bounds_mode == sc::kBoundsShell) {
    // The shell is measured from the bounds centre, so the point is made relative to it and moved
    // back afterwards.
    Vec4 offset{point->x - c.x, point->y - c.y, point->z - c.z, point->w - c.w};
    sim_offset_constrain(element, &offset);
    *point = Vec4{offset.x + c.x, offset.y + c.y, offset.z + c.z, offset.w + c.w};
    return;
  }
  // The box is applied in element space: a centre of 10 and a half extent of 2 allow x from 8 to
  // 12, so 15 becomes 12. The w component is left as it was.
  point->x = clamp_incoming(point->x, c.x - h[0], c.x + h[0]);
  point->y = clamp_incoming(point->y, c.y - h[1], c.y + h[1]);
  point->z = clamp_incoming(point->z, c.z - h[2], c.z + h[2]);
}

}  // namespace vantor
