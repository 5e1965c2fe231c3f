// Images made in the test (libpng and libjpeg) and a folder the file layer
// searches, for the loader's and the decoders' tests.
#pragma once

#include <string>
#include <vector>

#include "kiln/gfx/image_encode.h"
#include "platform/system/file_layer.h"
#include "support/temp_dir.h"
#include "tools/jpeg_encode.h"

namespace vantor::test {

// An 8-bit RGBA PNG of the pixels (R, G, B, A each).
inline std::vector<uint8_t> png_rgba(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba) {
  return kiln::gfx::png_encode_rgba(w, h, rgba.data());
}

// Every pixel the same colour.
inline std::vector<uint8_t> png_filled(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> rgba;
  for (uint32_t i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, a});
  return png_rgba(w, h, rgba);
}

// A JPEG of quality 100 without subsampling; components 1 (grey) or 3
// (RGB). rgb_space keeps the RGB values as they are (no YCbCr conversion),
// so a flat picture comes back exactly.
inline std::vector<uint8_t> jpeg_of(uint32_t w, uint32_t h, int components, const std::vector<uint8_t>& pixels,
                                    bool rgb_space = false) {
  return tools::jpeg_encode(w, h, components, pixels.data(), false, rgb_space);
}

// A temporary folder as the file layer's only search root (no sub-folder);
// the layer's roots are put back afterwards.
class SearchRoot {
 public:
  SearchRoot() {
    saved_subdirs_[0] = search_subdirs()[0];
    saved_subdirs_[1] = search_subdirs()[1];
    while (search_root_count() > 0) {
      saved_roots_.push_back(search_root_get(0));
      search_root_remove(search_root_get(0));
    }
    search_subdirs()[0] = "";
    search_subdirs()[1] = nullptr;
    root_ = dir_.path().string() + "/";
    search_root_add(root_.c_str());
  }
  ~SearchRoot() {
    while (search_root_count() > 0) search_root_remove(search_root_get(0));
    for (const std::string& r : saved_roots_) search_root_add(r.c_str());
    search_subdirs()[0] = saved_subdirs_[0];
    search_subdirs()[1] = saved_subdirs_[1];
  }
  SearchRoot(const SearchRoot&) = delete;
  SearchRoot& operator=(const SearchRoot&) = delete;

  // Writes the bytes at the game path (either separator).
  void put(std::string path, const std::vector<uint8_t>& bytes) const {
    for (char& c : path)
      if (c == '\\') c = '/';
    dir_.write(path, std::string(bytes.begin(), bytes.end()));
  }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string root_;
  std::vector<std::string> saved_roots_;
  const char* saved_subdirs_[2] = {};
};

}  // namespace vantor::test
