// The toolkit over the sample data root: a recording graphics device, the
// service registry with the resource loader, the font stack and the text
// context, bitmap fonts made by the font registry, text drawn into the
// draw-command pools, and the five UI fonts loaded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kiln/gfx/image_decode.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/textures.h"
#include "render/loader/draw_pools.h"
#include "support/source_dir.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_palette.h"
#include "ui_services.h"
#include "ui_test_support.h"

namespace vantor {

inline std::string sample_game_root() { return std::string(VANTOR_SOURCE_DIR) + "/sample/game"; }

using UiServicesScope = UiServices<kiln::gfx::ScopedNullBackend>;

// A texture of a given pixel size (and descriptor factor) made on the
// recording device.
inline Texture* test_texture(float width, float height, float scale = 1.0f) {
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = width;
  d.height.factor = height;
  d.format = 1;
  d.scale = scale;
  return texture_create(d);
}

// The commands of draw pool 0.
inline std::vector<DrawCommand*> pool_commands() {
  std::vector<DrawCommand*> out;
  for (int32_t i = 0; i < draw_command_pools()[0].count; ++i) out.push_back(&draw_command_pools()[0].commands[i]);
  return out;
}

// The pixels of UI font n's page in the sample data root.
inline const kiln::gfx::DecodedImage& sample_font_page(int32_t font) {
  static std::map<int32_t, kiln::gfx::DecodedImage> pages;
  auto [it, made] = pages.try_emplace(font);
  if (made) {
    std::string path = sample_game_root() + "/media/hd/" + ui_constants::kUiFontFiles[font];
    path.replace(path.rfind('.'), std::string::npos, ".png");
    std::string error;
    EXPECT_TRUE(kiln::gfx::image_decode_file(path, &it->second, &error)) << path << ": " << error;
  }
  return it->second;
}

// What a set of text quads shows on screen: the box (x0, y0, x1, y1) round
// every texel of the font's page that is not clear, where each quad puts
// it through its transform. x0 > x1 when nothing shows.
struct ShownBox {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
};
inline ShownBox shown_box(int32_t font, const std::vector<DrawCommand*>& quads) {
  const kiln::gfx::DecodedImage& page = sample_font_page(font);
  ShownBox box;
  const float pw = float(page.width), ph = float(page.height);
  for (const DrawCommand* q : quads) {
    const float u0 = q->uv[0] * pw, v0 = q->uv[1] * ph, u1 = q->uv[2] * pw, v1 = q->uv[3] * ph;
    if (!(u1 > u0) || !(v1 > v0)) continue;
    const float sx = (q->rect[2] - q->rect[0]) / (u1 - u0), sy = (q->rect[3] - q->rect[1]) / (v1 - v0);
    for (uint32_t ty = uint32_t(v0); float(ty) < v1 && ty < page.height; ++ty)
      for (uint32_t tx = uint32_t(u0); float(tx) < u1 && tx < page.width; ++tx) {
        if (page.rgba[(size_t(ty) * page.width + tx) * 4 + 3] == 0) continue;
        // The texel's corners in the quad, then through the row-vector transform.
        for (float cy : {float(ty), float(ty) + 1.0f})
          for (float cx : {float(tx), float(tx) + 1.0f}) {
            const float x = q->rect[0] + (cx - u0) * sx, y = q->rect[1] + (cy - v0) * sy;
            const Mat44& m = q->transform;
            const float wx = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
            const float wy = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
            box.x0 = std::min(box.x0, wx);
            box.y0 = std::min(box.y0, wy);
            box.x1 = std::max(box.x1, wx);
            box.y1 = std::max(box.y1, wy);
          }
      }
  }
  return box;
}

// Appends n bytes at p.
inline void put_bytes(std::vector<uint8_t>* out, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  out->insert(out->end(), b, b + n);
}

// Pool 0's commands, field by field, as bytes.
inline std::vector<uint8_t> pool_command_bytes() {
  std::vector<uint8_t> out;
  for (const DrawCommand* c : pool_commands()) {
    put_bytes(&out, c->rect, sizeof(c->rect));
    put_bytes(&out, c->uv, sizeof(c->uv));
    put_bytes(&out, &c->colour0, sizeof(c->colour0));
    put_bytes(&out, &c->colour1, sizeof(c->colour1));
    put_bytes(&out, &c->state.program, sizeof(c->state.program));
    put_bytes(&out, &c->state.texture, sizeof(c->state.texture));
    put_bytes(&out, &c->state.mode, sizeof(c->state.mode));
    put_bytes(&out, &c->state.flags, sizeof(c->state.flags));
    put_bytes(&out, &c->transform, sizeof(c->transform));
    put_bytes(&out, &c->sort_key, sizeof(c->sort_key));
    put_bytes(&out, &c->clip_count, sizeof(c->clip_count));
  }
  return out;
}

// ui_setup with every font over the sample data root.
class UiContentTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui_setup_fonts_and_persistent_element();
  }
  UiServicesScope services_{sample_game_root()};
};

// An element's left, top, right and bottom on the screen.
struct Box {
  float l, t, r, b;
};
inline Box screen_box(UiElement* e) {
  float b[4];
  ui_element_get_bounds(b, e);
  const Mat44* w = ui_element_world_matrix(e);
  return {b[0] + w->m[3][0], b[1] + w->m[3][1], b[2] + w->m[3][0], b[3] + w->m[3][1]};
}
inline std::ostream& operator<<(std::ostream& out, const Box& a) {
  return out << "(" << a.l << ", " << a.t << ", " << a.r << ", " << a.b << ")";
}

}  // namespace vantor
