// A small step the participant's control and timers share.
#pragma once

namespace vantor::participant_vectors {

inline bool above_zero(float value) { return value > 0.0f; }

}  // namespace vantor::participant_vectors
