// Read-only values of the scene's simulated effects.
#pragma once

#include <cstdint>

namespace vantor::scene_constants {

// The effects' switches at start: no redraw each frame, drawing on.
constexpr uint8_t kSimRerollEnabled = 0;
constexpr uint8_t kSimDrawEnabled = 1;
// The job mesh's pass is on; it draws with the near plane at kSimPassNear.
constexpr uint8_t kSimPassEnabled = 1;
constexpr float kSimPassNear = 1.0f;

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

// The scene commands' envelopes, boosts and hub-item styles (constants A
// to R; uses that share a letter share its value).
namespace command {
constexpr float A = 0.25f, B = 0.75f, C = 2.0f, D = 0.1f, E = 0.5f, F = 1.0f, G = 1.5f, H = 0.05f, I = 0.8f,
                J = 3.0f, K = 1.25f, L = 0.6f, M = 0.4f, N = 0.7f, P = 0.3f, Q = 0.2f, R = 0.9f;
}  // namespace command

// The scene's drawables: the draw mode the drawable passes draw, the
// vertex slot of the camera-facing rotation, and their render states (cull
// none, additive blend on slot 0, depth test without write).
constexpr int32_t kDrawableDrawnMode = 1;
constexpr int32_t kBillboardRotationSlot = 10;
constexpr int32_t kDrawableCullMode = 0;
constexpr int32_t kDrawableBlendMode = 2;
constexpr int32_t kDrawableDepthMode = 2;

}  // namespace vantor::scene_constants
