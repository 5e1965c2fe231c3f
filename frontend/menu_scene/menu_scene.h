// The front end's drawn menu scene: the mode (0-15) and the time in it, the
// drum's scroll angle, the batches, buffers and textures the scene draws
// with and one animation record per grid cell. One instance, in
// `menu_scene`; each mode has an enter, update and draw operation, found
// in the scene's operation table.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/maths/random.h"
#include "platform/maths/vector_math.h"
#include "render/shape_mesh/preview_mesh.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

struct VertexBuffer;
struct Texture;
class ShapedKind;

struct SceneBatch {
  VertexBuffer* vertex_buffer = nullptr;
  void* write_position = nullptr;
  const void* material = nullptr;
  const void* second_resource = nullptr;
  int32_t quad_count = 0;
};

struct GlyphBatch {
  Texture* texture = nullptr;
  VertexBuffer* vertex_buffer = nullptr;
  void* write_position = nullptr;
  int32_t quad_count = 0;
};

struct LabelBatch : GlyphBatch {
  int32_t layer = 0;
  int32_t blend_mode = 0;
};

struct SceneTextureEntry {
  Texture* texture = nullptr;
  uint32_t words[2] = {};
};

struct MenuCell {
  uint32_t cell_index = 0;
  float height = 0.0f;
  float target = 0.0f;
  float rest_value = 0.0f;
  float appear_timer = 0.0f;
  float appear = 0.0f;
  float highlight = 0.0f;
  float entrance = 0.0f;
  float phase = 0.0f;
};

class MenuScene;

// A scene class's operations by mode: leave, enter 0-15 (with the previous
// mode), update 1-15 (with the step), draw 1-15. Null slots do nothing.
struct MenuSceneOps {
  void (*leave)(MenuScene* scene) = nullptr;
  void (*enter[16])(MenuScene* scene, uint32_t previous) = {};
  void (*update[16])(MenuScene* scene, float step) = {};
  void (*draw[16])(MenuScene* scene) = {};
};

class MenuScene {
 public:
  MenuScene();  // menu_scene_base_construct
  virtual ~MenuScene();  // menu_scene_destruct

  // Each front-end opening; must be harmless when repeated.
  virtual void on_open();
  // The front end's action table was reset.
  virtual void on_action_reset();
  virtual void leave_mode();
  virtual void enter_mode(uint32_t mode, uint32_t previous);
  virtual void update_mode(uint32_t mode, float step);
  virtual void draw_mode(uint32_t mode);

  const MenuSceneOps* ops = nullptr;

  RandomMt19937 generator;
  uint32_t mode = 2;
  SceneBatch batches[5];
  std::map<const void*, SceneBatch> kind_batches;
  std::map<uint32_t, LabelBatch> labels;
  GlyphBatch glyph_batches[12];
  VertexBuffer* glow_buffers[3] = {};
  Texture* glow_textures[3] = {};
  int32_t glow_quad_count = 0;
  std::vector<SceneTextureEntry> textures;
  VertexBuffer* texture_quad_buffer = nullptr;
  VertexBuffer* overlay_buffer = nullptr;
  VertexBuffer* item_buffer = nullptr;
  Texture* tube_texture = nullptr;
  Texture* item_textures[3] = {};
  ShapedKind* preview_shape = nullptr;  // owned
  std::vector<MenuCell> cells;
  Mat44 preview_orientation;
  float mode_timer = 0.0f;
  float scroll_angle = 0.0f;
  float spin_velocity = 0.0f;
  float entrance_fade = 1.0f;
  float reveal_level = 0.0f;
  float effect_time = 0.0f;
  int32_t item_quad_count = 0;
  int32_t last_drawn_column = -1;
  int32_t last_drawn_row = -1;
  int32_t result_lift_level = 0;
  uint32_t cell_seed = 0;
  int32_t next_item_cell = -1;
  uint32_t scroll_selector = 0;
};

// The standard scene adds the preview and its sound.
class MenuSceneFull : public MenuScene {
 public:
  MenuSceneFull();  // menu_scene_construct
  ~MenuSceneFull() override;

  float scroll_velocity = 0.0f;
  float preview_timer = 0.0f;
  PreviewMeshRef preview_holder;  // the item preview while it shows the selection
  SoundHandle sound_instance = kNullSoundHandle;
  uint8_t preview_sound_flag = 0;
};

class MenuSceneReduced : public MenuScene {
 public:
  MenuSceneReduced();  // menu_scene_construct_alt
};

extern MenuScene* menu_scene;
// Creates `menu_scene` when there is none, as the variant byte chooses.
MenuScene* menu_scene_ensure();
void menu_scene_destroy_global();

// The title's operation tables of the two scene classes.
const MenuSceneOps& menu_scene_standard_ops();
const MenuSceneOps& menu_scene_alternate_ops();

// Every GPU resource back, after the GPU has finished with them.
void menu_scene_release_gpu(MenuScene* scene);
void menu_scene_release_preview(MenuSceneFull* scene);

// Mode switch and drawing by mode.
void front_mode_switch(MenuScene* scene, int32_t mode);
// The front-end mode the last switch stored; 0 without a scene.
uint32_t front_end_mode();
void front_mode_draw(MenuScene* scene);

// Step and small operations.
void menu_scene_step(MenuScene* scene, float step);
void menu_scene_release_item_buffer(MenuScene* scene);
void menu_scene_restart_effect_sound(MenuScene* scene);
void menu_scene_restart_effect(MenuScene* scene);
void menu_scene_noop(MenuScene* scene);
void menu_scene_set_scroll_selector(MenuScene* scene, uint32_t value);
float menu_scene_scroll_offset(const MenuScene* scene);
void menu_scene_sound_command14(MenuSceneFull* scene);
void menu_scene_release_textures(MenuScene* scene);
float menu_pulse(const MenuScene* scene, float t);


// The per-step animation: entrance fade, the scroll spring towards the
// selected row and the cells' pass.
void menu_scene_update(MenuScene* scene, float step);
void menu_cells_animate(MenuScene* scene, float step);
// Per-step animation pieces.
void menu_scene_entrance_fade_step(MenuScene* scene);
void menu_scene_follow_step(MenuScene* scene, float step);
// The scroll angle the follow spring moves towards.
float menu_scene_scroll_target(const MenuScene* scene);
// Puts the selected row where the follow spring brings it to rest, at once
// and at rest.
void menu_scene_scroll_settle(MenuScene* scene);
// Turns the drum to within `swing` of where the follow spring brings it to
// rest (the same place, a whole turn aside or not): a spring from there
// swings the grid in from just past the view's edge.
void menu_scene_scroll_near(MenuScene* scene, float swing);
// Brings value within one step of centre by whole steps (nothing for a
// step that is not positive).
void menu_scene_scroll_wrap(float* value, float step, float centre);

// Mode updates.
void menu_scene_update_spin(MenuScene* scene, float step);
void menu_scene_update_spin_timed(MenuScene* scene, float step);
void menu_scene_update_follow(MenuScene* scene, float step);
void menu_scene_update_follow_raise(MenuScene* scene, float step);
void menu_scene_update_intro(MenuScene* scene, float step);
void menu_scene_update_collapse(MenuScene* scene, float step);
void menu_scene_update_raise_to_target(MenuScene* scene, float step);
void menu_scene_update_raise_and_hold(MenuScene* scene, float step);
void menu_scene_update_lower_to_target(MenuScene* scene, float step);
void menu_scene_update_lower_to_rest(MenuScene* scene, float step);
void menu_cells_raise_step(MenuScene* scene, float amount);
void menu_scene_scroll_by(MenuScene* scene, float delta);

}  // namespace vantor
