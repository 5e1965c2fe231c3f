// The start-up of the drawing and content services that game initialisation
// does not start itself, run once before content is shown.
#pragma once

namespace vantor {

// In order: the two render-wide values, the line font's tables, the
// primitive batches (the particle system, made once), the draw-command
// pools, the first resource requests (the three shared textures), the
// render-pass workers, the render front end (the scene behind the front end
// and play), then the render passes' buffers.
void content_systems_start();

}  // namespace vantor
