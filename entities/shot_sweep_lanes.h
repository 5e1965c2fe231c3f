// Whether the shots' grid sweep tests its members eight at a time (where the
// processor can) or four; both touch the same member at the same point.
#pragma once

namespace vantor {

extern bool shot_sweep_lanes_eight;

}  // namespace vantor
