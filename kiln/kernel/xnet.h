// The platform's secure-network calls as the network library uses them,
// over loopback: each instance (flag net_instance, N) is the address
// 127.0.0.(N+1) with hardware bytes 02:00:00:00:00:(N+1), and every peer on
// 127/8 counts as connected until the link set up under the key its
// address was mapped with is refused (kiln/kernel/xnet_link.h). Names
// resolve to 127.0.0.1: nothing here reaches past the machine.
#pragma once

#include <cstdint>

#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

// The 36-byte platform address: ina, inaOnline (network order), the online
// port (network order), the 6 hardware bytes and 20 bytes of online part.
struct XNADDR {
  uint32_t ina = 0;
  uint32_t ina_online = 0;
  uint16_t port_online = 0;
  uint8_t enet[6] = {};
  uint8_t online[20] = {};
};
static_assert(sizeof(XNADDR) == 36);
void xnaddr_to_bytes(const XNADDR& x, uint8_t out[36]);
void xnaddr_from_bytes(const uint8_t in[36], XNADDR* x);

struct XNKID {
  uint8_t ab[8] = {};
};
struct XNKEY {
  uint8_t ab[16] = {};
};

// Title address flags: 0 pending, 1 none, 0x8000 troubleshoot.
constexpr uint32_t kXnetGetXnAddrPending = 0;
constexpr uint32_t kXnetGetXnAddrNone = 1;
constexpr uint32_t kXnetGetXnAddrReady = 0x66;

uint32_t NetDll_XNetGetTitleXnAddr(uint32_t caller, XNADDR* out);
int32_t NetDll_XNetXnAddrToInAddr(uint32_t caller, const XNADDR* xnaddr, const XNKID* kid, uint32_t* in_addr);
int32_t NetDll_XNetTsAddrToInAddr(uint32_t caller, const XNADDR* tsaddr, uint32_t service_id, const XNKID* kid,
                                  uint32_t* in_addr);
int32_t NetDll_XNetInAddrToXnAddr(uint32_t caller, uint32_t in_addr, XNADDR* xnaddr, XNKID* kid);
int32_t NetDll_XNetInAddrToString(uint32_t caller, uint32_t in_addr, char* buffer, int32_t size);
int32_t NetDll_XNetConnect(uint32_t caller, uint32_t in_addr);
uint32_t NetDll_XNetGetConnectStatus(uint32_t caller, uint32_t in_addr);
int32_t NetDll_XNetRegisterKey(uint32_t caller, const XNKID* kid, const XNKEY* key);
int32_t NetDll_XNetUnregisterKey(uint32_t caller, const XNKID* kid);
int32_t NetDll_XNetRandom(uint32_t caller, uint8_t* buffer, uint32_t length);
int32_t NetDll_XNetServerToInAddr(uint32_t caller, uint32_t in_addr, uint32_t service_id, uint32_t* out);
int32_t NetDll_XNetUnregisterInAddr(uint32_t caller, uint32_t in_addr);
int32_t NetDll_XNetQosRelease(uint32_t caller, void* qos);
// 0xFFFFFFFF when the text is no dotted address.
uint32_t NetDll_inet_addr(const char* text);

// Name lookup: the record is complete (and the event set) at once, unless
// a test holds lookups back: then the record stays in progress (status
// kDnsInProgress) and the event is never set.
inline constexpr int32_t kDnsInProgress = 10036;
struct XNDNS {
  int32_t status = 0;
  uint32_t count = 0;
  uint32_t addresses[8] = {};
};
int32_t NetDll_XNetDnsLookup(uint32_t caller, const char* name, X_HANDLE event, XNDNS** record);
int32_t NetDll_XNetDnsRelease(uint32_t caller, XNDNS* record);
X_HANDLE NetDll_WSACreateEvent();
bool NetDll_WSACloseEvent(X_HANDLE event);
bool NetDll_WSAResetEvent(X_HANDLE event);

// This instance's address (network order) and hardware bytes.
uint32_t NetInstanceAddress();
uint32_t NetInstanceIndex();
void NetSetInstance(uint32_t index);
// Test knobs: the title address stays pending for `polls` calls (from now),
// or answers `flags` once pending is over (0 restores the ready answer).
void NetSetTitleAddressPolls(uint32_t polls);
void NetSetTitleAddressAnswer(uint32_t flags);
// Counts of unregistrations and registered keys (tests).
uint32_t NetUnregisterInAddrCount();
uint32_t NetRegisteredKeyCount();
bool NetKeyRegistered(const XNKID& kid);
// An explicit seed makes the random bytes repeatable; NetUseSystemRandom
// goes back to the system's (the default).
void NetSeedRandom(uint32_t seed);
void NetUseSystemRandom();
bool NetRandomIsSeeded();
// Test knob: while set, the title-server address conversion fails.
void SetServerToInAddrFailure(bool fail);
// Test knob: while set, name lookups never complete.
void SetDnsLookupStall(bool stall);

}  // namespace kiln::kernel
