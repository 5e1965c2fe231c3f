// The JPEG writer of the image tool and of the loader's tests (libjpeg):
// quality 100 and every channel at full resolution, so that the decoders see
// the same bytes whoever made them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include <jpeglib.h>

namespace vantor::tools {

// components 1 (grey) or 3 (RGB), pixels row by row. progressive writes a
// progressive scan; rgb_space keeps RGB as it is (no YCbCr conversion), so
// a flat picture comes back exactly.
inline std::vector<uint8_t> jpeg_encode(uint32_t w, uint32_t h, int components, const uint8_t* pixels,
                                        bool progressive, bool rgb_space = false) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  if (rgb_space && components == 3) jpeg_set_colorspace(&info, JCS_RGB);
  jpeg_set_quality(&info, 100, TRUE);
  for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(pixels) + size_t(info.next_scanline) * w * components;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace vantor::tools
