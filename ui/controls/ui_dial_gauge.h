// The dial gauge: a face, an overlay at the top of the face, a hand turned
// about the face's centre and a radial fill whose extent follows value /
// max_value. The overlay and the hand show only while the dial is neither
// empty nor full.
#pragma once

#include "ui/elements/ui_radial_wipe.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiImage;
// The radial fill the gauge turns: a wipe whose progress is its sweep.
using UiRadialImage = UiRadialWipe;

class UiDialGauge : public UiElement {
 public:
  UiDialGauge();  // ui_dial_gauge_construct

  void update(float dt) override;  // ui_dial_gauge_update
  void update_bounds() override;   // the face's size

  UiImage* face;
  UiImage* overlay;
  UiImage* hand;
  UiRadialImage* sweep_image;
  double max_value;
  double value;
};

void ui_dial_gauge_delete(UiDialGauge* gauge, uint32_t flags);
void ui_dial_gauge_set_max(UiDialGauge* gauge, double max);
// The sweep value / max_value gives, 0 when that is not a finite number.
float ui_dial_gauge_sweep(double value, double max_value);

}  // namespace vantor
