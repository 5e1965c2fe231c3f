#include "kiln/kernel/xnet_link.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kiln/logging/logging.h"

namespace kiln::kernel {

namespace {

struct Link {
  XNKID key_id{};
  LinkState state = LinkState::kPending;
};

struct LinkTable {
  std::mutex mutex;
  std::map<uint32_t, Link> links;
};
LinkTable& table() {
  static LinkTable t;
  return t;
}

std::atomic<uint32_t> g_refused{0};

bool same_key(const XNKID& a, const XNKID& b) { return std::memcmp(a.ab, b.ab, sizeof a.ab) == 0; }

spdlog::logger* log() {
  static const LogCategoryId category = RegisterLogCategory("net");
  return GetLoggerRaw(category);
}

std::string key_text(const XNKID& k) {
  char text[17];
  for (int i = 0; i < 8; ++i) std::snprintf(text + i * 2, 3, "%02x", k.ab[i]);
  return text;
}

std::string address_text(uint32_t ina) {
  char text[INET_ADDRSTRLEN] = {};
  in_addr a{};
  a.s_addr = ina;
  inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

void send_message(int fd, LinkKind kind, const XNKID& key_id, const sockaddr_in& to) {
  LinkMessage m;
  m.kind = kind;
  m.key_id = key_id;
  uint8_t bytes[kLinkKeyMessageSize];
  const size_t n = LinkWriteMessage(m, bytes);
  (void)::sendto(fd, bytes, n, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

// The accepting side: a link under a key registered here is taken; any
// other is refused, and kept under the key it names.
void take_connect(int fd, const XNKID& key_id, const sockaddr_in& from) {
  const bool registered = NetKeyRegistered(key_id);
  const uint32_t ina = from.sin_addr.s_addr;
  bool newly_refused = false;
  {
    std::lock_guard<std::mutex> lock(table().mutex);
    Link& link = table().links[ina];
    newly_refused = !registered && !(link.state == LinkState::kRefused && same_key(link.key_id, key_id));
    link.key_id = key_id;
    link.state = registered ? LinkState::kUp : LinkState::kRefused;
  }
  if (newly_refused) {
    g_refused.fetch_add(1);
    if (auto* l = log())
      l->info("secure network: the link from {} under key {} is refused, the key is not registered here",
              address_text(ina), key_text(key_id));
  }
  send_message(fd, registered ? LinkKind::kAccept : LinkKind::kRefuse, key_id, from);
}

// The connecting side hears the answer to the key it named.
void take_answer(const LinkMessage& m, uint32_t ina) {
  std::lock_guard<std::mutex> lock(table().mutex);
  auto it = table().links.find(ina);
  if (it == table().links.end()) return;
  Link& link = it->second;
  if (m.kind == LinkKind::kNoLink) {
    if (link.state == LinkState::kUp) link.state = LinkState::kPending;
    return;
  }
  if (!same_key(link.key_id, m.key_id)) return;
  if (m.kind == LinkKind::kAccept) link.state = LinkState::kUp;
  else if (m.kind == LinkKind::kRefuse) link.state = LinkState::kRefused;
}

}  // namespace

size_t LinkWriteMessage(const LinkMessage& message, uint8_t out[kLinkKeyMessageSize]) {
  switch (message.kind) {
    case LinkKind::kConnect:
    case LinkKind::kAccept:
    case LinkKind::kRefuse:
      out[0] = uint8_t(message.kind);
      std::memcpy(out + 1, message.key_id.ab, sizeof message.key_id.ab);
      return kLinkKeyMessageSize;
    case LinkKind::kNoLink:
      out[0] = uint8_t(message.kind);
      return kLinkHeaderSize;
    case LinkKind::kData:
      break;
  }
  return 0;
}

bool LinkReadMessage(const uint8_t* data, size_t size, LinkMessage* message) {
  if (data == nullptr || size < kLinkHeaderSize) return false;
  LinkMessage m;
  switch (data[0]) {
    case uint8_t(LinkKind::kData):
      m.kind = LinkKind::kData;
      m.payload = data + kLinkHeaderSize;
      m.payload_size = size - kLinkHeaderSize;
      break;
    case uint8_t(LinkKind::kConnect):
    case uint8_t(LinkKind::kAccept):
    case uint8_t(LinkKind::kRefuse):
      if (size != kLinkKeyMessageSize) return false;
      m.kind = LinkKind(data[0]);
      std::memcpy(m.key_id.ab, data + 1, sizeof m.key_id.ab);
      break;
    case uint8_t(LinkKind::kNoLink):
      if (size != kLinkHeaderSize) return false;
      m.kind = LinkKind::kNoLink;
      break;
    default:
      return false;
  }
  *message = m;
  return true;
}

void LinkNoteKey(uint32_t ina, const XNKID& key_id) {
  std::lock_guard<std::mutex> lock(table().mutex);
  auto [it, added] = table().links.try_emplace(ina);
  if (added || !same_key(it->second.key_id, key_id)) it->second = Link{key_id, LinkState::kPending};
}

bool LinkKeyOf(uint32_t ina, XNKID* key_id) {
  std::lock_guard<std::mutex> lock(table().mutex);
  auto it = table().links.find(ina);
  if (it == table().links.end()) return false;
  if (key_id) *key_id = it->second.key_id;
  return true;
}

bool LinkStateOf(uint32_t ina, LinkState* state) {
  std::lock_guard<std::mutex> lock(table().mutex);
  auto it = table().links.find(ina);
  if (it == table().links.end()) return false;
  if (state) *state = it->second.state;
  return true;
}

void LinkRetry(uint32_t ina) {
  std::lock_guard<std::mutex> lock(table().mutex);
  auto it = table().links.find(ina);
  if (it != table().links.end() && it->second.state == LinkState::kRefused) it->second.state = LinkState::kPending;
}

void LinkDrop(uint32_t ina) {
  std::lock_guard<std::mutex> lock(table().mutex);
  table().links.erase(ina);
}

void LinkDropKey(const XNKID& key_id) {
  std::lock_guard<std::mutex> lock(table().mutex);
  for (auto it = table().links.begin(); it != table().links.end();)
    it = same_key(it->second.key_id, key_id) ? table().links.erase(it) : std::next(it);
}

void LinkResetForTest() {
  std::lock_guard<std::mutex> lock(table().mutex);
  table().links.clear();
}

uint32_t LinkRefusedCount() { return g_refused.load(); }

ssize_t LinkSendTo(int fd, const void* buffer, size_t length, const sockaddr_in& to) {
  const uint32_t ina = to.sin_addr.s_addr;
  std::optional<Link> link;
  {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto it = table().links.find(ina);
    if (it != table().links.end()) link = it->second;
  }
  // A refused link carries nothing; its status says it is lost.
  if (link && link->state == LinkState::kRefused) return ssize_t(length);
  // Until the answer comes, each datagram goes after the key it runs under.
  if (link && link->state == LinkState::kPending) send_message(fd, LinkKind::kConnect, link->key_id, to);
  thread_local std::vector<uint8_t> out;
  out.resize(length + kLinkHeaderSize);
  out[0] = uint8_t(LinkKind::kData);
  if (length) std::memcpy(out.data() + kLinkHeaderSize, buffer, length);
  const ssize_t n = ::sendto(fd, out.data(), out.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  return n < 0 ? n : n - ssize_t(kLinkHeaderSize);
}

ssize_t LinkReceiveFrom(int fd, void* buffer, size_t length, sockaddr_in* from) {
  thread_local std::vector<uint8_t> in;
  in.resize(length + kLinkHeaderSize);
  for (;;) {
    sockaddr_in source{};
    socklen_t source_length = sizeof source;
    const ssize_t n = ::recvfrom(fd, in.data(), in.size(), 0, reinterpret_cast<sockaddr*>(&source), &source_length);
    if (n < 0) return n;
    LinkMessage m;
    if (!LinkReadMessage(in.data(), size_t(n), &m)) continue;
    const uint32_t ina = source.sin_addr.s_addr;
    if (m.kind == LinkKind::kConnect) {
      take_connect(fd, m.key_id, source);
      continue;
    }
    if (m.kind != LinkKind::kData) {
      take_answer(m, ina);
      continue;
    }
    LinkState state = LinkState::kPending;
    if (!LinkStateOf(ina, &state)) {
      send_message(fd, LinkKind::kNoLink, XNKID{}, source);
      continue;
    }
    if (state == LinkState::kRefused) {
      XNKID key_id{};
      LinkKeyOf(ina, &key_id);
      send_message(fd, LinkKind::kRefuse, key_id, source);
      continue;
    }
    if (m.payload_size) std::memcpy(buffer, m.payload, m.payload_size);
    *from = source;
    return ssize_t(m.payload_size);
  }
}

}  // namespace kiln::kernel
