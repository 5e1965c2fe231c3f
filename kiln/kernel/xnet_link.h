// The secure network's links over loopback. A title's secure datagram
// socket (the VDP protocol) carries one byte of framing before each
// datagram: the data a title sends, or a message of the link set-up. The
// side that sends first names the key id it mapped the peer's address
// with (connect); the other side takes the link when that key is
// registered there (accept) and refuses it otherwise (refuse); a link that
// is up under a registered key takes no other set-up. A datagram
// from a peer without a link is dropped and answered with "no link", so a
// peer whose link was dropped here sets it up again. Every link is kept
// per peer address (one console, one link), under the key it names; once up
// it records the port its peer answers from, and set-ups and answers from
// the address's other ports leave it as it is (on loopback every process of
// the machine shares the address).
#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

#include "kiln/kernel/xnet.h"

namespace kiln::kernel {

// The first byte of every datagram on a secure socket.
enum class LinkKind : uint8_t {
  kData = 1,
  kConnect = 2,
  kAccept = 3,
  kRefuse = 4,
  kNoLink = 5,
};

// Connect, accept and refuse are the kind and the 8-byte key id; no link
// is the kind alone; data is the kind and the title's bytes.
inline constexpr size_t kLinkKeyMessageSize = 9;
inline constexpr size_t kLinkHeaderSize = 1;
// A peer's set-up that has not come up after this long is dropped, and at
// most this many are kept at once (the oldest goes first).
inline constexpr uint64_t kLinkSetUpTimeoutMs = 10000;
inline constexpr size_t kLinkUnsettledMost = 64;
// The set-up path writes at most this many log lines a window; the count of
// the rest follows in one line.
inline constexpr uint64_t kLinkLogWindowMs = 10000;
inline constexpr uint32_t kLinkLogLinesPerWindow = 8;

struct LinkMessage {
  LinkKind kind = LinkKind::kData;
  XNKID key_id{};
  // Data only: the title's bytes inside the datagram read.
  const uint8_t* payload = nullptr;
  size_t payload_size = 0;
};

// Writes a set-up message (not data) into out; its size, 0 for data.
size_t LinkWriteMessage(const LinkMessage& message, uint8_t out[kLinkKeyMessageSize]);
// False for a datagram that is no message of the link: empty, an unknown
// kind, or a set-up message of the wrong size.
bool LinkReadMessage(const uint8_t* data, size_t size, LinkMessage* message);

// A link's state as the platform's connection status shows it: set up or
// being set up reads as connected, refused as lost.
enum class LinkState : uint8_t { kPending, kUp, kRefused };

// The key id the title mapped the peer's address with (a new key sets the
// link up again under it).
void LinkNoteKey(uint32_t ina, const XNKID& key_id);
// The key the peer's link runs under; false when there is no link.
bool LinkKeyOf(uint32_t ina, XNKID* key_id);
bool LinkStateOf(uint32_t ina, LinkState* state);
// A refused link is tried again.
void LinkRetry(uint32_t ina);
void LinkDrop(uint32_t ina);
// Drops every link under the key.
void LinkDropKey(const XNKID& key_id);
// Every link gone (tests).
void LinkResetForTest();
// Links refused here since the start (tests).
uint32_t LinkRefusedCount();

// One datagram read from a secure socket from the address: a set-up message
// is taken (its answer goes out on fd), data of an unknown or refused link
// is answered; true only for data of a link that is up or being set up,
// with the title's bytes in *message.
bool LinkTakeDatagram(int fd, const uint8_t* data, size_t size, const sockaddr_in& from, LinkMessage* message);
// The peers' set-ups in the table that have not come up (tests), and the
// clock of the set-up time-outs in ms (tests; null restores the steady clock).
size_t LinkUnsettledCountForTest();
void LinkSetClockForTest(uint64_t (*clock)());

// The secure socket's send and receive: host addresses, the title's bytes;
// the results and errno of the host calls.
ssize_t LinkSendTo(int fd, const void* buffer, size_t length, const sockaddr_in& to);
ssize_t LinkReceiveFrom(int fd, void* buffer, size_t length, sockaddr_in* from);

}  // namespace kiln::kernel
