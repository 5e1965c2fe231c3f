/*
 * Offers small lookups, stored values and hooks around the play state. Most calls stand alone;
 * play_services_init puts the play state and the active-user fields back to their starting values.
 */
#include "game/play/game_services.h"

#include <cmath>

#include "game/play/play_constants.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// The code is the index, so the order matters, and the length must match the bound in
// data_name_for_code.
constexpr const char* kDataNames[81] = {
    "L00",
    "L01",
    "L02",
    "L03",
    "L04",
    "L05",
    "L06",
    "L07",
    "L08",
    "L09",
    "L10",
    "L11",
    "L12",
    "L13",
    "L14",
    "L15",
    "L16",
    "L17",
    "L18",
    "L19",
    "L20",
    "L21",
    "L22",
    "L23",
    "L24",
    "L25",
    "L26",
    "L27",
    "L28",
    "L29",
    "L30",
    "L31",
    "L32",
    "L33",
    "L34",
    "L35",
    "L36",
    "L37",
    "L38",
    "L39",
    "L40",
    "L41",
    "L42",
    "L43",
    "L44",
    "L45",
    "L46",
    "L47",
    "L48",
    "L49",
    "L50",
    "L51",
    "L52",
    "L53",
    "L54",
    "L55",
    "L56",
    "L57",
    "L58",
    "L59",
    "L60",
    "L61",
    "L62",
    "L63",
    "L64",
    "L65",
    "L66",
    "L67",
    "L68",
    "L69",
    "L70",
    "L71",
    "L72",
    "L73",
    "L74",
    "L75",
    "L76",
    "L77",
    "L78",
    "L79",
    "L80",
};

uint32_t g_service_word = 0;

}  // namespace

// The unsigned test also covers negative values converted by a caller: 80 gives the last name,
// while 81 and a converted -1 both get the fallback.
const char* data_name_for_code(uint32_t code) { return code < 81 ? kDataNames[code] : ""; }

void play_services_init() {
  // Runs first, so the three phase fields below end at zero whatever this reset does.
  play_state_reset_global();
  PlayPhaseBlock& b = play_phase_block();
  b.hold_timer = 0.0f;
  b.active_user_slot = 0;
  b.active_user_lock = 0;
}

void text_panel_open_cb() { play_front_end().resume_panel_open(); }

int32_t fixed_count_get() { return pc::kFixedCount; }
const char* fixed_text_get() { return pc::kFixedText; }

// Hands the value back so the call can be used as an expression.
uint32_t service_word_set(uint32_t value) {
  g_service_word = value;
  return value;
}

uint32_t service_word_get() { return g_service_word; }

// The dead zone is tested on the magnitude, so it covers both signs, and the ends are replaced by
// fixed results. Values between pass unscaled, so the output jumps from 0 to about kDeadZone at
// its edge. NaN fails every test and is returned as it is.
float value_deadzone_clamp(float x) {
  if (std::fabs(x) < pc::kDeadZone) return 0.0f;
  if (x >= 1.0f) return pc::kDeadZoneHighResult;
  if (x <= pc::kDeadZoneLow) return pc::kDeadZoneLowResult;
  return x;
}

}  // namespace vantor
