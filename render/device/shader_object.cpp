/*
 * Creates, binds and destroys shader programs, and owns the table of built-in ones. Binding goes
 * through a virtual call into shader_program_apply, which sets the device and records what is
 * current, so that shader_object_bind can skip a repeat. Built-in programs live in raw static
 * storage, are constructed in index order, and are destroyed by one exit thunk each. Destruction
 * clears the current pointers, so they never name a dead program.
 */
#include "render/device/shader_object.h"

#include <array>
#include <cstdio>
#include <new>
#include <utility>

#include "platform/system/exit_table.h"

#include "render/constants.h"
#include "render/api/render_api.h"
#include "render/device/vertex_layout.h"

namespace vantor {
namespace gfx = kiln::gfx;

uint32_t shader_object_serial = render_constants::kShaderSerialStart;
ShaderObject* current_shader_object = nullptr;
ShaderProgram* current_shader_program = nullptr;

// The counter has 32 bits but the object keeps the low 16, so serials repeat after 65536 objects.
// Construction order decides the serial, which feeds render_state_key.
ShaderObject::ShaderObject() : serial(uint16_t(shader_object_serial++)) {}

ShaderObject::~ShaderObject() {
  if (current_shader_object == this) current_shader_object = nullptr;
}

ShaderProgram::~ShaderProgram() {
  shader_object_destroy(this);
  if (current_shader_program == this) current_shader_program = nullptr;
}

void ShaderProgram::apply(uint32_t ignored, uint32_t v, uint32_t p) { shader_program_apply(this, ignored, v, p); }
void ShaderProgram::bind(uint32_t a, uint32_t b, uint32_t c) { shader_program_apply(this, a, b, c); }

// Returns 1 on success. A failure leaves the parts already made in the program; until
// shader_object_destroy releases them, another create on it returns 0. A null image skips that
// shader.
int shader_program_create(ShaderProgram* program, const char* name, const ShaderImage* vertex_image,
                          const ShaderImage* pixel_image) {
  if (program->declaration || program->vertex_shader || program->pixel_shader) return 0;
  uint32_t layout = shader_layout_lookup(name).layout;
  auto elements = vertex_elements_build(layout);
  uint32_t strides[1] = {vertex_layout_stride(layout)};
  if (elements) {
    program->declaration = gfx::d3d_create_vertex_declaration(elements.get());
    if (program->declaration == nullptr) return 0;
  }
  if (vertex_image != nullptr) {
    program->vertex_shader = gfx::d3d_create_vertex_shader(*vertex_image);
    if (program->vertex_shader == nullptr) return 0;
  }
  if (pixel_image != nullptr) {
    program->pixel_shader = gfx::d3d_create_pixel_shader(*pixel_image);
    if (program->pixel_shader == nullptr) return 0;
  }
  gfx::d3d_bind_vertex_shader(program->vertex_shader, 0, program->declaration, strides, program->pixel_shader);
  return 1;
}

void shader_object_bind(ShaderObject* object, uint32_t a, uint32_t b, uint32_t c) {
  // The flags are not compared: the same object bound again with other flags is skipped too.
  // shader_object_activate goes past this check.
  if (render_caching_enabled() && render_constants::kShaderCachingSwitch != 0 && object == current_shader_object)
    return;
  object->bind(a, b, c);
  current_shader_object = object;
}

void shader_object_activate(ShaderObject* object, uint32_t a, uint32_t b, uint32_t c) { object->apply(a, b, c); }

void shader_program_apply(ShaderProgram* program, uint32_t, uint32_t vertex_flag, uint32_t pixel_flag) {
  // Only the low byte counts, so a flag of 0x100 means off.
  if ((vertex_flag & 0xFF) != 0) {
    render_bind_declaration(program->declaration);
    render_bind_vertex_shader(program->vertex_shader);
  }
  if ((pixel_flag & 0xFF) != 0) render_bind_pixel_shader(program->pixel_shader);
  current_shader_program = program;
  // Keep the bind cache in step with what the device now holds, so a later
  // bind of another object is not skipped.
  current_shader_object = program;
}

void shader_object_destroy(ShaderProgram* p) {
  // Unbinding comes before the releases, while the pointers still identify the resources. Each
  // pointer is then nulled, so a second call releases nothing.
  render_unbind_declaration(p->declaration);
  render_unbind_vertex_shader(p->vertex_shader);
  render_unbind_pixel_shader(p->pixel_shader);
  if (p->declaration) {
    gfx::d3d_resource_release(p->declaration);
    p->declaration = nullptr;
  }
  if (p->vertex_shader) {
    gfx::d3d_resource_release(p->vertex_shader);
    p->vertex_shader = nullptr;
  }
  if (p->pixel_shader) {
    gfx::d3d_resource_release(p->pixel_shader);
    p->pixel_shader = nullptr;
  }
}

ShaderProgram* current_shader_program_get() { return current_shader_program; }

namespace {

// Raw storage, so that building and destroying follow the start-up and exit
// tables rather than the order of first use.
alignas(ShaderProgram) constinit unsigned char g_built_in_storage[kBuiltInShaderCount][sizeof(ShaderProgram)] = {};
constinit bool g_built_in_live[kBuiltInShaderCount] = {};
char g_thunk_names[kBuiltInShaderCount][32] = {};

// std::launder is needed to reach an object constructed inside a byte array.
ShaderProgram* built_in_at(int k) { return std::launder(reinterpret_cast<ShaderProgram*>(g_built_in_storage[k])); }

// An exit thunk takes no argument, so each index needs its own instantiation. The live flag makes
// a second run do nothing.
template <int K>
void shader_object_exit_thunk() {
  if (!g_built_in_live[K]) return;
  g_built_in_live[K] = false;
  built_in_at(K)->~ShaderProgram();
}

template <size_t... K>
constexpr std::array<ExitThunk, sizeof...(K)> exit_thunks_make(std::index_sequence<K...>) {
  return {&shader_object_exit_thunk<int(K)>...};
}
constexpr auto kExitThunks = exit_thunks_make(std::make_index_sequence<kBuiltInShaderCount>());

}  // namespace

void static_shader_object_init() {
  for (int k = 0; k < kBuiltInShaderCount; ++k) {
    // Live objects are skipped, which keeps their serials and avoids registering a thunk twice.
    if (g_built_in_live[k]) continue;
    ::new (static_cast<void*>(g_built_in_storage[k])) ShaderProgram();
    g_built_in_live[k] = true;
    // The longest name, with a two-digit index, takes 28 of the 32 bytes including its terminator.
    std::snprintf(g_thunk_names[k], sizeof g_thunk_names[k], "shader_object_exit_thunk %d", k);
    exit_thunk_register(kExitThunks[size_t(k)], g_thunk_names[k]);
  }
}

bool built_in_shader_object_live(int k) { return k >= 0 && k < kBuiltInShaderCount && g_built_in_live[k]; }

ShaderProgram* built_in_shader_objects() {
  // Object 0 stands for the whole table, since the builder starts there. The storage rows are
  // exactly one program wide, so callers can index from the returned pointer.
  if (!g_built_in_live[0]) static_shader_object_init();
  return built_in_at(0);
}

}  // namespace vantor
