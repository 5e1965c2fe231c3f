// The continue offer of a failed play: the offer's price in rush (it doubles
// with every continue taken), the goal the score is to reach next, what a
// continue gives back by game mode, whether the player refused it, and the
// consumables' effects.
#pragma once

#include <cstdint>

namespace vantor {

class PlaySessionObject;

// 0 while the score is under the low goal, 1 under the middle one, else 2.
int32_t goal_level_get(const PlaySessionObject* session, int64_t score);
// The goal of the level: the low, middle or top threshold.
uint32_t goal_score_get(const PlaySessionObject* session, int32_t level);
// The price the session's offer names; 0 without a session.
int32_t continue_offer_price(const PlaySessionObject* session);
// True when the round that just ended failed may be offered a continue: a
// local play with a price and an offer time, not yet refused.
bool continue_offer_available(const PlaySessionObject* session);
// The continue taken: lives for the modes that count them, time for the
// timed ones, and the next offer's price doubled.
void continue_apply(PlaySessionObject* session);
// The refusal the round's end reads: refused, the failed round ends.
void play_continue_refuse();

// A consumable's effect on the local participant of the play: 0 and 3 give
// lives, 1 and 4 time, 2 and 5 points; other indices do nothing.
void consumable_apply(PlaySessionObject* session, int32_t index);

}  // namespace vantor
