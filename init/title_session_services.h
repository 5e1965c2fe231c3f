// What the session layer reaches in the running title: the platform session
// and the voice chat, the users of the platform services, the play state's
// participant records and the play request. The communications privilege,
// the data registry's kinds and the play-data request are not there yet:
// those keep the neutral answers.
#pragma once

namespace vantor {

class SessionServices;

SessionServices& title_session_services();

}  // namespace vantor
