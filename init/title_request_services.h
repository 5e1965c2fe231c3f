// The services the request builders, the pending notices and the picture
// downloads reach in the running title.
#pragma once

namespace vantor {

class RequestServices;

RequestServices& title_request_services();

}  // namespace vantor
