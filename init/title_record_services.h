// What the widget toolkit's record tables and item callout read of the
// record catalogue, the online services, the menu grid and the player's
// record; the title's toolkit services derive from it.
#pragma once

#include "init/title_hud_services.h"

namespace vantor {

class TitleRecordGameServices : public TitleHudGameServices {
 public:
  void catalogue_request_range(int32_t list, int32_t first, int32_t count, int32_t a, int32_t b) override;
  void catalogue_request_query(int32_t list, int32_t count, int32_t a, int32_t b) override;
  void catalogue_request_friends(int32_t list, int32_t a, int32_t b) override;
  bool catalogue_result_ready() override;
  const CatalogueResultList* catalogue_result() override;
  bool online_member_ready() override;
  bool online_member_list_not_empty() override;
  bool grid_selected_item(UiGridItem* out) override;
  bool menu_grid_item_anchor(Mat44* out) override;
  void front_end_view_projection(Mat44* out) override;
  int32_t menu_mode_value() override;
  int64_t own_item_score(int32_t item) override;
  uint64_t net_time_now() override;
  float net_time_elapsed(uint64_t stamp) override;
  void progress_key_seen(const void* key) override;
  void catalogue_selection_flag_clear() override;
};

// The record table hears of a list the online services no longer hold.
void title_record_table_connect();

}  // namespace vantor
