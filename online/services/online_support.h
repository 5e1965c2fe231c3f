// The network hook slot through which the network library calls back into
// the game, and the link-status dialog's bookkeeping.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

class NetHookHandler {
 public:
  virtual ~NetHookHandler() = default;
  virtual uint32_t hook() { return 0; }
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);
};

struct NetHookSlot {
  NetHookHandler* handler = nullptr;
};

// Created on first use and released by the clean-up list; null once that
// list has run.
NetHookSlot* net_hook_slot_get();
void net_hook_set(NetHookSlot* slot, NetHookHandler* handler);
uint32_t net_hook_call(NetHookSlot* slot);
void net_hook_delete(NetHookSlot* slot);
void net_hook_slot_release();
// The services' own handler, installed once.
void net_hook_slot_install();

// Whether a link-status dialog is up; the forget empties the globals so
// that the next change of the link makes a new one.
bool link_status_dialog_showing();
void link_status_dialog_forget();

}  // namespace vantor
