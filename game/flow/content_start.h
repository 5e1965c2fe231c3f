// The start-up of the drawing and content services that game initialisation
// does not start itself, run once before content is shown.
#pragma once

namespace vantor {

// The steps whose subsystems exist, in their order: the primitive-batch
// set-up (the particle system, made once), the first resource requests (the
// three shared textures), then the render front end (the scene behind the
// front end and play).
void content_systems_start();

}  // namespace vantor
