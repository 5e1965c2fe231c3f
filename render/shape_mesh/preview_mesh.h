// The shape preview's mesh: one play-field shape turned into two vertex
// buffers, lit triangles rebuilt from the shape's cells (faces) and
// camera-facing ribbons, one a link (edges), rebuilt whenever the mesh is
// drawn; its look can be swapped at any time. The draw runs the ribbons,
// the faces, then the ribbons again with the second line pair. The module
// also keeps a small timer record.
#pragma once

#include <cstdint>

#include "core/bases/shaped_kind.h"
#include "platform/maths/vector_math.h"
#include "render/api/buffers.h"

namespace vantor {

// The look of a preview: 24 floats, numbered as words 0 to 23.
struct ShapeLook {
  float word0 = 0.0f;                      // 0, not read
  float surface_vector_a[3] = {};          // 1-3: face vertex floats 3 (scaled), 7 and 15; the rim colour
  float surface_scalar_a = 0.0f;           // 4: the light's strength
  float surface_vector_b[4] = {};          // 5-7: the light's direction (8 not read)
  float surface_vector_c[4] = {};          // 9-12: the surface colour
  float edge_colour[4] = {};               // 13-16: every ribbon vertex's colour
  float surface_pair[2] = {};              // 17-18: ambient and rim strength
  float line_colour_back[2] = {};          // 19-20: the first ribbon pass's line pair
  float line_colour_front[2] = {};         // 21-22: the second ribbon pass's line pair
  float edge_width = 0.0f;                 // 23: half the ribbon's width before scaling
};
static_assert(sizeof(ShapeLook) == 24 * sizeof(float));

// A shape's mesh as the preview draws it. The four arrays the shape's
// build_mesh hands out (points, links as edges, the unread triangles, cells
// as faces) belong to it, and so do the two buffers.
struct PreviewMesh {
  ShapedKind* shape = nullptr;
  const KindDefinition* definition = nullptr;  // read for its double_sided byte
  const ShapeLook* look = nullptr;
  ShapePartRecord* records = nullptr;
  ShapeLinkRecord* edges = nullptr;
  ShapeTriangleRecord* triangles = nullptr;
  ShapeQuadRecord* faces = nullptr;
  VertexBuffer* edge_buffer = nullptr;
  VertexBuffer* face_buffer = nullptr;
  int32_t record_count = 0;
  int32_t edge_count = 0;
  int32_t triangle_count = 0;
  int32_t face_count = 0;
  // Whether each buffer holds what its last fill wrote (a lock that failed
  // leaves it without: nothing is drawn from it then).
  bool edges_written = false;
  bool faces_written = false;
};

// What a screen keeps of the mesh it shows.
struct PreviewMeshRef {
  PreviewMesh* mesh = nullptr;
};

// Every field empty.
void preview_mesh_init(PreviewMesh* mesh);
// On an empty mesh: stores the three, has the shape build its mesh into the
// mesh's arrays, makes the edge buffer when there are edges and the face
// buffer when there are faces (twice the size when double-sided), and
// fills the faces.
void preview_mesh_build(PreviewMesh* mesh, ShapedKind* shape, const KindDefinition* definition,
                        const ShapeLook* look);
// Frees the arrays and both buffers; the mesh is empty again.
void preview_mesh_release(PreviewMesh* mesh);
// Rewrites the face buffer from the faces and the look: two triangles a
// face with the face's normal, then, double-sided, every triangle again
// turned the other way with its normal reversed. A missing buffer or a
// failed lock writes nothing; the answer says whether the buffer was
// written.
bool preview_mesh_fill_faces(PreviewMesh* mesh);
// Rewrites the edge buffer: for each edge a ribbon between its two points
// (by the transform, pulled toward the camera) across the view direction
// `facing`, the look's edge width times the transform's scale wide.
bool preview_mesh_fill_edges(PreviewMesh* mesh, const Vec4* facing, const Mat44* transform);
// A look other than the mesh's becomes its look and rewrites the faces.
void preview_mesh_set_look(PreviewMesh* mesh, const ShapeLook* look);
void preview_mesh_ref_set_look(PreviewMeshRef* ref, const ShapeLook* look);
void preview_mesh_ref_set(PreviewMeshRef* ref, PreviewMesh* mesh);
void preview_mesh_ref_clear(PreviewMeshRef* ref);

// Draws the mesh the reference names (nothing for none, or for a mesh
// without a definition): the ribbons rebuilt for the camera (its third row
// the view direction, its fourth the eye), the faces rewritten and lit with
// the model transform and the view-projection, the ribbons again. Leaves
// the render state as it set it.
void preview_mesh_draw(const PreviewMeshRef* ref, const Mat44* model, const Mat44* camera,
                       const Mat44* view_projection);

// The program-wide preview mesh of the front end (built empty at its first
// use, released at exit).
PreviewMesh& front_preview_mesh();
// The mesh when it stands, without building it (null after its release).
PreviewMesh* front_preview_mesh_peek();
// Its start-up entry: builds it so its exit release is registered.
void front_preview_mesh_init();

// A timer: two words, a base and the time elapsed.
struct TimerRecord {
  uint32_t words[2] = {};
  float base = 0.0f;
  float elapsed = 0.0f;
};
void timer_record_init(TimerRecord* record);
// elapsed += step times the timer rate.
void timer_record_advance(TimerRecord* record, float time_step);
// The module's empty callback (three callers share it).
void preview_mesh_empty_callback();

}  // namespace vantor
