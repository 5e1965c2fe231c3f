/*
 * Keeps the front end's one drawn scene and sends each mode's enter, update and draw work through
 * a table of function pointers. menu_scene_ensure picks the scene class, whose constructor
 * installs its table. front_mode_switch stores the mode and runs its enter operation;
 * menu_scene_step and front_mode_draw then look up the same slot number. The mode, its timer and
 * the GPU resources live in the scene object, which gives the resources back when it is destroyed.
 */
#include "frontend/menu_scene/menu_scene.h"

#include <cmath>

#include "core/bases/shaped_kind.h"
#include "frontend/model/front_state.h"
#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_scene_enters.h"
#include "frontend/menu_scene/menu_scene_meshes.h"
#include "frontend/menu_scene/menu_scene_passes.h"
#include "game/flow/game_object.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/textures.h"

namespace vantor {
namespace mc = menu_scene_constants;

MenuScene* menu_scene = nullptr;

namespace {

// The title's tables: which operation each mode enters, steps and draws
// with. The standard scene snaps its scroll when it enters the cell view;
// the main menu's modes (1, 2) leave the screen to the menu's own scene.
MenuSceneOps make_ops(bool standard) {
  // Slots not assigned below stay null and are skipped. Modes 0, 1, 2, 6, 9, 10 and 15 have no
  // enter operation, so they start from the cells as the previous mode left them.
  MenuSceneOps o;
  o.enter[3] = menu_scene_enter_selected;
  o.enter[4] = menu_scene_enter_full;
  o.enter[5] = standard ? menu_scene_enter_snap_scroll : menu_scene_enter_layout;
  o.enter[7] = menu_scene_enter_shift_scroll;
  o.enter[8] = menu_scene_enter_all_cells;
  o.enter[11] = menu_scene_enter_session_item;
  o.enter[12] = menu_scene_enter_results;
  o.enter[13] = menu_scene_enter_session_item_drop;
  o.enter[14] = menu_scene_enter_next_item;
  // The standard scene's grid views turn the resting selection's model.
  void (*grid_draw)(MenuScene*) = standard ? menu_scene_full_draw : menu_scene_draw;
  o.draw[3] = grid_draw;
  o.draw[4] = grid_draw;
  o.draw[5] = grid_draw;
  o.draw[6] = menu_scene_draw_grid_reveal;
  o.draw[7] = menu_scene_draw_grid_reveal;
  o.draw[8] = menu_scene_draw_grid_reveal;
  o.draw[9] = menu_scene_draw_grid_reveal;
  o.draw[10] = menu_scene_draw_grid_selected;
  o.draw[11] = menu_scene_draw_marked;
  o.draw[12] = menu_scene_draw_grid_selected;
  o.draw[13] = menu_scene_draw_marked;
  o.draw[14] = grid_draw;
  o.draw[15] = menu_scene_draw_grid_reveal;
  o.update[1] = menu_scene_update_spin_timed;
  o.update[2] = menu_scene_update_spin;
  o.update[3] = menu_scene_update;
  o.update[4] = menu_scene_update;
  o.update[5] = menu_scene_update;
  o.update[6] = menu_scene_update_spin;
  o.update[7] = menu_scene_update_spin;
  o.update[8] = menu_scene_update_intro;
  // The way back to the menu: the grid sinks and fades while the drum spins
  // up, then the free spin of mode 2 takes over.
  o.update[9] = menu_scene_update_collapse;
  o.update[10] = menu_scene_update_raise_to_target;
  o.update[11] = menu_scene_update_lower_to_rest;
  o.update[12] = menu_scene_update_raise_to_target;
  o.update[13] = menu_scene_update_lower_to_target;
  o.update[14] = menu_scene_update_follow_raise;
  o.update[15] = menu_scene_update_collapse;
  return o;
}

void release_buffer(VertexBuffer** b) {
  vertex_buffer_destroy(b);
  *b = nullptr;
}

}  // namespace

// The table's address also tells the scene classes apart: on_open compares pointers, so both
// accessors must keep returning the same static object.
const MenuSceneOps& menu_scene_standard_ops() {
  static const MenuSceneOps ops = make_ops(true);
  return ops;
}

const MenuSceneOps& menu_scene_alternate_ops() {
  static const MenuSceneOps ops = make_ops(false);
  return ops;
}

// ----- construction and release

MenuScene::MenuScene() {
  // ops is still null here. The derived constructor sets it, and until then the mode methods do
  // nothing.
  mt19937_rewind(&generator);
  mat44_identity(&preview_orientation);
}

// With ops cleared first, a mode method called during teardown does nothing. The swaps with empty
// vectors give back the capacity that clear() keeps.
MenuScene::~MenuScene() {
  ops = nullptr;
  menu_scene_release_gpu(this);
  std::vector<MenuCell>().swap(cells);
  std::vector<SceneTextureEntry>().swap(textures);
  labels.clear();
  kind_batches.clear();
}

void MenuScene::on_open() {
  if (ops == &menu_scene_alternate_ops())
    menu_scene_setup_b(this);
  else
    menu_scene_setup_a(this);
}
void MenuScene::on_action_reset() {}

void MenuScene::leave_mode() {
  if (ops && ops->leave) ops->leave(this);
}

// The bound check protects the 16-entry table, since a mode number outside it can be stored.
void MenuScene::enter_mode(uint32_t m, uint32_t previous) {
  if (ops && m < 16 && ops->enter[m]) ops->enter[m](this, previous);
}

void MenuScene::update_mode(uint32_t m, float step) {
  if (ops && m < 16 && ops->update[m]) ops->update[m](this, step);
}

void MenuScene::draw_mode(uint32_t m) {
  if (ops && m < 16 && ops->draw[m]) ops->draw[m](this);
}

MenuSceneFull::MenuSceneFull() { ops = &menu_scene_standard_ops(); }

// Runs before the base destructor, while the preview reference and the sound handle still exist;
// the base class cannot reach them.
MenuSceneFull::~MenuSceneFull() { menu_scene_release_preview(this); }

MenuSceneReduced::MenuSceneReduced() { ops = &menu_scene_alternate_ops(); }

// The class is chosen once, at creation. A later change of reduced_front_end takes effect only
// after menu_scene_destroy_global. Without a game object the full scene is made.
MenuScene* menu_scene_ensure() {
  if (menu_scene == nullptr) {
    const GameObject* g = game_object_get();
    if (g != nullptr && g->reduced_front_end != 0)
      menu_scene = new MenuSceneReduced();
    else
      menu_scene = new MenuSceneFull();
  }
  return menu_scene;
}

void menu_scene_destroy_global() {
  delete menu_scene;
  menu_scene = nullptr;
}

void menu_scene_release_gpu(MenuScene* s) {
  // Submitted frames may still read these resources, so the wait has to come before the first
  // release.
  render_wait_idle();
  s->cells.clear();
  for (SceneTextureEntry& e : s->textures) texture_release(&e.texture);
  s->textures.clear();
  for (Texture*& t : s->item_textures) texture_release(&t);
  texture_release(&s->tube_texture);
  for (Texture*& t : s->glow_textures) texture_release(&t);
  for (GlyphBatch& g : s->glyph_batches) texture_release(&g.texture);
  for (SceneBatch& b : s->batches) release_buffer(&b.vertex_buffer);
  release_buffer(&s->overlay_buffer);
  release_buffer(&s->item_buffer);
  release_buffer(&s->texture_quad_buffer);
  for (auto& [key, batch] : s->kind_batches) release_buffer(&batch.vertex_buffer);
  // SceneBatch has no destructor, so the buffers must be released before the map that holds their
  // pointers is cleared.
  s->kind_batches.clear();
  for (VertexBuffer*& b : s->glow_buffers) release_buffer(&b);
  s->glow_quad_count = 0;
  menu_scene_drop_preview_shape(s);
  for (auto& [key, label] : s->labels) {
    release_buffer(&label.vertex_buffer);
    texture_release(&label.texture);
  }
  s->labels.clear();
  for (GlyphBatch& g : s->glyph_batches) release_buffer(&g.vertex_buffer);
}

void menu_scene_release_preview(MenuSceneFull* s) {
  menu_scene_release_gpu(s);
  preview_mesh_ref_clear(&s->preview_holder);
  // A slot of 0 or more marks a live instance. The handle is reset after the command so the scene
  // does not hold on to the old one.
  if (s->sound_instance.slot >= 0) {
    front_sound_calls().command7(s->sound_instance);
    s->sound_instance = kNullSoundHandle;
  }
  s->preview_sound_flag = 0;
}

// ----- mode switch

uint32_t front_end_mode() { return menu_scene != nullptr ? menu_scene->mode : 0; }

// Switching to the current mode does nothing, so its timer runs on. Otherwise leave_mode still
// sees the old mode, while the enter operation sees the new one with the timer at 0. Going from 5
// to 7 calls enter[7] with previous 5. A negative number is stored as a large unsigned one and
// enters nothing.
void front_mode_switch(MenuScene* s, int32_t m) {
  if (s->mode == uint32_t(m)) return;
  s->leave_mode();
  const uint32_t previous = s->mode;
  s->mode = uint32_t(m);
  s->mode_timer = 0.0f;
  if (uint32_t(m) < 16 && m != 9) s->enter_mode(uint32_t(m), previous);
}

void front_mode_draw(MenuScene* s) {
  // Unsigned subtraction turns mode 0 into 4294967295, so one comparison admits exactly 1 to 15.
  if (s->mode - 1u < 15u) s->draw_mode(s->mode);
}

// ----- step and small operations

void menu_scene_step(MenuScene* s, float step) {
  // The timer advances before the update, which therefore sees the time including this step. It
  // also runs in mode 0, which has no update.
  s->mode_timer += step;
  if (s->mode - 1u < 15u) s->update_mode(s->mode, step);
}

void menu_scene_release_item_buffer(MenuScene* s) { release_buffer(&s->item_buffer); }

void menu_scene_restart_effect_sound(MenuScene* s) {
  menu_scene_release_item_buffer(s);
  s->effect_time = mc::kEffectStartA;
  front_sound_calls().trigger(mc::kSoundEffectRestart);
}

void menu_scene_restart_effect(MenuScene* s) {
  menu_scene_release_item_buffer(s);
  s->effect_time = mc::kEffectStartB;
}

void menu_scene_noop(MenuScene*) {}

void menu_scene_set_scroll_selector(MenuScene* s, uint32_t value) { s->scroll_selector = value; }

float menu_scene_scroll_offset(const MenuScene* s) {
  return s->scroll_selector == 1 || s->scroll_selector == 2 ? mc::kOffset2 : mc::kOffset1;
}

// Keeps the handle, unlike menu_scene_release_preview, so menu_scene_full_draw can use the same
// instance for the next selection.
void menu_scene_sound_command14(MenuSceneFull* s) {
  if (s->sound_instance.slot >= 0) front_sound_calls().command14(s->sound_instance, mc::kSoundCommandText);
}

void menu_scene_release_textures(MenuScene* s) {
  for (size_t i = 0; i < s->textures.size(); ++i) texture_release(&s->textures[i].texture);
}

// Clamps the sine to the range from kDrumAxisX to 1, then returns kHalfCell + kHalfCell * c. A
// sine of 0 inside that range gives kHalfCell, and a sine of 1 gives twice that.
float menu_pulse(const MenuScene*, float t) {
  const float sn = float(std::sin(double(t * mc::kPulseRate)));
  float c = sn;
  if (sn <= mc::kDrumAxisX)
    c = mc::kDrumAxisX;
  else if (sn >= 1.0f)
    c = 1.0f;
  return std::fma(mc::kHalfCell, c, mc::kHalfCell);
}

}  // namespace vantor
