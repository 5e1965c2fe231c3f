// The immediate builder's device objects: its two memories and the shared
// quad index buffer, and the caches that give, for a vertex format, its
// vertex declaration, vertex shader and pixel shader. The shaders are the
// catalogue's immediate rows. imm_builder_draw hands the builder's stream to
// the device.
#pragma once

#include <cstdint>

#include "kiln/gfx/gfx.h"
#include "render/immediate/imm_builder.h"

namespace vantor {

// Allocates both memories (a capacity that is zero or negative as a signed
// value leaves its memory unallocated) and builds the quad index buffer.
// 0 when a memory or the index buffer cannot be made: nothing is kept then
// and imm_builder_setup_failed answers true.
uint32_t imm_builder_device_setup(ImmediateBuilder* b);
bool imm_builder_setup_failed(const ImmediateBuilder* b);
// The index buffer released, the three caches emptied, both memories freed.
void imm_builder_release(ImmediateBuilder* b);

// Each entry unbound where it is the device's current one of its kind, then
// released; the cache is left empty.
void imm_decl_cache_clear(ImmObjectCache* cache);
void imm_vertex_shader_cache_clear(ImmObjectCache* cache);
void imm_pixel_shader_cache_clear(ImmObjectCache* cache);

// Cache keys of a format.
uint32_t imm_decl_key(uint32_t n, bool packed_normal, bool normal, bool packed_colour, bool colour, bool texcoord);
uint32_t imm_vertex_shader_key(uint32_t n, bool packed_normal, bool normal, bool packed_colour, bool colour,
                               bool texcoord);
uint32_t imm_pixel_shader_key(bool packed_normal, bool normal, bool packed_colour, bool colour, bool texcoord);
// The catalogue row whose vertex (pixel) program serves the format, or -1.
int32_t imm_vertex_shader_row(uint32_t n, bool normal, bool colour, bool texcoord);
int32_t imm_pixel_shader_row(bool normal, bool colour, bool texcoord);

// The cached object of the format, made and cached on first request; null
// when the format has no program (nothing is cached then) or the device
// could not make it.
kiln::gfx::VertexDeclaration* imm_vertex_decl_get(ImmObjectCache* cache, uint32_t n, bool packed_normal, bool normal,
                                                  bool packed_colour, bool colour, bool texcoord);
kiln::gfx::Shader* imm_vertex_shader_get(ImmObjectCache* cache, uint32_t n, bool packed_normal, bool normal,
                                         bool packed_colour, bool colour, bool texcoord);
kiln::gfx::Shader* imm_pixel_shader_get(ImmObjectCache* cache, uint32_t n, bool packed_normal, bool normal,
                                        bool packed_colour, bool colour, bool texcoord);

// Draws what was emitted since the last begin with the declaration and
// shaders of the current flags: lines and triangles as they are, quads as
// two triangles each through the quad index buffer. 2-component positions
// are placed by the screen projection, others by the camera matrix. False,
// drawing nothing, for an empty or mixed stream (a flag set mid-primitive
// changed the vertex size) or a format without programs.
bool imm_builder_draw(ImmediateBuilder* b);

}  // namespace vantor
