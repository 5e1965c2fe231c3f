#include "render/sim/sim_records.h"

#include "render/sim/sim_constants.h"

namespace vantor {

namespace sc = sim_constants;

namespace {

RandomMt19937* generator_or_game(RandomMt19937* generator) { return generator ? generator : &game_random(); }

// lo when lo - v >= 0, then hi when v - hi >= 0, both on the incoming v: the
// upper bound wins when the bounds cross.
float clamp_incoming(float v, float lo, float hi) {
  float r = v;
  if (lo - v >= 0.0f) r = lo;
  if (v - hi >= 0.0f) r = hi;
  return r;
}

}  // namespace

SimElement::SimElement() { sim_element_init(this); }
SimElement::~SimElement() { sim_element_destruct(this); }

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

void sim_element_destruct(SimElement* e) {
  if (e->desc) {
    pow2_array_release(&e->desc->template_links);
    pow2_array_release(&e->desc->template_points);
    delete e->desc;
    e->desc = nullptr;
  }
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
void sim_link_destruct(SimLink*) {}

void sim_link_randomise(SimLink* link, SimElementDesc* desc, RandomMt19937* generator) {
  link->brightness = random_range_float_redraw(&desc->link_brightness_range, generator);
  link->end_width = random_range_float_redraw(&desc->link_end_width_range, generator);
  link->middle_width = random_range_float_redraw(&desc->link_middle_width_range, generator);
}

void sim_element_add_link(SimElement* element, const SimLink* link) { link_array_append(&element->links, link); }

void project_point_to_plane(Vec4* out, const Vec4* a, const Vec4* n, const Vec4* p) {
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
  node->pulse_phase = float(mt19937_next(generator_or_game(generator))) * sc::kUnitFraction;
}

void sim_offset_constrain(const SimElement* element, Vec4* offset) {
  const SimElementDesc* d = element->desc;
  const float* h = d->half_extents;
  if (d->bounds_mode == sc::kBoundsFree) return;
  if (d->bounds_mode == sc::kBoundsShell) {
    const float length = vec4_normalize(offset);
    float scale = length;
    if (element->inner_radius > length) scale = element->inner_radius;
    else if (length > element->outer_radius) scale = element->outer_radius;
    *offset = Vec4{offset->x * scale, offset->y * scale, offset->z * scale, offset->w * scale};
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
    Vec4 offset{point->x - c.x, point->y - c.y, point->z - c.z, point->w - c.w};
    sim_offset_constrain(element, &offset);
    *point = Vec4{offset.x + c.x, offset.y + c.y, offset.z + c.z, offset.w + c.w};
    return;
  }
  point->x = clamp_incoming(point->x, c.x - h[0], c.x + h[0]);
  point->y = clamp_incoming(point->y, c.y - h[1], c.y + h[1]);
  point->z = clamp_incoming(point->z, c.z - h[2], c.z + h[2]);
}

}  // namespace vantor
