// Read-only values of the scene's simulated effects.
#pragma once

#include <cstdint>

namespace vantor::scene_constants {

// The effects' switches at start: no redraw each frame, drawing on.
constexpr uint8_t kSimRerollEnabled = 0;
constexpr uint8_t kSimDrawEnabled = 1;

// sim_tuning at start: node brightness and its factor, node size and its
// factor, link brightness and its factor, link end and middle width, pulse
// rate and its factor, pulse amplitude, and the wander angle scale the
// set-up copies into each description.
inline constexpr float kSimTuning[12] = {1.6f, 0.2f, 0.8f, 0.25f, 0.35f, 0.2f, 0.6f, 0.8f, 0.6f, 0.5f, 0.5f, 1.0f};
// The set-up's own values: the spin and orbit rates, the pulse amplitude's
// factor, and the wander rate's and offset's low, high and steps.
constexpr float kSetupSpinRate = 0.3f;
constexpr float kSetupOrbitRate = 0.15f;
constexpr float kSetupPulseAmplitudeFactor = 0.5f;
inline constexpr float kSetupWanderRate[3] = {0.5f, 2.0f, 16.0f};
inline constexpr float kSetupWanderOffset[3] = {-0.25f, 0.25f, 16.0f};
// The per-frame redraw: U1 to U8.
inline constexpr float kRerollValues[9] = {0.0f, 1.6f, 0.32f, 0.5f, 0.5f, 0.6f, 0.8f, 0.35f, 0.2f};

}  // namespace vantor::scene_constants
