// The small screens around the start-up: the front-entry screen (the
// start-up image while the load runs; it also joins the front end's online
// listener to the online services) and three notice screens of one framed
// message each.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiFramedWidgetD;
class UiImage;

class FrontEntryScreen : public UiScreen {
 public:
  explicit FrontEntryScreen(void* owner);  // front_entry_screen_construct
  void build();                            // front_entry_screen_build
  UiImage* image = nullptr;                // only while the start-up image is shown
};

FrontEntryScreen* front_entry_screen_create(void* owner);
void front_entry_screen_show(int32_t action, int32_t flag);

// The framed notice: its title (0 for none) and body messages.
class NoticeScreen : public UiScreen {
 public:
  NoticeScreen(void* owner, const char* descriptor, int32_t title_message, int32_t body_message);
  void build();
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  UiFramedWidgetD* panel = nullptr;
  int32_t title_message;
  int32_t body_message;
};

// Puts its panel back in place every frame, whatever moved it.
class NoticeScreen186 : public NoticeScreen {
 public:
  explicit NoticeScreen186(void* owner);  // notice186_screen_construct
  void update(float dt) override;         // notice186_screen_update
};

class NoticeScreen185 : public NoticeScreen {
 public:
  explicit NoticeScreen185(void* owner);  // notice185_screen_construct
  void update(float dt) override;         // notice185_screen_update
};

class NoticeScreen197 : public NoticeScreen {
 public:
  explicit NoticeScreen197(void* owner);  // notice197_screen_construct
};

NoticeScreen186* notice186_screen_create(void* owner);
NoticeScreen185* notice185_screen_create(void* owner);
NoticeScreen197* notice197_screen_create(void* owner);
void notice186_screen_show(int32_t action, int32_t flag);
void notice185_screen_show(int32_t action, int32_t flag);
void notice197_screen_show(int32_t action, int32_t flag);

}  // namespace vantor
