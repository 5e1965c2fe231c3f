/*
 * Builds the name line from the play state and the grid's selected item. snprintf cuts longer text
 * to fit the buffer.
 */
#include "frontend/screens/status_text.h"

#include <cstdio>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/model/menu_object.h"
#include "game/flow/state_requests.h"
#include "game/play/play_state.h"

namespace vantor {

namespace fc = frontend_constants;

char* format_status_text(char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return buffer;
  if (play_single_record_test(play_state()) != 0) {
    std::snprintf(buffer, size, fc::kStatusRecordFormat, get_message_text(fc::kStatusRecordMessage));
    return buffer;
  }
  // The item number counts from 0 and is shown from 1, so item 3 reads as 4. An unnamed item gives
  // an empty string.
  const int32_t item = selected_item_get();
  MenuGridItem* selected = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  if (item >= 0 && selected != nullptr && !selected->display_name.empty())
    std::snprintf(buffer, size, fc::kStatusItemFormat, selected->display_name.c_str(), item + 1);
  else
    buffer[0] = '\0';
  return buffer;
}

}  // namespace vantor
