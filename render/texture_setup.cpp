#include "render/texture_setup.h"

#include "render/resource_loader.h"
#include "render/resources/constants.h"

namespace vantor {

Texture* mesh_line_texture = nullptr;
Texture* mesh_point_texture = nullptr;

void mesh_textures_setup() {
  ResourceLoader* loader = resource_loader_get();
  // Asked again at every set-up: the loader of this run answers, so a
  // texture of an earlier run is never kept.
  mesh_line_texture = resource_request(loader, resource_constants::kMeshLineTextureName, 0);
  mesh_point_texture = resource_request(loader, resource_constants::kMeshPointTextureName, 0);
}

}  // namespace vantor
