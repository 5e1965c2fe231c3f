// Drawing a simulated mesh from its ready buffer pair: the links (two quads
// each) first, then the points (one quad each), in the 64-byte variant when
// the mesh has that layout and its resource block still resolves, else in
// the 48-byte one. The render states it sets stay set.
#pragma once

#include <cstdint>

namespace vantor {

struct SimMesh;
struct Texture;

// The textures of the 64-byte link pass and of both point passes: the
// shared line and glow textures.
extern Texture*& sim_link_texture;
extern Texture*& sim_node_texture;

// Nothing for a mesh without a definition or buffers, a disabled one, or
// one whose last update held an element.
void sim_mesh_draw(SimMesh* mesh);

}  // namespace vantor
