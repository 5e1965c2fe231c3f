// Any bytes as a table file of prop templates and view definitions: loaded
// against the program schema with their record types, then every template
// the bound table holds made into a prop, built, stepped, drawn and tested,
// and every view definition found by its name and made into a view object.
#include <cstddef>
#include <cstdint>

#include "program_arena.h"
#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "game/props/prop_templates.h"
#include "game/props/script_prop.h"
#include "game/views/view_definitions.h"
#include "game/views/view_object.h"
#include "render/sim/sim_mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (!fuzz::program_schema_ready([] { prop_template_types_register(); view_definition_types_register(); })) return 0;
  DataArena* arena = fuzz::program_arena_start();
  prop_template_table = view_definitions = DataHandle{};
  if (FlskLoadResult* r = flsk_load(arena, data, uint32_t(size), nullptr)) {
    if (const auto* t = static_cast<const PropTemplateTable*>(data_handle_resolve(prop_template_table))) {
      for (int32_t i = 0; i < t->count && i < 8; ++i) {
        const PropTemplate* p = t->records[i];
        if (!p || !p->name) continue;
        const int32_t words[3] = {1, 2, 3};
        ScriptProp* prop = script_prop_make(p->name, 0.5f, words, uint8_t(i & 1), 1.0f, 2.0f, 3.0f, 0.5f);
        if (!prop) continue;
        prop_step(prop, 0.1f);
        prop_draw(prop);
        Vec4 centre{0.0f, 0.0f, 0.0f, 1.0f}, normal, end{5.0f, 0.0f, 0.0f, 1.0f};
        float parameter = 0.0f;
        (void)prop_collide_sphere(prop, &centre, &normal, 1.0f);
        (void)prop_intersect_segment(prop, &centre, &end, &parameter);
      }
      prop_list_clear();
    }
    if (const auto* t = static_cast<const ViewDefinitionTable*>(data_handle_resolve(view_definitions))) {
      for (int32_t i = 0; i < t->count && i < 8; ++i) {
        const ViewDefinition* d = t->records[i];
        if (!d || !d->name || view_definition_find(d->name) == nullptr) continue;
        ViewObject* o = d->kind == 0 ? static_cast<ViewObject*>(view_object_construct_tuned(
                                           d, 1.0f, 0, 0, 0, 1, 2.0f, 3.0f, 4.0f, 5.0f))
                                     : view_object_construct_plain(d);
        view_object_show(o, 1, 0.5f);
        o->step(1.0f);
      }
      play_owned_objects_clear();
    }
    flsk_unload(arena, r);
  }
  prop_template_table = view_definitions = DataHandle{};
  data_arena_destroy(arena);
  return 0;
}
