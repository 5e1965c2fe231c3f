/*
 * Turns a definitions text into a set of meshes and owns what they hold until the unload.
 * shape_set_load reads the file and hands its text to shape_definitions_parse, where a MeshReader
 * builds one mesh per element and the set keeps those that pass its steps. The keep flag decides
 * whether vertices and indices go straight into locked GPU buffers or into CPU copies that
 * shape_set_upload later moves over. Mesh, constant and curve names are pointers into the parsed
 * document, so meshes and document are freed together. Storing the loaded state is the parse's
 * last step, which hands the finished set to other threads.
 */
#include "render/resources/shape_definitions.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/system/file_layer.h"
#include "render/api/buffers.h"
#include "render/resources/constants.h"
#include "render/resources/xml_text.h"

namespace vantor {

namespace rsc = resource_constants;

namespace {

float float_attribute(const TiXmlElement* e, const char* name) {
  const char* text = e->Attribute(name);
  return text ? float(std::strtod(text, nullptr)) : 0.0f;
}

// The attribute's integer, saturated to 64 bits; 0 when absent.
int64_t int_attribute(const TiXmlElement* e, const char* name) {
  const char* text = e->Attribute(name);
  return text ? int64_t(std::strtoll(text, nullptr, 10)) : 0;
}

int32_t clamp_int32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v); }

// An absent attribute takes its own entry of kGroupDefault, so a partly given group is completed
// from the defaults and not from float_attribute's 0.
void group_read(const TiXmlElement* e, const char* const names[4], float out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = e->Attribute(names[i]) ? float_attribute(e, names[i]) : rsc::kGroupDefault[i];
}

// Expects zeroed storage in v: a vertex without a group B element, or with fewer than two
// coordinate elements, leaves those fields as the caller set them.
void vertex_read(const TiXmlElement* e, ShapeVertex* v) {
  group_read(e, rsc::kGroupA, v->a);
  group_read(e, rsc::kGroupC, v->c);
  for (const TiXmlElement* b = e->FirstChildElement(rsc::kGroupBElement); b;
       b = b->NextSiblingElement(rsc::kGroupBElement))
    group_read(b, rsc::kGroupB, v->b);
  float* pairs[2] = {v->uv0, v->uv1};
  int k = 0;
  for (const TiXmlElement* c = e->FirstChildElement(rsc::kCoordinateElement); c && k < 2;
       c = c->NextSiblingElement(rsc::kCoordinateElement), ++k) {
    pairs[k][0] = float_attribute(c, rsc::kCoordinateU);
    // The flip turns a v of 0.25 into 0.75; an absent v reads as 0 and is stored as 1.
    pairs[k][1] = 1.0f - float_attribute(c, rsc::kCoordinateV);
  }
}

// Builds meshes one at a time for a single parse. Its steps run in a fixed order because they lean
// on each other: triangles checks indices against the vertex_count that vertices stored, and
// curves adds to the parameter block that parameters may have made.
class MeshReader {
 public:
  MeshReader(ShapeDefinitionSet* set, bool keep) : set_(set), keep_(keep) {}

  // The mesh of the element, or null when it is dropped.
  ShapeMesh* read(const TiXmlElement* element, int index) {
    auto* mesh = new (std::nothrow) ShapeMesh();
    if (!mesh) return nullptr;
    index_ = index;
    mesh->name = element->Attribute(rsc::kMeshName);
    // The first step that fails stops the chain, and the release then frees what the earlier steps
    // had attached to the mesh.
    if (!parameters(element, mesh) || !vertices(element, mesh) || !triangles(element, mesh) ||
        !curves(element, mesh)) {
      shape_mesh_release(mesh);
      delete mesh;
      return nullptr;
    }
    return mesh;
  }

 private:
  bool refuse(const char* why) {
    spdlog::warn(rsc::kMsgMeshRefused, set_->path ? set_->path : "", index_, why);
    return false;
  }

  bool parameters(const TiXmlElement* element, ShapeMesh* mesh) {
    const TiXmlElement* block = element->FirstChildElement(rsc::kParametersElement);
    if (!block) return true;
    mesh->params = new (std::nothrow) ShapeParams();
    if (!mesh->params) return refuse(rsc::kMsgNoMemory);
    shape_params_init(mesh->params);
    for (const TiXmlElement* p = block->FirstChildElement(rsc::kParameterElement); p;
         p = p->NextSiblingElement(rsc::kParameterElement)) {
      const char* name = p->Attribute(rsc::kParameterName);
      if (!name) continue;  // a nameless parameter is no map key
      // A repeated name keeps its last value. The key is a pointer to attribute text, not a copy,
      // so it lasts only as long as the document.
      mesh->params->constants.insert_or_assign(name, float_attribute(p, rsc::kParameterValue));
    }
    return true;
  }

  bool vertices(const TiXmlElement* element, ShapeMesh* mesh) {
    const int64_t count = int_attribute(element, rsc::kVertexCount);
    mesh->vertex_count = clamp_int32(count);
    // Both limits are tested on the 64-bit count, before it is narrowed: 4294967299 would
    // otherwise turn into 3. Too few vertices drop the mesh without a message.
    if (count < rsc::kMinVertices) return false;
    if (count > rsc::kMaxVertices) return refuse(rsc::kMsgTooManyVertices);
    const int32_t n = int32_t(count);
    ShapeVertex* out = nullptr;
    if (keep_) {
      // The trailing parentheses zero the array, as the memset does for the locked buffer, so
      // vertices the file declares but does not list read as zeros in both modes.
      mesh->vertex_copy = new (std::nothrow) ShapeVertex[size_t(n)]();
      out = mesh->vertex_copy;
    } else {
      mesh->vertex_buffer = vertex_buffer_create(n * rsc::kVertexBytes, rsc::kVertexFormat, rsc::kBufferUsage);
      out = static_cast<ShapeVertex*>(vertex_buffer_lock(mesh->vertex_buffer, 0, 0));
      if (out) std::memset(static_cast<void*>(out), 0, size_t(n) * sizeof(ShapeVertex));
    }
    if (!out) {
      if (mesh->vertex_buffer) vertex_buffer_unlock(mesh->vertex_buffer);
      return refuse(rsc::kMsgNoMemory);
    }
    // The declared count rules, not the number of elements: with a count of 4, a fifth vertex
    // element is ignored.
    int32_t i = 0;
    for (const TiXmlElement* v = element->FirstChildElement(rsc::kVertexElement); v && i < n;
         v = v->NextSiblingElement(rsc::kVertexElement), ++i)
      vertex_read(v, &out[i]);
    if (!keep_) vertex_buffer_unlock(mesh->vertex_buffer);
    return true;
  }

  bool triangles(const TiXmlElement* element, ShapeMesh* mesh) {
    const int64_t triangles = int_attribute(element, rsc::kTriangleCount);
    // Saturated first, so the product cannot overflow.
    const int64_t indices = 3 * std::max<int64_t>(std::min<int64_t>(triangles, INT32_MAX), INT32_MIN);
    mesh->index_count = clamp_int32(indices);
    if (indices < rsc::kMinIndices) return false;
    if (triangles > rsc::kMaxTriangles) return refuse(rsc::kMsgTooManyTriangles);
    const int32_t n = int32_t(triangles) * 3;
    mesh->index_count = n;
    uint16_t* out = nullptr;
    if (keep_) {
      mesh->index_copy = new (std::nothrow) uint16_t[size_t(n)]();
      out = mesh->index_copy;
    } else {
      mesh->index_buffer = index_buffer_create(n * rsc::kIndexBytes, rsc::kBufferUsage);
      out = static_cast<uint16_t*>(index_buffer_lock(mesh->index_buffer, 0, 0));
      if (out) std::memset(out, 0, size_t(n) * sizeof(uint16_t));
    }
    if (!out) {
      if (mesh->index_buffer) index_buffer_unlock(mesh->index_buffer);
      return refuse(rsc::kMsgNoMemory);
    }
    int32_t i = 0;
    bool in_range = true;
    // The bound is tested once per element, which holds only while kTriangleIndex names exactly
    // three attributes, the factor used for n.
    for (const TiXmlElement* t = element->FirstChildElement(rsc::kTriangleElement); t && i < n;
         t = t->NextSiblingElement(rsc::kTriangleElement)) {
      for (const char* name : rsc::kTriangleIndex) {
        const uint16_t index = uint16_t(int_attribute(t, name));
        // With 4 vertices a stored index may be 0 to 3. A bad one is only noted here, so that the
        // buffer is unlocked before the mesh is refused.
        if (index >= mesh->vertex_count) in_range = false;
        out[i++] = index;
      }
    }
    if (!keep_) index_buffer_unlock(mesh->index_buffer);
    // A draw must never read past the vertices.
    return in_range ? true : refuse(rsc::kMsgIndexRange);
  }

  bool curves(const TiXmlElement* element, ShapeMesh* mesh) {
    const TiXmlElement* block = element->FirstChildElement(rsc::kCurvesElement);
    // Without a key count the mesh is kept and gets no curves; the same goes for a count under the
    // minimum or over the cap.
    if (!block || !block->Attribute(rsc::kKeyCount)) return true;
    const int64_t keys = int_attribute(block, rsc::kKeyCount);
    if (keys < rsc::kMinKeys) return true;
    if (keys > rsc::kMaxKeys) {
      spdlog::warn(rsc::kMsgKeysCapped, set_->path ? set_->path : "", keys);
      return true;
    }
    // Curves live in the parameter block; a mesh without one gets it here.
    if (!mesh->params) {
      mesh->params = new (std::nothrow) ShapeParams();
      if (!mesh->params) return refuse(rsc::kMsgNoMemory);
      shape_params_init(mesh->params);
    }
    ShapeParams* p = mesh->params;
    p->key_rate = clamp_int32(int_attribute(block, rsc::kKeyRate));
    p->file_path = set_->path;
    p->key_count = int32_t(keys);
    p->curve_flag = p->key_count != rsc::kPlainKeyCount ? 1 : 0;
    for (const TiXmlElement* c = block->FirstChildElement(rsc::kCurveElement); c;
         c = c->NextSiblingElement(rsc::kCurveElement)) {
      const char* name = c->Attribute(rsc::kCurveName);
      if (!name) continue;
      auto* holder = new (std::nothrow) ShapeKeyArray();
      // Zeroed, so a curve that lists 3 keys out of a key_count of 5 ends in two zeros; keys
      // beyond key_count are ignored.
      if (holder) holder->keys = new (std::nothrow) float[size_t(p->key_count)]();
      if (!holder || !holder->keys) {
        delete holder;
        return refuse(rsc::kMsgNoMemory);
      }
      int32_t i = 0;
      for (const TiXmlElement* k = c->FirstChildElement(rsc::kKeyElement); k && i < p->key_count;
           k = k->NextSiblingElement(rsc::kKeyElement))
        holder->keys[i++] = float_attribute(k, rsc::kKeyValue);
      // On a repeated name the later curve wins: the earlier array and holder are freed before the
      // pointer is replaced. The map keeps the first key text, which is equal and lives in the
      // same document.
      auto [it, added] = p->curves.try_emplace(name, holder);
      if (!added) {
        delete[] it->second->keys;
        delete it->second;
        it->second = holder;
      }
    }
    return true;
  }

  ShapeDefinitionSet* set_;
  bool keep_;
  int index_ = 0;
};

}  // namespace

// Meant for a set that owns nothing yet, because the list and the document pointer are dropped
// without freeing. The path is left as it is.
void shape_set_init(ShapeDefinitionSet* set) {
  set->state.store(rsc::kStateNotLoaded);
  set->load_attempted = 0;
  set->meshes.clear();
  set->document = nullptr;
  set->load_in_flight = 0;
}

void shape_set_destroy(ShapeDefinitionSet* set) {
  shape_set_unload(set);
  std::vector<ShapeMesh*>().swap(set->meshes);
}

bool shape_set_load(ShapeDefinitionSet* set, const char* path, bool keep) {
  if (set->state.load() == rsc::kStateLoading) return false;
  // A reload through the cache finds the set queued, not loaded: whatever
  // meshes it still holds go first, or they would stay beside the new ones.
  if (set->state.load() == rsc::kStateLoaded || !set->meshes.empty()) shape_set_unload(set);
  set->state.store(rsc::kStateLoading);
  // Only the pointer is kept, and the parameter blocks with curves take that pointer too, so the
  // caller's text must outlive the set's contents.
  set->path = path;
  const WholeFile whole = file_read_whole(path, rsc::kDefinitionsFileLimit);
  set->load_attempted = 1;
  if (whole.result == WholeFile::Result::kMissing) spdlog::warn(rsc::kMsgFileMissing, path ? path : "");
  if (whole.result == WholeFile::Result::kTooLarge)
    spdlog::warn(rsc::kMsgFileTooLarge, path, whole.size, rsc::kDefinitionsFileLimit);
  if (whole.result != WholeFile::Result::kRead) {
    set->state.store(rsc::kStateFailed);
    return false;
  }
  return shape_definitions_parse(set, whole.bytes.get(), keep);
}

bool shape_definitions_parse(ShapeDefinitionSet* set, const char* text, bool keep) {
  set->state.store(rsc::kStateLoading);
  // The set must hold no meshes at this point, since their names would point into the deleted
  // document and new meshes are appended to the list; shape_set_load ensures it by unloading.
  delete set->document;
  set->document = nullptr;
  auto* document = new (std::nothrow) TiXmlDocument(set->path ? set->path : "");
  if (!document) {
    set->state.store(rsc::kStateFailed);
    return false;
  }
  const bool parsed = xml_document_parse(document, text);
  // A document that does not parse whole counts as one without a library.
  const TiXmlElement* library = document->Error() ? nullptr : document->FirstChildElement(rsc::kLibraryElement);
  if (!library) {
    if (parsed)
      spdlog::warn(rsc::kMsgNoLibrary, set->path ? set->path : "");
    else
      spdlog::warn(rsc::kMsgTooDeep, set->path ? set->path : "", rsc::kXmlDepthLimit);
    delete document;
    set->state.store(rsc::kStateFailed);
    return false;
  }
  MeshReader reader(set, keep);
  int index = 0;
  // index counts dropped elements too, so the number in a warning is the element's place in the
  // file: if the second of three is dropped, the third is still 2.
  for (const TiXmlElement* e = library->FirstChildElement(rsc::kMeshElement); e;
       e = e->NextSiblingElement(rsc::kMeshElement), ++index)
    if (ShapeMesh* mesh = reader.read(e, index)) set->meshes.push_back(mesh);
  // One accepted mesh is enough for the set to load; with none, no name points into the document
  // and it can go.
  if (set->meshes.empty()) {
    spdlog::warn(rsc::kMsgNoMesh, set->path ? set->path : "");
    delete document;
    set->state.store(rsc::kStateFailed);
    return false;
  }
  set->document = document;
  // Last: a reader on the main thread may use the set from here on.
  set->state.store(rsc::kStateLoaded);
  return true;
}

void shape_set_unload(ShapeDefinitionSet* set) {
  for (ShapeMesh* mesh : set->meshes) {
    shape_mesh_release(mesh);
    delete mesh;
  }
  set->meshes.clear();
  delete set->document;
  set->document = nullptr;
  set->load_attempted = 0;
  set->state.store(rsc::kStateNotLoaded);
}

// Handles each copy on its own and nulls it afterwards, so meshes loaded straight into buffers are
// passed over and a second call finds nothing to do.
void shape_set_upload(ShapeDefinitionSet* set) {
  for (ShapeMesh* mesh : set->meshes) {
    if (mesh->vertex_copy) {
      const int32_t bytes = mesh->vertex_count * rsc::kVertexBytes;
      mesh->vertex_buffer = vertex_buffer_create(bytes, rsc::kVertexFormat, rsc::kBufferUsage);
      if (void* p = vertex_buffer_lock(mesh->vertex_buffer, 0, 0)) {
        std::memcpy(p, mesh->vertex_copy, size_t(bytes));
        vertex_buffer_unlock(mesh->vertex_buffer);
      }
      delete[] mesh->vertex_copy;
      mesh->vertex_copy = nullptr;
    }
    if (mesh->index_copy) {
      const int32_t bytes = mesh->index_count * rsc::kIndexBytes;
      mesh->index_buffer = index_buffer_create(bytes, rsc::kBufferUsage);
      if (void* p = index_buffer_lock(mesh->index_buffer, 0, 0)) {
        std::memcpy(p, mesh->index_copy, size_t(bytes));
        index_buffer_unlock(mesh->index_buffer);
      }
      delete[] mesh->index_copy;
      mesh->index_copy = nullptr;
    }
  }
}

void shape_mesh_release(ShapeMesh* mesh) {
  delete[] mesh->vertex_copy;
  mesh->vertex_copy = nullptr;
  vertex_buffer_destroy(&mesh->vertex_buffer);
  delete[] mesh->index_copy;
  mesh->index_copy = nullptr;
  index_buffer_destroy(&mesh->index_buffer);
  if (mesh->params) {
    // The maps own the curves through raw pointers, which deleting the block alone would leak.
    shape_params_clear(mesh->params);
    delete mesh->params;
    mesh->params = nullptr;
  }
}

// For a new block only: clearing the map here does not free its curves. track_tag and file_path
// keep their values.
void shape_params_init(ShapeParams* params) {
  params->curves.clear();
  params->constants.clear();
  params->curve_flag = 0;
  params->key_count = 0;
  params->key_rate = 0;
}

void shape_params_clear(ShapeParams* params) {
  for (auto& [name, holder] : params->curves) {
    delete[] holder->keys;
    delete holder;
  }
  params->curves.clear();
  params->constants.clear();
}

}  // namespace vantor
