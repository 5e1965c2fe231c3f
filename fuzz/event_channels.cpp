// Hands arbitrary bytes to the event receivers as a peer's message: byte 0
// picks the team match's channel (objective, team hit, team stage) for the
// play session, the positioned event, or a state component's record (read
// to apply or to drop); the rest is the payload. A byte 0 of 0xF0 or more
// reads a networked participant's watched values (words, 64-bit values and
// floats) as its owner's member entries, byte 1 their count. No read may
// pass the end, no team or stage outside the session's tables may be used,
// and a short record changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/objects/hashes.h"
#include "core/shared/message_stream.h"
#include "core/shared/remote_methods.h"
#include "core/shared/shared_object.h"
#include "game/play/participant_binding.h"
#include "game/play/play_constants.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/scoring/event_channels.h"

namespace {

using namespace vantor;
namespace pc = play_constants;

PlaySessionObject& session() {
  static PlaySessionObject* s = new PlaySessionObject;
  return *s;
}

void positioned(Destructible*, const Vec4&, uint32_t, uint32_t) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] >= 0xF0) {
    if (size < 2) return 0;
    ParticipantRecord record;
    SharedObject owner;
    participant_bind_network(&record, &owner);
    MessageStream reader = MessageStream::reader(data + 2, size - 2);
    object_read_members(&owner, &reader, data[1]);
    if (reader.position > size - 2) std::abort();
    return 0;
  }
  if (data[0] % 5 == 3) {
    PlaySessionObject& owner = session();
    EventHandle handle;
    handle.channel = EventChannel::D;
    handle.owner_stamp = &owner;
    handle.event_key = reinterpret_cast<const void*>(&positioned);
    MessageStream reader = MessageStream::reader(data + 1, size - 1);
    event_read_d(&handle, &reader);
    if (reader.position > size - 1) std::abort();
    return 0;
  }
  if (data[0] % 5 == 4) {
    StateComponent component{StateRecord{}};
    MessageStream reader = MessageStream::reader(data + 1, size - 1);
    const bool read = state_object_read(&component, &reader, (data[0] & 8) != 0);
    if (reader.position > size - 1) std::abort();
    if (!read && component.record.kind_value != 0) std::abort();
    return 0;
  }
  PlaySessionObject& s = session();
  static const char* const kNames[3] = {pc::kObjectiveEventName, pc::kTeamHitEventName, pc::kTeamStageEventName};
  const uint32_t id = name_key(kNames[data[0] % 3]);
  NamedEntry* entry = map_find_value(static_map_get(), &id);
  if (!entry) std::abort();
  MessageStream reader = MessageStream::reader(data + 1, size - 1);
  entry->invoke(&s, &reader);
  if (reader.position > size - 1) std::abort();
  for (int t = 0; t < pc::kTeams; ++t)
    if (s.team_stage[t] < 0 || s.team_stage[t] >= pc::kTeamStages) std::abort();
  return 0;
}
