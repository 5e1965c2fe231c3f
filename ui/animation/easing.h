// Easing curves of the toolkit's animations: (t elapsed, b start, c change,
// d duration); t = 0 gives b and t = d gives b + c. Every curve has the one
// signature, so a transition or an animator can hold any of them.
#pragma once

#include "platform/maths/easing.h"

namespace vantor {

using UiEaseFn = float (*)(float t, float b, float c, float d);

float ease_in_quad(float t, float b, float c, float d);
float ease_in_cubic(float t, float b, float c, float d);
// The half-way point takes the second branch and gives b + c / 2.
float ease_in_out_quad(float t, float b, float c, float d);
float ease_out_cubic(float t, float b, float c, float d);
// The back curves overshoot: in_back first moves below b, out_back passes
// b + c before it settles, in_out_back does both.
float ease_in_back(float t, float b, float c, float d);
float ease_out_back(float t, float b, float c, float d);
float ease_in_out_back(float t, float b, float c, float d);
// ease_in_out_cubic is the platform maths' own.

}  // namespace vantor
