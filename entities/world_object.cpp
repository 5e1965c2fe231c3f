#include "entities/world_object.h"

namespace vantor {

uint32_t play_flag_word = 0;

namespace {
WorldObject* g_first = nullptr;
WorldObject* g_last = nullptr;
}  // namespace

WorldObject::WorldObject() {
  list_prev = g_last;
  if (g_last) {
    g_last->list_next = this;
  } else {
    g_first = this;
  }
  g_last = this;
}

WorldObject::~WorldObject() {
  if (list_prev) {
    list_prev->list_next = list_next;
  } else {
    g_first = list_next;
  }
  if (list_next) {
    list_next->list_prev = list_prev;
  } else {
    g_last = list_prev;
  }
}

WorldObject* world_object_list_first() { return g_first; }

void world_object_list_delete_all() {
  // A destructor may destroy or create others; always take the current first.
  while (g_first) delete g_first;
}

}  // namespace vantor
