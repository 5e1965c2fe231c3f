// The scene's props: the shape instances its definition places in two
// lists (the first thinned by the scene detail), the requests that build
// their resources beforehand, their per-frame step and their draw.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct SceneView;
struct ShapeInstance;
struct ShapeRenderSettings;

// A new instance of the named resource, or null while the cache does not
// know it or has not built it.
ShapeInstance* render_resource_instance_create(const char* name, const Mat44* world, const float colour[4],
                                               float parameter);
// Frees the instance's own text; the caller frees the record.
void render_resource_instance_destroy(ShapeInstance* instance);
// Enters the resource (its file and draw settings) in the cache and starts
// its build in the background when it is not built.
void render_resource_item_request(const char* name, const char* file, const ShapeRenderSettings& settings);

// Requests both textures and the resource of every prop the scene
// definition and the loaded data's definitions name.
void prop_item_resources_request(SceneView* view);
// Appends instances of the current definition's props; a list stops at its
// first prop whose resource is not built yet and keeps at most ten.
void scene_props_create(SceneView* view);
// Advances the chosen prop list and every attachment by the frame time.
void scene_props_update(SceneView* view, float frame_time, int32_t list);
// Scene draw handlers of the two prop lists: 1 when the list has entries.
uint32_t scene_props0_draw_handler(uint32_t argument);
uint32_t scene_props1_draw_handler(uint32_t argument);

}  // namespace vantor
