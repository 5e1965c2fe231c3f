// The developer view, switched on by the developer_view flag (default off,
// also settable in vantor.toml). While play runs it turns the free camera on
// (LB + RB + BACK on pad 0 switches it off and on again) and, at the end of
// the frame, draws through the immediate builder the ground grid and the
// axes at the play field's origin and one line of grid-font text on a dark
// box: the free camera's state and the frame number. With the
// developer_shader_folder flag naming a folder of shader sources, the
// built-in programs are rebuilt from them when they change. With the flag
// off none of this runs.
#pragma once

#include <cstdint>

#include "render/immediate/grid_font.h"
#include "render/immediate/imm_builder.h"

namespace vantor {

bool developer_view_enabled();

// The builder and the font the developer view draws with; the start-up
// table's entries construct them and register their release, which runs
// before the render device goes. Their device objects are made at the first
// draw.
ImmediateBuilder& immediate_builder();
GridFont& grid_font();
void immediate_builder_init();
void grid_font_global_init();

// The fixed step's part: the free camera switched as play starts and stops
// and by the pad combination (each switch logged), and the shader sources
// looked at.
void developer_view_step();
// The frame's part, after the scene and its passes.
void developer_view_draw();
// The overlay's text line for the current state.
void developer_view_text(char* out, uint32_t size);
// The text line's box in frame pixels from the top left: left, top, right,
// bottom (its width measured with the font's glyphs once they are loaded).
void developer_view_text_box(float* out);

}  // namespace vantor
