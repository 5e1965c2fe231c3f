// The named textures of the scene drawing, requested from the resource
// loader by name: the field mesh's line and point textures.
#pragma once

namespace vantor {

struct Texture;

// Null until the set-up found them.
extern Texture* mesh_line_texture;
extern Texture* mesh_point_texture;

// Requests both textures; a missing image leaves its pointer null (the draw
// then binds no texture).
void mesh_textures_setup();

}  // namespace vantor
