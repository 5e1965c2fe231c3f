/*
 * Draws a play field's mesh into a texture of its own from an orbiting camera. Prepare comes
 * first: it stores the mesh, creates the target once and works out a camera distance from the
 * shape's bounds. Render turns that distance and the owner's yaw into the view and projection, and
 * pops the viewport record it pushed. Release drops the mesh and frees the target, after which
 * prepare can start again.
 */
#include "shapes/shape_preview.h"

#include <cmath>
#include <cstring>

#include "render/api/targets.h"
#include "render/api/textures.h"
#include "render/api/view_constants.h"
#include "render/camera/matrix_inverse.h"
#include "render/device/target_cache.h"
#include "render/shape_mesh/render_texture.h"
#include "shapes/constants.h"

namespace vantor {

namespace sk = shape_constants;

void shape_preview_prepare(ShapePreview* p, PreviewMesh* mesh) {
  p->preview_mesh = mesh;
  if (p->preview_target == nullptr) {
    TextureDesc d;
    texture_desc_init(&d);
    d.width = SizeSpec{nullptr, float(sk::kPreviewWidth)};
    d.height = SizeSpec{nullptr, float(sk::kPreviewHeight)};
    d.format = sk::kPreviewFormat;
    d.source_pixel_bytes = sk::kPreviewPixelBytes;
    d.word_a = sk::kPreviewWordA;
    d.byte_a = 0;
    p->preview_target = render_texture_target_create(d);
  }
  const ShapedKind* shape = mesh != nullptr ? mesh->shape : nullptr;
  const float bx = shape ? shape->bounds.x : 1.0f, by = shape ? shape->bounds.y : 1.0f,
              bz = shape ? shape->bounds.z : 1.0f;
  const float t = float(std::tan(sk::kPreviewFrameAngle));
  // The orbit can turn either the x or the z extent across the picture, so the larger one sets the
  // width; bounds of 2 and 3 give 3. The longer of the two distances is then kept, since the
  // shorter would serve just one of width and height.
  const float across = (bx > bz ? bx : bz) * shape_tuning().blend_factor / (t * sk::kPreviewAspect);
  const float up = sk::kPreviewFrameFactor * by / t;
  p->camera_distance = across > up ? across : up;
}

void shape_preview_render(ShapePreview* p) {
  PreviewMesh* mesh = p->preview_mesh;
  RenderTarget* target = p->preview_target;
  if (mesh == nullptr || mesh->definition == nullptr || target == nullptr) return;
  render_texture_begin(target, 0, 0);
  render_clear_colour(render_get_render_target(0), sk::kPreviewClear);
  render_clear_depth(render_get_depth_surface(), 1.0f, 0.0f);
  const float viewport[6] = {0.0f, 0.0f, sk::kPreviewViewWidth, sk::kPreviewViewHeight, 0.0f, 1.0f};
  uint8_t record[sizeof viewport];
  std::memcpy(record, viewport, sizeof viewport);
  render_stack24_push(record);

  // The camera on its orbit, looking at the shape's centre.
  const float d = p->camera_distance * sk::kPreviewDistanceScale;
  const double pitch = sk::kPreviewPitch;
  const float sp = float(std::sin(pitch)), cp = float(std::cos(pitch));
  const float cy = float(std::cos(double(p->yaw))), sy = float(std::sin(double(p->yaw)));
  // The pitch is measured from the +y axis: 0 would put the eye at (0, d, 0), in line with up,
  // which leaves no sideways axis.
  const Vec4 eye{d * sp * cy, d * cp, d * sp * sy, 1.0f};
  const Vec4 forward{-eye.x, -eye.y, -eye.z, 0.0f}, up{0.0f, 1.0f, 0.0f, 0.0f};
  Mat44 camera, projection, view_projection, transposed;
  matrix_from_forward_up(&camera, &eye, &forward, &up);
  matrix_perspective_fov_lh(&projection, sk::kPreviewFov, sk::kPreviewAspect, 1.0f, sk::kPreviewFar);
  const Mat44 view = matrix_inverse(camera);
  matrix_multiply(&view_projection, &view, &projection);
  // The same near and far values as the projection above; change them together.
  view_depth_pair_set(1.0f, sk::kPreviewFar);
  matrix4_transpose(&transposed, &view_projection);
  view_matrix_set(&transposed);
  shader_constant2_set(camera.m[2]);
  shader_constant1_set(camera.m[3]);
  render_set_viewport_transform(1);

  Mat44 model;
  mat44_identity(&model);
  const PreviewMeshRef ref{mesh};
  preview_mesh_draw(&ref, &model, &camera, &view_projection);

  render_pass_resolve_and_restore(target);
  render_set_render_target(0, nullptr);
  render_stack24_pop();
}

void shape_preview_release(ShapePreview* p) {
  p->preview_mesh = nullptr;
  if (p->preview_target == nullptr) return;
  render_target_release(p->preview_target);
  delete p->preview_target;
  // Cleared so that a second release returns early and the next prepare makes a new target.
  p->preview_target = nullptr;
}

void shape_preview_noop(ShapePreview*) {}

}  // namespace vantor
