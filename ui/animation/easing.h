// Easing curves of the toolkit's animations: (t elapsed, b start, c change,
// d duration); t = 0 gives b and t = d gives b + c.
#pragma once

namespace vantor {

float ease_in_out_cubic(float t, float b, float c, float d);

}  // namespace vantor
