/*
 * Constructs a plain EffectDescription in memory the caller provides, then fills it field by field
 * from the source.
 */
#include "render/hub/effect_description.h"

#include <new>

namespace vantor {

// dest needs room and alignment for an EffectDescription and must not overlap src: its defaults
// are written first.
EffectDescription* effect_description_copy(void* dest, const EffectDescription& src) {
  // The copy is an EffectDescription whatever the source's dynamic kind.
  auto* d = new (dest) EffectDescription;
  for (int i = 0; i < 3; ++i) d->size[i] = src.size[i];
  d->lifetime = src.lifetime;
  d->projection_mode = src.projection_mode;
  d->depth_mode = src.depth_mode;
  d->draw_layer = src.draw_layer;
  d->distance_fade = src.distance_fade;
  for (int i = 0; i < 5; ++i) d->words[i] = src.words[i];
  d->value = src.value;
  d->tail[0] = src.tail[0];
  d->tail[1] = src.tail[1];
  return d;
}

}  // namespace vantor
