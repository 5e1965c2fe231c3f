/*
 * Gives the platform services two objects: one forwards questions about users, flow and data files
 * to the title's free functions, the other opens and closes platform dialogs on the modal stack.
 * Both are function statics built at first use, and installing them passes on their addresses. A
 * dialog's handle is a void pointer made from a UiElement pointer, and opening and popping have to
 * agree on that type.
 */
#include "init/title_platform_services.h"

#include <algorithm>

#include "game/data/data_files.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/flow/state_requests.h"
#include "online/platform/platform_host.h"
#include "online/platform/platform_starters.h"
#include "ui/constants.h"
#include "ui/dialogs/platform_dialogs.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace {

class TitlePlatformGameServices : public PlatformGameServices {
 public:
  int32_t active_user_index() override { return active_user_index_get(); }
  int32_t local_peer_index() override { return local_peer_index_get(); }
  int32_t active_user_slot() override { return play_phase_block().active_user_slot.load(); }
  int32_t flow_state_id() override { return int32_t(flow_state_id_get()); }
  void state_request_first(uint8_t reason) override { (void)vantor::state_request_first(reason); }
  void data_file_table_load() override { vantor::data_file_table_load(); }
  // The play's local entries and the user index each was given.
  int32_t participant_count() override {
    // Keeps the count between 0 and the number of local players, whatever the play state holds.
    return std::clamp<int32_t>(play_state().entries_in_play, 0, play_constants::kLocalPlayers);
  }
  int32_t participant_user(int32_t k) override {
    const PlayEntry* entry = play_entry_get(play_state(), k);
    // An index without an entry gives -1, not user 0.
    return entry ? entry->user_id_a : -1;
  }
};

// Each dialog is prepared and pushed with the dialogs' tag; the platform
// services hold it as its element (null when the stack refused it).
void* push(UiListRow* page) {
  if (!page) return nullptr;
  // Has to come before the push, so that the stack receives a page that is ready.
  page->prepare();
  // The conversion to UiElement comes before the pointer loses its type, because dialog_pop casts
  // the void pointer straight back to UiElement and a base's address can differ from the page's.
  return ui_modal_push(page, ui_constants::kPlatformDialogModalArgument) != 0 ? static_cast<UiElement*>(page) : nullptr;
}

class TitlePlatformDialogs : public PlatformDialogHost {
 public:
  void* device_lost_dialog_open() override {
    return push(
        new DeviceLostDialog(&device_lost_dialog_restart, &device_lost_dialog_continue, &device_lost_dialog_forget));
  }
  // Reports just whether the dialog opened; no handle comes back for a later dialog_pop.
  bool content_lost_dialog_open() override {
    return push(new ContentLostDialog(&content_removed_dialog_confirm)) != nullptr;
  }
  bool content_error_dialog_open(const char* message) override {
    return push(new ContentErrorDialog(message)) != nullptr;
  }
  void dialog_pop(void* dialog) override {
    // A null handle is ignored, so the result of a refused open can be passed here.
    if (dialog) ui_modal_pop_page(static_cast<UiElement*>(dialog));
  }
  void dialog_close_with_sound(void* dialog) override {
    if (dialog) ui_modal_close_with_sound(static_cast<UiElement*>(dialog));
  }
};

}  // namespace

PlatformGameServices& title_platform_game_services() {
  static TitlePlatformGameServices services;
  return services;
}

PlatformDialogHost& title_platform_dialogs() {
  static TitlePlatformDialogs dialogs;
  return dialogs;
}

void title_platform_services_install() {
  platform_game_services_set(&title_platform_game_services());
  platform_dialog_host_set(&title_platform_dialogs());
}

}  // namespace vantor
