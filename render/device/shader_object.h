// Shader objects: one vertex declaration, vertex shader and pixel shader,
// created together from two compiled images, linked once and made current
// with one virtual call.
#pragma once

#include <cstdint>
#include <span>

#include "kiln/gfx/gfx.h"

namespace vantor {

using ShaderImage = std::span<const uint8_t>;

class ShaderObject {
 public:
  ShaderObject();
  virtual ~ShaderObject();
  ShaderObject(const ShaderObject&) = delete;
  ShaderObject& operator=(const ShaderObject&) = delete;

  virtual void apply(uint32_t ignored, uint32_t vertex_flag, uint32_t pixel_flag) = 0;
  // Reached only through shader_object_bind.
  virtual void bind(uint32_t a, uint32_t b, uint32_t c) = 0;

  uint16_t serial;
};

class ShaderProgram final : public ShaderObject {
 public:
  ShaderProgram() = default;
  ~ShaderProgram() override;
  void apply(uint32_t ignored, uint32_t vertex_flag, uint32_t pixel_flag) override;
  void bind(uint32_t a, uint32_t b, uint32_t c) override;

  kiln::gfx::VertexDeclaration* declaration = nullptr;
  kiln::gfx::Shader* vertex_shader = nullptr;
  kiln::gfx::Shader* pixel_shader = nullptr;
};

extern uint32_t shader_object_serial;
extern ShaderObject* current_shader_object;
extern ShaderProgram* current_shader_program;

int shader_program_create(ShaderProgram* program, const char* name, const ShaderImage* vertex_image,
                          const ShaderImage* pixel_image);
void shader_object_bind(ShaderObject* object, uint32_t a, uint32_t b, uint32_t c);
// Makes the object's program current through its first operation, whatever
// is current now.
void shader_object_activate(ShaderObject* object, uint32_t a, uint32_t b, uint32_t c);
void shader_program_apply(ShaderProgram* program, uint32_t ignored, uint32_t vertex_flag, uint32_t pixel_flag);
void shader_object_destroy(ShaderProgram* program);
ShaderProgram* current_shader_program_get();

// The 86 built-in programs, by index. They are built at start-up by
// static_shader_object_init and destroyed by their exit thunks; a process
// that never ran the start-up (a unit test) gets them built at first use.
ShaderProgram* built_in_shader_objects();
constexpr int kBuiltInShaderCount = 86;

// Builds every built-in object not built yet, in index order, each taking the
// next serial and registering its own exit thunk.
void static_shader_object_init();
// Whether built-in object k is built (and not yet destroyed at exit).
bool built_in_shader_object_live(int k);

}  // namespace vantor
