#pragma once

#include <cstdint>
#include <memory>

namespace kiln::ui {

class Presenter;
struct UIDrawContext;

// Colours are packed as in Dear ImGui: red in the low byte.
struct ImmediateVertex {
  float x, y;
  float u, v;
  uint32_t color;
};

enum class ImmediatePrimitiveType : uint8_t { kLines, kTriangles };

class ImmediateTexture {
 public:
  ImmediateTexture(uint32_t width, uint32_t height) : width(width), height(height) {}
  virtual ~ImmediateTexture() = default;
  const uint32_t width;
  const uint32_t height;
};

struct ImmediateDrawBatch {
  const ImmediateVertex* vertices = nullptr;
  int vertex_count = 0;
  const uint16_t* indices = nullptr;  // null draws vertices in order
  int index_count = 0;
};

struct ImmediateDraw {
  ImmediatePrimitiveType primitive_type = ImmediatePrimitiveType::kTriangles;
  int count = 0;
  int index_offset = 0;
  int base_vertex = 0;
  ImmediateTexture* texture = nullptr;  // null draws untextured
  bool scissor = false;
  int32_t scissor_left = 0, scissor_top = 0;
  int32_t scissor_width = 0, scissor_height = 0;
};

// Draws textured 2D primitives in window pixels; the overlay drawer renders
// through it.
class ImmediateDrawer {
 public:
  virtual ~ImmediateDrawer() = default;

  // RGBA8 data, width * height * 4 bytes.
  virtual std::unique_ptr<ImmediateTexture> CreateTexture(uint32_t width, uint32_t height,
                                                          const uint8_t* rgba) = 0;

  virtual void Begin(UIDrawContext& context, float coordinate_space_width,
                     float coordinate_space_height) = 0;
  virtual void BeginDrawBatch(const ImmediateDrawBatch& batch) = 0;
  virtual void Draw(const ImmediateDraw& draw) = 0;
  virtual void EndDrawBatch() = 0;
  virtual void End() = 0;

  // Null detaches.
  virtual void SetPresenter(Presenter* presenter) { presenter_ = presenter; }
  Presenter* presenter() const { return presenter_; }

 protected:
  Presenter* presenter_ = nullptr;
};

class ImmediateDrawerProvider {
 public:
  virtual ~ImmediateDrawerProvider() = default;
  virtual std::unique_ptr<ImmediateDrawer> CreateImmediateDrawer() = 0;
};

}  // namespace kiln::ui
