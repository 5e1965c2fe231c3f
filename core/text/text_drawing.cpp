#include "core/text/text_drawing.h"

namespace vantor {

namespace {
TextDrawing g_no_drawing;
TextDrawing* g_drawing = &g_no_drawing;
}  // namespace

const Mat44* TextDrawing::camera_axes_block() {
  static const Mat44 identity = [] {
    Mat44 m;
    mat44_identity(&m);
    return m;
  }();
  return &identity;
}

TextDrawing& text_drawing() { return *g_drawing; }
void text_drawing_set(TextDrawing* drawing) { g_drawing = drawing ? drawing : &g_no_drawing; }

}  // namespace vantor
