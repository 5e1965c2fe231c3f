/*
 * Keeps one lazily created hook slot that owns at most one handler and is torn down through the
 * program's clean-up list, and reads and clears the link-status dialog's globals.
 */
#include "online/services/online_support.h"

#include "core/network/net_memory.h"
#include "core/network/net_side.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "online/platform/link_status_dialog.h"
#include "platform/system/startup.h"

namespace vantor {

namespace nc = net_constants;

namespace {
NetHookSlot* g_slot = nullptr;

class ServicesHook : public NetHookHandler {};
}  // namespace

// Being noexcept, a null from here makes the new expression yield null without running the
// constructor, which is what the install's null check relies on.
void* NetHookHandler::operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
void NetHookHandler::operator delete(void* block) { net_free(block); }

NetHookSlot* net_hook_slot_get() {
  if (g_slot) return g_slot;
  void* block = net_alloc(uint32_t(sizeof(NetHookSlot)));
  if (!block) {
    debug_output_entry("net_hook_slot_get: no slot");
    return nullptr;
  }
  auto* slot = new (block) NetHookSlot;
  CleanupList* list = cleanup_list_get();
  // A slot that cannot be registered for release is undone at once, and g_slot stays null.
  if (!list || list->closed) {
    net_hook_delete(slot);
    net_free(slot);
    debug_output_entry("net_hook_slot_get: the program is shutting down");
    return nullptr;
  }
  g_slot = slot;
  cleanup_list_append(list, &net_hook_slot_release);
  return g_slot;
}

// The slot owns an accepted handler and deletes it later; a refused one stays with the caller.
void net_hook_set(NetHookSlot* slot, NetHookHandler* handler) {
  if (slot->handler) {
    NET_LOG_AT(1, nc::kChannelCore, 27, "hook slot: a handler is installed already");
    return;
  }
  slot->handler = handler;
}

uint32_t net_hook_call(NetHookSlot* slot) { return slot->handler ? slot->handler->hook() : 0; }

// Frees the handler only; the slot remains and can take another.
void net_hook_delete(NetHookSlot* slot) {
  delete slot->handler;
  slot->handler = nullptr;
}

void net_hook_slot_release() {
  if (!g_slot) return;
  net_hook_delete(g_slot);
  net_free(g_slot);
  g_slot = nullptr;
}

void net_hook_slot_install() {
  NetHookSlot* slot = net_hook_slot_get();
  // An occupied slot ends the call before anything is allocated, so repeated installs change
  // nothing.
  if (!slot || slot->handler) return;
  NetHookHandler* handler = new ServicesHook;
  if (handler) net_hook_set(slot, handler);
}

bool link_status_dialog_showing() { return link_status_dialog.dialog != nullptr; }
// Only clears the globals; the dialog object itself is not destroyed here.
void link_status_dialog_forget() {
  link_status_dialog.dialog = nullptr;
  link_status_dialog.state = 0;
}

}  // namespace vantor
