// The session layer's two operations in the online mode sequence, as the
// online services start and poll them. No part of the session layer gives
// them work: they finish at once.
#pragma once

#include <cstdint>

namespace vantor {

class OnlineSessionServices {
 public:
  virtual ~OnlineSessionServices() = default;
  // Each answers the operation's state word afterwards: 1 running, 3 done.
  virtual uint32_t session_layer_op_a_start() { return 3; }
  virtual uint32_t session_layer_op_a_poll() { return 3; }
  virtual uint32_t session_layer_op_c_start() { return 3; }
  virtual uint32_t session_layer_op_c_poll() { return 3; }
};

OnlineSessionServices& online_session_services();
void online_session_services_set(OnlineSessionServices* services);

}  // namespace vantor
