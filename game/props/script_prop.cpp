/*
 * Creates, steps and deletes the props that sit on one circular list. script_prop_make looks up
 * the template, constructs the matching class and builds its mesh; the base constructor links the
 * prop in and the destructor unlinks it, so membership follows lifetime. Each step advances the
 * delay and blink clocks, then rebuilds the collision matrix. Collision tests are reached through
 * a gate on mode and delay_timer, the same state that prop_set_lit and prop_set_mode change.
 */
#include "game/props/script_prop.h"

#include <cmath>

#include "game/props/constants.h"
#include "game/props/prop_templates.h"
#include "render/sim/sim_mesh.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace pc = prop_constants;

uint32_t prop_id_counter = pc::kPropIdCounterStart;

PropListNode& prop_list() {
  static PropListNode list;
  return list;
}

void obstacle_list_delete_all(PropListNode* list) {
  PropListNode* node = list->next;
  while (node->owner) {
    PropListNode* next = node->next;
    delete node->owner;
    node = next;
  }
}

void prop_list_clear() {
  PropListNode& list = prop_list();
  obstacle_list_delete_all(&list);
  list.next = list.previous = &list;
}

void prop_list_purge() {
  PropListNode& list = prop_list();
  PropListNode* node = list.next;
  while (node->owner) {
    PropListNode* next = node->next;
    if (node->owner->override_state != 1) delete node->owner;
    node = next;
  }
}

ScriptProp::ScriptProp() {
  const int32_t words[3] = {0, 0, 0};
  init(nullptr, 1.0f, words, 0);
}


ScriptProp::ScriptProp(const PropTemplate* source, float scale, const int32_t words[3], uint8_t variant_byte) {
  init(source, scale, words, variant_byte);
}

void ScriptProp::init(const PropTemplate* source, float scale, const int32_t words[3], uint8_t variant_byte) {
  variant = variant_byte;
  if (source) {
    // Slots 1 and 2 trade places: style_vectors[1] takes the source's vector 2 and
    // style_vectors[2] its vector 1; the others copy straight across.
    static constexpr int kOrder[8] = {0, 2, 1, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) style_vectors[i] = source->style_vectors[kOrder[i]];
    style_word = source->style_word;
    lit = source->lit;
  }
  mat44_identity(&collision_matrix);
  effect_scale = scale;
  for (int i = 0; i < 3; ++i) effect_words[i] = words[i];
  PropListNode& list = prop_list();
  // Linking just before the head puts the prop at the tail, which keeps the list in creation
  // order. With A already listed, B ends up between A and the head.
  list_node.next = &list;
  list_node.previous = list.previous;
  list.previous->next = &list_node;
  list.previous = &list_node;
  id = int32_t(++prop_id_counter);
  spare_word = -1;
  parent = nullptr;
}

ScriptProp::~ScriptProp() {
  // The simulation ignores a mesh it does not list (null included).
  sim_object = sim_object_destroy(sim_object);
  list_node.next->previous = list_node.previous;
  list_node.previous->next = list_node.next;
  list_node.next = &list_node;
  list_node.previous = &list_node;
  std::vector<PropTriangle>().swap(triangles);
  std::vector<PropEdge>().swap(edges);
  std::vector<Vec4>().swap(vertices);
}

EmitterProp::EmitterProp(const PropTemplate* source, float scale, const int32_t words[3], uint8_t variant_byte,
                         float size_x, float size_y, float size_z, float ratio_numerator)
    : ScriptProp(source, scale, words, variant_byte) {
  // Without the variant the size arguments are ignored. With it, the ratio is the numerator over
  // size_x: 6 over 2 stores 3, where the first branch would store 6.
  if (!variant_byte) {
    for (int i = 0; i < 3; ++i) size[i] = source ? source->size[i] : 0.0f;
    ratio = ratio_numerator;
  } else {
    size[0] = size_x;
    size[1] = size_y;
    size[2] = size_z;
    ratio = float(double(ratio_numerator) / double(size_x));
  }
}

namespace {
constexpr int32_t kNoWords[3] = {0, 0, 0};
}  // namespace

CrossProp::CrossProp(const PropTemplate* source) : ScriptProp(source, 1.0f, kNoWords, 0) {
  bar_half_width = source ? source->size[0] : 0.0f;
  bar_half_length = source ? source->size[1] : 0.0f;
}

ScriptProp* script_prop_make(const char* name, float scale, const int32_t words[3], uint8_t variant_byte,
                             float size_x, float size_y, float size_z, float ratio_numerator) {
  const PropTemplate* t = name ? prop_template_find(name) : nullptr;
  if (!t) return nullptr;
  ScriptProp* prop = nullptr;
  if (t->kind == 0)
    prop = new EmitterProp(t, scale, words, variant_byte, size_x, size_y, size_z, ratio_numerator);
  else if (t->kind == 1)
    prop = new CrossProp(t);
  else
    return nullptr;
  // build is virtual and has to run after the constructor: called from the base constructor it
  // would reach the empty base version and leave the prop without a mesh.
  prop->build();
  return prop;
}

ScriptProp* prop_find(int32_t id) {
  const PropListNode& list = prop_list();
  for (const PropListNode* node = list.next; node->owner; node = node->next)
    if (node->owner->id == id) return node->owner;
  return nullptr;
}

void prop_step(ScriptProp* p, float dt) {
  if (p->delay_timer > 0.0f) {
    p->delay_timer -= dt;
    // Written as a negated test so that a NaN result also ends the delay. Expiry stores an exact
    // 0.0, the value gate_open compares against, and the pending light takes effect here.
    if (!(p->delay_timer > 0.0f)) {
      p->delay_timer = 0.0f;
      p->mode = 0;
      p->lit = p->pending_lit;
    }
  }
  // One remainder step rather than a subtraction loop: a huge step cannot
  // keep the clock busy. The toggle count decides the phase.
  p->blink_timer += dt;
  // At 3.5 half-periods there are three toggles, so the phase flips and 0.5 of a half-period stays
  // on the timer; at 2.5 the two toggles cancel and blink_on is unchanged.
  if (p->blink_timer >= pc::kBlinkHalfPeriod) {
    const float toggles = std::floor(p->blink_timer / pc::kBlinkHalfPeriod);
    p->blink_timer = std::fmod(p->blink_timer, pc::kBlinkHalfPeriod);
    if (std::fmod(toggles, 2.0f) != 0.0f) p->blink_on = p->blink_on == 0 ? 1 : 0;
  }
  prop_collision_matrix_update(p);
}

void prop_collision_matrix_update(ScriptProp* p) {
  Mat44 rigid, frame;
  srt_matrix_rigid(&rigid, &p->shape_transform);
  prop_attach_frame(&frame, p);
  // With row vectors the left matrix applies first: the shape's own turn and move, then the attach
  // frame.
  matrix_multiply(&p->collision_matrix, &rigid, &frame);
}

void prop_list_step(float dt) {
  const PropListNode& list = prop_list();
  for (const PropListNode* node = list.next; node->owner; node = node->next) prop_step(node->owner, dt);
}

void prop_set_lit(ScriptProp* p, uint8_t on, float delay) {
  if (on && !p->lit) {
    const Vec4 origin{0.0f, 0.0f, 0.0f, 1.0f};
    sound_trigger_at(pc::kLightSound, &origin);
  }
  if (delay > 0.0f) {
    p->delay_timer = delay;
    p->pending_lit = on;
    p->mode = 1;
  } else {
    p->lit = on;
  }
}

void prop_set_mode(ScriptProp* p, int32_t m) {
  if (p->mode == m) return;
  p->mode = m;
  if (m == 1) {
    p->blink_on = 1;
    p->blink_timer = 0.0f;
  }
}

void prop_set_override_state(ScriptProp* prop, int32_t value) { prop->override_state = value; }

namespace {

// A NaN timer counts as running.
bool gate_open(const ScriptProp* prop) {
  switch (prop->mode) {
    case 0: return true;
    // prop_set_lit with a delay of 2.0 keeps the prop solid while it blinks; prop_set_mode to 1
    // with no delay running finds the timer at 0.0, so the prop is not solid.
    case 1: return !(prop->delay_timer == 0.0f);
    default: return false;
  }
}

}  // namespace

bool prop_collide_sphere(ScriptProp* prop, Vec4* centre, Vec4* normal, float radius) {
  return gate_open(prop) && prop->collide_sphere(centre, normal, radius);
}

bool prop_intersect_segment(ScriptProp* prop, const Vec4* start, const Vec4* end, float* parameter) {
  return gate_open(prop) && prop->intersect_segment(start, end, parameter);
}

}  // namespace vantor
