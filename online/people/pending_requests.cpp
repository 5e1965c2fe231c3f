/*
 * Converts the platform's requests of one user into entries of the request layer, moving the texts
 * across; a negative user gives an empty list.
 */
#include "online/people/pending_requests.h"

#include <utility>
#include <vector>

#include "data/requests/request_entries.h"
#include "kiln/xam/xam_people.h"

namespace vantor {

void request_entries_refresh(int32_t user) {
  std::vector<RequestEntry> entries;
  if (user >= 0) {
    for (kiln::xam::StandInRequest& r : kiln::xam::RequestsOfUser(uint32_t(user)))
      entries.push_back({r.state, std::move(r.icon), std::move(r.name), std::move(r.link)});
  }
  request_entries_replace(std::move(entries));
}

}  // namespace vantor
