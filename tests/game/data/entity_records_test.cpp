// The entity layer's records as the core data file carries them: the kind
// parameter records and kind data of the sample level, their sub-records and
// the entity links of the shared parameter block, reached through the game's
// side of the entity services.
#include <gtest/gtest.h>

#include <array>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/bases/model_record.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "game/data/data_lookup.h"
#include "game/data/data_params.h"
#include "game/world/effect_emitters.h"
#include "game/services/participant_services_game.h"
#include "game/services/world_services_game.h"
#include "platform/system/file_layer.h"
#include "platform/maths/random.h"
#include "render/batches/effect_requests.h"
#include "render/hub/item_styles.h"
#include "render/resources/scene_params.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tests/game/data/sample_core_fixture.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

// Checks a loaded core file against the constant tables it was written from. A lookup by name or a
// link record yields a DataHandle, resolving it gives an untyped pointer or null, a cast names the
// record type, and fields are then compared with the tables in tools. The fixture puts the core
// file and the world services in place around each fixture test; the tests that build participants
// also install the participant services and clear them at their end. The last test uses no fixture
// and compares committed documents with the tool's text.
class EntityRecords : public test::SampleCoreTest {};

TEST_F(EntityRecords, KindParametersAndTheirSubRecordsLoad) {
  WorldServices& services = world_services();
  DataHandle h;
  services.data_handle_find(&h, tools::kSampleDrone);
  const auto* k = static_cast<const KindParamRecord*>(data_handle_resolve(h));
  ASSERT_NE(k, nullptr);
  // The row at index 0 has to be the drone's, since the looked-up record is compared with it field
  // by field. Reordering the sample kinds breaks this test even when loading still works.
  const tools::SampleKind& want = tools::sample_kinds()[0];
  EXPECT_STREQ(k->name, tools::kSampleDrone);
  EXPECT_EQ(k->spawn_fade_length, want.fade);
  EXPECT_EQ(k->radius, want.radius);
  EXPECT_EQ(k->scale, want.scale);
  EXPECT_EQ(k->kind_value, want.value);
  // One component is sampled from each colour, at indices 1, 3 and 2.
  EXPECT_EQ(k->colour_c[1], want.colour_c[1]);
  EXPECT_EQ(k->colour_d[3], want.colour_d[3]);
  EXPECT_EQ(k->colour_b[2], want.colour_b[2]);
  EXPECT_EQ(k->outer_factor, want.outer);
  const auto* attachment = static_cast<const AttachmentParams*>(data_handle_resolve(k->attachment));
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(attachment->enabled, 1);
  EXPECT_EQ(attachment->offset[2], 1.0f);
  EXPECT_EQ(attachment->lifetime, 0.5f);
  EXPECT_EQ(attachment->phase_rate, 0.5f);
  // Its strip's colour keys, head to tail.
  ASSERT_EQ(attachment->key_count, int32_t(tools::kSampleDroneStripKeys.size()));
  // The count has just been asserted equal to the table's size, so the loop below stays inside the
  // table; the pointer is asserted because a count alone does not show that the keys were
  // attached.
  ASSERT_NE(attachment->keys, nullptr);
  for (int32_t i = 0; i < attachment->key_count; ++i) {
    const Vec4& key = attachment->keys[i];
    // The four components are gathered into an array so that one comparison covers the whole key.
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // arguments at the commas.
    EXPECT_EQ((std::array<float, 4>{key.x, key.y, key.z, key.w}), tools::kSampleDroneStripKeys[size_t(i)]) << i;
  }

  // The list's data pointer is untyped, so the count is asserted before element 0 is read through
  // the cast. The other lists of this record are handled the same way.
  ASSERT_EQ(k->entry_descriptions.count, 1u);
  const auto& entry = static_cast<const EntryDescription*>(k->entry_descriptions.data)[0];
  EXPECT_STREQ(entry.entry_label, "glow");
  EXPECT_EQ(entry.entry_angles[0], 90.0f);
  EXPECT_EQ(entry.entry_scale[1], 2.0f);
  EXPECT_EQ(entry.entry_colour[1], 0.5f);
  EXPECT_EQ(entry.entry_param, 0.25f);
  // The typed resolve also checks the record's type name, so a non-null result backs the cast,
  // which a plain resolve cannot do.
  const auto* resource = static_cast<const PropItemDef*>(data_handle_resolve_typed(entry.entry_resource, "PropItemDef"));
  ASSERT_NE(resource, nullptr);
  EXPECT_STREQ(resource->resource_name, tools::kSampleResourceName);
  ASSERT_EQ(k->part_descriptions.count, 1u);
  EXPECT_STREQ(static_cast<const PartDescription*>(k->part_descriptions.data)[0].resource_name, tools::kSamplePartTextures[0]);
  ASSERT_EQ(k->part_settings.count, 1u);
  const auto& setting = static_cast<const PartSetting*>(k->part_settings.data)[0];
  EXPECT_STREQ(setting.name, "Hull");
  EXPECT_EQ(setting.spin_axis[2], 1.0f);
  EXPECT_EQ(setting.spin_rate, 90.0f);
  EXPECT_EQ(setting.own_colour_c, 1);
  EXPECT_EQ(setting.part_colour_c[0], 0.5f);
  ASSERT_EQ(k->part_groups.count, 1u);
  const auto& group = static_cast<const PartGroup*>(k->part_groups.data)[0];
  ASSERT_EQ(group.names.count, 1u);
  // The elements of this list are string pointers rather than records, hence the cast to a pointer
  // to const char pointers.
  EXPECT_STREQ(static_cast<const char* const*>(group.names.data)[0], "core");
  EXPECT_EQ(group.more_names.count, 0u);

  // A stale handle to the same block resolves to nothing.
  DataHandle stale = h;
  // The sum is computed as int, and the cast brings it back to the serial's 16 bits: 65535 becomes
  // 0, which still differs from the serial in h.
  stale.serial = uint16_t(stale.serial + 1);
  EXPECT_EQ(data_handle_resolve(stale), nullptr);

  // The same handle variable is overwritten by each lookup. The spinner is the sparse case: its
  // unset attachment must resolve to null and its settings list must have a count of zero.
  services.data_handle_find(&h, tools::kSampleSpinner);
  const auto* spinner = static_cast<const KindParamRecord*>(data_handle_resolve(h));
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(data_handle_resolve(spinner->attachment), nullptr);
  EXPECT_EQ(spinner->part_settings.count, 0u);
  // Until this call h held the spinner's valid handle, so the null result shows that a failed
  // lookup replaces the handle and does not leave the previous one in it.
  services.data_handle_find(&h, "no_such_kind");
  EXPECT_EQ(data_handle_resolve(h), nullptr);
}

// The zone colours travel at their records' offsets and arrive as the
// three sets of four colours a zone takes.
TEST_F(EntityRecords, TheZoneColoursLoadFromTheSharedBlock) {
  float sets[3][4][4];
  // The array is not initialised, so the assertion on the result keeps the loops from comparing
  // floats that were not filled in.
  ASSERT_TRUE(world_services().zone_colours(sets));
  // A failure prints the three indices run together: 210 means set 2, colour 1, component 0.
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 4; ++i) EXPECT_EQ(sets[r][k][i], tools::kSampleZoneColours[r][k][i]) << r << k << i;
}

// The rolling pair's trail record comes from the shared block whole.
TEST_F(EntityRecords, TheTrailRecordLoadsFromTheSharedBlock) {
  const auto* t = static_cast<const TrailParams*>(data_handle_resolve(world_services().trail_params()));
  ASSERT_NE(t, nullptr);
  const tools::SampleTrail& k = tools::kSampleTrail;
  // Both colours are compared in all four components, and the index in the message tells which one
  // differs.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t->colour_a[i], k.colour_a[i]) << i;
    EXPECT_EQ(t->colour_b[i], k.colour_b[i]) << i;
  }
  EXPECT_EQ(t->brightness, k.brightness);
  EXPECT_EQ(t->count, k.count);
  EXPECT_EQ(t->spread, k.spread);
  EXPECT_EQ(t->speed_min, k.speed_min);
  EXPECT_EQ(t->speed_max, k.speed_max);
}

TEST_F(EntityRecords, KindDataAndTheSharedBlocksEntityLinksLoad) {
  WorldServices& services = world_services();
  DataHandle h;
  // The second lookup takes the same kind name but leads to the kind's data block, not to the
  // parameter record that data_handle_find gives.
  services.data_handle_find_second(&h, tools::kSampleDrone);
  const auto* drone = static_cast<const KindDataBlock*>(data_handle_resolve(h));
  ASSERT_NE(drone, nullptr);
  EXPECT_NE(data_handle_resolve(drone->shape), nullptr);
  EXPECT_EQ(drone->heading_mode, 1);
  services.data_handle_find_second(&h, tools::kSampleSpinner);
  const auto* spinner = static_cast<const KindDataBlock*>(data_handle_resolve(h));
  ASSERT_NE(spinner, nullptr);
  // A kind may come without a shape: its data block still loads, and the shape handle resolves to
  // null.
  EXPECT_EQ(data_handle_resolve(spinner->shape), nullptr);

  // From here the records are reached by following links: the links name the defaults, and the
  // defaults name the piece tuning and the draw parameters. Each step is asserted before the next
  // handle is read from it.
  const EntityParamLinks* links = services.entity_param_links();
  ASSERT_NE(links, nullptr);
  const auto* appearance = static_cast<const AppearanceEffectBlock*>(data_handle_resolve(links->appearance_effect));
  ASSERT_NE(appearance, nullptr);
  EXPECT_EQ(appearance->default_fade_length, tools::kSampleDefaultFade);
  const auto* defaults = static_cast<const EntityDefaults*>(data_handle_resolve(links->entity_defaults));
  ASSERT_NE(defaults, nullptr);
  const auto* pieces = static_cast<const PieceTuning*>(data_handle_resolve(defaults->piece_tuning));
  ASSERT_NE(pieces, nullptr);
  // The tuning table is flat, so its positions must follow the record's fields: entry 0 is the
  // spread and entry 3 the fade exponent.
  EXPECT_EQ(pieces->piece_spread, tools::kSamplePieceTuning[0]);
  EXPECT_EQ(pieces->piece_fade_exponent, tools::kSamplePieceTuning[3]);
  const auto* markers = static_cast<const MarkerDefaults*>(data_handle_resolve(links->marker_defaults));
  ASSERT_NE(markers, nullptr);
  // The untyped pointer is first cast to the common base HubItemStyle. A dynamic_cast cannot start
  // from a void pointer, so this step must come before the check of the concrete style.
  const auto* shape = static_cast<const HubItemStyle*>(data_handle_resolve(markers->shape));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->draw_layer, 3);
  // The result is null when the loaded object is a style of another class, so this checks which
  // class the loader built and not just that something is there.
  const auto* pulse = dynamic_cast<const PulseItemStyle*>(shape);
  ASSERT_NE(pulse, nullptr) << "the default marker shape is the pulse style";
  EXPECT_EQ(pulse->ramp_end, tools::kSamplePulseMarker[4]);
  EXPECT_EQ(pulse->wobble_amplitude, tools::kSamplePulseMarker[5]);
  const auto* style = dynamic_cast<const KeyedItemStyle*>(static_cast<const HubItemStyle*>(
      data_handle_resolve(markers->style)));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->base_colour[1], tools::kSampleMarkerColour[1]);
  EXPECT_STREQ(style->texture_name, tools::kSampleMarkerTexture);
  EXPECT_EQ(style->key_rate, 1.0f);
  // Its key track is loaded whole, in order.
  ASSERT_EQ(style->key_count, 3);
  ASSERT_NE(style->keys, nullptr);
  // Each row of the key table is flat: the time is at 0, the scale starts at 1 and the colour at
  // 4, with the weight at 8. So scale[1] is column 2 and colour[2] is column 6.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(style->keys[k].time, tools::kSampleMarkerKeys[k][0]) << k;
    EXPECT_EQ(style->keys[k].scale[1], tools::kSampleMarkerKeys[k][2]) << k;
    EXPECT_EQ(style->keys[k].colour[2], tools::kSampleMarkerKeys[k][6]) << k;
    EXPECT_EQ(style->keys[k].colour_weight, tools::kSampleMarkerKeys[k][8]) << k;
  }
  const auto* draw = static_cast<const PieceDrawParams*>(data_handle_resolve(defaults->piece_draw_params));
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->draw_param_0, tools::kSampleDrawParams[0]);
  EXPECT_EQ(draw->draw_param_2, tools::kSampleDrawParams[2]);
}

// The keyed styles a play shows, the entities' markers and the participant's
// defeat, name images the sample root holds: a missing one is a warning line
// and an untextured effect at every defeat.
TEST_F(EntityRecords, TheMarkerAndDefeatStylesNameImagesOfTheSampleRoot) {
  const EntityParamLinks* links = world_services().entity_param_links();
  ASSERT_NE(links, nullptr);
  const auto* markers = static_cast<const MarkerDefaults*>(data_handle_resolve(links->marker_defaults));
  const auto* defeat = static_cast<const DefeatBlock*>(data_handle_resolve(links->defeat_block));
  ASSERT_NE(markers, nullptr);
  ASSERT_NE(defeat, nullptr);
  // The images are looked for in the source tree, not in the fixture's temporary directory, which
  // receives the core file.
  const std::filesystem::path media = std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game/media";
  // The loop takes the addresses of the handles inside the loaded records, so both styles pass
  // through the same checks.
  for (const DataHandle* handle : {&markers->style, &defeat->effect}) {
    const auto* style = dynamic_cast<const KeyedItemStyle*>(static_cast<const HubItemStyle*>(
        data_handle_resolve(*handle)));
    ASSERT_NE(style, nullptr);
    // A path must not be built from a null pointer, so this has to stop the test before the next
    // line.
    ASSERT_NE(style->texture_name, nullptr);
    // Asking for a regular file also catches an empty name, which would lead to the media
    // directory itself and would pass a plain existence check.
    EXPECT_TRUE(std::filesystem::is_regular_file(media / style->texture_name)) << style->texture_name;
  }
}

// What the kill and the drawing read of the kinds: the first kind's shape is
// a model record and its effect object a burst whose play posts sparks; its
// marker handles name the styles; the second kind's draw parameters are the
// defaults' record. A handle of another type does not pass as a shape.
TEST_F(EntityRecords, TheKillAndDrawRecordsOfTheKindsLoad) {
  WorldServices& services = world_services();
  DataHandle h;
  services.data_handle_find_second(&h, tools::kSampleDrone);
  const auto* drone = static_cast<const KindDataBlock*>(data_handle_resolve(h));
  ASSERT_NE(drone, nullptr);
  // The type name is given here because the shape is a general handle; the same handle asked for
  // as a PropItemDef below must give null.
  const auto* model = static_cast<const ModelRecord*>(data_handle_resolve_typed(drone->shape, "ModelRecord"));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->key, tools::kLevelShape);
  EXPECT_EQ(model->shape_set, nullptr);
  EXPECT_EQ(data_handle_resolve_typed(drone->shape, "PropItemDef"), nullptr);
  const auto* effect = dynamic_cast<const BurstRecord*>(
      static_cast<const KindEffect*>(data_handle_resolve(drone->effect_object)));
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->count, tools::kSampleBurstCount);
  EXPECT_EQ(effect->first_colour[1], tools::kSampleBurstColour[1]);
  EXPECT_EQ(effect->second_colour[3], tools::kSampleBurstSecondColour[3]);
  // A fixed seed makes the draws from the game's shared generator the same on each run, so the
  // colour checks below do not vary.
  mt19937_seed(&game_random(), 7);
  uint8_t system = 0;
  // This only makes particle_system non-null; there is no ParticleSystem behind the address, so
  // code run by this test must not read through it. The pointer is cleared below while the byte is
  // still in scope, and the checks in between are EXPECTs, which do not return early.
  particle_system = reinterpret_cast<ParticleSystem*>(&system);
  // The queue is global, so it is emptied first for the count below to belong to this one burst,
  // and emptied again afterwards.
  effect_request_queue.clear();
  const Vec4 at{1, 2, 3, 1};
  // The call reports 1 when there was an effect to play and 0 for a null effect, as checked
  // further down.
  EXPECT_EQ(hook_notify_if_set(effect, &at), 1);
  EXPECT_EQ(effect_request_queue.size(), 24u);
  EXPECT_EQ(effect_request_queue[0].position.y, 2.0f);
  // Blends of the record's two colours, orange to yellow (red over green
  // over blue in both), not one colour for all.
  bool differ = false;
  // The first pass compares request 0 with itself, so differ can become true only through a later
  // request whose green is not the same.
  for (const EffectRequest& r : effect_request_queue) {
    EXPECT_GT(r.colour.x, r.colour.y);
    EXPECT_GT(r.colour.y, r.colour.z);
    EXPECT_GT(r.colour.z, 0.0f);
    differ = differ || r.colour.y != effect_request_queue[0].colour.y;
  }
  EXPECT_TRUE(differ);
  particle_system = nullptr;
  effect_request_queue.clear();
  EXPECT_EQ(hook_notify_if_set(nullptr, &at), 0);

  services.data_handle_find(&h, tools::kSampleDrone);
  const auto* params = static_cast<const KindParamRecord*>(data_handle_resolve(h));
  ASSERT_NE(params, nullptr);
  EXPECT_NE(data_handle_resolve(params->marker_shape), nullptr);
  EXPECT_NE(data_handle_resolve(params->marker_style), nullptr);
  // The two kinds are opposites here: the drone has marker handles but no draw parameters of its
  // own, while the spinner has draw parameters and no marker style.
  EXPECT_EQ(data_handle_resolve(params->piece_draw_params), nullptr);
  services.data_handle_find(&h, tools::kSampleSpinner);
  const auto* spinner = static_cast<const KindParamRecord*>(data_handle_resolve(h));
  ASSERT_NE(spinner, nullptr);
  const auto* draw = static_cast<const PieceDrawParams*>(data_handle_resolve(spinner->piece_draw_params));
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->draw_param_1, tools::kSampleDrawParams[1]);
  EXPECT_EQ(data_handle_resolve(spinner->marker_style), nullptr);
}

TEST_F(EntityRecords, TheParticipantsDataLoadsAndDressesAParticipant) {
  // The participant services are a global that the fixture does not manage. They must be set
  // before the links are asked for and before a Participant is built, and this test sets them back
  // to null itself.
  participant_services_set(&game_participant_services());
  const auto* links = participant_services().participant_param_links();
  ASSERT_NE(links, nullptr);
  const auto* section = static_cast<const char*>(data_handle_resolve(links->participant));
  ASSERT_NE(section, nullptr);
  float threshold;
  // The section is reached as plain bytes, so the float at the offset is copied out with memcpy,
  // which needs neither alignment nor a float object at that address.
  std::memcpy(&threshold, section + participant_constants::kParamsSectionOffset, 4);
  EXPECT_EQ(threshold, tools::kSampleTurnThreshold);
  const auto* styles = static_cast<const StyleBlock*>(data_handle_resolve(links->style));
  ASSERT_NE(styles, nullptr);
  ASSERT_EQ(styles->table_a.count, 2u);
  ASSERT_EQ(styles->table_b.count, 2u);
  // The style rows of both tables lie in one list, table_a first. With two rows in table_a, the
  // second row of table_b is row 2 + 1 = 3.
  const auto* b1 = static_cast<const PlayerStyle*>(styles->table_b.data) + 1;
  // The sample row holds its colours in the order a, c, b, d, so colour_c is compared with column
  // 1 and colour_b with column 2.
  EXPECT_EQ(b1->colour_a[0], tools::kSampleStyles[3][0][0]);
  EXPECT_EQ(b1->colour_c[1], tools::kSampleStyles[3][1][1]);
  EXPECT_EQ(b1->colour_b[2], tools::kSampleStyles[3][2][2]);
  EXPECT_EQ(b1->colour_d[0], tools::kSampleStyles[3][3][0]);
  const auto* part = static_cast<const PartDescription*>(data_handle_resolve(b1->part_resource));
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part->resource_name, tools::kSampleParticipantPart);
  const auto* look = static_cast<const AttachmentParams*>(data_handle_resolve(b1->appearance));
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->lifetime, 0.5f);
  ASSERT_EQ(look->key_count, int32_t(tools::kSampleTrailKeysB.size()));
  EXPECT_EQ(look->keys[1].z, tools::kSampleTrailKeysB[1][2]);
  const auto* effects = static_cast<const ParticipantEffects*>(data_handle_resolve(links->effects));
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->lifetime_bonus, tools::kSampleLifetimeBonus);
  EXPECT_NE(data_handle_resolve(effects->effect_item_3), nullptr);

  // Every data name has its kind parameters with the marker and its colour.
  const auto names = tools::participant_data_names();
  // Names and colour rows are paired by index, so the two lists must keep the same order and the
  // colour table needs a row for each name.
  for (size_t i = 0; i < names.size(); ++i) {
    DataHandle h;
    world_services().data_handle_find(&h, names[i].c_str());
    const auto* params = static_cast<const KindParamRecord*>(data_handle_resolve(h));
    ASSERT_NE(params, nullptr) << names[i];
    ASSERT_EQ(params->entry_descriptions.count, 1u);
    EXPECT_STREQ(static_cast<const EntryDescription*>(params->entry_descriptions.data)[0].entry_label,
                 participant_constants::kParticipantMarkerName);
    // The handle is reused for the kind's second record, which must carry the participant's own
    // data type to resolve.
    world_services().data_handle_find_second(&h, names[i].c_str());
    const auto* data = static_cast<const ParticipantKindData*>(data_handle_resolve_typed(h, kParticipantKindDataType));
    ASSERT_NE(data, nullptr) << names[i];
    EXPECT_EQ(data->green, tools::kSampleParticipantColours[i][1]);
    EXPECT_EQ(data->intensity, tools::kSampleParticipantColours[i][3]);
  }

  // A participant of the ordinary name takes the kind's colour and section.
  const ParticipantSpawnRecord spawn{Vec4{0, 0, 0, 1}};
  // The init holds a pointer to the local spawn record, so the record must stay alive while the
  // participant is constructed.
  ParticipantInit init;
  init.spawn = &spawn;
  auto* p = new Participant(init);
  // Row 4 belongs to the name that a default init leads to. The participant's colour is the stored
  // one times the intensity in column 3; a red of 0.5 with an intensity of 2 would become 1.
  const float* c = tools::kSampleParticipantColours[4];
  EXPECT_FLOAT_EQ(p->colour[0], c[0] * c[3]);
  EXPECT_FLOAT_EQ(p->colour[2], c[2] * c[3]);
  ASSERT_NE(p->params_block, nullptr);
  EXPECT_EQ(p->params_block[0], tools::kSampleTurnThreshold);
  // The participant is deleted while both sets of services are still in place; the fixture clears
  // the world list afterwards.
  delete p;
  participant_services_set(nullptr);
}

TEST_F(EntityRecords, TheAwardRecordsOfEverySlotLoadAndAnUnresolvedSlotAppliesNothing) {
  participant_services_set(&game_participant_services());
  const auto* links = participant_services().participant_param_links();
  ASSERT_NE(links, nullptr);
  // These two blocks are taken as non-const because the test later overwrites a slot in the loaded
  // data itself.
  auto* records = static_cast<AwardRecordBlock*>(data_handle_resolve(links->participant_record_handle));
  auto* looks = static_cast<AwardLookBlock*>(data_handle_resolve(links->participant_parts_handle));
  ASSERT_NE(records, nullptr);
  ASSERT_NE(looks, nullptr);
  for (int s = 0; s < kAwardRecordSlots; ++s) {
    const auto* r = static_cast<const AwardBehaviourRecord*>(data_handle_resolve(records->slots[s]));
    const auto* part = static_cast<const PartDescription*>(data_handle_resolve(looks->slots[s]));
    ASSERT_NE(r, nullptr) << s;
    ASSERT_NE(part, nullptr) << s;
    EXPECT_EQ(r->glow_level, tools::kSampleAwardBehaviour[s][0]) << s;
    EXPECT_EQ(r->protection_time, tools::kSampleAwardBehaviour[s][1]) << s;
    EXPECT_EQ(part->colour[1], tools::kSampleAwardColours[s][1]) << s;
  }
  const ParticipantSpawnRecord spawn{Vec4{0, 0, 0, 1}};
  ParticipantInit init;
  init.spawn = &spawn;
  auto* p = new Participant(init);
  // Both fields are given known values first, so what is read after the award comes from slot 2's
  // record and not from construction.
  p->glow_level = 1.0f;
  p->protection_time = 0.0f;
  participant_award_records_apply(p, 2);
  EXPECT_EQ(p->glow_level, tools::kSampleAwardBehaviour[2][0]);
  EXPECT_EQ(p->protection_time, tools::kSampleAwardBehaviour[2][1]);
  participant_award_records_apply(p, 0);  // a weaker award lowers neither
  EXPECT_EQ(p->glow_level, tools::kSampleAwardBehaviour[2][0]);
  // Slot 6's handles made stale: neither its record nor its look is applied.
  p->glow_level = 1.0f;
  // The handles are copied so that the loaded blocks can be put back as they were once the stale
  // case has been tried.
  const DataHandle kept_record = records->slots[6], kept_look = looks->slots[6];
  data_handle_init(&records->slots[6]);
  data_handle_init(&looks->slots[6]);
  participant_award_records_apply(p, 6);
  participant_award_records_apply(p, 7);  // no such slot
  // One check covers both calls: the level set by hand survives the emptied slot 6 and the index
  // 7, which lies past the last slot.
  EXPECT_EQ(p->glow_level, 1.0f);
  records->slots[6] = kept_record;
  looks->slots[6] = kept_look;
  delete p;
  participant_services_set(nullptr);
}

TEST(SampleLevel, CommittedDocumentsAreTheToolsOutput) {
  std::vector<tools::SampleDocument> docs = tools::sample_documents();
  // The participant documents differ only in name: each one is expected to hold the same generated
  // text.
  for (const auto& name : tools::participant_data_names()) docs.push_back({name, tools::participant_document()});
  for (const auto& doc : docs) {
    // Binary mode keeps line endings as they are on disk, so the comparison is byte for byte on
    // each platform.
    std::ifstream in(std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game/objects" / (doc.name + ".xml"),
                     std::ios::binary);
    // A file that cannot be opened ends the test here, while differing text is reported and the
    // loop goes on to the next document.
    ASSERT_TRUE(in) << doc.name;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), doc.text) << doc.name;
  }
}

}  // namespace
}  // namespace vantor
