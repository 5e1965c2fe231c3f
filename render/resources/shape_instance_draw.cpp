/*
 * Draws the meshes of an instance's loaded set with the settings of its resource.
 * shape_instance_draw sets shader, view and render state once, then for each mesh has
 * shape_mesh_set_constants evaluate the parameters at the playhead and upload the results before
 * the draw call. That evaluation also writes to the instance, restarting or finishing it when the
 * keys run out. Parameters are fetched in sorted name order and then put back at their Param
 * positions.
 */
#include "render/resources/shape_instance_draw.h"

#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/play/play_source.h"
#include "render/resources/constants.h"
#include "render/resources/shape_instance.h"
#include "render/resources/shape_params.h"
#include "render/device/shader_object.h"

namespace vantor {

namespace rsc = resource_constants;

float shape_tint[4] = {rsc::kShapeTintStart[0], rsc::kShapeTintStart[1], rsc::kShapeTintStart[2],
                       rsc::kShapeTintStart[3]};

namespace {

// The parameters' positions in kShapeParamNames.
enum Param { kVertexA, kVertexB, kPixelA, kPixelB, kPixelC, kColourR, kOffsetX = 9, kRotationX = 12, kScaleX = 15 };

// The names in the order the blocks' maps keep theirs (strcmp's), with each
// one's position in kShapeParamNames: the values are read in one walk.
constexpr bool text_before(const char* a, const char* b) {
  while (*a != 0 && *a == *b) ++a, ++b;
  return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}
struct SortedParamNames {
  const char* names[rsc::kShapeParamCount] = {};
  int position[rsc::kShapeParamCount] = {};
};
// Insertion sort that carries each name's original place along: b, a, c gives names a, b, c and
// positions 1, 0, 2.
constexpr SortedParamNames sorted_param_names() {
  SortedParamNames s;
  for (int i = 0; i < rsc::kShapeParamCount; ++i) {
    int j = i;
    for (; j > 0 && text_before(rsc::kShapeParamNames[i], s.names[j - 1]); --j) {
      s.names[j] = s.names[j - 1];
      s.position[j] = s.position[j - 1];
    }
    s.names[j] = rsc::kShapeParamNames[i];
    s.position[j] = i;
  }
  return s;
}
constexpr SortedParamNames kSortedParamNames = sorted_param_names();
// shape_param_lerp_sorted only walks forward, so a name out of order could be passed over and read
// as 0.
static_assert([] {
  for (int i = 1; i < rsc::kShapeParamCount; ++i)
    if (text_before(kSortedParamNames.names[i], kSortedParamNames.names[i - 1])) return false;
  return true;
}());

}  // namespace

void shape_mesh_set_constants(ShapeInstance* instance, const ShapeMesh* mesh) {
  Mat44 local;
  mat44_identity(&local);
  float v[rsc::kShapeParamCount] = {};
  for (int i = 0; i < 4; ++i) v[kColourR + i] = rsc::kColourFactorDefault;
  if (const ShapeParams* p = mesh->params) {
    // Taken before a restart sets both times to 0, after which the comparison would be false; the
    // second lookup needs the direction of play as it was.
    const bool forward = instance->previous_time < instance->time;
    int32_t a = 0, b = 0;
    float t = 0.0f;
    if (shape_key_position(instance, p, forward, &a, &b, &t)) {
      if (instance->looping) {
        instance->time = 0.0f;
        instance->previous_time = 0.0f;
        shape_key_position(instance, p, forward, &a, &b, &t);
      } else {
        // a, b and t stay as first computed, and the parameter read clamps the keys, so the mesh
        // rests on an end key.
        instance->finished = 1;
      }
    }
    float sorted[rsc::kShapeParamCount];
    shape_param_lerp_sorted(p, a, b, t, kSortedParamNames.names, rsc::kShapeParamCount, sorted);
    // This replaces all of v, the colour defaults too, so those reach only a mesh without a
    // parameter block; with a block, a parameter it lacks is 0.
    for (int i = 0; i < rsc::kShapeParamCount; ++i) v[kSortedParamNames.position[i]] = sorted[i];
    const Vec4 scale{v[kScaleX], v[kScaleX + 1], v[kScaleX + 2], 0.0f};
    Mat44 identity;
    mat44_identity(&identity);
    matrix_scale(&local, &identity, &scale);
    matrix_rotate_xyz(&local, v[kRotationX], v[kRotationX + 1], v[kRotationX + 2]);
    local.m[3][0] = v[kOffsetX];
    local.m[3][1] = v[kOffsetX + 1];
    local.m[3][2] = v[kOffsetX + 2];
    local.m[3][3] = 1.0f;
  }
  Mat44 world;
  matrix_multiply(&world, &local, &instance->world_matrix);
  // Order matters: the mesh's own transform, then the world matrix, then the second one. The
  // output is also an input here, which matrix_multiply has to allow.
  matrix_multiply(&world, &world, &instance->second_matrix);
  float colour[4];
  for (int i = 0; i < 4; ++i) colour[i] = instance->colour[i] * shape_tint[i] * v[kColourR + i];
  Mat44 transposed;
  matrix4_transpose(&transposed, &world);
  const float pair[4] = {v[kVertexA], v[kVertexB], 0.0f, 0.0f};
  const float triple[4] = {v[kPixelA], v[kPixelB], v[kPixelC], 0.0f};
  shader_constants_set(0, rsc::kWorldConstant, &transposed.m[0][0], 16);
  shader_constants_set(0, rsc::kVertexPairConstant, pair, 4);
  shader_constants_set(1, rsc::kPixelTripleConstant, triple, 4);
  shader_constants_set(1, rsc::kColourConstant, colour, 4);
}

void shape_instance_draw(ShapeInstance* instance) {
  // The state is tested before the mesh list is touched, as a load on another thread may still be
  // filling it.
  if (!instance->visible || !instance->set || instance->set->state.load() != rsc::kStateLoaded) return;
  const ShapeRenderSettings* s = instance->settings;
  if (!s || !s->shader) return;
  shader_object_activate(s->shader, 1, 1, 1);
  if (render_play_source().play_phase_is_running(0))
    camera_update(0, 1);
  else
    view_select_world();
  render_set_blend_mode(0, s->blend_mode, nullptr);
  render_set_depth_mode(s->depth_mode);
  render_set_cull_mode(s->cull_mode);
  if (s->texture0) {
    render_set_texture(0, s->texture0);
    render_set_filter_mode(0, int32_t(s->filter_mode0));
  }
  if (s->texture1) {
    render_set_texture(1, s->texture1);
    render_set_filter_mode(1, int32_t(s->filter_mode1));
  }
  const auto& meshes = instance->set->meshes;
  for (size_t i = 0; i < meshes.size(); ++i) {
    const ShapeMesh* mesh = meshes[i];
    shape_mesh_set_constants(instance, mesh);
    // A set loaded into CPU copies reaches the loaded state before shape_set_upload has made its
    // buffers, so a mesh can lack them; its constants are evaluated all the same.
    if (mesh->vertex_buffer && mesh->index_buffer)
      draw_indexed_triangles(mesh->vertex_buffer, mesh->index_buffer, rsc::kShapeVertexStride, mesh->vertex_count,
                             mesh->index_count / 3);
  }
}

}  // namespace vantor
