// World objects filed in the entity grid cell of their position, for the
// benchmarks that walk the grid; hits do nothing, so every pass repeats the
// same work.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity/grid_members.h"

namespace vantor::bench {

class Filed : public WorldObject {
 public:
  Filed(const Vec4& at, uint32_t extra_flags) : WorldObject(&at, 20, nullptr) {
    radius = 4.0f;
    flags |= extra_flags;
    cell_ = entity_grid_cell_of(&position);
    entity_grid_cell_append(cell_, &cell_link, &slot_);
  }
  ~Filed() override { entity_grid_cell_unlink(cell_, &cell_link, &slot_); }
  ObjectListNode cell_link{this};

 private:
  int32_t cell_ = -1;
  int32_t slot_ = -1;
};

// Prepares the grid and files `count` objects at places drawn from gen
// over the grid's span.
inline std::vector<std::unique_ptr<Filed>> filed_objects_scatter(std::mt19937& gen, int count,
                                                                 uint32_t extra_flags = 0) {
  play_prepare_grids();
  std::uniform_real_distribution<float> place(-512.0f, 512.0f);
  std::vector<std::unique_ptr<Filed>> objects;
  for (int i = 0; i < count; ++i)
    objects.push_back(std::make_unique<Filed>(Vec4{place(gen), place(gen), 0, 1}, extra_flags));
  return objects;
}

}  // namespace vantor::bench
