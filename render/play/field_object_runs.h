// A visitor of the world's objects a run at a time, for a pass with many
// objects a frame: it keeps what it needs in registers across a run, and
// the walk calls it once a run instead of once an object.
#pragma once

#include <cstddef>

#include "render/play/play_source.h"

namespace vantor {

// A walk that knows runs builds a run's views before it visits any of
// them, so only a visitor whose visits change no object, nor the list, may
// take them. Other walks still call visit() for each object.
class FieldObjectRunVisitor : public FieldObjectVisitor {
 public:
  // Visits the views in order; false once one of them ended the walk (the
  // rest not visited).
  virtual bool visit_run(const FieldObjectView* views, std::size_t count) = 0;
};

// The views a walk builds before it hands them over.
inline constexpr std::size_t kFieldObjectRunLength = 16;

}  // namespace vantor
