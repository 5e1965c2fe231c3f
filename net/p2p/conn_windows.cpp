/*
 * Runs both ends of two message channels over datagrams: a reliable one with acknowledgements,
 * resends and a congestion window, and a sequenced one without resends. On the reliable path a
 * message waits in the slot of its number, write puts it into packets, and on_ack frees the slot
 * once the running acknowledgement has passed it. The receiver stores arrivals the same way,
 * rebuilds its acknowledgement at each accept and hands messages out in strict order.
 */
#include "net/p2p/conn_windows.h"

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

namespace {
// The mask equals a modulo only while kWindowSlots is a power of two. The unsigned cast keeps -1
// from becoming a negative index.
uint32_t slot_of(NetSeq s) { return uint32_t(s) & (nc::kWindowSlots - 1); }
int32_t max_i(int32_t a, int32_t b) { return a > b ? a : b; }
}  // namespace

void reliable_sender_init(NetReliableSender* s) {
  // With acked at -1 and next_seq at 0 the window is empty: seq_count_after(-1, -1) is 0, so the
  // walks over queued messages do nothing.
  s->acked = -1;
  s->next_seq = 0;
  s->retransmit_timeout = nc::kInitialRetransmit;
  s->max_skips = nc::kMaxSkips;
  for (NetReliableSendEntry& e : s->entries) e = NetReliableSendEntry{};
  s->peer_window = nc::kInitialWindow;
  s->in_flight = 0;
  s->ca_bytes = 0;
  s->ssthresh = nc::kInitialWindow;
  s->cwnd = nc::kInitialCwnd;
  net_time_now(&s->last_send);
}

void reliable_sender_destroy(NetReliableSender* s) {
  for (NetReliableSendEntry& e : s->entries) e.msg.release();
}

bool reliable_sender_enqueue(NetReliableSender* s, NetRef<NetDataMessage> msg) {
  NetReliableSendEntry& e = s->entries[slot_of(s->next_seq)];
  // An occupied slot belongs to an earlier message that the running acknowledgement has not passed
  // yet; being named in a range does not free it. A refusal uses up no sequence number.
  if (e.msg) {
    // A silent peer fills the window at every send: one line for the lot.
    if (s->refused_in_row++ == 0) NET_LOG(1, nc::kChannelConn, "reliable sender: the window is full");
    return false;
  }
  if (s->refused_in_row != 0) {
    NET_LOG(0, nc::kChannelConn, "reliable sender: the window takes messages again, %u were refused",
            s->refused_in_row);
    s->refused_in_row = 0;
  }
  msg->seq16 = uint16_t(s->next_seq & 0xFFFF);
  e = NetReliableSendEntry{};
  e.msg = std::move(msg);
  seq_post_increment(s->next_seq);
  return true;
}

bool reliable_sender_is_drained(const NetReliableSender* s) {
  // The acked slot itself is checked too: with acked 4 and next_seq 7 the walk covers 4, 5 and 6.
  const NetSeq before = s->acked < 0 ? -1 : seq_add(s->acked, -1);
  for (uint64_t i = 1, n = seq_count_after(before, seq_add(s->next_seq, -1)); i <= n; ++i)
    if (s->entries[slot_of(seq_add(before, NetSeq(i)))].msg) return false;
  return true;
}

void reliable_sender_set_timeout(NetReliableSender* s, float seconds) { s->retransmit_timeout = seconds; }

// The first pass finds losses and takes their bytes out of in_flight, then the congestion window
// is adjusted once however many messages were lost, and the second pass adds resends and first
// sends in sequence order.
void reliable_sender_write(NetReliableSender* s, NetPacket* packet) {
  bool lost_skips = false, lost_timeout = false;
  const NetSeq last_queued = seq_add(s->next_seq, -1);
  for (uint64_t i = 1, n = seq_count_after(s->acked, last_queued); i <= n; ++i) {
    const NetSeq q = seq_add(s->acked, NetSeq(i));
    NetReliableSendEntry& e = s->entries[slot_of(q)];
    if (!e.msg) continue;
    if (seq_not_equal(seq_widen(s->acked, e.msg->seq16, 16), q))
      NET_LOG(2, nc::kChannelConn, "reliable sender: slot of %d holds %u", q, e.msg->seq16);
    const int32_t size = int32_t(e.msg->GetSize());
    // First sends go out in sequence order, so nothing behind an unsent entry can have been sent.
    if (e.send_count == 0) break;
    if (e.skip_count >= s->max_skips) lost_skips = true;
    else if (net_time_elapsed(&e.sent_at) > s->retransmit_timeout) lost_timeout = true;
    else continue;
    s->in_flight -= size;
  }
  if (lost_skips) {
    // When skips and a timeout occur in one call, ssthresh is halved twice: a cwnd of 16000 gives
    // 8000 here and 4000 below, provided kLossFloor is lower.
    s->ssthresh = s->cwnd = max_i(s->cwnd / 2, nc::kLossFloor);
    s->ca_bytes = 0;
  }
  if (lost_timeout) {
    s->ssthresh = max_i(s->cwnd / 2, nc::kLossFloor);
    s->cwnd = nc::kSegmentSize;
    s->ca_bytes = 0;
    const float grown = s->retransmit_timeout * nc::kRetransmitK;
    // kRetransmitK is both the growth factor and the ceiling, so a timeout of one second or more
    // comes out as kRetransmitK itself. on_ack does not shorten it again.
    s->retransmit_timeout = grown < nc::kRetransmitK ? grown : nc::kRetransmitK;
  }
  bool sent = false;
  for (uint64_t i = 1, n = seq_count_after(s->acked, last_queued); i <= n; ++i) {
    const NetSeq q = seq_add(s->acked, NetSeq(i));
    NetReliableSendEntry& e = s->entries[slot_of(q)];
    if (!e.msg) continue;
    NetRef<NetDataMessage> hold = e.msg;
    if (e.send_count == 0) {
      const int32_t size = int32_t(hold->GetSize());
      if (size < s->peer_window - s->in_flight) {
        if (!packet->Add(hold)) {
          NET_LOG(0, nc::kChannelConn, "reliable sender: the packet is full");
          break;
        }
        e.send_count += 1;
        net_time_now(&e.sent_at);
        s->in_flight += size;
        sent = true;
        continue;
      }
      // A message under one segment may pass the peer window while cwnd has room, so a peer that
      // announced no space still gets something to acknowledge. The break below limits this to one
      // per call and holds later first sends back, which keeps their order.
      if (s->in_flight < s->cwnd && uint32_t(size) < uint32_t(nc::kSegmentSize)) {
        if (!packet->Add(hold)) {
          NET_LOG(0, nc::kChannelConn, "reliable sender: the packet is full");
          break;
        }
        NET_LOG(0, nc::kChannelConn, "reliable sender: %u beyond the peer window", hold->seq16);
        e.send_count += 1;
        net_time_now(&e.sent_at);
        s->in_flight += size;
        sent = true;
      }
      break;
    }
    bool by_skips = e.skip_count >= s->max_skips;
    // A resend after skips ignores cwnd; one after the timeout needs room in it. If the packet is
    // full, the entry's counters stay as they are and it is tried again at a later call.
    if (!by_skips && !(net_time_elapsed(&e.sent_at) > s->retransmit_timeout && s->in_flight < s->cwnd)) continue;
    if (!packet->Add(hold)) {
      NET_LOG(0, nc::kChannelConn, "reliable sender: the packet is full");
      break;
    }
    if (by_skips) NET_LOG(0, nc::kChannelConn, "reliable sender: %u resent after skips", hold->seq16);
    else NET_LOG(0, nc::kChannelConn, "reliable sender: %u resent after the timeout", hold->seq16);
    e.skip_count = 0;
    e.send_count += 1;
    net_time_now(&e.sent_at);
    s->in_flight += int32_t(hold->GetSize());
    sent = true;
  }
  if (sent) {
    net_time_now(&s->last_send);
  } else if (net_time_elapsed(&s->last_send) > nc::kIdleSeconds) {
    // Restarting last_send below makes this halving happen once per idle period, not at every
    // call.
    s->cwnd = max_i(s->cwnd / 2, nc::kIdleFloor);
    s->ca_bytes = 0;
    s->in_flight = 0;
    net_time_now(&s->last_send);
  }
}

void reliable_sender_grow_window(NetReliableSender* s, uint32_t n) {
  // A window that was not filled is no evidence that a larger one would work, so it does not grow.
  if (s->in_flight < s->cwnd) return;
  if (s->cwnd <= s->ssthresh) {
    s->cwnd += n <= uint32_t(nc::kSegmentSize) ? int32_t(n) : nc::kSegmentSize;
    return;
  }
  // Above ssthresh a whole cwnd of acknowledged bytes buys one segment: from ca_bytes 0 and cwnd
  // 12000, ten calls with 1200 bytes.
  s->ca_bytes += int32_t(n);
  if (s->ca_bytes < s->cwnd) return;
  s->cwnd += nc::kSegmentSize;
  s->ca_bytes = s->cwnd < s->ca_bytes ? s->ca_bytes - s->cwnd : 0;
}

// The early returns leave *rtt_out unwritten, so the caller must set it beforehand. Ranges are
// removed from the message as they are processed.
bool reliable_sender_on_ack(NetReliableSender* s, NetRef<NetAckMessage> ack, float* rtt_out) {
  // With acked at 65530 a received 3 becomes 65539. The initial -1 leaves the raw value unchanged,
  // so a first 0 means message 0.
  const NetSeq a = seq_widen(s->acked, ack->ack_sequence, 16);
  const NetSeq last_sent = seq_add(s->next_seq, -1);
  if (seq_greater(a, last_sent)) {
    NET_LOG(1, nc::kChannelConn, "reliable sender: acknowledgement of %d, nothing beyond %d was sent", a, last_sent);
    return false;
  }
  // Datagrams can overtake each other, so an older acknowledgement is no error. An equal one goes
  // on, because its ranges or window may be new.
  if (seq_less(a, s->acked)) return true;
  // A range that reaches beyond what was sent is a forged or broken
  // acknowledgement: refuse it whole.
  for (NetAckRange* r = ack->first; r; r = r->next) {
    // Offsets count from a: with a at 10 and next_seq 15 the largest valid end is 4. The 64-bit
    // sum cannot wrap past the test, which runs before any sender state changes.
    if (r->start > r->end || int64_t(a) + r->end > int64_t(s->next_seq) - 1) {
      NET_LOG(1, nc::kChannelConn, "reliable sender: range %u-%u beyond the sent window", r->start, r->end);
      return false;
    }
  }
  // This must be read before the loop below empties the slot. A message sent more than once gives
  // no sample, since the acknowledgement could answer either copy.
  const NetReliableSendEntry& sample = s->entries[slot_of(a)];
  *rtt_out = sample.msg && sample.send_count == 1 ? net_time_elapsed(&sample.sent_at) : 0.0f;
  s->peer_window = int32_t(ack->window);
  s->in_flight = 0;
  for (uint32_t k = 1; k <= nc::kWindowSlots; ++k) {
    const NetReliableSendEntry& e = s->entries[slot_of(seq_add(a, NetSeq(k)))];
    if (!e.msg) break;
    // Every transmission counts: 100-byte messages sent once, twice and not yet add 100, 200 and
    // 0.
    s->in_flight += int32_t(e.send_count) * int32_t(e.msg->GetSize());
  }
  uint32_t sum = 0;
  bool fault = false;
  for (uint64_t i = 1, n = seq_count_after(s->acked, a); i <= n; ++i) {
    const NetSeq q = seq_add(s->acked, NetSeq(i));
    NetReliableSendEntry& e = s->entries[slot_of(q)];
    if (!e.msg) {
      NET_LOG(1, nc::kChannelConn, "reliable sender: %d acknowledged twice", q);
      fault = true;
      continue;
    }
    sum += e.msg->GetSize();
    e.msg.release();
    net_time_clear(&e.sent_at);
  }
  if (!fault) {
    // The ranges walk on from the acknowledged number.
    NetSeq walked = a;
    // With a at 10, ranges 2-3 and 5-5 mark 12, 13 and 15 as received and add a skip to 11 and 14,
    // which write compares with max_skips. The walk never goes back, so ranges have to ascend.
    while (ack->first) {
      NetAckRange* node = ack->first;
      const NetSeq lo = seq_add(a, NetSeq(node->start)), hi = seq_add(a, NetSeq(node->end));
      bool range_fault = false;
      for (uint64_t i = 1, n = seq_count_after(walked, hi); i <= n; ++i) {
        const NetSeq q = seq_add(walked, NetSeq(i));
        NetReliableSendEntry& e = s->entries[slot_of(q)];
        if (!e.msg) {
          NET_LOG(1, nc::kChannelConn, "reliable sender: range names the empty slot of %d", q);
          range_fault = true;
          continue;
        }
        if (e.send_count == 0) {
          NET_LOG(1, nc::kChannelConn, "reliable sender: range names %d, never sent", q);
          range_fault = true;
        }
        if (seq_less(q, lo)) {
          e.skip_count += 1;
          if (e.sacked) {
            e.sacked = 0;
            if (net_time_elapsed(&e.sent_at) == 0.0f) net_time_now(&e.sent_at);
          }
        } else {
          e.sacked = 1;
          // The message keeps its slot, and restarting its clock puts off a timeout resend.
          net_time_now(&e.sent_at);
          sum += e.msg->GetSize();
        }
      }
      walked = hi;
      ack->ack_range_erase(&node);
      if (range_fault) {
        fault = true;
        break;
      }
    }
  }
  reliable_sender_grow_window(s, sum);
  // This moves even after a fault, because the slots up to a are already released.
  s->acked = a;
  return !fault;
}

void reliable_receiver_init(NetReliableReceiver* r) {
  r->highest = r->ack_point = r->delivered = -1;
  for (auto& slot : r->slots) slot.release();
  r->capacity = nc::kInitialWindow;
  r->buffered = 0;
  r->pending_ack.release();
}

void reliable_receiver_destroy(NetReliableReceiver* r) {
  r->pending_ack.release();
  for (auto& slot : r->slots) slot.release();
}

bool reliable_receiver_accept(NetReliableReceiver* r, NetRef<NetDataMessage> msg) {
  const NetSeq s = seq_widen(r->highest, msg->seq16, 16);
  const int32_t size = int32_t(msg->GetSize());
  bool result = true;
  // A number below highest fills a gap that holds up delivery, so it is let in even when the
  // buffer is full.
  if (s >= r->highest && r->capacity < r->buffered + size) {
    NET_LOG(0, nc::kChannelConn, "reliable receiver: no room for %d", s);
    result = false;
  } else if (int64_t(s) > int64_t(r->delivered) + 128) {
    NET_LOG(0, nc::kChannelConn, "reliable receiver: %d is too far ahead", s);
    result = false;
  } else if (s > r->delivered) {
    NetRef<NetDataMessage>& slot = r->slots[slot_of(s)];
    if (slot) {
      if (slot->seq16 != msg->seq16) {
        NET_LOG(2, nc::kChannelConn, "reliable receiver: slot of %d holds %u", s, slot->seq16);
        result = false;
      }
    } else {
      r->buffered += int32_t(msg->GetSize());
      slot = msg;
      if (s > r->highest) r->highest = s;
    }
  }
  // Duplicates and refused messages rebuild the acknowledgement too, so a sender that missed the
  // last one can learn the state again.
  reliable_receiver_build_ack(r);
  return result;
}

void reliable_receiver_build_ack(NetReliableReceiver* r) {
  const NetSeq from = seq_greater(r->ack_point, r->delivered) ? r->ack_point : r->delivered;
  for (uint64_t i = 1, n = seq_count_after(from, r->highest); i <= n; ++i) {
    const NetSeq next = seq_add(from, NetSeq(i));
    if (!r->slots[slot_of(next)]) break;
    r->ack_point = next;
  }
  // Until message 0 arrives there is nothing to confirm, and -1 would travel as 65535.
  if (r->ack_point == -1) return;
  NetRef<NetAckMessage> ack = net_make<NetAckMessage>(uint32_t(r->capacity - r->buffered), uint32_t(0));
  if (!ack) return;
  // Offsets start at 1, so 0 can mean that no range is open. With ack_point 10 and 12, 13 and 15
  // stored, the ranges are 2-3 and 5-5, the last one closed after the loop.
  uint32_t open = 0;
  for (uint64_t i = 1, n = seq_count_after(r->ack_point, r->highest); i <= n; ++i) {
    const NetSeq c = seq_add(r->ack_point, NetSeq(i));
    const bool occupied = bool(r->slots[slot_of(c)]);
    if (occupied && open == 0) open = uint32_t(seq_difference(c, r->ack_point));
    else if (!occupied && open != 0) {
      ack->AddRange(open, uint32_t(seq_difference(seq_add(c, -1), r->ack_point)));
      open = 0;
    }
  }
  if (open != 0) ack->AddRange(open, uint32_t(seq_difference(r->highest, r->ack_point)));
  ack->ack_sequence = uint16_t(r->ack_point & 0xFFFF);
  r->pending_ack = ack;
}

NetRef<NetDataMessage> reliable_receiver_take(NetReliableReceiver* r) {
  const NetSeq n = seq_add(r->delivered, 1);
  NetRef<NetDataMessage>& slot = r->slots[slot_of(n)];
  if (!slot) return {};
  const NetSeq w = seq_widen(r->delivered, slot->seq16, 16);
  if (seq_not_equal(w, n)) {
    NET_LOG(0, nc::kChannelConn, "reliable receiver: expected %d, slot holds %d", n, w);
    return {};
  }
  NetRef<NetDataMessage> m = std::move(slot);
  r->delivered = n;
  // The size must equal what accept added, so a stored message must not change while it waits.
  r->buffered -= int32_t(m->GetSize());
  if (r->pending_ack) r->pending_ack->window = uint32_t(r->capacity - r->buffered);
  else NET_LOG(2, nc::kChannelConn, "reliable receiver: no acknowledgement pending");
  return m;
}

void reliable_receiver_write_ack(NetReliableReceiver* r, NetPacket* packet) {
  if (!r->pending_ack) return;
  if (packet->Add(r->pending_ack)) r->pending_ack.release();
  else NET_LOG(0, nc::kChannelConn, "reliable receiver: the acknowledgement waits");
}

void sequenced_sender_enqueue(NetSequencedSender* s, NetRef<NetDataMessage> msg) {
  s->queue.insert_after(s->queue.last, msg);
}

void sequenced_sender_write(NetSequencedSender* s, NetPacket* packet) {
  while (s->queue.first) {
    NetRef<NetDataMessage> m = s->queue.first->value;
    // The number is assigned here and moves on only after Add succeeds, so a message that did not
    // fit gets the same number next time and leaves no gap.
    m->seq16 = s->next_seq16;
    if (!packet->Add(m)) break;
    s->next_seq16 = uint16_t(s->next_seq16 + 1);
    auto* head = s->queue.first;
    s->queue.erase(head);
  }
}

void sequenced_sender_reset(NetSequencedSender* s) {
  // The peer's receiver has to restart too: with last_accepted at 500, a new 0 would count as
  // late.
  s->next_seq16 = 0;
  s->queue.clear();
}

bool seqrecv_accept(NetSequencedReceiver* q, NetRef<NetDataMessage> msg, uint8_t keep_late) {
  const NetSeq w = seq_widen(q->last_accepted, msg->seq16, 16);
  // Gaps are not waited for: after 5 and 8, a 6 is late, and so is a second 8. Without keep_late
  // it is dropped, still with a true result.
  if (q->last_accepted < w) {
    q->in_order.insert_after(q->in_order.last, msg);
    q->last_accepted = w;
  } else if (keep_late) {
    q->late.insert_after(q->late.last, msg);
  }
  return true;
}

namespace {
NetRef<NetDataMessage> take_front(NetRefList<NetDataMessage>* list) {
  if (!list->first) return {};
  NetRef<NetDataMessage> m = list->first->value;
  auto* head = list->first;
  list->erase(head);
  return m;
}
}  // namespace

NetRef<NetDataMessage> seqrecv_take(NetSequencedReceiver* q) { return take_front(&q->in_order); }
NetRef<NetDataMessage> seqrecv_take_late(NetSequencedReceiver* q) { return take_front(&q->late); }

void seqrecv_reset(NetSequencedReceiver* q) {
  q->last_accepted = -1;
  q->in_order.clear();
  q->late.clear();
}

}  // namespace vantor
