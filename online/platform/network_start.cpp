/*
 * Starts and stops networking and runs one title-server lookup as an asynchronous request. The
 * start call opens an enumeration and remembers the caller's address; the completion call,
 * repeated until the result is in, picks a server at random and fills that address. A non-null
 * requester marks a lookup in progress, so the address it points to must stay valid until
 * completion. A lookup that fails is reported to the online services' listeners as a message.
 */
#include "online/platform/network_start.h"

#include <arpa/inet.h>

#include <cstring>

#include "kiln/kernel/xnet.h"
#include "net/core/net_basics.h"
#include "net/p2p/net_singleton.h"
#include "online/constants.h"
#include "platform/system/startup.h"

namespace vantor {

namespace oc = online_constants;
namespace kk = kiln::kernel;
namespace kx = kiln::xam;

void network_stack_start() { (void)net_startup(); }

TitleServerLookup* title_server_lookup() {
  static TitleServerLookup lookup = [] {
    TitleServerLookup l;
    l.service_id = oc::kServiceId;
    return l;
  }();
  return &lookup;
}

void title_server_lookup_start(TitleServerLookup* l, NetSockAddr* address) {
  // A running lookup is left alone, even when a different address is passed.
  if (l->requester || sockaddr_is_set(address)) return;
  if (!l->listening) {
    if (OnlineServices* services = get_online_services()) online_services_add_listener(services, l);
    l->listening = 1;
  }
  l->enumeration_handle = 0;
  l->server_in_addr = 0;
  l->overlapped = kx::XOVERLAPPED{};
  for (kx::XTITLE_SERVER_INFO& r : l->results) r = kx::XTITLE_SERVER_INFO{};
  uint32_t size = 0;
  const uint32_t created = kx::XamCreateEnumeratorHandle(oc::kServiceInfoText, oc::kTitleServerRecords, &size,
                                                         &l->enumeration_handle);
  // A required size above the ten-record array counts as a failure, since the results would not
  // fit.
  if (created != 0 || size > sizeof l->results) {
    if (l->enumeration_handle) kx::XCloseHandle(l->enumeration_handle);
    l->enumeration_handle = 0;
  } else if (kx::XamEnumerate(l->enumeration_handle, 0, l->results, sizeof l->results, nullptr, &l->overlapped) ==
             kx::kErrorIoPending) {
    // Only a pending answer counts as started; any other result closes the handle and leaves
    // requester null, which triggers the failure message below.
    l->requester = address;
  } else {
    kx::XCloseHandle(l->enumeration_handle);
    l->enumeration_handle = 0;
  }
  if (!l->requester) {
    if (OnlineServices* services = online_services_existing())
      online_services_notify_listeners(services, 1, oc::kMessageLinkFailed);
  }
}

void title_server_lookup_complete(TitleServerLookup* l) {
  if (!l->requester) return;
  uint32_t items = 0;
  const uint32_t result = kx::XGetOverlappedResult(&l->overlapped, &items, false);
  if (result == kx::kErrorIoPending) return;
  NetSockAddr* requester = l->requester;
  // Cleared before any message goes out, so a listener that reacts by starting a new lookup is not
  // turned away.
  l->requester = nullptr;
  if (l->enumeration_handle) kx::XCloseHandle(l->enumeration_handle);
  l->enumeration_handle = 0;
  l->overlapped = kx::XOVERLAPPED{};
  const uint32_t count = items < 10 ? items : 10;
  l->item_count = count;
  if (result != 0 || count == 0) {
    if (OnlineServices* services = online_services_existing())
      online_services_notify_listeners(services, 1, oc::kMessageLinkFailed);
    return;
  }
  NetRandom random;
  park_miller_seed_from_clock(&random);
  // With 3 servers, a random value of 8 picks index 2; count is at least 1 here, so the modulo is
  // defined.
  const uint32_t pick = uint32_t(park_miller_next(&random)) % count;
  uint32_t in_addr = 0;
  if (kk::NetDll_XNetServerToInAddr(1, l->results[pick].in_addr, l->service_id, &in_addr) != 0) {
    if (OnlineServices* services = online_services_existing())
      online_services_notify_listeners(services, 1, oc::kMessageLinkFailed);
    return;
  }
  // Kept so that the cancel can unregister the address.
  l->server_in_addr = in_addr;
  NetSockAddr address;
  sockaddr_set_ipv4(&address, in_addr);
  sockaddr_copy_with_port(requester, &address, oc::kTitleServerPort);
}

void TitleServerLookup::title_server_lookup_cancel() {
  // The request is cancelled before its handle is closed and its block reset, because the system
  // may still write to a pending block.
  if (overlapped.status == kx::kErrorIoPending) {
    kx::XMsgCancelIORequest(&overlapped, true);
    kx::XCloseHandle(enumeration_handle);
    enumeration_handle = 0;
    overlapped = kx::XOVERLAPPED{};
  }
  if (server_in_addr) {
    kk::NetDll_XNetUnregisterInAddr(1, server_in_addr);
    server_in_addr = 0;
  }
}

void title_server_address_lookup(NetSockAddr* address) { title_server_lookup_start(title_server_lookup(), address); }

void network_shutdown() {
  if (NetSingleton* singleton = net_singleton_existing()) net_singleton_shutdown(singleton);
}

}  // namespace vantor
