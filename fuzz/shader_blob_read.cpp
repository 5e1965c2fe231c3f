// The shader blob reader on arbitrary bytes: it must refuse or accept
// without reading outside them, and what it accepts must write back to a
// blob that reads the same.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "render/shaders/shader_blob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::ShaderBlobDesc desc;
  std::string error;
  if (!vantor::shader_blob_read(std::span<const uint8_t>(data, size), &desc, &error)) return 0;
  std::vector<uint8_t> again = vantor::shader_blob_write(desc);
  vantor::ShaderBlobDesc back;
  if (!vantor::shader_blob_read(again, &back, &error) || !(back == desc)) std::abort();
  (void)vantor::shader_blob_source_text(desc);
  return 0;
}
