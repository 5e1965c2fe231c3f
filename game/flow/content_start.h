// The start-up of the drawing and content services that game initialisation
// does not start itself, run once before content is shown.
#pragma once

namespace vantor {

// The steps whose subsystems exist: the first resource requests (the three
// shared textures).
void content_systems_start();

}  // namespace vantor
