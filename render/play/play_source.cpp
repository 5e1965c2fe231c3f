/*
 * Holds the source pointer that render_play_source dereferences without a null test.
 */
#include "render/play/play_source.h"

#include "render/play/play_source_absent.h"

namespace vantor {

namespace {
AbsentRenderPlaySource g_none;
}  // namespace

namespace play_source_detail {
// Constant-initialised, so other files' static initialisers never find it null.
constinit RenderPlaySource* installed = &g_none;
}  // namespace play_source_detail

void render_play_source_set(RenderPlaySource* source) { play_source_detail::installed = source ? source : &g_none; }

}  // namespace vantor
