// Any bytes as a table file of play-field definitions: loaded against the
// program schema with the shapes' record types, then every definition the
// bound table holds made into a shape, its mesh built and freed, its start
// points read, its outline appended and a few bodies kept inside it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "program_arena.h"
#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "shapes/kind_base.h"
#include "shapes/kind_definitions.h"
#include "shapes/kind_factory.h"
#include "shapes/mesh_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (!fuzz::program_schema_ready([] {
        kind_statics_register();
        field_render_types_register();
      })) return 0;
  DataArena* arena = fuzz::program_arena_start();
  kind_def_table = DataHandle{};
  if (FlskLoadResult* r = flsk_load(arena, data, uint32_t(size), nullptr)) {
    if (const KindDefinitionTable* t = kind_def_table_get()) {
      for (int32_t i = 0; i < t->count && i < 16; ++i) {
        const KindDefinition* d = t->records[i];
        if (!d) continue;
        (void)kind_def_find(d->name);
        ShapedKind* shape = create_kind(d, 4.0f);
        if (!shape) continue;
        ShapePartRecord* records = nullptr;
        ShapeLinkRecord* links = nullptr;
        ShapeQuadRecord* cells = nullptr;
        ShapeTriangleRecord* triangles = nullptr;
        int32_t nr = 0, nl = 0, nt = 0, nc = 0;
        shape->build_mesh(&records, &links, &triangles, &cells, &nr, &nl, &nt, &nc, false);
        mesh_arrays_free(records, links, cells);
        Vec4 p;
        for (int32_t k = -1; k <= int32_t(shape->start_points.size()); ++k) kind_point_get(&p, shape, k);
        std::vector<ShapeEdgeRecord> outline;
        shape->append_edge_records(outline);
        for (const Vec4& at : {Vec4{0, 0, 0, 1}, shape->bounds, Vec4{-shape->bounds.x, 1, 0, 1}}) {
          Vec4 q = at, n;
          (void)shape->keep_disc_inside(&q, &n, nullptr, 1.0f);
        }
        kind_base_delete(shape, 1);
      }
    }
    flsk_unload(arena, r);
  }
  kind_def_table = DataHandle{};
  data_arena_destroy(arena);
  return 0;
}
