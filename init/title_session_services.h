// What the session layer reaches in the running title: the platform session
// and the voice chat, the users of the platform services, the play state's
// participant records, the play request, the played items of the data
// store (the session's items, by kind) and the team match's play request.
#pragma once

namespace vantor {

class SessionServices;

SessionServices& title_session_services();

}  // namespace vantor
