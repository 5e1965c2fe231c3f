// Any bytes as a table file of scene definitions: loaded against the
// program schema, then every loaded scene definition is taken as the chosen
// one and its overlay and both prop lists are read through the scene's
// readers, which refuse lists and handles that point past their data.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "program_arena.h"
#include "data/formats/data_arena.h"
#include "data/formats/schema.h"
#include "data/formats/type_registry.h"
#include "render/resources/constants.h"
#include "render/resources/scene_params.h"
#include "shapes/kind_definitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (!fuzz::program_schema_ready([] {
        kind_statics_register();
        field_render_types_register();
      })) return 0;
  DataArena* arena = fuzz::program_arena_start();
  const SchemaType* scene_type = schema_type_find_by_name(program_schema_get(), "FieldRenderRecord");
  if (FlskLoadResult* r = flsk_load(arena, data, uint32_t(size), nullptr)) {
    for (uint32_t b = 0; b < arena->used; ++b) {
      const DataBlock* block = arena->index[b];
      if (!block || !block->data || block->type != scene_type) continue;
      field_render_override = static_cast<const FieldRenderRecord*>(block->data);
      scene_mode = 2;
      volatile float sink = 0.0f;
      if (const SceneOverlayParams* p = scene_overlay_params_get())
        sink = sink + p->width + p->height + p->centre[0] + p->centre[1] + p->centre[2] + p->values[3];
      const FieldRenderRecord* d = scene_definition_current();
      for (int list = 0; list < 2; ++list) {
        const auto* items = static_cast<const PropItem*>(d->props[list].data);
        for (uint32_t i = 0; i < scene_prop_list_count(d, list); ++i) {
          sink = sink + items[i].position[0] + items[i].scale[2] + items[i].parameter;
          const auto* def = static_cast<const PropItemDef*>(
              data_handle_resolve_typed(items[i].def, resource_constants::kPropItemDefType));
          if (!def) continue;
          for (const char* text : {def->resource_name, def->resource_file, def->first_texture, def->second_texture})
            if (text) sink = sink + float(std::strlen(text));
        }
      }
      (void)sink;
    }
    flsk_unload(arena, r);
  }
  field_render_override = nullptr;
  scene_mode = 0;
  data_arena_destroy(arena);
  return 0;
}
