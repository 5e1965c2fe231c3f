// Shape definition files: XML documents of small meshes (64-byte vertices,
// 16-bit triangle lists) with named constants and key curves, and the set a
// file becomes. A set loads on the main thread straight into GPU buffers, or
// on the work-queue thread into CPU copies that the upload turns into
// buffers later on the main thread. The format's spellings are in
// render/resources/constants.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

class TiXmlDocument;

namespace vantor {

struct VertexBuffer;
struct IndexBuffer;

// Orders zero-terminated texts byte by byte.
struct TextLess {
  bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// One vertex of a shape mesh, as the buffers hold it.
struct ShapeVertex {
  float a[4];
  float b[4];
  float c[4];
  float uv0[2];  // u, then 1 - v
  float uv1[2];
};
static_assert(sizeof(ShapeVertex) == 64);

// One curve: key-count floats.
struct ShapeKeyArray {
  float* keys = nullptr;
};

// The parameter block of a mesh. Names point into the parsed document.
struct ShapeParams {
  std::map<const char*, ShapeKeyArray*, TextLess> curves;
  std::map<const char*, float, TextLess> constants;
  uint8_t curve_flag = 0;
  int32_t key_count = 0;
  int32_t key_rate = 0;
  uint32_t track_tag = 0;
  const char* file_path = nullptr;
};

struct ShapeMesh {
  const char* name = nullptr;
  int32_t vertex_count = 0;
  VertexBuffer* vertex_buffer = nullptr;
  ShapeVertex* vertex_copy = nullptr;
  int32_t index_count = 0;
  IndexBuffer* index_buffer = nullptr;
  uint16_t* index_copy = nullptr;
  ShapeParams* params = nullptr;
};

// One definitions file. The state is the one field read across threads:
// 0 not loaded, 1 queued, 2 loading, 4 loaded, 5 failed.
struct ShapeDefinitionSet {
  const char* path = nullptr;
  std::atomic<uint32_t> state{0};
  uint8_t load_attempted = 0;
  std::vector<ShapeMesh*> meshes;
  // The parsed document the name texts point into; freed with the meshes.
  TiXmlDocument* document = nullptr;
  // Main thread only: a background load is posted and its completion (the
  // upload) has not run yet. No other load starts meanwhile.
  uint8_t load_in_flight = 0;
};

void shape_set_init(ShapeDefinitionSet* set);
// Unloads, then frees the list's storage.
void shape_set_destroy(ShapeDefinitionSet* set);
// Loads the file found by path through the search roots. True when the set
// ended loaded; false when it failed or a load of the set was running.
// With keep set no GPU object is made: the meshes get CPU copies.
bool shape_set_load(ShapeDefinitionSet* set, const char* path, bool keep);
// The load's parse of a file's text (the set is in state 2): the set ends
// loaded or failed as the text gives it.
bool shape_definitions_parse(ShapeDefinitionSet* set, const char* text, bool keep);
// Releases every mesh and the document; state 0.
void shape_set_unload(ShapeDefinitionSet* set);
// Makes the GPU buffers of every mesh from its CPU copies (main thread).
void shape_set_upload(ShapeDefinitionSet* set);

// Frees what the mesh owns (copies, buffers, parameters); not the record.
void shape_mesh_release(ShapeMesh* mesh);
void shape_params_init(ShapeParams* params);
// Frees every curve and empties both maps.
void shape_params_clear(ShapeParams* params);

}  // namespace vantor
