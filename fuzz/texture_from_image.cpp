// Any bytes as an in-memory texture image: the header is taken or refused,
// and the pixels it claims are never read past the block.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kiln/gfx/null_backend.h"
#include "render/api/texture_images.h"
#include "render/api/textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kiln::gfx::ScopedNullBackend dev;
  // An exactly sized copy: a read past it is caught.
  std::vector<uint8_t> block(data, data + size);
  vantor::Texture* texture = vantor::texture_from_image(block.data(), block.size(), 1.0f);
  if (texture != nullptr) vantor::texture_release(&texture);
  return 0;
}
