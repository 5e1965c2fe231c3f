// The session layer's three-machine world on the loopback hub, shared with
// the session layer's own tests.
#include "core/session_layer_fixture_support.cpp"
