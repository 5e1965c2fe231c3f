// The participant's special actions, the script target, the multi-shot
// handler, the companion-run sender, the special-action input and the
// play-record events and accessors.
#include <climits>
#include <cmath>
#include <new>

#include "core/bases/shaped_kind.h"
#include "core/session/session_manager.h"
#include "core/shared/member_method_families.h"
#include "core/shared/member_methods.h"
#include "core/shared/object_message.h"
#include "core/shared/shared_object.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/action_target.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_fire.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/world_services.h"
#include "render/passes/falloff_slots.h"
#include "render/scene/render_scene.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace pc = participant_constants;

namespace {

// Looks the record up by player_index on each call. The members of the result are pointers that
// can be null, so callers test the one they need first; writes through them change the record
// itself.
RecordRefs own_record(const Participant* p) {
  ParticipantServices& services = participant_services();
  return services.record_refs(services.play_record(p->player_index));
}

// The team anchor when set, else the participant's own record.
RecordRefs scoring_record(const Participant* p) {
  // Members that point at one team_anchor read and write the same score and rate, while stocks
  // spent through own_record stay separate.
  ParticipantServices& services = participant_services();
  return services.record_refs(p->team_anchor ? p->team_anchor : services.play_record(p->player_index));
}

// Asks for index -1 instead of a participant's player_index. The awards and the fixed end score
// below write through this record.
RecordRefs record_zero() {
  ParticipantServices& services = participant_services();
  return services.record_refs(services.play_record(-1));
}

}  // namespace

// Performs the effects only: it neither tests nor lowers the stock. participant_special_input does
// both before calling, so another caller has to settle the stock itself.
void participant_use_special(Participant* p) {
  const RecordRefs rec = own_record(p);
  if (rec.stocks) {
    rec.stocks->special_used = 1;
    rec.stocks->special_use_count += 1;
  }
  sound_trigger_at(pc::kSpecialSound, &p->position);
  scene_command_at(pc::kSpecialSceneA, p->position);
  scene_command_at(pc::kSpecialSceneB, p->position);
  // Limits the sound track only on the machine where the participant is local; a copy's special
  // leaves the track level alone.
  if (object_is_local(&p->shared)) sound_track_level_limit(0.0f);
  // The nothrow form can give null. The wave is then skipped, but the slot item and the script
  // event still follow.
  if (void* storage = world_storage_take(sizeof(HitWave), std::nothrow))
    owned_object_init(storage, &p->position, p, pc::kBlastMode, nullptr, pc::kBlastRadius, pc::kBlastGrowth);
  slot_item_add(pc::kSpecialSlotRow, &p->position);
  participant_services().script_list_call(pc::kSpecialEvent);
}

// The sound and the script event happen whatever special_object is. Triggering and counting the
// use need it to be a SpecialActionTarget; the cast gives null for another type or for no object.
void participant_use_second_special(Participant* p) {
  sound_trigger(pc::kSecondSpecialSound);
  if (object_is_local(&p->shared)) sound_track_level_limit(0.0f);
  if (auto* special = dynamic_cast<SpecialActionTarget*>(p->special_object)) {
    special->trigger_mode(participant_services().rules().second_special_mode);
    const RecordRefs rec = own_record(p);
    if (rec.stocks) rec.stocks->second_special_use_count += 1;
  }
  participant_services().script_list_call(pc::kSecondSpecialEvent);
}

// Copies the target, so the caller's vector need not outlive the call. Zeroing script_age restarts
// the age for every new target. The steering flag is only ever set here, not cleared when
// script_steering() is false.
void participant_set_script_target(Participant* p, const Vec4* target) {
  p->script_driven = 1;
  p->script_target = *target;
  p->script_age = 0.0f;
  if (participant_services().script_steering()) p->flags |= pc::kScriptSteeringFlag;
  sound_command14_post(p->sound_handle, pc::kScriptTargetSoundParam);
}

void Participant::participant_multi_shot(const WordAndRecord& argument) {
  fired_flag = 1;
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  const WordAndThreeVectors& r = argument.record;
  // The axis the side shots turn about is the field's surface normal at the shot point. With no
  // play field it stays at the z axis set above.
  if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&axis, &r.first, &surface_index);
  LargeWorldObject* shots[3] = {};
  shots[0] = participant_shot_spawn(this, &r.first, &r.second, &r.third, 0, colour_number, pc::kMultiShotFirstSpeed);
  const uint32_t count = r.word;
  // The signed test keeps a count of 0 to the single shot: 0 - 1u reads as -1. Count 1 also gives
  // one shot, 2 adds the first side shot, and 3 or more gives all three.
  if (int32_t(count - 1u) > 0) {
    const Vec4 side1 = vec4_rotated(r.third, axis, pc::kMultiShotSideAngle1);
    shots[1] = participant_shot_spawn(this, &r.first, &r.second, &side1, 0, colour_number, pc::kMultiShotSideSpeed);
    if (count != 2) {
      const Vec4 side2 = vec4_rotated(r.third, axis, pc::kMultiShotSideAngle2);
      shots[2] =
          participant_shot_spawn(this, &r.first, &r.second, &side2, 0, colour_number, pc::kMultiShotSideSpeed);
    }
  }
  // Raised once for the whole volley, whatever number of shots was made.
  fire_load += pc::kMultiShotLoadRaise;
  participant_fire_sound(this);
  // Each shot's name number is the base plus its firing position; a shot
  // that was not made leaves its number unused.
  for (uint32_t i = 0; i < 3; ++i) {
    // With a base of 40 the shots take 40, 41 and 42. If the second was not made, the third still
    // takes 42, so a number depends on the firing position alone.
    if (shots[i]) large_object_share(shots[i], this, argument.word + i);
  }
}

void participant_send_companion_run(Participant* p, float duration) {
  MemberCallMessageF32 call;
  // Destructible is the second base of Participant, so the cast may shift the address. The
  // receiver has to be passed as that base, not as the raw participant pointer.
  member_call_message_make_b(&call, &p->shared, static_cast<Destructible*>(p),
                               member_method_reference<&Participant::companion_timer_start>());
  member_call_send_f32(&call, duration);
}

void participant_send_spawn_ring(Participant* p, uint32_t kind, uint32_t count, float radius) {
  MemberCallMessage<WordsFloatFamily> call;
  member_call_message_make<WordsFloatFamily>(&call, &p->shared, static_cast<Destructible*>(p),
                                             member_method_reference<&Participant::participant_spawn_ring>());
  member_call_send<WordsFloatFamily>(&call, TwoWordsAndFloat{kind, count, radius});
}

// The second value works the special; the first works both the second special and the team action.
// Each has its own latch, so a held input acts once and must drop to its threshold before it can
// act again.
void participant_special_input(Participant* p, float first, float second) {
  ParticipantServices& services = participant_services();
  const ParticipantRules rules = services.rules();
  const RecordRefs rec = own_record(p);
  if (rules.special_enable > 0 || (rules.special_flags & 0x2u) == 0) {
    if (second <= pc::kPressThreshold) {
      p->special_latch = 0;
    } else if (!p->special_latch) {
      // A press during the cooldown is used up. Holding on until the cooldown ends fires nothing;
      // the input has to be released and pressed again.
      if (p->special_cooldown > 0.0f) {
        p->special_latch = 1;
      } else {
        // Set before the stock test, so a press with an empty stock also costs the full cooldown.
        p->special_cooldown = pc::kSpecialCooldown;
        if (!rec.special_stock || *rec.special_stock <= 0) {
          sound_trigger(pc::kEmptyStockSound);
        } else {
          *rec.special_stock -= 1;
          participant_use_special(p);
          services.stats_special_use(false);
        }
        p->special_latch = 1;
      }
    }
  }
  if (rules.second_special_enable > 0) {
    auto* special = dynamic_cast<SpecialActionTarget*>(p->special_object);
    // Losing special_object clears the latch just as a release does. While the object is busy or
    // not ready the latch is left as it is, so an input held from before fires once the object
    // becomes ready.
    if (!p->special_object || first <= pc::kPressThreshold) {
      p->second_special_latch = 0;
    } else if (!p->second_special_latch && special && !special->special_busy && special->special_ready) {
      if (p->second_special_cooldown > 0.0f) {
        p->second_special_latch = 1;
      } else {
        p->second_special_cooldown = pc::kSpecialCooldown;
        if (!rec.stocks || rec.stocks->second_special_stock <= 0) {
          sound_trigger(pc::kEmptyStockSound);
        } else {
          rec.stocks->second_special_stock -= 1;
          participant_use_second_special(p);
          services.stats_special_use(true);
        }
        p->second_special_latch = 1;
      }
    }
  }
  if (!rules.choice_enabled) return;
  const RecordRefs scoring = scoring_record(p);
  // A running rate counts down here and blocks the team action, latch included. It is not clamped:
  // 0.01 less a step of 0.016 leaves -0.006, and the next call goes on to the press test.
  if (scoring.stocks && scoring.stocks->rate > 0.0f) {
    participant_rate_set(p, scoring.stocks->rate - world_services().step_length());
    return;
  }
  if (double(first) <= pc::kTeamPressThreshold) {
    p->team_action_latch = 0;
    return;
  }
  if (p->team_action_latch || !rec.stocks || !rec.scale_value) return;
  const float q = *rec.scale_value / rec.stocks->scale_unit;
  // Returns before the latch is set, so an input held while the value is short acts as soon as the
  // value reaches one unit.
  if (q < 1.0f) return;
  p->team_action_latch = 1;
  participant_rate_set(p, rules.team_action_duration);
  // Converting a float outside the int32_t range is undefined in C++, so large quotients are
  // pinned first. The cast drops the fraction, then the rule's maximum caps the count.
  int32_t n = std::isnan(q) ? INT32_MIN : q >= 2147483648.0f ? INT32_MAX : int32_t(q);
  if (n > rules.team_action_max) n = rules.team_action_max;
  // Only whole units sent are charged. With a value of 350, a unit of 100 and a maximum of 5, n is
  // 3 and 50 remains; with a maximum of 2, n is 2 and 150 remains.
  participant_send_spawn_ring(p, rec.stocks->team_spawn_kind, uint32_t(n), float(n) * pc::kRingRadiusFactor);
  *rec.scale_value = std::fma(-float(n), rec.stocks->scale_unit, *rec.scale_value);
}

void participant_shoulders(Participant* p, float left, float right) { participant_choice_step(p, left, right); }

// The sound plays even when the record has no such stock. The sum goes through uint32_t because
// signed overflow is undefined.
void record_stock_a_award() {
  const RecordRefs rec = record_zero();
  if (rec.stock_a) {
    *rec.stock_a = int32_t(uint32_t(*rec.stock_a) + 1u);
    *rec.stock_a_highlight = 1.0f;
  }
  sound_trigger(pc::kStockASound);
}

void record_special_stock_award() {
  const RecordRefs rec = record_zero();
  if (rec.special_stock) {
    *rec.special_stock = int32_t(uint32_t(*rec.special_stock) + 1u);
    *rec.special_stock_highlight = 1.0f;
  }
  sound_trigger(pc::kSpecialStockSound);
}

// Unlike the other two awards, this one sets no highlight, and it shares the special stock's
// sound.
void record_second_special_award() {
  const RecordRefs rec = record_zero();
  if (rec.stocks) rec.stocks->second_special_stock = int32_t(uint32_t(rec.stocks->second_special_stock) + 1u);
  sound_trigger(pc::kSpecialStockSound);
}

void play_end_countdown_now() { participant_services().play_end_countdown_start(2, 0.0f); }

// The score is written before the countdown starts, and the countdown starts even when there is no
// score to write.
void play_end_with_fixed_score() {
  const RecordRefs rec = record_zero();
  if (rec.score) *rec.score = int64_t(pc::kFixedEndScore);
  play_end_countdown_now();
}

// A missing score reads as 0, so callers cannot tell it from a real score of 0.
int64_t participant_score_get(const Participant* p) {
  const RecordRefs r = scoring_record(p);
  return r.score ? *r.score : 0;
}

int64_t participant_score_b_get(const Participant* p) {
  const RecordRefs r = scoring_record(p);
  return r.score_b ? *r.score_b : 0;
}

int32_t participant_value_c_get(const Participant* p) {
  const RecordRefs r = scoring_record(p);
  return r.stocks ? r.stocks->value_c : 0;
}

float participant_rate_get(const Participant* p) {
  const RecordRefs r = scoring_record(p);
  return r.stocks ? r.stocks->rate : 0.0f;
}

// Writes the record participant_rate_get reads, so with a team anchor the rate changes for all who
// share it. Without stocks the value is dropped.
void participant_rate_set(Participant* p, float value) {
  const RecordRefs r = scoring_record(p);
  if (r.stocks) r.stocks->rate = value;
}

ParticipantRecord* participant_team_anchor_get(const Participant* p) { return p->team_anchor; }

// Each direction has its own latch, so a held input moves the choice one place. The index wraps:
// with a count of 3, down from 0 gives 2 and up from 2 gives 0. Fresh presses of both in one step
// cancel out.
void participant_choice_step(Participant* p, float down, float up) {
  const ParticipantRules rules = participant_services().rules();
  if (!rules.choice_enabled) return;
  const RecordRefs rec = own_record(p);
  if (!rec.stocks) return;
  int32_t& index = rec.stocks->choice_index;
  if (down > pc::kChoiceThreshold) {
    if (!p->choice_down_latch) {
      p->choice_down_latch = 1;
      index -= 1;
      if (index < 0) index = rules.choice_count - 1;
    }
  } else {
    p->choice_down_latch = 0;
  }
  if (up > pc::kChoiceThreshold) {
    if (!p->choice_up_latch) {
      p->choice_up_latch = 1;
      index += 1;
      if (index > rules.choice_count - 1) index = 0;
    }
  } else {
    p->choice_up_latch = 0;
  }
}

// Shares special_latch and special_cooldown with participant_special_input. A call that finds the
// latch set only clears it, so after a successful use the next call takes no item.
void participant_item_use(Participant* p) {
  if (p->special_latch) {
    p->special_latch = 0;
    return;
  }
  if (p->special_cooldown > 0.0f) return;
  // The cooldown starts before the stocks are looked at, so a call that finds nothing to use still
  // has to wait it out.
  p->special_cooldown = pc::kItemCooldown;
  const RecordRefs rec = own_record(p);
  if (!rec.stocks) return;
  // Takes one item from the first stock that is not empty: stocks of 0, 2, 1 become 0, 1, 1. When
  // all are empty the latch stays clear.
  for (int32_t& stock : rec.stocks->item_stocks) {
    if (stock > 0) {
      stock -= 1;
      p->special_latch = 1;
      return;
    }
  }
}

}  // namespace vantor
