// The page base of every full-screen page of the front end: a layer that,
// while it is the newest page, listens to the action queue, plays its open
// sound when it is made and, when it gets the focus, fills the panel host
// with its title texts or closes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/text/action_queue.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/bars/ui_panel_host.h"

namespace vantor {

// The creation record a screen fills and hands to the page.
struct ElementParams {
  std::string name;                                         // the title; empty: from the action queue
  std::unique_ptr<UiHeaderDescription> header_description;  // owned
  int32_t header_mode = 0;                                  // 1: the page shows the panel host
  int32_t footer_mode = 1;
  int32_t open_sound = 0;  // 201: none
};

void element_params_init(ElementParams* record, int32_t header_mode, int32_t open_sound);
// The destination takes the source's description over.
void element_params_copy(ElementParams* destination, ElementParams* source);
void element_params_destroy(ElementParams* record);

// Page flag bits.
inline constexpr uint8_t kPageCentrePending = 0x40;
inline constexpr uint8_t kPagePrepared = 0x80;

class UiPage : public UiLayer, public ActionQueuePage {
 public:
  // ui_page_construct: the record is copied (its description taken over);
  // the page becomes the queue's listener and plays its open sound.
  UiPage(void* owner, const char* name, ElementParams* record);
  // A page that is still the queue's listener stops being it.
  ~UiPage() override;

  // The page's activation: fills or closes the panel host.
  void focus_gained() override;
  // Fills the front-end panel host with the page's titles, description and
  // footer, or closes it when the page does not show it; the activation runs
  // it, and a front-end screen's build ends with it. True when it ran.
  virtual bool panel_refresh();
  // A back input reached the page: true when it was handled.
  virtual bool on_back();
  virtual void set_flag_40() { page_flags |= kPageCentrePending; }

  void* owner;
  ElementParams params;
  uint8_t page_flags = 0;
};

// A page of one main element kept centred on a fixed screen point.
class UiContentPage : public UiPage {
 public:
  UiContentPage(void* owner, const char* name, ElementParams* record) : UiPage(owner, name, record) {}
  // The page's own layout, then the content centred again.
  void layout() override;
  // The whole screen, whatever the content: the page takes the pointer
  // anywhere on it.
  void update_bounds() override;

  UiElement* content = nullptr;  // child once set
};

// The content attached and given the size; once per page.
void ui_content_page_set_content(UiContentPage* page, UiElement* content, float width, float height);
// The centring request cleared and the content centred on the point.
void ui_content_page_recentre(UiContentPage* page);
inline void ui_content_page_request_close(UiContentPage* page);

// The start of a pad-driven page's input: the page's handler answers first,
// any input but the list's goes to the page base, and B steps the page back.
// True when that settled the input (*answer is what to answer); otherwise
// *key holds the list keys left to the page's own moves.
bool ui_page_pad_input_begin(UiPage* page, int32_t kind, const UiInputEvent* event, bool* answer, uint32_t* key);

// The page's bounds: the whole screen, whatever its children.
void ui_page_bounds_whole_screen(UiPage* page);

inline void ui_page_set_flag_40(UiPage* page) { page->set_flag_40(); }
inline void ui_page_clear_flag_40(UiPage* page) { page->page_flags &= uint8_t(~kPageCentrePending); }
inline void ui_page_set_flag_80(UiPage* page) { page->page_flags |= kPagePrepared; }
// The close request is the same flag.
inline void ui_page_request_close(UiPage* page) { ui_page_set_flag_80(page); }
// The page's stage notifications as screens call them from their overrides.
inline void ui_page_on_stage_enter_begin(UiPage* page, UiStageRef* stage) { page->UiLayer::on_stage_enter_begin(stage); }
inline void ui_page_on_stage_enter_end(UiPage* page, UiStageRef* stage) { page->UiLayer::on_stage_enter_end(stage); }
inline int32_t ui_page_answer_true(UiPage*) { return 1; }
inline void ui_page_clear_centre_pending(UiPage* page) { ui_page_clear_flag_40(page); }
inline void ui_content_page_request_close(UiContentPage* page) { ui_page_request_close(page); }

}  // namespace vantor
