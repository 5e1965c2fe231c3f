/*
 * Turns registered chains of points into ribbons of quads and draws them, with a table row, a
 * batch and two passes for either index. Set-up fills the rows if needed, empties and prepares the
 * batches and registers the passes, whose handlers look their batch up by index. The build counts
 * vertices, locks the buffer and writes a quad for each point after the head, styled by age and
 * place in the chain. The draw uses the vertex count the build left, so the build must run first.
 */
#include "render/batches/strip_batches.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "platform/maths/float_convert.h"
#include "platform/system/layer_constants.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/batches/constants.h"
#include "render/camera/game_camera.h"
#include "render/device/shader_object.h"
#include "render/loader/resource_loader.h"
#include "render/passes/named_record.h"
#include "render/passes/pass_driver.h"

namespace vantor {

namespace bc = batch_constants;

// A null base_name in row 0 means the table is not filled yet; the set-up tests it.
StripPassRecord strip_pass_table[2];
Vec4 strip_default_colour{bc::kStripDefaultColour[0], bc::kStripDefaultColour[1], bc::kStripDefaultColour[2],
                          bc::kStripDefaultColour[3]};

namespace {

// A buffer the render layer has released with all its others already is
// only forgotten.
void buffer_destroy(StripBatch* batch) {
  const std::vector<VertexBuffer*>& live = live_vertex_buffers();
  if (std::find(live.begin(), live.end(), batch->vertex_buffer) != live.end())
    vertex_buffer_destroy(&batch->vertex_buffer);
  batch->vertex_buffer = nullptr;
}

// Finds the passes by the name and mode they were registered under, so neither may change in
// between. The pointers are cleared even without a hub.
void passes_remove(int32_t index) {
  StripPassRecord& r = strip_pass_table[index];
  if (drawing_hub != nullptr) {
    if (r.build_pass != nullptr) named_record_remove(drawing_hub, r.build_pass_name, r.build_mode);
    if (r.draw_pass != nullptr) named_record_remove(drawing_hub, r.draw_pass_name, r.draw_mode);
  }
  r.build_pass = r.draw_pass = nullptr;
  r.batch = nullptr;
}

// Fills a local record and returns the hub's own, or null without a hub. The pass carries an index
// and no batch pointer that could go stale.
NamedRecord* pass_register(const char* name, int32_t value, int32_t mode, uint8_t state, NamedRecordHandler handler,
                           uint32_t index) {
  if (drawing_hub == nullptr) return nullptr;
  NamedRecord record;
  named_record_init(&record, name);
  named_record_store_value(&record, value);
  named_record_set_mode(&record, mode);
  record.set_mask = state;
  record.handler = handler;
  record.handler_arg = index;
  NamedRecord* made = named_record_create(drawing_hub, record);
  named_record_noop(&record);
  return made;
}

StripBatch* batch_of(uint32_t index) { return index < 2 ? strip_batches[index] : nullptr; }

void vertex_write(StripVertex* v, const Vec4& position, const Mat44& placement, const Vec4& colour, float u, float t) {
  const float p[4] = {position.x, position.y, position.z, position.w};
  for (int i = 0; i < 4; ++i) {
    v->position[i] = p[i];
    v->aux[i] = placement.m[2][i];
  }
  v->colour[0] = colour.x, v->colour[1] = colour.y, v->colour[2] = colour.z, v->colour[3] = colour.w;
  v->texture[0] = u, v->texture[1] = t, v->texture[2] = u, v->texture[3] = t;
}

// The point's position pushed along its side vector by the signed width.
Vec4 pushed(const StripPoint* p, float w) {
  // Row 1 is the sideways direction, row 3 the position. With x at 10, a side x of 1 and w of 0.5,
  // the two signs give 10.5 and 9.5, so w is half the ribbon's width.
  const float* side = p->placement.m[1];
  const float* at = p->placement.m[3];
  return Vec4{at[0] + w * side[0], at[1] + w * side[1], at[2] + w * side[2], at[3] + w * side[3]};
}

}  // namespace

void strip_pass_table_init() {
  for (int i = 0; i < 2; ++i) {
    const bc::StripPassRow& row = bc::kStripPassRows[i];
    StripPassRecord& r = strip_pass_table[i];
    r.base_name = row.base_name;
    r.build_mode = row.build_mode;
    r.build_value = row.build_value;
    r.draw_mode = row.draw_mode;
    r.draw_value = row.draw_value;
    r.state = row.state;
    r.texture_name = row.texture_name;
    std::snprintf(r.build_pass_name, sizeof r.build_pass_name, bc::kStripPassNameFormat, r.base_name,
                  bc::kStripBuildSuffix);
    std::snprintf(r.draw_pass_name, sizeof r.draw_pass_name, bc::kStripPassNameFormat, r.base_name,
                  bc::kStripDrawSuffix);
  }
  strip_drawing_hooks.buffer_destroy = &buffer_destroy;
  strip_drawing_hooks.passes_remove = &passes_remove;
}

int32_t strip_batch_add(StripBatch* batch, Strip* strip) {
  if (batch->count >= kStripBatchCapacity) return 0;
  if (strip != nullptr) batch->strips[batch->count++] = strip;
  return 1;
}

// Forgets the strips and the old buffer pointer without releasing either, so the caller must have
// done that first.
void strip_batch_init(StripBatch* batch, const char* texture_name) {
  batch->count = 0;
  batch->texture = nullptr;
  batch->vertex_count = 0;
  batch->vertex_buffer = vertex_buffer_create(bc::kStripBufferBytes, bc::kStripBufferFormat, bc::kStripBufferUsage);
  if (texture_name != nullptr && std::strcmp(texture_name, bc::kStripNoTexture) != 0)
    if (ResourceLoader* loader = resource_loader_get()) batch->texture = resource_request(loader, texture_name, 0);
}

void strip_batches_setup() {
  if (strip_batches_ready) return;
  // A process that skipped the start-up row still has its names.
  if (strip_pass_table[0].base_name == nullptr) strip_pass_table_init();
  for (uint32_t i = 0; i < 2; ++i) {
    StripPassRecord& r = strip_pass_table[i];
    // Strips made before the set-up (a first use) go: the batch starts empty.
    strip_batch_release_all(strip_batches[i], true);
    // Must come before strip_batch_init, which overwrites the batch's pointer to the old buffer.
    if (strip_batches[i] != nullptr) buffer_destroy(strip_batches[i]);
    StripBatch* batch = strip_batch_get(int32_t(i));
    if (batch == nullptr) continue;
    strip_batch_init(batch, r.texture_name);
    r.batch = batch;
    r.build_pass = pass_register(r.build_pass_name, r.build_value, r.build_mode, r.state, &strip_batch_build_pass, i);
    r.draw_pass = pass_register(r.draw_pass_name, r.draw_value, r.draw_mode, r.state, &strip_batch_draw_pass, i);
  }
  strip_batches_ready = 1;
}

uint32_t strip_batch_build_pass(uint32_t index) {
  if (StripBatch* batch = batch_of(index)) strip_batch_build(batch);
  return 0;
}

uint32_t strip_batch_draw_pass(uint32_t index) {
  StripBatch* batch = batch_of(index);
  return batch != nullptr ? uint32_t(strip_batch_draw(batch)) : 0;
}

void strip_batch_build(StripBatch* batch) {
  // An empty batch keeps its old vertex_count; the draw tests count as well, so nothing stale is
  // drawn.
  if (batch->count <= 0) return;
  // Whole strips only, as far as the buffer holds them.
  int32_t total = 0, strips = 0;
  for (; strips < batch->count; ++strips) {
    const Strip* s = batch->strips[strips];
    // The head is not counted and each listed point closes one quad, so 5 points need 20 vertices.
    const int32_t n = s != nullptr && s->points.count > 0 ? s->points.count * 4 : 0;
    // The first strip that does not fit ends the run, even if a shorter one behind it would fit.
    if (total + n > bc::kStripBufferVertices) break;
    total += n;
  }
  batch->vertex_count = total;
  if (total == 0) return;
  auto* cursor = static_cast<uint8_t*>(vertex_buffer_lock(batch->vertex_buffer, 0, total * bc::kStripVertexBytes));
  if (cursor == nullptr) {
    batch->vertex_count = 0;
    return;
  }
  int32_t counter = 0;
  // Must skip the same strips as the counting loop, since only that many bytes are locked. The
  // writer walks the list to its null end, so points.count must match its real length.
  for (int32_t i = 0; i < strips; ++i) {
    const Strip* s = batch->strips[i];
    if (s != nullptr && s->points.count > 0) strip_write_vertices(s, &cursor, &counter);
  }
  vertex_buffer_unlock(batch->vertex_buffer);
}

int32_t strip_batch_draw(StripBatch* batch) {
  if (batch->count <= 0 || batch->vertex_count < 3) return 0;
  shader_object_bind(&built_in_shader_objects()[bc::kShaderStrip], 1, 1, 1);
  camera_update(0, 1);
  render_set_depth_mode(2);
  render_set_blend_mode(0, 1, nullptr);
  render_set_cull_mode(0);
  if (batch->texture != nullptr) {
    render_set_texture(0, batch->texture);
    render_set_filter_mode(0, 3);
  }
  draw_quads(batch->vertex_buffer, bc::kStripVertexBytes, batch->vertex_count, 0);
  return 1;
}

// The head is held apart from the list and starts the first quad. Three listed points give
// head-p0, p0-p1 and p1-p2, 12 vertices; the cursor then stands where the next strip begins.
void strip_write_vertices(const Strip* strip, uint8_t** cursor, int32_t* counter) {
  const StripPoint* a = &strip->head;
  int32_t index = 0;
  for (const StripPoint* b = strip->points.head; b != nullptr; b = b->next) {
    strip_write_segment(strip, reinterpret_cast<StripVertex*>(*cursor), a, b, index);
    *cursor += bc::kStripQuadBytes;
    *counter += 4;
    a = b;
    index += 1;
  }
}

void strip_write_segment(const Strip* strip, StripVertex* out, const StripPoint* a, const StripPoint* b,
                         int32_t index) {
  float wa = 0.0f, wb = 0.0f;
  Vec4 ca, cb;
  // A shared point gets the same index from both its quads, first as b, then as the next quad's a,
  // so width and colour match at the seam.
  strip_point_style(strip, a, index - 1, &wa, &ca);
  strip_point_style(strip, b, index, &wb, &cb);
  // The corners go round the quad: across a from -wa to wa, then back across b. The first texture
  // coordinate runs across the ribbon, the second from 1 at a to 0 at b.
  vertex_write(&out[0], pushed(a, -wa), a->placement, ca, 0.0f, 1.0f);
  vertex_write(&out[1], pushed(a, wa), a->placement, ca, 1.0f, 1.0f);
  vertex_write(&out[2], pushed(b, wb), b->placement, cb, 1.0f, 0.0f);
  vertex_write(&out[3], pushed(b, -wb), b->placement, cb, 0.0f, 0.0f);
}

void strip_point_style(const Strip* strip, const StripPoint* point, int32_t index, float* width, Vec4* colour) {
  const StripStyle* style = point->style;
  // Zero width puts both corners of the point on one spot, so the ribbon closes there.
  if (style == nullptr) {
    *width = 0.0f;
    *colour = strip_default_colour;
    return;
  }
  const AttachmentParams& f = style->fields;
  // At least 1 when reached from the build, which skips strips without points; along divides by
  // it.
  const float n = float(strip->points.count);
  const float i = float(index);
  const float k = 1.0f / f.lifetime;
  const float along = i / n;
  const float age = point->age * k;
  float phase = style->phase * k + along;
  if (phase < 0.0f) phase = 1.0f - phase;
  // Drops the whole part so that the gradient repeats: a phase of 1.75 samples at 0.75.
  const float fraction = phase - float(float_to_int32_saturating(phase));
  // Only the width depends on the mode; the alpha below follows the age in both.
  const float s = strip->age_mode != 0 ? age : along;
  *width = f.width_start + (f.width_end - f.width_start) * s;
  // Writes all four components, so it must run before the alpha is multiplied in.
  strip_gradient_sample(colour, strip, style, fraction);
  colour->w = colour->w * (f.alpha_start + (f.alpha_end - f.alpha_start) * age);
  if (strip->dimmed != 0) colour->w = colour->w * bc::kStripDimming;
}

void strip_gradient_sample(Vec4* out, const Strip*, const StripStyle* style, float f) {
  const int32_t n = style->fields.key_count;
  const Vec4* keys = style->fields.keys;
  if (n <= 0 || keys == nullptr) {
    *out = strip_default_colour;
    return;
  }
  if (n == 1) {
    *out = keys[0];
    return;
  }
  // The keys are spread evenly: with 3 keys, f = 0.75 gives 1.5, halfway from key 1 to key 2.
  const float pos = float(n - 1) * f;
  // A fraction outside [0, 1) (a phase past the integers) stays on the ends.
  auto clamp_index = [n](float v) {
    const int32_t i = float_to_int32_saturating(v);
    return i < 0 ? 0 : i > n - 1 ? n - 1 : i;
  };
  const int32_t i0 = clamp_index(std::floor(pos));
  const int32_t i1 = clamp_index(std::ceil(pos));
  const float t = pos - float(float_to_int32_saturating(pos));
  const Vec4& a = keys[i0];
  const Vec4& b = keys[i1];
  *out = Vec4{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// The width now follows each point's age instead of its place; the gradient still goes by phase
// and place.
void strip_set_age_mode(Strip* strip) { strip->age_mode = 1; }

int32_t strip_segment_count(const Strip* strip) { return strip->points.count; }

}  // namespace vantor
