/*
 * Gathers a part's points into shared position and colour entries, then turns the point slots of
 * lines and faces into indices of those entries, so points must be added before anything that
 * names them.
 */
#include "entities/definitions/part_accumulator.h"

namespace vantor {

namespace {
uint32_t find_or_add(std::vector<PointRecord>& list, const PointRecord& r, int first, int count) {
  for (size_t k = 0; k < list.size(); ++k) {
    bool equal = true;
    for (int i = first; i < first + count; ++i) equal = equal && list[k].v[i] == r.v[i];
    if (equal) return uint32_t(k);
  }
  list.push_back(r);
  return uint32_t(list.size() - 1);
}
}  // namespace

// Two points at one position in different colours leave one position entry and two colour entries:
// point_positions is {0, 0} and point_colours {0, 1}.
void mesh_builder_add_vertex(PartAccumulator* b, const float p[3], const float c[4]) {
  b->point_positions.push_back(find_or_add(b->position_list, PointRecord{{p[0], p[1], p[2], 1, 1, 1, 1}}, 0, 3));
  b->point_colours.push_back(find_or_add(b->colour_list, PointRecord{{0, 0, 0, c[0], c[1], c[2], c[3]}}, 3, 4));
}

bool mesh_builder_add_line(PartAccumulator* b, uint32_t pa, uint32_t pb, uint32_t ca, uint32_t cb) {
  // Each point appends to both index lists, so this one size bounds position and colour slots
  // alike.
  const size_t n = b->point_positions.size();
  if (pa >= n || pb >= n || ca >= n || cb >= n) return false;
  b->line_list.push_back({b->point_positions[pa], b->point_positions[pb], b->point_colours[ca], b->point_colours[cb]});
  return true;
}

bool mesh_builder_add_triangle(PartAccumulator* b, uint32_t pa, uint32_t pb, uint32_t pc, uint32_t ca, uint32_t cb,
                               uint32_t cc) {
  const size_t n = b->point_positions.size();
  if (pa >= n || pb >= n || pc >= n || ca >= n || cb >= n || cc >= n) return false;
  b->face_list.push_back({b->point_positions[pa], b->point_positions[pb], b->point_positions[pc],
                          b->point_colours[ca], b->point_colours[cb], b->point_colours[cc]});
  return true;
}

}  // namespace vantor
