/*
 * Places a screen's entries on a ring and turns it slot by slot. Navigation input goes through
 * select_next or select_previous, which change the selection at once and start a move; each screen
 * update then advances the move, places the entries and sorts them by depth. Entries run their own
 * animators, billboard and caption from the matrix that placement gave them. The intro turns the
 * same ring through the screen's spin while it scales the screen in. Placing the selected entry
 * writes the turn globals, which the other cards and the drawing hub then use.
 */
#include "frontend/model/carousel.h"

#include <algorithm>
#include <cmath>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/model_views/model_view.h"
#include "frontend/records/level_records_screen.h"
#include "platform/maths/random.h"
#include "platform/maths/vector_math.h"
#include "render/math/render_math.h"
#include "render/passes/hub_operations.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/animation/easing.h"
#include "ui/animation/ui_animator.h"
#include "ui/controls/ui_progress_bar.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/widgets/ui_card.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/ui_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace cc = carousel_constants;

// Left by the latest placement of the selected entry: the speed is its yaw change divided by dt,
// the amount is that speed scaled and capped at 1.
float carousel_turn_amount = 0.0f;
float carousel_turn_speed = 0.0f;
float carousel_turn_amount_copy = 0.0f;
// The intro's eased progress. Both begin and finish set it to 0, so 0 does not tell an intro that
// is starting from one that is over.
float carousel_intro_progress = 0.0f;

namespace {

UiStack* stack_of(UiCarouselItem* entry) { return static_cast<UiStack*>(entry->caption_stack); }

void caption_arrange(UiCarouselItem* entry) {
  ui_hstack_arrange(stack_of(entry));
  ui_element_set_centre(entry->caption_stack, 0.0f, cc::kCaptionY);
}

float depth_of(UiElement* e) { return ui_element_world_matrix(e)->m[3][2]; }

}  // namespace

// A null or empty caption leaves the text unset. There is no shape yet:
// carousel_item_build_billboard adds it, and until then update has no animators or billboard to
// handle and just keeps the caption arranged.
UiCarouselItem::UiCarouselItem(uint8_t card_flag, const char* card_text, const char* caption, int32_t card_icon,
                               int32_t card_font, float height)
    : UiElement(card_text), base_height(height) {
  ui_element_set_layer(this, cc::kItemLayer);
  auto* stack = new UiStack(1);
  ui_hstack_set_align(stack, 1);
  caption_stack = stack;
  card = new UiCard(card_flag, card_text, card_font, card_icon, cc::kCardName);
  ui_element_add_child(this, card);
  ui_element_set_depth_offset(card, cc::kCardOrder);
  caption_text = new UiText;
  if (caption != nullptr && *caption != 0) ui_text_set_string(caption_text, caption);
  ui_text_set_font(caption_text, cc::kCaptionFont);
  stack->add_child(caption_text);
  ui_element_set_centre(caption_text, 0.0f, 0.0f);
  card->set_size(cc::kCardWidth, cc::kCardHeight);
  // The ring's far side shows its cards small: their labels are drawn large
  // enough to read there.
  ui_element_set_scale(card->text, cc::kCardTextScale);
  card->layout();
  caption_arrange(this);
  ui_element_add_child(this, caption_stack);
}

void UiCarouselItem::on_stage_enter_begin(UiStageRef* stage) {
  UiElement::on_stage_enter_begin(stage);
  if (shape != nullptr) ui_element_set_visible(shape, 1);
}

// The animators come with the first update after the shape; the billboard
// chain faces the viewer point whatever the ring's turn.
void UiCarouselItem::update(float dt) {
  UiElement::update(dt);
  if (shape != nullptr) {
    // Each animator is made once. Its target must exist by then, which holds because
    // carousel_item_build_billboard sets the nodes together with the shape.
    if (jitter_animator == nullptr) {
      jitter_animator = new UiTiltAnimator;
      ui_tilt_animator_set_target(jitter_animator, shape);
      add_child(jitter_animator);
    }
    if (highlight_animator == nullptr) {
      highlight_animator = new UiSpinAnimator;
      ui_spin_animator_set_target(highlight_animator, highlight_node);
      add_child(highlight_animator);
      // The highlight can be set before this animator exists, as add_item does for the selected
      // entry, so the starting mode comes from the stored flag.
      ui_anim_set_mode(highlight_animator, highlighted ? kSpinContinuous : kSpinReturnToRest);
    }
    if (follow_flag) {
      // The animator's level is its rate: an entry not enabled stands still.
      const bool flagged = ui_element_is_enabled(this) != 0;
      ui_spin_animator_set_rate(highlight_animator, flagged ? 1.0f : 0.0f);
      card->second_flag = flagged ? 0 : 1;
    }
    if (pulse_animator == nullptr) {
      pulse_animator = new UiPulseAnimator;
      ui_pulse_animator_set_target(pulse_animator, pulse_node);
      add_child(pulse_animator);
    }
  }
  if (shape != nullptr && billboard_root != nullptr) {
    // Only the ring's turn is undone: the chain keeps the entry's place on
    // the ring (undoing its whole transform would stand every model at the
    // ring's origin).
    Mat44 turn = *ui_element_matrix_ptr(this), inv;
    turn.m[3][0] = turn.m[3][1] = turn.m[3][2] = 0.0f;
    matrix_invert_gauss_jordan(&inv, &turn);
    const Mat44* world = ui_element_world_matrix(this);
    // The direction from the entry to the viewer, with y kept at 0 so the model stays upright. For
    // an affine matrix, whose last element is 1, w is 0 and does not affect the length.
    Vec4 d{cc::kViewCentreX - world->m[3][0], 0.0f, cc::kViewerZ - world->m[3][2], 1.0f - world->m[3][3]};
    vec4_normalize(&d);
    // The side axis is the facing direction turned a quarter about y. Facing (0, 0, 1) gives (1,
    // 0, 0), so an entry straight in front of the viewer gets no turn at all.
    Vec4 r{d.z, 0.0f, -d.x, 0.0f};
    vec4_normalize(&r);
    Mat44 f;
    // The rows are side, up, facing and position. The position moves the model towards the viewer
    // by billboard_distance and up by billboard_height.
    const float rows[4][4] = {{r.x, r.y, r.z, r.w},
                              {0.0f, 1.0f, 0.0f, 0.0f},
                              {d.x, d.y, d.z, d.w},
                              {d.x * billboard_distance, d.y * billboard_distance + billboard_height,
                               d.z * billboard_distance, 1.0f}};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) f.m[i][j] = rows[i][j];
    Mat44 out;
    // The entry's own turn is applied after this matrix, so inv and that turn cancel and f
    // remains. The operand order matters: inv has to stand next to the turn it undoes.
    matrix_multiply(&out, &f, &inv);
    ui_element_set_matrix(billboard_root, &out);
  }
  caption_arrange(this);
}

// Builds a chain in which billboard_root holds pulse_node, which holds highlight_node, which holds
// the shape. Facing, pulse and spin thus act on separate nodes and do not overwrite each other's
// matrix. Call it once per entry, since another call would add a second chain and point the entry
// at that one.
void carousel_item_build_billboard(UiCarouselItem* entry, const char* shape_name, float scale, float height,
                                   float distance) {
  entry->billboard_root = new UiElement(cc::kBillboardRootName);
  entry->pulse_node = new UiElement(cc::kPulseNodeName);
  entry->highlight_node = new UiElement(cc::kHighlightNodeName);
  entry->add_child(entry->billboard_root);
  entry->billboard_root->add_child(entry->pulse_node);
  entry->pulse_node->add_child(entry->highlight_node);
  auto* shape = new UiModelView;
  entry->shape = shape;
  entry->highlight_node->add_child(shape);
  // An entry without a model name keeps an empty shape.
  if (shape_name != nullptr && *shape_name != 0) ui_model_view_create_instance(shape, shape_name, 0);
  // The scale is the model's size on the ring, whatever its own size.
  if (ModelView* view = ui_model_view_instance(shape)) {
    // Dividing by the extent evens out model sizes: with a scale of 3, an extent of 6 gives 0.5
    // and an extent of 2 gives 1.5. An extent of 0 or less uses the plain scale, which avoids the
    // division.
    const float extent = entry_preview_extent(view->definition);
    model_view_set_scale(view, extent > 0.0f ? scale / extent : scale);
  }
  entry->billboard_height = height;
  entry->billboard_distance = distance;
}

void carousel_item_set_bar(UiCarouselItem* entry, float first, float second) {
  if (entry->bar != nullptr) {
    auto* bar = static_cast<UiProgressBar*>(entry->bar);
    // The maximum goes in first, so the new value arrives with its own range already in place.
    ui_progress_bar_set_max(bar, second);
    ui_progress_bar_set_value(bar, first);
    return;
  }
  stack_of(entry)->add_child(ui_spacer_create(cc::kSpacerWidth, 0.0f));
  entry->bar = ui_progress_bar_create(0.0f, 0.0f, first, second, cc::kBarWidth, cc::kBarHeight);
  stack_of(entry)->add_child(entry->bar);
  caption_arrange(entry);
}

void carousel_item_set_bar_value(UiCarouselItem* entry, float value) {
  if (entry->bar != nullptr) ui_progress_bar_set_value(static_cast<UiProgressBar*>(entry->bar), value);
}

namespace {
// The detail panel's centre comes from its own size: a panel whose text
// changed is placed again, or a wider text would spread from where the
// old one was centred.
void detail_place(UiCarouselItem* entry) {
  UiElement* panel = entry->detail_panel;
  float cb[4], pb[4];
  ui_element_get_bounds(cb, entry->card);
  ui_element_get_bounds(pb, panel);
  const float ch = cb[3] - cb[1], cw = cb[2] - cb[0], ph = pb[3] - pb[1], pw = pb[2] - pb[0];
  const float v = entry->card->top_offset();
  // Puts the panel's right edge kBarHeight inside the card's right edge. With a card 200 wide, a
  // panel 60 wide and an inset of 10, the centre is 100 - 30 - 10 = 60 and the edge is at 90,
  // against the card's 100. Vertically the panel starts at the card's low-y edge, shifted by
  // top_offset.
  ui_element_set_centre(panel, (cw * 0.5f - pw * 0.5f) - cc::kBarHeight, ph * 0.5f + (v - ch * 0.5f));
}
}  // namespace

// A second call returns the existing panel and ignores the new value.
UiElement* carousel_item_attach_detail(UiCarouselItem* entry, int32_t value) {
  if (entry->detail_panel != nullptr) return entry->detail_panel;
  auto* panel = new UiText;
  ui_text_set_string(panel, get_message_text(cc::kDetailMessage));
  entry->detail_panel = panel;
  entry->add_child(panel);
  detail_place(entry);
  entry->detail_value = value;
  return panel;
}

// An entry without a panel gets one here, with a detail value of 1. Null text is shown as an empty
// string.
void carousel_item_set_detail_text(UiCarouselItem* entry, const char* text) {
  if (entry->detail_panel == nullptr) carousel_item_attach_detail(entry, 1);
  ui_text_set_string(static_cast<UiText*>(entry->detail_panel), text != nullptr ? text : "");
  detail_place(entry);
}

void carousel_item_hide_detail(UiCarouselItem* entry) {
  if (entry->detail_panel == nullptr) return;
  ui_element_set_visible(entry->detail_panel, 0);
  ui_element_set_enabled(entry->detail_panel, 0);
  ui_element_set_pointer_target(entry->detail_panel, 0);
}

void carousel_item_show_detail(UiCarouselItem* entry) {
  if (entry->detail_panel == nullptr) return;
  ui_element_set_visible(entry->detail_panel, 1);
  ui_element_set_enabled(entry->detail_panel, 1);
}

void carousel_item_set_highlight(UiCarouselItem* entry, bool on) {
  // The card's mark is written on every call, but the animator's mode changes only with the state,
  // so repeating the same highlight does not set the spin mode again.
  entry->card->selected = on ? 1 : 0;
  if ((on ? 1 : 0) == entry->highlighted) return;
  entry->highlighted = on ? 1 : 0;
  if (entry->highlight_animator != nullptr)
    ui_anim_set_mode(entry->highlight_animator, on ? kSpinContinuous : kSpinReturnToRest);
}

void carousel_item_pulse(UiCarouselItem* entry) {
  if (!entry->highlighted || entry->highlight_animator == nullptr) return;
  ui_anim_set_mode(entry->highlight_animator, kSpinBurst);
  if (entry->pulse_animator != nullptr) ui_pulse_animator_restart(entry->pulse_animator);
}

void carousel_item_follow_flag(UiCarouselItem* entry) { entry->follow_flag = 1; }

// Null or empty text keeps the present caption, so this call cannot clear one. The entry's next
// update arranges the stack for the new width.
void carousel_item_set_caption(UiCarouselItem* entry, const char* text) {
  if (text != nullptr && *text != 0) ui_text_set_string(entry->caption_text, text);
}

UiCarouselScreen::UiCarouselScreen(int32_t page_word, ElementParams* record, float height)
    : UiScreen(reinterpret_cast<void*>(intptr_t(page_word)), cc::kScreenName, record), item_height(height) {
  ui_element_set_pointer_target(this, 1);
}

UiCarouselScreen::~UiCarouselScreen() {
  // An entry joins the element tree only in the screen's first update after add_item. One that
  // never got a parent has to be released here; the others are left to the tree.
  for (UiCarouselItem* entry : items)
    if (ui_element_get_parent(entry) == nullptr) ui_element_release(entry);
  items.clear();
  depth_order.clear();
}

// Returns the new entry's index. As selected starts at 0, the first entry added is highlighted
// unless the selection was changed before. Each addition also narrows the slots, because placement
// divides the full turn by the current entry count.
int32_t UiCarouselScreen::add_item(uint8_t card_flag, const char* card_text, const char* caption,
                                   const char* shape_name, int32_t card_font, int32_t card_icon, int32_t detail_value,
                                   float billboard_height, float billboard_distance, float bar_first,
                                   float bar_second) {
  auto* entry = new UiCarouselItem(card_flag, card_text, caption, card_icon, card_font, item_height);
  carousel_item_build_billboard(entry, shape_name, cc::kShapeScale, billboard_height, billboard_distance);
  items.push_back(entry);
  const int32_t index = int32_t(items.size()) - 1;
  if (selected == index) carousel_item_set_highlight(entry, true);
  if (bar_second > 0.0f || bar_first > 0.0f) carousel_item_set_bar(entry, bar_first, bar_second);
  if (detail_value != 0) carousel_item_attach_detail(entry, detail_value);
  return index;
}

void UiCarouselScreen::update(float dt) {
  UiScreen::update(dt);
  if (move_direction != 0) {
    move_progress = float(move_progress + dt * cc::kMoveRate);
    if (move_progress >= 1.0f) {
      // The move is cleared before the hook runs, so an override of on_move_finished can start
      // another move without having it wiped here.
      move_direction = 0;
      move_progress = 0.0f;
      on_move_finished();
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    UiCarouselItem* entry = items[i];
    if (ui_element_get_parent(entry) == nullptr) add_child(entry);
    carousel_place_item(entry, int32_t(i), this, dt);
  }
  depth_order.clear();
  for (UiCarouselItem* entry : items) depth_order.push_back(entry);
  // Sorting needs the matrices just set above. Smaller z is farther back, so the far entries get
  // the low offsets and the front one the highest, in steps of ten. Entries of equal depth, such
  // as a pair mirrored left and right, keep their item order.
  std::stable_sort(depth_order.begin(), depth_order.end(),
                   [](UiCarouselItem* a, UiCarouselItem* b) { return depth_of(a) < depth_of(b); });
  for (size_t j = 0; j < depth_order.size(); ++j) ui_element_set_depth_offset(depth_order[j], int32_t(10 * j));
}

bool UiCarouselScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  return carousel_screen_handle_input(this, kind, event) != 0;
}

// Returns 0 while the queue's flag is set, leaving the input to others. During a move it returns 1
// for any input, so presses are swallowed rather than stored. If both directions are pressed,
// previous wins. After a step the newest queued action, if there is one, is given the new
// selection as its argument.
int32_t carousel_screen_handle_input(UiCarouselScreen* screen, int32_t, const UiInputEvent* event) {
  ActionQueue* queue = action_queue_get();
  if (action_queue_flag(queue)) return 0;
  if (screen->move_direction != 0) return 1;
  const uint32_t nav = event->reserved_word & 0xFFFFu;
  if (nav & cc::kPreviousBits) {
    screen->select_previous();
  } else if (nav & cc::kNextBits) {
    screen->select_next();
  } else {
    return 0;
  }
  if (action_queue_count(queue) > 0) action_queue_set_newest_argument(queue, screen->selected);
  return 1;
}

int32_t UiCarouselScreen::select_next() {
  if (items.empty()) return 1;
  // The selection may lie outside the list, because carousel_set_selected stores any index. The
  // old entry is cleared before the new one is marked; with a single entry both are the same, and
  // it must end up highlighted.
  if (selected >= 0 && selected < int32_t(items.size())) {
    carousel_item_set_highlight(items[size_t(selected)], false);
    carousel_item_hide_detail(items[size_t(selected)]);
  }
  selected += 1;
  move_direction = 1;
  move_progress = 0.0f;
  // Wraps past the end: with six entries, 5 becomes 6 and then 0.
  if (selected == int32_t(items.size())) selected = 0;
  carousel_item_show_detail(items[size_t(selected)]);
  carousel_item_set_highlight(items[size_t(selected)], true);
  sound_trigger(cc::kSoundMove);
  return 1;
}

int32_t UiCarouselScreen::select_previous() {
  if (items.empty()) return 1;
  if (selected >= 0 && selected < int32_t(items.size())) {
    carousel_item_set_highlight(items[size_t(selected)], false);
    carousel_item_hide_detail(items[size_t(selected)]);
  }
  selected -= 1;
  // Direction 2 makes carousel_move_offset mirror its result, so the ring turns the other way.
  move_direction = 2;
  move_progress = 0.0f;
  if (selected < 0) selected = int32_t(items.size()) - 1;
  carousel_item_show_detail(items[size_t(selected)]);
  carousel_item_set_highlight(items[size_t(selected)], true);
  sound_trigger(cc::kSoundMove);
  return 1;
}

// Changes the selection without a move, a sound or any change to the detail panels; the next
// placement shows the ring already turned. An index outside the list is stored too and simply
// highlights nothing.
void carousel_set_selected(UiCarouselScreen* screen, int32_t index) {
  const int32_t n = int32_t(screen->items.size());
  if (screen->selected >= 0 && screen->selected < n)
    carousel_item_set_highlight(screen->items[size_t(screen->selected)], false);
  screen->selected = index;
  if (index >= 0 && index < n) carousel_item_set_highlight(screen->items[size_t(index)], true);
}

UiCarouselItem* carousel_item_at_offset(UiCarouselScreen* screen, int32_t delta) {
  const int32_t n = int32_t(screen->items.size());
  if (n == 0) return nullptr;
  int32_t k = screen->selected + delta;
  // Wraps once only. With six entries and 5 selected, an offset of 1 gives entry 0, but an offset
  // of 8 gives 13 - 6 = 7, which is out of range and returns null.
  if (k >= n) k -= n;
  else if (k < 0) k += n;
  return k >= 0 && k < n ? screen->items[size_t(k)] : nullptr;
}

void carousel_set_spin(UiCarouselScreen* screen, float angle) { screen->spin = angle; }
float carousel_get_spin(const UiCarouselScreen* screen) { return screen->spin; }

// The distance still to turn, in slots. The selection changes when the move starts, so the offset
// begins at a whole slot to hold the ring where it was, then eases to 0. Halfway through, the sine
// term is 0, e is 0.5 and half a slot remains. Going from entry 0 to 1, entry 1 first gets offset
// 1 and stays one slot away, as before.
float carousel_move_offset(const UiCarouselScreen* screen) {
  if (screen->move_direction == 0) return 0.0f;
  const float t = screen->move_progress;
  const float e = (std::sin(t * cc::kHalfTurn - cc::kQuarterTurn) + 1.0f) * cc::kOneHalf;
  const float s = screen->move_direction == 2 ? cc::kMirrorFactor : 1.0f;
  return s * (1.0f - e);
}

void carousel_place_item(UiCarouselItem* entry, int32_t i, UiCarouselScreen* screen, float dt) {
  const int32_t n = int32_t(screen->items.size());
  const float step = cc::kFullTurn / float(n);
  const float m = carousel_move_offset(screen);
  const int32_t d = i - screen->selected;
  const float a = screen->spin + (m * step + float(d) * step);
  // The lift is 0 at the front, 1 one slot to either side and 0 again from two slots on. With six
  // entries a slot is 60 degrees: w = 0 gives h = 1, w = 60 gives h = 0 and w = 120 gives h = 1.
  // Taking off a full turn past the half makes the last entry a neighbour of the first: 300
  // becomes -60.
  float w = d < 0 ? cc::kMirrorFactor * a : a;
  if (w > cc::kHalfTurn) w -= cc::kFullTurn;
  const float r = w >= 0.0f ? step - w : step + w;
  const float h = std::min(std::fabs(r) / step, 1.0f);
  const float lift = 1.0f - h;
  ui_element_set_centre(entry->card, 0.0f, 0.0f);
  // Brings the angle into one turn around 0, so its sign tells which side of the front the entry
  // is on and picks the tilt.
  const float theta = std::atan2(std::sin(a), std::cos(a));
  const float tilt = lift * (theta < 0.0f ? cc::kTiltNegative : cc::kTiltPositive);
  const float y = std::fmod(a + tilt, cc::kFullTurn);
  const float x = cc::kViewCentreX + cc::kRingRadius * std::sin(a);
  const float height = entry->base_height + cc::kLiftHeight * lift;
  // Subtracting the radius puts the front of the ring at z = 0 and the back at minus twice the
  // radius.
  const float z = cc::kRingRadius * std::cos(a) - cc::kRingRadius;
  Mat44 rot, trans, out;
  const Vec4 axis{0.0f, 1.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&rot, &axis, y);
  mat44_translation(&trans, x, height, z);
  // Turn first, then move: the entry rotates about its own upright axis. The other order would
  // swing it around the origin.
  matrix_multiply(&out, &rot, &trans);
  ui_element_set_matrix(entry, &out);
  if (entry->jitter_animator != nullptr) {
    // Draws one number per placed entry with an animator, so each update moves the game_random()
    // sequence on.
    const float u = float(mt19937_next(&game_random())) * cc::kRandomScale;
    float g = 1.0f + u * cc::kJitterAmplitude;
    // An enabled entry tilts in step with its lift and is still at the front; one that is not
    // enabled keeps the full amount wherever it stands.
    if (ui_element_is_enabled(entry) != 0) g = lift * g;
    ui_tilt_animator_set_amount(entry->jitter_animator, g);
  }
  float v = carousel_turn_amount;
  // A dt of 0 would divide by zero, so the speed and last_yaw are left alone and the card takes
  // the amount already stored.
  if (dt > 0.0f) {
    if (i == screen->selected) {
      const float speed = std::fabs(entry->last_yaw - y) / dt;
      float amount = speed * cc::kTurnScale;
      if (amount > 1.0f) amount = 1.0f;
      carousel_turn_amount = amount;
      carousel_turn_speed = speed;
      carousel_turn_amount_copy = amount;
      v = amount;
    }
    entry->last_yaw = y;
  }
  ui_card_set_turn_amount(entry->card, v);
  if (drawing_hub != nullptr) fx3_strength_set(drawing_hub, carousel_turn_amount);
}

UiCarouselIntro::UiCarouselIntro() : UiStageTransition(cc::kIntroName) { saved_transform = mat44_identity(); }

UiCarouselIntro* carousel_intro_create() {
  auto* intro = new UiCarouselIntro;
  // The duration is set in reset, not in the constructor, so a new intro needs this call before
  // use.
  intro->reset();
  return intro;
}

void UiCarouselIntro::reset() {
  anchor = nullptr;
  screen = nullptr;
  active = 0;
  update_count = 0;
  ui_stage_transition_set_duration(this, cc::kIntroDuration);
}

void UiCarouselIntro::begin(UiElement* outgoing, UiElement* incoming) {
  UiStageTransition::begin(outgoing, incoming);
  anchor = outgoing;
  // Null when the incoming element is not a carousel screen; update then only places the anchor.
  screen = dynamic_cast<UiCarouselScreen*>(incoming);
  active = 1;
  carousel_intro_progress = 0.0f;
  if (screen != nullptr) saved_transform = *ui_element_matrix_ptr(screen);
}

void UiCarouselIntro::update(float dt) {
  UiElement::update(dt);
  ++update_count;
  if (anchor != nullptr) {
    Mat44 t;
    mat44_translation(&t, cc::kAnchorX, 0.0f, 0.0f);
    ui_element_set_matrix(anchor, &t);
  }
  if (!active || screen == nullptr) return;
  const float p = ui_stage_current_progress();
  const float e = ease_in_out_cubic(p, 0.0f, 1.0f, 1.0f);
  // The spin runs from -kIntroSpin to 0, so the ring turns into its resting position as the screen
  // grows. At e = 0.5 half of the spin is left.
  carousel_set_spin(screen, (e - 1.0f) * cc::kIntroSpin);
  carousel_intro_progress = e;
  Mat44 s = mat44_identity();
  s.m[0][0] = s.m[1][1] = s.m[2][2] = e;
  Mat44 t1, t2, a, m;
  mat44_translation(&t1, cc::kIntroPivotX, cc::kIntroPivotY, 0.0f);
  mat44_translation(&t2, cc::kViewCentreX, cc::kViewCentreY, 0.0f);
  // Shifts by the pivot, scales, then moves to the view centre. The pivot shift is scaled with the
  // content, while the view centre is not, so the screen grows towards its place. The extra y
  // offset fades out as e reaches 1.
  matrix_multiply(&a, &t1, &s);
  matrix_multiply(&m, &a, &t2);
  m.m[3][1] += (1.0f - e) * cc::kIntroRise;
  ui_element_set_matrix(screen, &m);
}

void UiCarouselIntro::finish() {
  if (screen != nullptr) {
    // Restores the matrix saved in begin and clears the spin, so the screen rests exactly where it
    // was whatever the last update left.
    ui_element_set_matrix(screen, &saved_transform);
    carousel_set_spin(screen, 0.0f);
  }
  active = 0;
  carousel_intro_progress = 0.0f;
  UiStageTransition::finish();
}

}  // namespace vantor
