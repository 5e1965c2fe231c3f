// Formations: small colour-mapped pixel images whose non-zero pixels become
// the points of a group of entities, each point coloured by the image's map.
// A formation is a base image and an optional mark image (8-bit colour-mapped
// Truevision files) under the formation path. Decoded images stay in the
// process-wide cache for the rest of the run; the start-up loading step
// preloads the built-in names on the work queue while the scripts may read
// the cache, so every look-up and insertion holds the cache's one lock and
// an image is published only once it is completely decoded. The spawners lay
// a cached image out across the play field's surface.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct FormationPoint {
  int32_t column = 0;
  int32_t row = 0;  // in file order
  uint8_t marked = 0;
  uint8_t palette_index = 0;  // 1 to 255
};

struct FormationImage {
  std::vector<FormationPoint> points;  // in file order
  float colours[256][4];
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t loaded = 0;  // set once published; the image never changes after

  FormationImage();
};

// The cache entry of the name (its 31-hash; names that hash alike share one
// entry), inserted empty on first look-up. Entries stay where they are until
// the exit releases them; read an entry's points and colours only once it
// is loaded.
const FormationImage* formation_image_find(const char* name);
// Whether the entry of the name is loaded (false when it has none; makes none).
bool formation_image_loaded(const FormationImage* image);
// Reads the name's files into its entry unless it is loaded (or being loaded
// by another thread). A missing base file leaves the entry as it was; a
// short, oversized or unreadable file is refused with one log line naming
// it, and the entry stays unloaded.
void formation_image_load(const char* name);
// Decodes whole files into the image; false (with the reason) when a size
// the header gives does not fit the bytes. An empty mark means none.
bool formation_image_decode(FormationImage* image, std::span<const uint8_t> base, std::span<const uint8_t> mark,
                            std::string* error);
// The number of points of the name's image, 0 while it is not loaded.
uint32_t formation_point_count(const char* name);

// The built-in formations, loaded in order; and the post of that load as a
// job on the game's work queue (nothing without the queue).
void formation_images_preload();
void formation_images_preload_post();
// The exit: every entry freed.
void formation_images_release();

// One entity per point of a loaded image, laid out as a flat grid in the
// plane across the play field's axis at the base position; nothing while
// spawning is stopped or for an image not loaded. Type 68 spaces the grid's
// two directions apart and hands every entity the value; type 80 (drifters)
// takes one spacing and mirrors the first direction.
void formation_spawn_type68(const Vec4* position, const char* name, int32_t value, float first_spacing,
                            float second_spacing);
void formation_spawn_type80(const Vec4* position, const char* name, float spacing);

}  // namespace vantor
