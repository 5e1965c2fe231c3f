// Creates both program stages from arbitrary bytes and binds them on the
// recording device: every offset the bind check follows must stay inside
// the image whatever its words say.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kiln/gfx/null_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kiln::gfx;
  ScopedNullBackend dev;
  std::span<const uint8_t> image(data, size);
  std::vector<uint8_t> as_pixel(data, data + size);
  if (as_pixel.size() >= 4) as_pixel[3] = 0x00;  // the same image with the pixel magic
  Shader* vs = d3d_create_vertex_shader(image);
  Shader* ps = d3d_create_pixel_shader(as_pixel);
  const VertexElement elems[] = {{0, 0, kDeclTypeFloat4, 0, kUsagePosition, 0, 0},
                                 {kDeclStreamEnd, 0, kDeclTypeUnused, 0, 0, 0, 0}};
  VertexDeclaration* decl = d3d_create_vertex_declaration(elems);
  const uint32_t stride = 16;
  d3d_bind_vertex_shader(vs, 0, decl, &stride, ps);
  d3d_bind_vertex_shader(vs, 0, nullptr, &stride, ps);
  return 0;
}
