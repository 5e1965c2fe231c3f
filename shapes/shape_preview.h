// The shape preview: a play field's preview mesh drawn, seen from a camera
// orbiting it, into a 540 x 420 texture, for the screens that show a field
// before play. The preview draws a mesh it does not own; its target is its
// own from the first prepare to the release.
#pragma once

#include "render/device/surfaces.h"
#include "render/shape_mesh/preview_mesh.h"

namespace vantor {

struct ShapePreview {
  PreviewMesh* preview_mesh = nullptr;
  RenderTarget* preview_target = nullptr;
  float camera_distance = 0.0f;  // from the shape's centre, before scaling
  float yaw = 0.0f;              // the owner turns the camera about the vertical with it
};

// Takes the mesh, makes the target when there is none (kept while there
// is), and frames the shape's bounds (1 each way for a mesh without a
// shape) in the camera's distance.
void shape_preview_prepare(ShapePreview* preview, PreviewMesh* mesh);
// Draws the mesh into the target: cleared, its own viewport, the camera at
// the pitch and the yaw, the mesh's three passes, then the picture copied
// into the texture and the slot left without a target. Nothing at all for
// no mesh, a mesh without a definition or no target.
void shape_preview_render(ShapePreview* preview);
// Forgets the mesh; releases and frees the target.
void shape_preview_release(ShapePreview* preview);
void shape_preview_noop(ShapePreview* preview);

}  // namespace vantor
