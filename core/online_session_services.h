// What the online services drive of the session layer: the game session's
// per-step service and the start and poll of the session layer's two
// operations in the online mode sequence (the session manager's own step
// they call directly). The session layer installs its own; until then the
// operations finish at once.
#pragma once

#include <cstdint>

namespace vantor {

class OnlineSessionServices {
 public:
  virtual ~OnlineSessionServices() = default;
  virtual void game_session_step() {}
  // Each answers the operation's state word afterwards: 1 running, 3 done.
  virtual uint32_t session_layer_op_a_start() { return 3; }
  virtual uint32_t session_layer_op_a_poll() { return 3; }
  virtual uint32_t session_layer_op_c_start() { return 3; }
  virtual uint32_t session_layer_op_c_poll() { return 3; }
};

OnlineSessionServices& online_session_services();
void online_session_services_set(OnlineSessionServices* services);

}  // namespace vantor
