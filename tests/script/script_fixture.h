// A play's script context made as play start makes it, over a recorder of
// the game services, and helpers that run Lua text on its states.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "script/host/script_host.h"
#include "script/script_game.h"

namespace vantor::test {

inline std::string vec_text(const Vec4* v) {
  char b[96];
  std::snprintf(b, sizeof b, "{%g,%g,%g,%g}", v->x, v->y, v->z, v->w);
  return b;
}

// Every game call as one line of text.
class RecordingGame : public ScriptGameServices {
 public:
  std::vector<std::string> calls;
  uint8_t suspended = 0;
  bool object_found = false;
  Vec4 object_position;
  Vec4 corner{7, 8, 0, 0};
  bool throw_on_spawn = false;

  void add(const std::string& s) { calls.push_back(s); }
  static std::string n(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
  }

  uint8_t play_is_suspended(uint8_t flag) override { return suspended; }
  void script_camera_step(ScriptCamera* camera, float dt) override { add("camera_step " + n(dt)); }
  void script_camera_return_to_game(ScriptCamera* camera, float duration) override {
    add("camera_return " + n(duration));
  }
  void create_entity(int32_t kind, const Vec4* p, float heading) override {
    if (throw_on_spawn) throw std::runtime_error("out of entities");
    add("create_entity " + n(kind) + " " + vec_text(p) + " " + n(heading));
  }
  void spawn_clear_standard(int32_t kind) override { add("spawn_clear_standard " + n(kind)); }
  void spawn_clear_countdown(int32_t kind) override { add("spawn_clear_countdown " + n(kind)); }
  void spawn_at_all_anchors(int32_t kind) override { add("spawn_at_all_anchors " + n(kind)); }
  void spawn_at_anchor(int32_t kind, int32_t index) override { add("spawn_at_anchor " + n(kind) + " " + n(index)); }
  void spawn_ring_around_target(int32_t kind, int32_t count, float radius) override {
    add("spawn_ring_around_target " + n(kind) + " " + n(count) + " " + n(radius));
  }
  void spawn_entity_edge_line(int32_t kind, int32_t side) override {
    add("spawn_entity_edge_line " + n(kind) + " " + n(side));
  }
  void spawn_entity_line(int32_t kind, const Vec4* a, const Vec4* b, int32_t count) override {
    add("spawn_entity_line " + n(kind) + " " + vec_text(a) + " " + vec_text(b) + " " + n(count));
  }
  void spawn_entity_line_with_heading(int32_t kind, const Vec4* a, const Vec4* b, int32_t count,
                                      float heading) override {
    add("spawn_entity_line_with_heading " + n(kind) + " " + vec_text(a) + " " + vec_text(b) + " " + n(count) + " " +
        n(heading));
  }
  void spawn_ring_on_axis(int32_t kind, uint8_t flag, int32_t count) override {
    add("spawn_ring_on_axis " + n(kind) + " " + n(flag) + " " + n(count));
  }
  void spawn_ring_upright(int32_t kind, uint8_t flag, int32_t count) override {
    add("spawn_ring_upright " + n(kind) + " " + n(flag) + " " + n(count));
  }
  void spawn_ring_flat(int32_t kind, int32_t count) override { add("spawn_ring_flat " + n(kind) + " " + n(count)); }
  void spawn_ring_tilted(int32_t kind, float tilt, int32_t count) override {
    add("spawn_ring_tilted " + n(kind) + " " + n(tilt) + " " + n(count));
  }
  void spawn_ring_on_sphere(int32_t kind, float polar, int32_t count) override {
    add("spawn_ring_on_sphere " + n(kind) + " " + n(polar) + " " + n(count));
  }
  void spawn_ring_at_depth(int32_t kind, int32_t count, float depth) override {
    add("spawn_ring_at_depth " + n(kind) + " " + n(count) + " " + n(depth));
  }
  void spawn_ring_at_depth_facing(int32_t kind, int32_t count, float depth, float heading) override {
    add("spawn_ring_at_depth_facing " + n(kind) + " " + n(count) + " " + n(depth) + " " + n(heading));
  }
  void spawn_edge_line(int32_t kind, int32_t side, uint8_t mirrored) override {
    add("spawn_edge_line " + n(kind) + " " + n(side) + " " + n(mirrored));
  }
  void spawn_scatter(int32_t kind, const Vec4* centre, float scatter, int32_t count) override {
    add("spawn_scatter " + n(kind) + " " + vec_text(centre) + " " + n(scatter) + " " + n(count));
  }
  void spawn_type_54_cluster(const Vec4* centre, const Vec4* direction, int32_t count, float scatter) override {
    add("spawn_type_54_cluster " + vec_text(centre) + " " + vec_text(direction) + " " + n(count) + " " + n(scatter));
  }
  void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float radius) override {
    add("spawn_entity_ring " + n(kind) + " " + vec_text(centre) + " " + n(count) + " " + n(radius));
  }
  void choose_anchor_near_target(Vec4* out) override {
    add("choose_anchor_near_target");
    *out = corner;
  }
  void focus_event_start(const Vec4* point) override { add("focus_event_start " + vec_text(point)); }
  bool scripted_entity_position(int32_t id, Vec4* out) override {
    add("scripted_entity_position " + n(id));
    if (object_found) *out = object_position;
    return object_found;
  }
  void zone_create(const Vec4* p) override { add("zone_create " + vec_text(p)); }
  void zone_create_placed() override { add("zone_create_placed"); }
  void ring_spawner_create_placed(int32_t kind, int32_t count, float period) override {
    add("ring_spawner_create_placed " + n(kind) + " " + n(count) + " " + n(period));
  }
  void ring_spawner_create(const Vec4* p, int32_t kind, int32_t count, float period) override {
    add("ring_spawner_create " + vec_text(p) + " " + n(kind) + " " + n(count) + " " + n(period));
  }
  void marker_spawn(int32_t kind, const Vec4* p) override { add("marker_spawn " + n(kind) + " " + vec_text(p)); }
  void pickup_spawn() override { add("pickup_spawn"); }
  void drifter_group_reset() override { add("drifter_group_reset"); }
  void drifter_marking(uint8_t on) override { add("drifter_marking " + n(on)); }
  void formation_image_load(const char* name) override { add(std::string("formation_image_load ") + name); }
  int32_t formation_point_count(const char* name) override {
    add(std::string("formation_point_count ") + name);
    return 7;
  }
  void formation_spawn_type68(const Vec4* p, const char* name, int32_t value, float a, float b) override {
    add("formation_spawn_type68 " + vec_text(p) + " " + name + " " + n(value) + " " + n(a) + " " + n(b));
  }
  void formation_spawn_type80(const Vec4* p, const char* name, float spacing) override {
    add("formation_spawn_type80 " + vec_text(p) + " " + name + " " + n(spacing));
  }
};

class ScriptContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script_game_services_set(&game);
    script_context_init(&context);
    script_context_create(&context);
    ASSERT_NE(context.host, nullptr);
    ASSERT_EQ(context.host->open, 1);
  }
  void TearDown() override {
    script_context_close_host(&context);
    script_context_destroy(&context);
    script_game_services_set(nullptr);
  }

  lua_State* L() const { return context.host->state; }
  ScriptThreadPool* pool() const { return context.host->pool; }

  // Runs the text on the main state; "" when it ran, else the error message.
  std::string run(const std::string& code) {
    lua_State* s = L();
    const int top = lua_gettop(s);
    std::string error;
    if (luaL_loadstring(s, code.c_str()) != 0 || lua_pcall(s, 0, 0, 0) != 0) {
      const char* m = lua_tostring(s, -1);
      error = m ? m : "(no message)";
    }
    lua_settop(s, top);
    return error;
  }
  // The value of a Lua expression as text.
  std::string eval(const std::string& expr) {
    lua_State* s = L();
    const int top = lua_gettop(s);
    std::string out;
    if (luaL_loadstring(s, ("return tostring(" + expr + ")").c_str()) == 0 && lua_pcall(s, 0, 1, 0) == 0)
      out = lua_tostring(s, -1);
    else
      out = std::string("error: ") + lua_tostring(s, -1);
    lua_settop(s, top);
    return out;
  }

  RecordingGame game;
  ScriptContext context;
};

}  // namespace vantor::test
