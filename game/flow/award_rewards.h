// What an award grants: the reward family (one kind per record operation,
// and the group of several), the rows that describe a grant for the result
// screens, and the program-wide row list the award walk hands every reward.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// A front-end screen operation a row opens; null for none.
using RewardRowAction = void (*)();

struct RewardRow {
  std::string label;
  std::string detail;
  RewardRowAction action = nullptr;
};
using RewardRowList = std::vector<RewardRow>;

// reward_row_copy.
void reward_row_copy(RewardRow* target, const RewardRow& source);
// Appends a copy, also of a row that lies in the list's own storage.
void reward_row_list_append(RewardRowList* list, const RewardRow& row);

// The rows of the grants since the result screens last took them.
RewardRowList& pending_result_lines();

// The screens the item-b and item-d rows open, by param (0 to 5); the front
// end installs them.
extern RewardRowAction reward_screens_b[6];
extern RewardRowAction reward_screens_d[6];

class Reward {
 public:
  virtual ~Reward() = default;
  // Applies the reward to the slot's player record and appends its row;
  // 1 for every kind.
  virtual int32_t grant(int32_t slot, RewardRowList* rows) = 0;
  // The award's progress grew short of complete; nothing for every kind.
  virtual void progressed(int32_t slot) {}
  int32_t param = 0;
};

class RewardItemA final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardItemB final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardItemC final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardItemD final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardAdd final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardEnable final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardFlag final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardBit final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardFlagByte final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardMaskBit final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
class RewardPlatformAward final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
};
// Grants every child in order; the rows are the children's. Not owning.
class RewardGroup final : public Reward {
 public:
  int32_t grant(int32_t slot, RewardRowList* rows) override;
  std::vector<Reward*> children;
};

}  // namespace vantor
