/*
 * Describes the companions' tuning, ability and effect records so that they can be loaded as typed
 * data. The descriptors nest: the parameter record refers to tuning sets, an ability list and
 * effects, a tuning set refers to its tables, and the ability list holds its tables in place. Each
 * is built on first use and then kept, and companion_record_descriptors_add registers them
 * together. The constructors give a record its starting state before any fields are filled in.
 */
#include "game/data/companion_records.h"

#include <cstddef>
#include <new>
#include <vector>

#include "data/formats/descriptor_build.h"
#include "game/data/data_records.h"
#include "game/data/entity_records.h"
#include "render/hub/effect_description.h"

namespace vantor {

using namespace descriptor_build;

namespace {

TypeField handle(const char* name, TypeDescriptor* t, size_t off) { return field(name, t, off, kFieldHandle); }

TypeDescriptor* tuning_table_descriptor() {
  static Built b;
  // A fresh table has no rows and a bound of -1, so a bound that the data leaves out can be told
  // from a bound of 0.
  static TypeDescriptor* d = build<CompanionTuningTable>(
      b, "CompanionTuningTable",
      {base_field(record_root_descriptor()),
       field("rows", u32(), offsetof(CompanionTuningTable, rows), kFieldPrimitive, 1),
       field("bound", s32(), offsetof(CompanionTuningTable, bound), kFieldPrimitive)},
      [](void* a) { if (a) *static_cast<CompanionTuningTable*>(a) = CompanionTuningTable{{}, -1}; });
  return d;
}

TypeDescriptor* tuning_set_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    static const char* names[6] = {"table0", "table1", "table2", "table3", "table4", "table5"};
    std::vector<TypeField> f = {base_field(record_root_descriptor())};
    // The names count positions, not variants: with the set's order of 0, 1, 2, 4, 5, 3, table3
    // belongs to variant 4 and table5 to variant 3. The step of 8 is the size of a DataHandle, so
    // table3 lies 24 bytes into the array; a change to the handle's size must be carried over
    // here.
    for (int i = 0; i < 6; ++i)
      f.push_back(handle(names[i], tuning_table_descriptor(), offsetof(CompanionTuningSet, tables) + 8 * size_t(i)));
    return build<CompanionTuningSet>(b, "CompanionTuningSet", std::move(f), [](void* a) {
      if (!a) return;
      for (DataHandle& h : static_cast<CompanionTuningSet*>(a)->tables) data_handle_init(&h);
    });
  }();
  return d;
}

TypeDescriptor* ability_table_descriptor() {
  static Built b;
  // There is no base entry, unlike in the other records here, because these tables are stored by
  // value as elements of an AbilityTableList and are not reached through handles.
  static TypeDescriptor* d = build<AbilityTable>(
      b, "AbilityTable",
      {field("key", u32(), offsetof(AbilityTable, key), kFieldPrimitive),
       field("entries", u32(), offsetof(AbilityTable, entries), kFieldPrimitive, 1),
       field("bound", s32(), offsetof(AbilityTable, bound), kFieldPrimitive)},
      [](void* a) { if (a) *static_cast<AbilityTable*>(a) = AbilityTable{0, {}, -1}; });
  return d;
}

TypeDescriptor* ability_table_list_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<AbilityTableList>(
      b, "AbilityTableList",
      {base_field(record_root_descriptor()),
       field("tables", ability_table_descriptor(), offsetof(AbilityTableList, tables), kFieldStruct, 1)},
      [](void* a) { if (a) *static_cast<AbilityTableList*>(a) = AbilityTableList{}; });
  return d;
}

TypeDescriptor* effect_description_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    static const char* words[5] = {"word0", "word1", "word2", "word3", "word4"};
    std::vector<TypeField> f = {base_field(entity_hub_item_style_descriptor())};
    // The words are adjacent 32-bit values, so word4 is found 16 bytes after word0; tail is split
    // in the same way below, into two words 4 bytes apart.
    for (int i = 0; i < 5; ++i)
      f.push_back(field(words[i], u32(), member_offset(&EffectDescription::words) + 4 * size_t(i), kFieldPrimitive));
    f.push_back(field("value", f32(), member_offset(&EffectDescription::value), kFieldPrimitive));
    f.push_back(field("tail0", u32(), member_offset(&EffectDescription::tail), kFieldPrimitive));
    f.push_back(field("tail1", u32(), member_offset(&EffectDescription::tail) + 4, kFieldPrimitive));
    return build<EffectDescription>(b, "EffectDescription", std::move(f),
                                    [](void* a) { if (a) new (a) EffectDescription; });
  }();
  return d;
}

}  // namespace

TypeDescriptor* companion_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<CompanionParams>(
      b, "CompanionParams",
      {base_field(record_root_descriptor()),
       handle("tuning", tuning_set_descriptor(), offsetof(CompanionParams, tuning)),
       handle("tuning_mode2", tuning_set_descriptor(), offsetof(CompanionParams, tuning_mode2)),
       handle("ability_tables", ability_table_list_descriptor(), offsetof(CompanionParams, ability_tables)),
       handle("setup_effect", effect_description_descriptor(), offsetof(CompanionParams, setup_effect)),
       handle("removal_effect", effect_description_descriptor(), offsetof(CompanionParams, removal_effect))},
      [](void* a) {
        if (!a) return;
        auto* p = static_cast<CompanionParams*>(a);
        // Every handle member has to be in this list; one added to the struct but not here would
        // keep whatever the storage held before.
        for (DataHandle* h : {&p->tuning, &p->tuning_mode2, &p->ability_tables, &p->setup_effect, &p->removal_effect})
          data_handle_init(h);
      });
  return d;
}

void companion_record_descriptors_add() {
  for (TypeDescriptor* d : {tuning_table_descriptor(), tuning_set_descriptor(), ability_table_descriptor(),
                            ability_table_list_descriptor(), effect_description_descriptor(),
                            companion_params_descriptor()})
    global_table_add(d);
}

}  // namespace vantor
