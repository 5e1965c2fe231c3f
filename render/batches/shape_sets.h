// Model instances and the models' outline shape sets. Whatever shows a model
// submits one instance of it a frame to the instance map; each model record
// gets its outline segments per part once, when it is first needed.
#pragma once

#include <cstdint>

#include "core/bases/model_record.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// One outline segment; the default is two zero points in white.
struct ShapeSegment {
  Vec4 start;
  Vec4 end;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// A growable array of segments.
struct ShapeSetPart {
  ShapeSegment* segments = nullptr;
  int32_t segment_count = 0;
  int32_t capacity = 0;
};

struct ShapeSet {
  ShapeSetPart* parts = nullptr;
  int32_t part_count = 0;
  int32_t part_capacity = 0;
  float side_sign = 0.0f;
};

// What a caller shows a model with.
struct ModelInstanceParams {
  Mat44 transform;
  float position[3] = {};
  Vec4 colour_a;
  Vec4 colour_b;
  float scale = 1.0f;
};

// An object that shows a model.
struct Model {
  ModelRecord* model_record = nullptr;
};

// The record the instance map copies.
struct ModelInstanceRecord {
  const ModelRecord* model_record = nullptr;
  const void* owner = nullptr;
  Vec4 position;  // w always 1
  Vec4 colour_b;  // the parameters' second colour
  Vec4 colour_a;  // the parameters' first colour
  Mat44 transform;
  float scale = 0.0f;
};

// Nothing unless owner, model and params are all set.
void model_instance_submit(const void* owner, const Model* model, const ModelInstanceParams* params);
void model_instance_submit_record(const ModelInstanceParams* params, const ModelRecord* model_record);

// Arrays of parts and segments.
bool shape_set_parts_append(ShapeSet* set, int32_t n);
void shape_set_parts_free(ShapeSetPart* parts, int32_t n);
bool shape_set_parts_resize(ShapeSet* set, int32_t n, int32_t new_capacity);
bool shape_set_part_reallocate(ShapeSetPart* part, int32_t new_capacity);
// Grows the part when it is full and appends one segment.
void shape_set_part_append_segment(ShapeSetPart* part, const Vec4* start, const Vec4* end, const Vec4* colour);

// Builds the record's shape set unless it has one (or the record is null).
void shape_set_build(ModelRecord* model_record);
// Frees a shape set; null is ignored. The record that held it still points
// at it: callers go through shape_set_release.
void shape_set_destroy(ShapeSet* set);
// Frees the record's shape set and clears the record's pointer.
void shape_set_release(ModelRecord* model_record);

}  // namespace vantor
