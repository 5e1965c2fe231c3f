/*
 * Changes from one element to another by overwriting their matrices while a stage's progress runs.
 * A transition is attached to its stage first, since the swing and the slide read the progress
 * from it on every active update. begin then records the two elements, update poses them, finish
 * leaves the incoming one at its resting matrix and reset drops the pointers. Swing and blink put
 * back the matrix saved in begin, the slide ends on poses it computes itself, and the cut moves
 * nothing.
 */
#include "ui/animation/stage_transitions.h"

#include <new>

#include "data/formats/data_arena.h"
#include "ui/constants.h"
#include "ui/animation/easing.h"
#include "ui/animation/ui_animator.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// The offset sits in row 3 of the matrix, the row that the swing adjusts and the slide
// interpolates.
Mat44 translation(float x, float y, float z) {
  Mat44 m = mat44_identity();
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

// Replaces the whole matrix, so an element that has to come back needs its own matrix saved before
// this call.
void shift_away(UiElement* element) {
  if (element == nullptr) return;
  const Mat44 m = translation(uc::kShiftOffset, 0.0f, 0.0f);
  ui_element_set_matrix(element, &m);
}

// With start 0, change 1 and duration 1 the curve maps the stage's progress straight to an eased
// fraction.
float eased_progress(UiStageRef* stage) { return ease_in_out_cubic(ui_stage_progress(stage), 0.0f, 1.0f, 1.0f); }

}  // namespace

// The base.

UiStageTransition::UiStageTransition(const char* name) : UiElement(name), duration(uc::kTransitionDuration) {}

UiStageTransition::~UiStageTransition() {
  if (stage != nullptr) ui_stage_release(stage);
  stage = nullptr;
}

void UiStageTransition::begin(UiElement*, UiElement*) {}
void UiStageTransition::finish() {}
void UiStageTransition::reset() {}

// The transition holds its own reference on the stage, which the destructor gives back.
void ui_stage_transition_attach(UiStageTransition* transition, UiStageRef* stage) {
  transition->stage = stage;
  ui_stage_ref_add(stage);
}

float ui_stage_transition_duration(const UiStageTransition* transition) { return transition->duration; }
void ui_stage_transition_set_duration(UiStageTransition* transition, float seconds) {
  transition->duration = seconds;
}

UiStageTransition* stage_element_delete(UiStageTransition* element, uint32_t flags) {
  if (element != nullptr) element->destroy(flags);
  return element;
}

// Framed.

UiFramedTransition::UiFramedTransition() { mat44_identity(&saved_matrix); }

// saved_matrix is left as it is, because begin overwrites it for the next incoming element. The
// duration is kept too.
void UiFramedTransition::reset() {
  outgoing = incoming = nullptr;
  active = 0;
  frame_counter = 0;
}

// Swing.

void UiSwingTransition::begin(UiElement* out, UiElement* in) {
  outgoing = out;
  incoming = in;
  active = 1;
  // This has to happen before the first update, which overwrites the incoming element's matrix.
  if (in != nullptr) saved_matrix = *ui_element_matrix_ptr(in);
}

void UiSwingTransition::update(float dt) {
  UiElement::update(dt);
  // Repeated on every update and not tied to active, so the outgoing element stays aside even if
  // something else sets its matrix between frames.
  shift_away(outgoing);
  if (active && incoming != nullptr) {
    const float eased = eased_progress(stage);
    const Mat44 p = translation(uc::kSwingPivotX, uc::kSwingPivotY, 0.0f);
    Mat44 r;
    const Vec4 axis{1.0f, 0.0f, 0.0f, 0.0f};
    // Angle and drop shrink to nothing while the scale grows to 1: at eased = 0.25 the element has
    // a quarter of its size and three quarters of the angle and of the drop height.
    rotation_from_axis_angle(&r, &axis, (1.0f - eased) * uc::kSwingAngleFactor);
    Mat44 s = mat44_identity();
    s.m[0][0] = s.m[1][1] = s.m[2][2] = eased;
    const Mat44 c = translation(uc::kSwingPlaceX, uc::kSwingPlaceY, 0.0f);
    Mat44 m;
    matrix_multiply(&m, &p, &r);
    matrix_multiply(&m, &m, &s);
    matrix_multiply(&m, &m, &c);
    m.m[3][1] += (1.0f - eased) * uc::kSwingDropHeight;
    // Past the threshold the element stands in place on one frame in four and is shifted on the
    // other three. The blink follows the count of updates, not dt.
    if (eased > uc::kSwingBlinkThreshold && frame_counter % 4 != 0) m.m[3][0] += uc::kShiftOffset;
    ui_element_set_matrix(incoming, &m);
  }
  ++frame_counter;
}

void UiSwingTransition::finish() {
  if (incoming != nullptr) {
    // The matrix goes back before the bounds are read, so that the wobble is set up for the
    // restored placement. Each call with an incoming element adds another wobble, so finish
    // belongs once at the end of a transition.
    ui_element_set_matrix(incoming, &saved_matrix);
    auto* wobble = new UiAnimator;
    // The wobble centres the content on its point: the placement measured
    // from the centre of the content where it stands, so that the content
    // stays where its page laid it out.
    float b[4];
    ui_element_get_bounds(b, incoming);
    ui_animator_set_target(wobble, incoming, saved_matrix.m[3][0] + (b[2] - b[0]) * 0.5f + uc::kSwingPlaceX,
                           saved_matrix.m[3][1] + (b[3] - b[1]) * 0.5f + uc::kSwingPlaceY);
    incoming->add_child(wobble);
  }
  active = 0;
}

// Blink.

void UiBlinkTransition::begin(UiElement* out, UiElement* in) {
  outgoing = out;
  incoming = in;
  active = 1;
  shift_away(out);
  if (in != nullptr) saved_matrix = *ui_element_matrix_ptr(in);
}

void UiBlinkTransition::update(float dt) {
  UiElement::update(dt);
  if (active && incoming != nullptr) {
    // Counts 0, 4, 8 and so on show the element at the identity matrix, not at its saved one,
    // which returns only in finish.
    if (frame_counter % 4 == 0) {
      const Mat44 m = mat44_identity();
      ui_element_set_matrix(incoming, &m);
    } else {
      shift_away(incoming);
    }
  }
  ++frame_counter;
}

void UiBlinkTransition::finish() {
  if (incoming != nullptr) ui_element_set_matrix(incoming, &saved_matrix);
  active = 0;
}

// Also undoes a duration set from outside, which the other resets leave alone.
void UiBlinkTransition::reset() {
  UiFramedTransition::reset();
  duration = uc::kBlinkDuration;
}

// Cut.

UiCutTransition::UiCutTransition() { duration = 0.0f; }

void UiCutTransition::begin(UiElement* out, UiElement* in) {
  outgoing = out;
  incoming = in;
  active = 1;
}
void UiCutTransition::finish() { active = 0; }
void UiCutTransition::reset() {
  outgoing = incoming = nullptr;
  active = 0;
}

// Slide.

UiSlideTransition::UiSlideTransition(const Vec4& offset_vector, uint8_t same) : offset(offset_vector), same_side(same) {
  mat44_identity(&outgoing.start_pose);
  mat44_identity(&outgoing.end_pose);
  mat44_identity(&incoming.start_pose);
  mat44_identity(&incoming.end_pose);
}

// With offset (10, 0, 0) the incoming element goes from 10 to 0, and the outgoing one from 0 to
// -10, or to 10 when same_side is set. All four poses are set here, so nothing carries over from
// an earlier run.
void UiSlideTransition::begin(UiElement* out, UiElement* in) {
  outgoing.element = out;
  incoming.element = in;
  active = 1;
  mat44_identity(&outgoing.start_pose);
  mat44_identity(&incoming.end_pose);
  incoming.start_pose = translation(offset.x, offset.y, offset.z);
  const float sign = same_side ? 1.0f : -1.0f;
  outgoing.end_pose = translation(sign * offset.x, sign * offset.y, sign * offset.z);
}

void UiSlideTransition::update(float dt) {
  UiElement::update(dt);
  for (UiSlidePose* pose : {&outgoing, &incoming}) {
    if (!active || pose->element == nullptr) continue;
    const float eased = eased_progress(stage);
    const float* s = pose->start_pose.m[3];
    const float* e = pose->end_pose.m[3];
    // Only the translation is interpolated. For a start of 10 and an end of 0, eased = 0.25 moves
    // by -2.5, and the start pose brings that to 7.5.
    const Mat44 move = translation(eased * (e[0] - s[0]), eased * (e[1] - s[1]), eased * (e[2] - s[2]));
    Mat44 m;
    matrix_multiply(&m, &move, &pose->start_pose);
    ui_element_set_matrix(pose->element, &m);
  }
}

void ui_slide_transition_apply_end_pose(UiSlidePose* pose) {
  if (pose->element != nullptr) ui_element_set_matrix(pose->element, &pose->end_pose);
}

// Sets the exact end poses, so the result does not depend on how close to 1 the last update's
// progress came.
void UiSlideTransition::finish() {
  ui_slide_transition_apply_end_pose(&outgoing);
  ui_slide_transition_apply_end_pose(&incoming);
  active = 0;
}

void UiSlideTransition::reset() {
  outgoing.element = nullptr;
  incoming.element = nullptr;
  active = 0;
}

// Creators: null when the allocation fails.

UiSwingTransition* ui_new_element_a() { return new (std::nothrow) UiSwingTransition; }

// The base constructor sets the general transition duration, so the blink's own is set here for
// use before any reset.
UiBlinkTransition* ui_new_element_b() {
  auto* t = new (std::nothrow) UiBlinkTransition;
  if (t != nullptr) t->duration = uc::kBlinkDuration;
  return t;
}

UiCutTransition* ui_new_element_c() { return new (std::nothrow) UiCutTransition; }

// The offset is copied into the transition but read through the pointer, which must not be null.
UiSlideTransition* ui_new_element_d(const Vec4* offset, uint8_t same_side) {
  return new (std::nothrow) UiSlideTransition(*offset, same_side);
}

UiCutTransitionAlt* ui_new_element_e() { return new (std::nothrow) UiCutTransitionAlt; }

// The module's data.

namespace {
DataHandle g_transition_data;
constexpr char kEmptyText[] = "";
}  // namespace

// Phases other than 0 leave the handle untouched. In phase 0 it is cleared first, so a null tree
// unbinds the old data.
void ui_transition_data_bind(uint32_t phase, DataBlock* tree, void*, void*) {
  if (phase != 0) return;
  g_transition_data = DataHandle{};
  if (tree != nullptr) node_tree_locate(&g_transition_data, tree, tree->type);
}

const DataHandle& ui_transition_data() { return g_transition_data; }

// Both ends point at the same static character, so the range has no length, yet its pointers are
// not null.
void ui_text_range_init_empty(UiTextRange* range) {
  if (range == nullptr) return;
  range->begin = range->end = kEmptyText;
}

}  // namespace vantor
