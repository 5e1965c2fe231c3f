#include "render/play/play_source.h"

namespace vantor {

namespace {
RenderPlaySource g_none;
RenderPlaySource* g_source = &g_none;
}  // namespace

RenderPlaySource& render_play_source() { return *g_source; }
void render_play_source_set(RenderPlaySource* source) { g_source = source ? source : &g_none; }

}  // namespace vantor
