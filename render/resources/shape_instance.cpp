#include "render/resources/shape_instance.h"

#include <new>

namespace vantor {

ShapeResourceCache& shape_resource_cache() {
  static ShapeResourceCache cache;
  return cache;
}

ShapeInstance* shape_cache_create_instance(ShapeResourceCache* cache, const char* name, const Mat44* matrix,
                                           const float colour[4], float speed) {
  if (!name) return nullptr;
  auto it = cache->files.find(name);
  if (it == cache->files.end() || it->second == 0 || it->second == 5) return nullptr;
  auto* instance = new (std::nothrow) ShapeInstance;
  if (!instance) return nullptr;
  instance->world_matrix = *matrix;
  mat44_identity(&instance->second_matrix);
  for (int i = 0; i < 4; ++i) instance->colour[i] = colour[i];
  instance->speed = speed;
  return instance;
}

ShapeInstance* shape_instance_create(const char* resource_name, const Mat44* matrix, const float colour[4],
                                     float speed) {
  return shape_cache_create_instance(&shape_resource_cache(), resource_name, matrix, colour, speed);
}

void shape_instance_set_tag(ShapeInstance* instance, const char* text) { instance->tag = text ? text : ""; }

const char* shape_instance_tag(const ShapeInstance* instance) { return instance->tag.c_str(); }

void shape_instance_release(ShapeInstance* instance) { std::string().swap(instance->tag); }

}  // namespace vantor
