// Lists of elements walked with one function, and the listeners of session
// events that the online services keep in such a list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor {

class SessionMember;

// {a word, the elements, the function}. The walks read the end again after
// every call, so elements appended during a walk are visited too.
template <typename Element, typename Argument = void*>
struct CallbackList {
  uint32_t word = 0;
  std::vector<Element*>* elements = nullptr;
  void (*function)(Element* element, Argument argument) = nullptr;
};

template <typename Element, typename Argument>
void callback_list_each(CallbackList<Element, Argument>* list) {
  if (!list->elements || !list->function) return;
  for (size_t i = 0; i < list->elements->size(); ++i) list->function((*list->elements)[i], Argument{});
}

template <typename Element, typename Argument>
void callback_list_each_arg(CallbackList<Element, Argument>* list, Argument argument) {
  if (!list->elements || !list->function) return;
  for (size_t i = 0; i < list->elements->size(); ++i) list->function((*list->elements)[i], argument);
}

// What the session layer tells the online services' member listeners (the
// lobby among them), walked in list order.
class LobbyServiceListener {
 public:
  virtual ~LobbyServiceListener() = default;
  virtual void data_id_changed() {}
  // A member's time stamp fell behind the session clock.
  virtual void member_time_stamp_behind(SessionMember* member) {}
  // A member started talking while not locally muted.
  virtual void member_started_talking(SessionMember* member) {}
  // The roster made a member, or changed a team list.
  virtual void member_created(SessionMember* member) {}
  virtual void roster_changed() {}
  // A member left the session.
  virtual void member_departed(SessionMember* member) {}
  // A time-stamp mark was asked for while one was still active, or was set.
  virtual void member_request_refused(SessionMember* member) {}
  virtual void member_request_posted(SessionMember* member) {}
  // A member's announced value changed.
  virtual void member_value_changed(SessionMember* member, uint32_t value) {}
};

// The thunks the lists call.
void member_forward_1(LobbyServiceListener* listener, SessionMember* member);
void member_forward_8(LobbyServiceListener* listener, SessionMember* member);
void member_forward_9(LobbyServiceListener* listener, SessionMember* member);

}  // namespace vantor
