/*
 * Decides how a linked node dies, who has crossed a pair's band and which sound the crossing
 * makes. The crossing test changes nothing: it hands back a participant, and the caller then
 * triggers the sound and both kills, passing its crossing kind so that neither kill is handed on
 * to the partner.
 */
#include "entities/kinds/linked/pair_crossing.h"

#include "entities/entity/entity_kill.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

namespace {

// 1 unless below 0 (no number counts as not below).
bool non_negative(float x) { return !(x < 0.0f); }

}  // namespace

bool pair_node_kill(Entity* node, const HitRecord* record, uint32_t crossing_kind, uint32_t options) {
  if (node->flags & kObjectQueued) return false;
  if (record && record->kind == crossing_kind) {
    if (const auto* data = static_cast<const KindDataBlock*>(data_handle_resolve(node->kind_data))) {
      const Vec4 point{node->position.x, node->position.y, 0.0f, 0.0f};
      world_services().hook_notify_if_set(static_cast<const KindEffect*>(data_handle_resolve(data->effect_object)),
                                          &point);
    }
    entity_kill(node, record, entity_constants::kKillNoEffects | entity_constants::kKillNoSound);
    return false;
  }
  entity_kill(node, record, options);
  return true;
}

Participant* pair_band_crosser(const PairBand& band) {
  Vec4 d = v4_sub(band.b, band.a);
  const float len = vec4_normalize(&d);
  const Vec4 n = kind_field_normal(band.hint, &band.a);
  Vec4 s = v4_cross(d, n);
  vec4_normalize(&s);
  if (len < kc::kPairShortestTether) return nullptr;
  // The earlier side is judged against the band as it lay then. Judged against the present band,
  // one that swept over a participant standing still could pass unnoticed.
  const Vec4 e = v4_sub(band.b_prior, band.a_prior);
  const Vec4 m = kind_field_normal(band.hint, &band.a_prior);
  Vec4 q = v4_cross(e, m);
  vec4_normalize(&q);
  const Vec4 offset = v4_mul(s, band.half_width);
  for (ObjectListNode* t = target_list().next; t->owner; t = t->next) {
    auto* p = static_cast<Participant*>(t->owner);
    if (p->flags & kObjectQueued) continue;
    const bool before = non_negative(v4_dot(v4_sub(p->last_position, band.a_prior), q));
    // The band's two sides from the participant's offset from the leader.
    const Vec4 e = v4_sub(p->position, band.a);
    const bool plus = non_negative(v4_dot(v4_sub(e, offset), s));
    const bool minus = non_negative(v4_dot(v4_add(e, offset), s));
    // Skipped only when all three agree. With half_width 0.5, moving sideways from 2 to 0.8 gives
    // true, true, true: no crossing. Ending at 0.3 gives true, false, true, and at -3 true, false,
    // false, so both entering the band and jumping right over it count.
    if (before == plus && plus == minus) continue;
    const Vec4 np = kind_field_normal(p, &p->position);
    if (v4_dot(n, np) < 0.0f) continue;
    if (v4_dot(e, d) < 0.0f) continue;
    if (v4_dot(v4_sub(p->position, band.b), d) > 0.0f) continue;
    return p;
  }
  return nullptr;
}

void pair_chain_sound(const Vec4* at) {
  WorldServices& services = world_services();
  float* chain_time = nullptr;
  int32_t* chain_count = nullptr;
  if (!services.play_chain(&chain_time, &chain_count)) return;
  const float now = services.play_clock();
  // Keeps the sound index below kPairChainLength: after a full chain of five the count goes to 0,
  // then 1, and the first sound plays again.
  if (now - *chain_time > kc::kPairChainPause || *chain_count >= kc::kPairChainLength) *chain_count = 0;
  const int32_t c = ++*chain_count;
  *chain_time = now;
  sound_trigger_at(kc::kPairChainSounds[c - 1], at);
}

}  // namespace vantor
