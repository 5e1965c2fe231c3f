/*
 * Keeps one mutex-guarded list of published sessions and answers a loopback service's publish and
 * search requests from it. install() wires the handlers, which run on client threads; each parses
 * its request before taking the lock. publish() stores the description bytes, and the searches
 * send those bytes back joined together. The service pointer serves as a key telling one service's
 * entries from another's, and the client number lets forget() remove what a leaving client
 * published.
 */
#include "support/loopback_sessions.h"

#include <algorithm>

#include "support/tagged_bytes.h"

namespace vantor::testing {

namespace {

// Requests begin with the service byte and the tagged method.
constexpr size_t kArguments = 3;
constexpr uint8_t kSessionService = 12;
constexpr uint8_t kSearch = 2;
constexpr uint8_t kSearchIds = 3;
constexpr uint8_t kPublish = 4;
// A description opens with its host id: the tag and eight bytes.
constexpr uint8_t kTagU64 = 10;
constexpr size_t kHostIdBytes = 9;

// The pointers lead into listed_, so the caller must still hold mutex_ here. The row count goes
// first, then the descriptions back to back with no separator.
std::vector<uint8_t> answer(const std::vector<const LoopbackSessions::Listed*>& found) {
  std::vector<uint8_t> rows;
  for (const LoopbackSessions::Listed* l : found) rows.insert(rows.end(), l->description.begin(), l->description.end());
  return tagged_result(uint32_t(found.size()), rows);
}

}  // namespace

void LoopbackSessions::install(LoopbackService* service) {
  service->set_handler(kSessionService, kPublish,
                       [this, service](const std::vector<uint8_t>& r) { return publish(service, r); });
  service->set_handler(kSessionService, kSearch,
                       [this, service](const std::vector<uint8_t>& r) { return search(service, r); });
  service->set_handler(kSessionService, kSearchIds, [this](const std::vector<uint8_t>& r) { return search_ids(r); });
  service->set_disconnect_handler([this, service] { forget(service); });
}

std::vector<LoopbackSessions::Listed> LoopbackSessions::listed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return listed_;
}

std::vector<uint8_t> LoopbackSessions::publish(const LoopbackService* via, const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  const uint64_t online_id = in.u64();
  // With the tagged id taking nine bytes, start is 3 + 9 = 12, so a request needs at least 12 + 9
  // + 1 = 22 bytes to be listed.
  const size_t start = in.position();
  // The description runs up to the request's closing tag; one that does not
  // open with its host id is not listed.
  if (!in.ok() || request.size() < start + kHostIdBytes + 1 || request[start] != kTagU64) return tagged_result(0, {});
  Listed entry;
  entry.via = via;
  entry.client = LoopbackService::serving_client();
  entry.description.assign(request.begin() + long(start), request.end() - 1);
  TaggedReader host(entry.description);
  entry.host_id = host.u64();
  // Patches the stored bytes as well as the field, so searchers read the same id that search_ids()
  // matches. The low byte goes first, after the tag: id 0x0102 puts 0x02 at index 1 and 0x01 at
  // index 2.
  if (entry.host_id == 0) {
    entry.host_id = online_id;
    for (size_t i = 0; i < 8; ++i) entry.description[1 + i] = uint8_t(online_id >> (8 * i));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Matches on the service alone, so a service has at most one entry, whichever of its clients
  // published it.
  listed_.erase(std::remove_if(listed_.begin(), listed_.end(), [&](const Listed& l) { return l.via == via; }),
                listed_.end());
  listed_.push_back(std::move(entry));
  return tagged_result(0, {});
}

std::vector<uint8_t> LoopbackSessions::search(const LoopbackService* via, const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  (void)in.u32();
  (void)in.u32();
  // The two words before the capacity are read only to get past them. A failed read leaves the
  // answer empty.
  const uint32_t capacity = in.u32();
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Listed*> found;
  for (const Listed& l : listed_)
    if (in.ok() && l.via != via && found.size() < capacity) found.push_back(&l);
  return answer(found);
}

std::vector<uint8_t> LoopbackSessions::search_ids(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  const uint32_t count = in.u32();
  std::vector<uint64_t> ids;
  // Stops at the first failed read, so a count larger than the request holds cannot keep the loop
  // going.
  for (uint32_t i = 0; i < count && in.ok(); ++i) ids.push_back(in.u64());
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Listed*> found;
  for (const Listed& l : listed_)
    if (in.ok() && std::find(ids.begin(), ids.end(), l.host_id) != ids.end()) found.push_back(&l);
  return answer(found);
}

void LoopbackSessions::forget(const LoopbackService* via) {
  // Called for a client that has gone: only what it published goes with it.
  const uint32_t client = LoopbackService::serving_client();
  // A late disconnect of client 1 leaves an entry client 2 has since published through the same
  // service, as the numbers differ.
  std::lock_guard<std::mutex> lock(mutex_);
  listed_.erase(std::remove_if(listed_.begin(), listed_.end(),
                               [&](const Listed& l) { return l.via == via && (client == 0 || l.client == client); }),
                listed_.end());
}

}  // namespace vantor::testing
