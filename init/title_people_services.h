// What the people of the front end reach in the running title: the user
// records behind a user reference, textures for the gamer pictures, and the
// picture requests of the user rows.
#pragma once

#include "core/people/picture_listener.h"
#include "core/people/user_ref.h"

namespace vantor {

// Installs the user-reference source and the picture texture maker.
void title_people_services_install();
// The rows' picture request and its cancel, for the title's UI services.
void title_gamer_picture_request(const UserIdItem& item, PictureListener* listener);
void title_gamer_picture_cancel(PictureListener* listener);

}  // namespace vantor
