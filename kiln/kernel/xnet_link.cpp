#include "kiln/kernel/xnet_link.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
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
  // The title mapped the address (its own link, kept until it drops it);
  // otherwise the entry is a peer's set-up, dropped when it never comes up.
  bool noted = false;
  // When the entry was made or last changed its state (the link clock's ms).
  uint64_t since = 0;
  // The port (network order) the peer's side of the link answers from,
  // recorded when the link comes up; 0 until then.
  uint16_t port = 0;
};

// How many log lines the set-up messages of a window may write; the rest
// are counted in one line when the next window opens.
struct LogBudget {
  uint64_t window_start = 0;
  uint32_t written = 0;
  uint32_t left_out = 0;
};

struct LinkTable {
  std::mutex mutex;
  std::map<uint32_t, Link> links;
  LogBudget budget;
};
LinkTable& table() {
  static LinkTable t;
  return t;
}

std::atomic<uint32_t> g_refused{0};

uint64_t steady_ms() {
  return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}
std::atomic<uint64_t (*)()> g_clock{&steady_ms};
uint64_t now_ms() { return g_clock.load()(); }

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

// A line of the set-up path, within the window's budget (under the table's
// lock); the count of the lines left out goes first when a window opens.
void budget_line(LogBudget* b, uint64_t now, std::vector<std::string>* out, std::string line) {
  if (now - b->window_start >= kLinkLogWindowMs) {
    if (b->left_out != 0)
      out->push_back("secure network: " + std::to_string(b->left_out) +
                     " more lines of link set-ups were left out of the log");
    b->window_start = now;
    b->written = 0;
    b->left_out = 0;
  }
  if (b->written < kLinkLogLinesPerWindow) {
    ++b->written;
    out->push_back(std::move(line));
  } else {
    ++b->left_out;
  }
}

void write_lines(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  if (auto* l = log())
    for (const std::string& line : lines) l->info("{}", line);
}

// The peers' set-ups that never came up go after their time-out; past the
// most the table keeps, the oldest of them goes first.
void drop_unsettled(std::map<uint32_t, Link>& links, uint64_t now, uint32_t keep) {
  size_t unsettled = 0;
  for (auto it = links.begin(); it != links.end();) {
    const Link& l = it->second;
    if (!l.noted && l.state != LinkState::kUp && it->first != keep) {
      if (now - l.since >= kLinkSetUpTimeoutMs) {
        it = links.erase(it);
        continue;
      }
      ++unsettled;
    }
    ++it;
  }
  while (unsettled >= kLinkUnsettledMost) {
    auto oldest = links.end();
    for (auto it = links.begin(); it != links.end(); ++it) {
      const Link& l = it->second;
      if (l.noted || l.state == LinkState::kUp || it->first == keep) continue;
      if (oldest == links.end() || l.since < oldest->second.since) oldest = it;
    }
    if (oldest == links.end()) break;
    links.erase(oldest);
    --unsettled;
  }
}

std::string source_text(const sockaddr_in& from) {
  return address_text(from.sin_addr.s_addr) + ":" + std::to_string(ntohs(from.sin_port));
}

// The link at the address is up under a key registered here: no set-up
// message of its peer's address changes it. The key is read under the
// table's lock and asked about outside it (the key list's lock comes first).
bool up_under_registered_key(uint32_t ina, XNKID* key_id) {
  {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto it = table().links.find(ina);
    if (it == table().links.end() || it->second.state != LinkState::kUp) return false;
    *key_id = it->second.key_id;
  }
  return NetKeyRegistered(*key_id);
}

// Another port of an up link's address is not its peer: on loopback every
// process on the machine shares the address. What such a port sends about
// the link is left out (one line within the budget); true when it was.
bool from_another_port_of_up_link(const sockaddr_in& from, const char* what) {
  const uint64_t now = now_ms();
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto it = table().links.find(from.sin_addr.s_addr);
    if (it == table().links.end() || it->second.state != LinkState::kUp || it->second.port == 0 ||
        it->second.port == from.sin_port)
      return false;
    budget_line(&table().budget, now, &lines,
                std::string("secure network: ") + what + " from " + source_text(from) +
                    " is ignored, the link is up from port " + std::to_string(ntohs(it->second.port)));
  }
  write_lines(lines);
  return true;
}

// The accepting side: a link under a key registered here is taken; any
// other is refused, and kept under the key it names until its time-out. A
// set-up for a link that is up under a registered key is taken only when it
// names that key again (its answer was lost) from the link's port; any
// other is ignored.
void take_connect(int fd, const XNKID& key_id, const sockaddr_in& from) {
  if (from_another_port_of_up_link(from, "a link set-up")) return;
  const bool registered = NetKeyRegistered(key_id);
  const uint32_t ina = from.sin_addr.s_addr;
  const uint64_t now = now_ms();
  std::vector<std::string> lines;
  XNKID live{};
  if (up_under_registered_key(ina, &live) && !same_key(live, key_id)) {
    {
      std::lock_guard<std::mutex> lock(table().mutex);
      budget_line(&table().budget, now, &lines,
                  "secure network: a link set-up from " + address_text(ina) + " under key " + key_text(key_id) +
                      " is ignored, the link is up under key " + key_text(live));
    }
    write_lines(lines);
    return;
  }
  bool newly_refused = false;
  {
    std::lock_guard<std::mutex> lock(table().mutex);
    std::map<uint32_t, Link>& links = table().links;
    drop_unsettled(links, now, ina);
    auto [it, added] = links.try_emplace(ina);
    Link& link = it->second;
    newly_refused = !registered && !(link.state == LinkState::kRefused && same_key(link.key_id, key_id));
    const LinkState state = registered ? LinkState::kUp : LinkState::kRefused;
    if (added || link.state != state || !same_key(link.key_id, key_id)) link.since = now;
    link.key_id = key_id;
    link.state = state;
    if (state == LinkState::kUp) link.port = from.sin_port;
    if (newly_refused) {
      budget_line(&table().budget, now, &lines,
                  "secure network: the link from " + address_text(ina) + " under key " + key_text(key_id) +
                      " is refused, the key is not registered here");
    }
  }
  if (newly_refused) g_refused.fetch_add(1);
  write_lines(lines);
  send_message(fd, registered ? LinkKind::kAccept : LinkKind::kRefuse, key_id, from);
}

// The connecting side hears the answer to the key it named. A refusal of a
// link that is up under a registered key is ignored: a peer that lost the
// link says "no link" first. An up link hears answers only from its peer's
// port.
void take_answer(const LinkMessage& m, const sockaddr_in& from) {
  const char* what = m.kind == LinkKind::kAccept   ? "an acceptance"
                     : m.kind == LinkKind::kRefuse ? "a refusal"
                                                   : "a no-link answer";
  if (from_another_port_of_up_link(from, what)) return;
  const uint32_t ina = from.sin_addr.s_addr;
  const uint64_t now = now_ms();
  std::vector<std::string> lines;
  XNKID live{};
  if (m.kind == LinkKind::kRefuse && up_under_registered_key(ina, &live)) {
    {
      std::lock_guard<std::mutex> lock(table().mutex);
      budget_line(&table().budget, now, &lines,
                  "secure network: a refusal from " + address_text(ina) + " under key " + key_text(m.key_id) +
                      " is ignored, the link is up under key " + key_text(live));
    }
    write_lines(lines);
    return;
  }
  std::lock_guard<std::mutex> lock(table().mutex);
  auto it = table().links.find(ina);
  if (it == table().links.end()) return;
  Link& link = it->second;
  if (m.kind == LinkKind::kNoLink) {
    if (link.state == LinkState::kUp) {
      link.state = LinkState::kPending;
      link.since = now;
      // It is unsettled again: the table's bound on those holds for it too.
      drop_unsettled(table().links, now, ina);
    }
    return;
  }
  if (!same_key(link.key_id, m.key_id)) return;
  const LinkState state = m.kind == LinkKind::kAccept ? LinkState::kUp : LinkState::kRefused;
  if (link.state != state) link.since = now;
  link.state = state;
  if (state == LinkState::kUp) link.port = from.sin_port;
  // A refused link is unsettled: the table's bound on those holds for it too.
  else drop_unsettled(table().links, now, ina);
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
  const uint64_t now = now_ms();
  std::lock_guard<std::mutex> lock(table().mutex);
  auto [it, added] = table().links.try_emplace(ina);
  if (added || !same_key(it->second.key_id, key_id)) it->second = Link{key_id, LinkState::kPending, true, now};
  it->second.noted = true;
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
  if (it != table().links.end() && it->second.state == LinkState::kRefused) {
    it->second.state = LinkState::kPending;
    it->second.since = now_ms();
  }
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
  table().budget = LogBudget{};
}

size_t LinkUnsettledCountForTest() {
  std::lock_guard<std::mutex> lock(table().mutex);
  size_t n = 0;
  for (const auto& [ina, link] : table().links) n += !link.noted && link.state != LinkState::kUp ? 1 : 0;
  return n;
}

void LinkSetClockForTest(uint64_t (*clock)()) { g_clock.store(clock != nullptr ? clock : &steady_ms); }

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

bool LinkTakeDatagram(int fd, const uint8_t* data, size_t size, const sockaddr_in& from, LinkMessage* message) {
  LinkMessage m;
  if (!LinkReadMessage(data, size, &m)) return false;
  const uint32_t ina = from.sin_addr.s_addr;
  if (m.kind == LinkKind::kConnect) {
    take_connect(fd, m.key_id, from);
    return false;
  }
  if (m.kind != LinkKind::kData) {
    take_answer(m, from);
    return false;
  }
  LinkState state = LinkState::kPending;
  if (!LinkStateOf(ina, &state)) {
    send_message(fd, LinkKind::kNoLink, XNKID{}, from);
    return false;
  }
  if (state == LinkState::kRefused) {
    XNKID key_id{};
    LinkKeyOf(ina, &key_id);
    send_message(fd, LinkKind::kRefuse, key_id, from);
    return false;
  }
  *message = m;
  return true;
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
    if (!LinkTakeDatagram(fd, in.data(), size_t(n), source, &m)) continue;
    if (m.payload_size) std::memcpy(buffer, m.payload, m.payload_size);
    *from = source;
    return ssize_t(m.payload_size);
  }
}

}  // namespace kiln::kernel
