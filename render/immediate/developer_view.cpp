/*
 * Draws a debug overlay over the frame in play and switches the free camera, both behind a flag.
 * The step follows the play phase and the pad, and passes the shader folder on for reloading; the
 * draw sets the render state, then puts down the grid, the axes and the text line in that order.
 * Both work on one builder and one font, which the two init functions set up and register for
 * release at exit. The flags are guarded for use from two threads, while the state kept between
 * steps has no lock.
 */
#include "render/immediate/developer_view.h"

#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>
#include <string>

#include "kiln/cvar/cvar.h"
#include "platform/system/exit_table.h"
#include "platform/system/user_slot.h"
#include "render/api/render_api.h"
#include "render/camera/projection.h"
#include "render/device/target_cache.h"
#include "render/immediate/constants.h"
#include "render/immediate/imm_device.h"
#include "render/play/play_source.h"
#include "render/shaders/shader_reload.h"

namespace vantor {
namespace ic = immediate_constants;

namespace {

// The flags are set on the host's thread and read on the title's.
struct DeveloperFlags {
  std::atomic<bool> on{false};
  // Guards folder: a string must not be read while another thread assigns it.
  std::mutex folder_lock;
  std::string folder;
};

DeveloperFlags& flags() {
  static auto* f = new DeveloperFlags;  // flags may be read during exit
  return *f;
}

// Returns a copy made under the lock, so the caller's text stays whole when the setter replaces
// the flag's.
std::string shader_folder() {
  DeveloperFlags& f = flags();
  std::lock_guard<std::mutex> guard(f.folder_lock);
  return f.folder;
}

// The registrar gets the address of the flag itself, which stays valid because the object behind
// flags() is never deleted. Building that object on first call also frees it from the order of
// static initialisation.
kiln::cvar::FlagRegistrar g_developer_view_flag(kiln::cvar::BoolFlag(
    ic::kDeveloperViewFlag, "Debug",
    "Developer view: in play the free camera flies (LB + RB + BACK on pad 0 switches it), and the "
    "ground grid, the axes and a line with the free camera's state and the frame number are drawn "
    "over the frame.",
    &flags().on));

kiln::cvar::FlagRegistrar g_shader_folder_flag([] {
  kiln::cvar::FlagEntry e;
  e.name = ic::kShaderFolderFlag;
  e.type = kiln::cvar::FlagType::kString;
  e.group = "Debug";
  e.help = "With the developer view on: a folder of the built-in shaders' sources (such as "
           "render/shaders/glsl); a program whose source there changes is rebuilt while the game runs.";
  e.setter = [](const std::string& v) {
    DeveloperFlags& f = flags();
    std::lock_guard<std::mutex> guard(f.folder_lock);
    f.folder = v;
    return true;
  };
  e.getter = [] { return shader_folder(); };
  // Nothing to do on a change, since developer_view_step reads the folder again at each step while
  // the view is on.
  e.on_applied = [] {};
  e.lifecycle = kiln::cvar::kLifecycleLive;
  e.default_value = "";
  return e;
}());

// What is remembered between calls. The first two fields hold the last step's values, so that a
// change can be told from a steady state.
struct DeveloperState {
  bool play_running = false;  // as the last step saw it
  bool combination_held = false;
  bool camera_switched_on = false;  // the developer view turned the free camera on
  bool font_tried = false;
};

DeveloperState& state() {
  static DeveloperState s;
  return s;
}

// Writes the global and camera_switched_on together, so that turning the view off later ends only
// a free camera that was switched on here.
void free_camera_switch(bool on) {
  free_camera_enabled = on ? 1 : 0;
  state().camera_switched_on = on;
  spdlog::info("developer view: free camera {}", on ? "on" : "off");
}

bool combination_held() {
  UserSlotSource* source = user_slot_source();
  const PadSlot* slot = source != nullptr ? source->get_user_slot_entry(0) : nullptr;
  if (slot == nullptr) return false;
  // Each control has to read above 0.5. Written as "not greater", the test also takes a NaN as not
  // pressed.
  for (int control : ic::kToggleControls)
    if (!(source->gamepad_control_value(*slot, control) > ic::kTogglePressed)) return false;
  return true;
}

void immediate_builder_exit() { imm_builder_release(&immediate_builder()); }
void grid_font_exit() {
  grid_font_release(&grid_font());
  // Cleared so that the next drawing_ready loads the font again after this release.
  state().font_tried = false;
}

// The builder's device objects and the font, made once; false while the
// builder cannot draw.
bool drawing_ready() {
  ImmediateBuilder& b = immediate_builder();
  // A builder marked as failed leaves here, before another setup attempt and another error line.
  if (imm_builder_setup_failed(&b)) return false;
  if (b.quad_index_buffer == nullptr && imm_builder_device_setup(&b) == 0) {
    spdlog::error("developer view: the immediate builder's device objects could not be made");
    return false;
  }
  DeveloperState& s = state();
  if (!s.font_tried) {
    // Set before the load, so a file that cannot be read is tried and warned about once, not at
    // each frame.
    s.font_tried = true;
    if (grid_font_load(&grid_font(), &b) != 0)
      spdlog::warn("developer view: the grid font {} could not be read; no text is drawn", ic::kGridFontFile);
  }
  // Also reached without a font: the grid and the axes need only the builder.
  return true;
}

// One line set through the camera matrix given: the axes, or the grid.
void draw_lines(ImmediateBuilder& b, const Mat44& matrix, bool axes) {
  // Row 3 of the camera's world matrix serves as the eye, row 2 as the viewing direction and row 1
  // as up; the target is the eye plus row 2.
  const Mat44& c = game_camera_world_matrix;
  const Vec3 eye{c.m[3][0], c.m[3][1], c.m[3][2]};
  const Vec3 target{eye.x + c.m[2][0], eye.y + c.m[2][1], eye.z + c.m[2][2]};
  const Vec3 up{c.m[1][0], c.m[1][1], c.m[1][2]};
  imm_set_camera(&b, &eye, &target, &up, 0.0f, 0.0f, &matrix);
  if (!imm_begin(&b, ic::kLineList)) return;
  if (axes)
    imm_draw_axes(&b);
  else
    imm_draw_grid(&b, ic::kGridHalfBlocks, ic::kGridHeight, ic::kGridSpacing, true);
  imm_end(&b);
  imm_builder_draw(&b);
}

void draw_text_line(ImmediateBuilder& b, GridFont& font) {
  imm_set_screen_size(&b, display_info.width, display_info.height);
  if (!grid_font_begin(&font)) return;
  // 64 bytes are enough: the fixed words with OFF take 23, even a 64-bit frame number at most 20,
  // and the closing zero one.
  char text[64];
  developer_view_text(text, sizeof text);
  float box[4];
  developer_view_text_box(box);
  const float pad = ic::kTextPadding;
  // Takes the padding at top and bottom back out of the box's height, which leaves the bare line
  // height.
  const float line = box[3] - box[1] - 2 * pad;
  // The builder's y runs up from the frame's foot.
  const float y = float(display_info.height) - box[1] - pad - line;
  // With a frame 720 high and a line of 20, the box's top is 12 and y is 720 - 12 - 4 - 20 = 684;
  // the box then runs from 680 to 708, which leaves the same 12 above it.
  grid_font_fill_rect(&font, box[0], y - pad, box[2] - box[0], line + 2 * pad, ic::kTextBoxColour, 0, 0);
  grid_font_draw_text(&font, text, box[0] + pad, y, ic::kTextScale, ic::kTextColour, 0, 0);
  grid_font_end(&font);
  imm_builder_draw(&b);
}

}  // namespace

bool developer_view_enabled() { return flags().on; }

ImmediateBuilder& immediate_builder() {
  static ImmediateBuilder builder;
  return builder;
}

GridFont& grid_font() {
  static GridFont font;
  return font;
}

void immediate_builder_init() {
  imm_builder_construct(&immediate_builder());
  exit_thunk_register(&immediate_builder_exit, "immediate_builder");
}

void grid_font_global_init() {
  grid_font_init(&grid_font());
  state().font_tried = false;
  exit_thunk_register(&grid_font_exit, "grid_font");
}

void developer_view_text(char* out, uint32_t size) {
  // With no room even for the closing zero nothing is written; size - 1 below would wrap round.
  if (size == 0) return;
  // At most size - 1 characters are written and r.out points just past the last one, so the
  // closing zero fits even when the text is cut.
  const auto r = fmt::format_to_n(out, size - 1, ic::kTextFormat, free_camera_enabled ? "ON" : "OFF",
                                  render_frame_count);
  *r.out = 0;
}

// Gives left, top, right and bottom with the padding included, y counted down from the frame's
// top. The right edge moves with the text, as ON, OFF and the frame number differ in width.
void developer_view_text_box(float* out) {
  char text[64];
  developer_view_text(text, sizeof text);
  const GridFont& font = grid_font();
  const float pad = ic::kTextPadding;
  // Along the top, right of the HUD's clock and left of its target panel:
  // at the left margin it stood over the HUD's name box.
  out[0] = std::floor(float(display_info.width) * ic::kTextAcross) - pad;
  out[1] = ic::kTextMargin - pad;
  out[2] = out[0] + grid_font_text_width(&font, text, ic::kTextScale) + 2 * pad;
  out[3] = out[1] + grid_font_line_height(&font, ic::kTextScale) + 2 * pad;
}

void developer_view_step() {
  DeveloperState& s = state();
  if (!developer_view_enabled()) {
    // Switched off while running: what it turned on goes off.
    if (s.camera_switched_on) free_camera_switch(false);
    // Forgotten so that switching the view on again during play counts as entering play and turns
    // the camera on.
    s.play_running = false;
    return;
  }
  const bool running = render_play_source().play_phase_is_running(0) != 0;
  // Only a change of phase sets the camera; between changes the choice made on the pad stands.
  if (running != s.play_running) {
    s.play_running = running;
    if (running && free_camera_enabled == 0) free_camera_switch(true);
    if (!running && free_camera_enabled != 0) free_camera_switch(false);
  }
  const bool held = running && combination_held();
  // Acts on the first step of a press: a combination held for 30 steps switches once, and one step
  // without it is needed before it switches again.
  if (held && !s.combination_held) free_camera_switch(free_camera_enabled == 0);
  s.combination_held = held;
  // Runs while the view is on, in play or not.
  shader_reload_step(shader_folder());
}

void developer_view_draw() {
  if (!developer_view_enabled() || render_play_source().play_phase_is_running(0) == 0) return;
  if (!drawing_ready()) return;
  ImmediateBuilder& b = immediate_builder();
  // Target, viewport, depth, cull and blend are set here, ahead of the first of the three draws.
  render_set_render_target(0, frame_colour_surface());
  render_set_viewport_transform(1);
  render_set_depth_mode(ic::kOverlayDepthMode);
  render_set_cull_mode(0);
  render_set_blend_mode(0, ic::kOverlayBlendMode, nullptr);
  // The grid's plane y = height turned into the fields' ground, z = height.
  Mat44 turned, grid;
  mat44_rotation_x(&turned, ic::kGridTurn);
  // The turn goes in ahead of the view projection, so the grid is laid flat in the world before
  // the camera's transform applies.
  matrix_multiply(&grid, &turned, &game_camera_view_projection);
  draw_lines(b, grid, false);
  Mat44 scaled;
  mat44_identity(&scaled);
  // The fourth factor stays 1: scaled like the others, it would cancel the lengthening in the
  // perspective divide.
  const Vec4 axis_scale{ic::kAxisLength, ic::kAxisLength, ic::kAxisLength, 1.0f};
  matrix_scale(&scaled, &scaled, &axis_scale);
  Mat44 axes;
  matrix_multiply(&axes, &scaled, &game_camera_view_projection);
  draw_lines(b, axes, true);
  // Comes after both line sets because it replaces their camera with a projection of the screen's
  // size.
  draw_text_line(b, grid_font());
  // The view constants were written here: the next selection loads its own.
  projection_mode = ProjectionMode::None;
}

}  // namespace vantor
