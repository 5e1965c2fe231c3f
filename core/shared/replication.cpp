#include "core/shared/replication.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/objects/intrusive_list.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_group.h"
#include "core/session/rate_meter.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "core/shared/shared_object.h"

namespace vantor {

namespace sc = session_constants;

bool priority_list_may_precede(const SharedObject* a, const SharedObject* b) {
  const bool a_full = (a->flags & sc::kFlagFullState) != 0;
  const bool b_full = (b->flags & sc::kFlagFullState) != 0;
  if (a_full) return !b_full || a->serial < b->serial;
  if (b_full) return false;
  if (a->priority > b->priority) return true;
  return a->priority == b->priority && a->rate > b->rate;
}

namespace {

float step_seconds(const SessionManager* manager, uint32_t now) {
  return float(now - manager->last_step_time) * sc::kPriorityTimeScale;
}

// The insertion pass: each object goes in front of the first one before it
// that may not precede it, so of two equal objects the later stands first.
void insertion_pass(IntrusiveList<SharedObject>& list) {
  SharedObject* prev = list.first;
  if (!prev) return;
  SharedObject* cur = prev->next;
  while (cur) {
    if (priority_list_may_precede(prev, cur)) {
      prev = cur;
      cur = cur->next;
      continue;
    }
    SharedObject* before = prev;
    while (before != list.first && !priority_list_may_precede(before->prev, cur)) before = before->prev;
    SharedObject* following = cur->next;
    intrusive_list_unlink(&list, cur);
    intrusive_list_insert_before(&list, before, cur);
    cur = following;
  }
}

}  // namespace

void priority_list_advance_plain(SessionManager* manager, uint32_t now) {
  const float dt = step_seconds(manager, now);
  for (SharedObject* o = manager->priority_list.first; o; o = o->next) o->priority = std::fmaf(o->rate, dt, o->priority);
  insertion_pass(manager->priority_list);
}

void priority_list_advance(SessionManager* manager, uint32_t now) {
  const float dt = step_seconds(manager, now);
  IntrusiveList<SharedObject>& list = manager->priority_list;
  std::vector<SharedObject*>& order = manager->priority_scratch;
  order.clear();
  bool ordered = true;
  for (SharedObject* o = list.first; o; o = o->next) {
    o->priority = std::fmaf(o->rate, dt, o->priority);
    // Without a NaN the order is a strict weak one and a sort gives what
    // the insertion pass gives; with one, only the pass itself does.
    if (std::isnan(o->priority)) ordered = false;
    order.push_back(o);
  }
  if (!ordered) return insertion_pass(list);
  // The pass puts each object in front of its equals that came before it:
  // a stable sort of the list read backwards.
  std::reverse(order.begin(), order.end());
  std::stable_sort(order.begin(), order.end(), priority_list_may_precede);
  SharedObject* prev = nullptr;
  for (SharedObject* o : order) {
    o->prev = prev;
    if (prev) prev->next = o;
    prev = o;
  }
  if (prev) prev->next = nullptr;
  list.first = order.empty() ? nullptr : order.front();
  list.last = prev;
}

void send_object_updates(SessionManager* manager, uint32_t allowance, bool joined) {
  uint32_t remaining = allowance;
  bool full_sent = false;
  SharedObject* node = manager->priority_list.first;
  while (node) {
    uint8_t buffer[sc::kMessageBufferSize];
    MessageStream stream = MessageStream::writer(buffer, sizeof(buffer));
    SessionHeader header;
    header.type = sc::kTypePlaceholder;
    header.key = node->key;
    header.sender = manager->local_slot;
    message_header_write(&header, &stream);
    if (joined && (node->flags & sc::kFlagFullState)) {
      header.type = sc::kTypeFullState;
      header.byte1 = object_write_state(node, &stream);
      // Due, even when it cannot go yet: the peers that asked for it are not
      // acknowledged before it went out.
      full_sent = true;
    } else {
      header.type = sc::kTypeDelta;
      header.byte1 = object_children_write_changed(node, &stream);
    }
    const size_t total = stream.written();
    // A state that does not fit one message cannot be sent; it must not
    // hold up the objects behind it. A full state keeps its flag until it
    // goes out, so it is tried again at the next step.
    const bool fits = !stream.overflowed();
    if (fits && remaining < total) break;
    if (fits && total > sc::kHeaderSize) {
      header.length = uint16_t(total - sc::kHeaderSize);
      MessageStream rewrite = MessageStream::writer(buffer, sc::kHeaderSize);
      message_header_write(&header, &rewrite);
      if (!session_transmit(manager, &stream, sc::kNoSlot, true)) break;
      object_acknowledge_members(node);
      rate_meter_add(&node->meter, uint32_t(total));
      rate_meter_add(&manager->meter, uint32_t(total));
      rate_meter_add(&manager->allowance, uint32_t(total));
      if (node->base_key != sc::kNoneKey) {
        if (ObjectGroup* group = registry_find_group(manager, &node->base_key)) {
          rate_meter_add(&group->meter, uint32_t(total));
        }
      }
      remaining -= uint32_t(total);
    }
    if (header.type == sc::kTypeFullState && fits) node->flags &= uint16_t(~sc::kFlagFullState);
    node = node->next;
  }
  const int32_t local = manager->local_slot;
  if (uint32_t(local) < uint32_t(sc::kSlotCount)) {
    while (manager->priority_list.first && manager->priority_list.first != node) {
      SharedObject* sent = manager->priority_list.first;
      intrusive_list_unlink(&manager->priority_list, sent);
      intrusive_list_append(&manager->owned[local], sent);
    }
  }
  if (!joined || full_sent) return;
  bool waiting = false;
  for (uint8_t w : manager->slot_awaiting_ack) waiting = waiting || w != 0;
  const uint32_t none = sc::kNoObjectId;
  if (waiting && session_send_header_only(manager, sc::kTypeAcknowledge, &none)) {
    for (uint8_t& w : manager->slot_awaiting_ack) w = 0;
  }
}

}  // namespace vantor
