/*
 * Adapts listener methods to the plain function pointers a CallbackList holds; member_forward_1
 * drops the member because its method takes none.
 */
#include "core/objects/callback_list.h"

namespace vantor {

void member_forward_1(LobbyServiceListener* listener, SessionMember* member) { listener->data_id_changed(); }
void member_forward_8(LobbyServiceListener* listener, SessionMember* member) {
  listener->member_time_stamp_behind(member);
}
void member_forward_9(LobbyServiceListener* listener, SessionMember* member) {
  listener->member_started_talking(member);
}

}  // namespace vantor
