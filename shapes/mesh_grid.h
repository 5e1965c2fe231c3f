// The link and cell passes the grid-shaped mesh builders share. A builder
// names its points by (column, row) through `at`; a closed direction joins
// its last line back to its first (the rings of the round kinds).
#pragma once

#include <cstdint>

#include "core/bases/shaped_kind.h"

namespace vantor {

// One link; line -1 is the class of the links that lie on no grid line.
inline void mesh_link_put(ShapeLinkRecord*& cursor, ShapePartRecord* a, ShapePartRecord* b, int64_t line) {
  cursor->point_a = a;
  cursor->point_b = b;
  cursor->line_phase = line < 0 ? -1 : int32_t(line % mesh_block_size);
  ++cursor;
}

// Row by row from the first, each point to the next along its row (the
// last to the first when closed); the class is the row.
template <class At>
void mesh_row_links(ShapeLinkRecord*& cursor, At at, int64_t cols, int64_t rows, bool closed, int64_t first = 0) {
  for (int64_t r = first; r < rows; ++r) {
    for (int64_t c = 0; c + 1 < cols; ++c) mesh_link_put(cursor, at(c, r), at(c + 1, r), r);
    if (closed) mesh_link_put(cursor, at(cols - 1, r), at(0, r), r);
  }
}

// Column by column from the first, each point to the next along its column
// (the last to the first when closed); the class is the column.
template <class At>
void mesh_column_links(ShapeLinkRecord*& cursor, At at, int64_t cols, int64_t rows, bool closed = false,
                       int64_t first = 0) {
  for (int64_t c = first; c < cols; ++c) {
    for (int64_t r = 0; r + 1 < rows; ++r) mesh_link_put(cursor, at(c, r), at(c, r + 1), c);
    if (closed) mesh_link_put(cursor, at(c, rows - 1), at(c, 0), c);
  }
}

// A cell's corners as steps from its lowest corner: {1, 0} is the next
// column, {0, 1} the next row.
using CellCorners = int8_t[4][2];
// The usual turn: (c, r + 1), (c + 1, r + 1), (c + 1, r), (c, r).
inline constexpr CellCorners kCellUsual = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
// Its reverse: (c, r), (c + 1, r), (c + 1, r + 1), (c, r + 1).
inline constexpr CellCorners kCellReversed = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// The round kinds' spoke-outer turn: (c + 1, r), (c + 1, r + 1), (c, r + 1), (c, r).
inline constexpr CellCorners kCellSpokeTurn = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
// Its reverse: (c, r), (c, r + 1), (c + 1, r + 1), (c + 1, r).
inline constexpr CellCorners kCellSpokeReversed = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

struct MeshCellPass {
  bool closed_cols = false;   // the last column meets the first
  bool closed_rows = false;   // the last row meets the first
  bool columns_outer = false;  // the outer loop runs over the columns
};

// One cell per grid square, in the pass's loop order.
template <class At>
void mesh_grid_cells(ShapeQuadRecord*& cursor, At at, int64_t cols, int64_t rows, const MeshCellPass& pass,
                     const CellCorners& corners) {
  const int64_t nc = pass.closed_cols ? cols : cols - 1;
  const int64_t nr = pass.closed_rows ? rows : rows - 1;
  auto cell = [&](int64_t c, int64_t r) {
    ShapePartRecord* q[4];
    for (int k = 0; k < 4; ++k) q[k] = at((c + corners[k][0]) % cols, (r + corners[k][1]) % rows);
    *cursor++ = ShapeQuadRecord{q[0], q[1], q[2], q[3]};
  };
  if (pass.columns_outer) {
    for (int64_t c = 0; c < nc; ++c)
      for (int64_t r = 0; r < nr; ++r) cell(c, r);
  } else {
    for (int64_t r = 0; r < nr; ++r)
      for (int64_t c = 0; c < nc; ++c) cell(c, r);
  }
}

// A fan of triangles (cells with one corner twice) from each point of a
// closed row to the next, round a centre: turn 0 gives (next, this, centre,
// centre), turn 1 (centre, centre, this, next).
template <class At>
void mesh_fan_cells(ShapeQuadRecord*& cursor, At at, int64_t cols, int64_t row, ShapePartRecord* centre, int turn) {
  for (int64_t c = 0; c < cols; ++c) {
    ShapePartRecord* here = at(c, row);
    ShapePartRecord* next = at((c + 1) % cols, row);
    *cursor++ = turn == 0 ? ShapeQuadRecord{next, here, centre, centre} : ShapeQuadRecord{centre, centre, here, next};
  }
}

}  // namespace vantor
