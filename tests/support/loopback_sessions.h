// The loopback service's session directory: a published session is listed
// (its description as the publication carried it, the publisher's online id
// as its host id when it gave none), a search answers with the listed
// sessions of the other clients (by kind up to the asked capacity, or by
// host ids), and a session
// goes from the list when its publisher publishes again (replaced) or its
// client leaves the service. One directory may serve several loopback
// services, one per title process; its handlers run on their threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "support/loopback_service.h"

namespace vantor::testing {

class LoopbackSessions {
 public:
  LoopbackSessions() = default;
  LoopbackSessions(const LoopbackSessions&) = delete;
  LoopbackSessions& operator=(const LoopbackSessions&) = delete;

  // Serves the session requests of the service (publication and both
  // searches); the directory must outlive it.
  void install(LoopbackService* service);

  struct Listed {
    const LoopbackService* via = nullptr;
    // The service's number of the client that published it.
    uint32_t client = 0;
    uint64_t host_id = 0;
    // The description's tagged bytes, as a search reply carries them.
    std::vector<uint8_t> description;
  };
  std::vector<Listed> listed();

  // The handlers: each takes a request's bytes from the service byte on
  // (its closing tag included) and answers the reply's payload.
  std::vector<uint8_t> publish(const LoopbackService* via, const std::vector<uint8_t>& request);
  // The searcher's own session is left out.
  std::vector<uint8_t> search(const LoopbackService* via, const std::vector<uint8_t>& request);
  std::vector<uint8_t> search_ids(const std::vector<uint8_t>& request);
  // What the client whose thread calls published there (everything the
  // service's clients published, off a client's thread).
  void forget(const LoopbackService* via);

 private:
  std::mutex mutex_;
  std::vector<Listed> listed_;
};

}  // namespace vantor::testing
