// The base of the front end's item and lobby screens: a screen that opens
// with the front-end panel, carries a kind (kind 1 is titled by the online
// game kind), steps every frame until it is halted and answers a status.
#pragma once

#include <cstdint>
#include <utility>

#include "ui/toolkit/ui_screen.h"

namespace vantor {

class FrontScreen : public UiScreen {
 public:
  // front_screen_construct: argument is the page id.
  FrontScreen(int32_t argument, const char* descriptor, int32_t kind);

  virtual bool build();                 // front_screen_build
  virtual void arrange() { ui_screen_centre_elements(this); }
  virtual bool on_activate(UiElement*) { return false; }
  virtual void step(float) {}           // the per-step operation
  virtual int32_t front_screen_status() { return status; }
  virtual void dismiss() {}
  virtual void noop() {}
  virtual bool query() { return false; }
  // front_screen_step: the page's update, then step while not halted.
  void update(float dt) override;

  int32_t page_id;
  int32_t status = 0;
  uint8_t halted = 0;
  int32_t kind;
};

void front_screen_halt(FrontScreen* screen);
// The online game kind that titles a kind 1 screen; 18 for none.
uint32_t front_screen_online_kind();

// Construct, build, then arrange.
template <typename Screen, typename... Args>
Screen* front_screen_create(Args&&... args) {
  auto* screen = new Screen(std::forward<Args>(args)...);
  screen->build();
  screen->arrange();
  return screen;
}

}  // namespace vantor
