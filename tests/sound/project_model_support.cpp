/*
 * Walks a loaded sound project and rebuilds it as a plain tools::EventProjectModel, so tests can
 * inspect the runtime state as model data. project_model drives the walk, and the helpers turn
 * linked lists and counted arrays into vectors, recursing through nested categories and groups.
 * Some data hangs off the event system rather than the project: the category tree, the presets and
 * the music settings. Presets and music tables are therefore filtered by owner. Flag words that
 * pack several fields are split back into separate model fields.
 */
#include "tests/sound/project_model_support.h"

#include <bit>
#include <cstring>

#include "kiln/soundmw/music.h"
#include "sound/formats/music_tables.h"

namespace vantor::test {
namespace {

namespace mw = kiln::soundmw;

// A reference that resolves to null becomes an empty string, because building a std::string from a
// null pointer is undefined. The model therefore cannot tell a missing string from an empty one.
std::string str(const mw::SoundProject* p, uint32_t ref) {
  const char* s = mw::project_string(p, ref);
  return s ? s : "";
}

std::vector<tools::EpUserProperty> properties(const mw::UserPropertyList& list) {
  std::vector<tools::EpUserProperty> out;
  for (mw::UserProperty* u = list.head; u; u = u->link.next) {
    tools::EpUserProperty p;
    p.name = u->name;
    p.type = u->type;
    // The type selects which value member is read: 0 integer, 1 real, 2 text. A property of
    // another type still keeps its name and type, but its value fields stay at their defaults.
    if (u->type == 0) p.integer = u->value.integer;
    if (u->type == 1) p.real = u->value.real;
    if (u->type == 2) p.text = u->value.text;
    out.push_back(p);
  }
  return out;
}

// Copies a category and, by recursion, its whole subtree, keeping siblings in list order. A leaf
// may have no child list at all, so the list pointer is tested before its head is read.
tools::EpCategory category(const mw::SoundCategory* c) {
  tools::EpCategory out(c->name ? c->name : "");
  out.volume = c->volume;
  out.pitch = c->pitch;
  out.playback_limit = c->playback_limit;
  out.steal_mode = c->flags & mw::kCategoryStealMask;
  for (mw::SoundCategory* k = c->children ? c->children->head : nullptr; k; k = k->sibling.next) {
    out.children.push_back(category(k));
  }
  return out;
}

std::string category_path(const mw::SoundCategory* c) {
  std::string path;
  // Climbs from the category towards the root, putting each name in front of the path. The loop
  // stops at the category without a parent, so the root's name never appears: root > music >
  // battle gives "music/battle". A null category or the root itself gives an empty path.
  for (; c && c->parent; c = c->parent) path = std::string(c->name) + (path.empty() ? "" : "/" + path);
  return path;
}

tools::EpEvent event(const mw::SoundProject* p, const mw::Event* e) {
  tools::EpEvent out;
  out.kind = e->kind;
  out.name = str(p, e->name_ref);
  std::memcpy(out.identifier.data(), e->identifier, 16);
  // The parameters are numbered from 1 to 22 on both sides, so slot 0 is not copied and keeps the
  // model's default.
  for (int i = 1; i <= 22; ++i) out.p[size_t(i)] = e->p[i];
  out.instance_limit = e->instance_limit;
  out.p10 = e->p10;
  out.p10b = e->p10b;
  out.mode_3d = e->mode_3d;
  // What the 3-D selector and the kind added to the flags is theirs.
  const uint32_t derived = (e->kind & 0xFFFF) | 0x100 | 0x200 | 0x400 | 0x800 | 0x800000 | 0x4;
  out.mode_flags = e->flags & ~derived;
  // The size comes from the runtime array, so the model's speaker array must be at least that
  // large.
  std::memcpy(out.speakers.data(), e->speakers, sizeof(e->speakers));
  out.s1 = e->s1;
  out.s2 = e->s2;
  for (mw::EventLayer* l = e->body->layers.head; l; l = l->link.next) {
    tools::EpLayer layer;
    layer.flags = uint16_t(l->flags);
    layer.l1 = int16_t(l->l1);
    layer.parameter = l->parameter_index;
    for (mw::SoundPlacement* pl = l->placements.head; pl; pl = pl->link.next) {
      const mw::PlacementData* d = pl->data;
      tools::EpPlacement x;
      x.variant_set = d->variant_set_index;
      x.v1 = d->v1;
      x.v2 = d->v2;
      x.switch20 = (pl->flags & 0x20) ? 1 : 0;
      // Bit 0x10 wins over 0x04 when both are set, and data bit 0x200 is then added on top.
      // Placement flags 0x14 with data flags 0x200 give 0x202.
      x.play_flags = (pl->flags & 0x10) ? 2 : (pl->flags & 0x04) ? 1 : 0;
      if (d->data_flags & 0x200) x.play_flags |= 0x200;
      x.v9 = d->v9;
      x.flag100 = (d->data_flags & 0x100) ? 1 : 0;
      x.v3 = d->v3;
      x.v4 = d->v4;
      x.v5 = d->v5;
      x.v6 = d->v6;
      x.v7 = d->v7;
      x.v8 = d->v8;
      // The two ORed words: the models keep them in separate nibbles.
      x.g = d->data_flags & 0x0F;
      x.h = (d->data_flags >> 4) & 0x0F;
      layer.placements.push_back(x);
    }
    for (mw::Envelope* v = l->envelopes.head; v; v = v->link.next) {
      tools::EpEnvelope x;
      x.parent = v->parent_index;
      x.target = v->target_name ? v->target_name : "";
      x.e1 = v->e1;
      x.flags = v->flags;
      // Bit 0x4 is dropped before the value reaches the model, so flags2 of 0x7 is reported as
      // 0x3.
      x.value5 = v->flags2 & ~uint32_t(0x4);
      x.points.assign(v->points, v->points + v->point_count);
      x.e2 = v->e2;
      x.option = v->option;
      layer.envelopes.push_back(x);
    }
    out.layers.push_back(layer);
  }
  for (mw::EventParameterDef* d = e->body->parameters.head; d; d = d->link.next) {
    tools::EpParameter x(str(p, d->name_ref));
    x.r1 = d->r1;
    x.r2 = d->r2;
    x.r3 = d->r3;
    x.flags = d->flags;
    x.r4 = d->r4;
    x.r5 = d->r5;
    x.stops.assign(d->stop_points, d->stop_points + d->stop_count);
    out.parameters.push_back(x);
  }
  out.user_properties = properties(e->body->user_properties);
  // An event attached directly to the root gets no category entry, since its path would be empty.
  if (e->category && e->category->parent) out.categories.push_back(category_path(e->category));
  return out;
}

tools::EpGroup group(const mw::SoundProject* p, const mw::ProjectGroup* g) {
  tools::EpGroup out(str(p, g->name_ref));
  out.user_properties = properties(g->user_properties);
  for (mw::ProjectGroup* s = g->subgroup_list.head; s; s = s->link.next) out.subgroups.push_back(group(p, s));
  // Events in a group are chained through group_link, not the link member that the other lists
  // here use.
  for (mw::Event* e = g->events.head; e; e = e->group_link.next) out.events.push_back(event(p, e));
  return out;
}

// The concrete condition class is found by dynamic_cast. A null pointer or an unmatched class
// fails all three casts and returns a default condition. The kind tags are four characters wide,
// so the shorter ones carry trailing spaces that comparisons must include.
tools::EpMusicCondition condition(const mw::MusicCondition* c) {
  tools::EpMusicCondition out;
  if (const auto* x = dynamic_cast<const MusicParameterCondition*>(c)) {
    out.kind = "cprm";
    out.comparison = int8_t(x->comparison);
    out.negate = x->negate ? 1 : 0;
    out.parameter_id = x->parameter_id;
    out.first = x->first_value;
    out.second = x->second_value;
  } else if (const auto* y = dynamic_cast<const MusicStateCondition*>(c)) {
    out.kind = "cms ";
    out.state_kind = int8_t(y->state_kind);
    out.state_first = y->first_value;
    out.state_second = y->second_value;
  } else if (const auto* z = dynamic_cast<const MusicConstantCondition*>(c)) {
    out.kind = "cc  ";
    out.value = z->value ? 1 : 0;
  }
  return out;
}

std::vector<tools::EpMusicEntry> names(const mw::MusicNameList& list) {
  std::vector<tools::EpMusicEntry> out;
  for (uint32_t i = 0; i < list.count; ++i) out.push_back({list.entries[i].id, list.entries[i].name});
  return out;
}

// The music tables, when this project brought them.
tools::EpMusic music(const mw::SoundProject* p) {
  tools::EpMusic out;
  const mw::EventSystem* system = p->event_system;
  if (system->music_settings) {
    out.settings = true;
    out.setting_1 = system->music_settings->first;
    out.setting_2 = system->music_settings->second;
  }
  // The settings above are reported for any project on this event system, but the tables only for
  // the project recorded as their owner. music_tables() takes no project argument, so without this
  // check another project's tables would show up in this model.
  if (system->music_owner != p) return out;
  const mw::MusicTables t = mw::music_tables();
  if (t.parameters) out.parameters = names(t.parameters->names);
  if (t.cues) out.cues = names(t.cues->names);
  for (uint32_t i = 0; t.scenes && i < t.scenes->count; ++i) {
    const mw::MusicScene& s = t.scenes->items[i];
    tools::EpMusicScene x{s.id, {}};
    // Pairs lie flat in one array, and pair_count counts pairs, not elements: pair 2 is read from
    // elements 4 and 5.
    for (uint32_t k = 0; k < s.pair_count; ++k) x.pairs.emplace_back(s.pairs[2 * k], s.pairs[2 * k + 1]);
    out.scenes.push_back(x);
  }
  for (uint32_t i = 0; t.themes && i < t.themes->count; ++i) {
    const mw::MusicTheme& h = t.themes->items[i];
    tools::EpMusicTheme x;
    x.id = h.id;
    x.settings[0] = uint8_t(h.setting_1);
    x.settings[1] = uint8_t(h.setting_2);
    x.settings[2] = uint8_t(h.setting_3);
    x.value_1 = h.value_1;
    x.value_2 = h.value_2;
    x.ids.assign(h.ids, h.ids + h.id_count);
    x.conditional_ids.assign(h.conditional_ids, h.conditional_ids + h.conditional_count);
    // conditions runs parallel to conditional_ids, so entry k of one belongs to entry k of the
    // other.
    for (uint32_t k = 0; k < h.conditional_count; ++k) x.conditions.push_back(condition(h.conditions[k]));
    out.themes.push_back(x);
  }
  for (uint32_t i = 0; t.timelines && i < t.timelines->count; ++i) out.timelines.push_back(t.timelines->items[i].id);
  for (uint32_t i = 0; t.links && i < t.links->count; ++i) {
    const mw::MusicLink& l = t.links->items[i];
    out.links.push_back({l.first_id, l.second_id, l.flags, condition(l.condition)});
  }
  for (uint32_t i = 0; t.links && i < t.links->list_count; ++i) {
    const mw::MusicLinkList& l = t.links->lists[i];
    out.link_lists.push_back({l.id, std::vector<uint32_t>(l.ids, l.ids + l.count)});
  }
  for (uint32_t i = 0; t.segments && i < t.segments->count; ++i) {
    const mw::MusicSegment& g = t.segments->items[i];
    tools::EpMusicSegment x;
    x.id = g.id;
    x.word_1 = g.word_1;
    x.word_2 = g.word_2;
    x.byte_1 = g.byte_1;
    x.byte_2 = g.byte_2;
    x.real_1 = g.real_1;
    x.real_2 = g.real_2;
    x.word_3 = g.word_3;
    x.mode = uint8_t(g.samples->mode);
    for (uint32_t k = 0; k < g.samples->sample_count; ++k) {
      const mw::MusicSample& m = g.samples->samples[k];
      x.samples.push_back({m.bank ? m.bank->name : "", m.index});
      // Sample names go into one flat list for the whole project, keyed by segment id and sample
      // position. Unnamed samples add nothing there, so positions can have gaps.
      if (m.name) out.sample_names.push_back({g.id, k, m.name});
    }
    out.segments.push_back(x);
  }
  return out;
}

}  // namespace

tools::EventProjectModel project_model(const mw::SoundProject* p) {
  tools::EventProjectModel m;
  m.version = p->format_version;
  m.name = p->name ? p->name : "";
  m.bank_value_count = p->bank_value_count;
  for (mw::ProjectBank* b = p->bank_list.head; b; b = b->link.next) {
    tools::EpBank x;
    x.mode = b->mode;
    x.option = b->option;
    for (uint32_t k = 0; k < b->platform_value_count; ++k) {
      tools::EpPlatformValue v;
      std::memcpy(v.bytes.data(), b->platform_values[k].bytes, 8);
      v.word = b->platform_values[k].word;
      x.values.push_back(v);
    }
    x.name = b->name;
    m.banks.push_back(x);
  }
  const mw::SoundCategory* root = p->event_system->root_category;
  m.root = category(root);
  // The root belongs to the event system, so its current volume and pitch are replaced with the
  // neutral 1.0 and 0.0. Categories below it keep their own values.
  m.root.volume = 1.0f;
  m.root.pitch = 0.0f;
  for (mw::ProjectGroup* g = p->group_list.head; g; g = g->link.next) m.groups.push_back(group(p, g));
  for (uint32_t i = 0; i < p->property_block_count; ++i) {
    const mw::VariantProperties& b = p->property_blocks[i];
    tools::EpPropertyBlock x;
    // mode_word packs four fields: bits 0-1 selector, bit 2 flag_b, bit 3 flag_a, bits 4-7
    // play_mode. For example, 0x2D gives selector 1, both flags 1 and play_mode 2.
    x.play_mode = (b.mode_word >> 4) & 0xF;
    x.range_low = b.range_low;
    x.range_high = b.range_high;
    x.value1 = b.value1;
    x.value2 = b.value2;
    x.flag_a = (b.mode_word & 0x8) ? 1 : 0;
    x.value3 = b.value3;
    x.value4 = b.value4;
    x.real1 = b.real1;
    x.value5 = b.value5;
    x.flag_b = (b.mode_word & 0x4) ? 1 : 0;
    x.value6 = b.value6;
    x.value7 = b.value7;
    x.real2 = b.real2;
    x.selector = b.mode_word & 0x3;
    x.real3 = b.real3;
    x.real4 = b.real4;
    x.short1 = b.short1;
    x.short2 = b.short2;
    x.short3 = b.short3;
    m.blocks.push_back(x);
  }
  for (mw::VariantSet* s = p->variant_set_list.head; s; s = s->link.next) {
    tools::EpVariantSet x;
    x.name = str(p, s->name_ref);
    x.properties = s->properties_index;
    for (uint32_t k = 0; k < s->kept; ++k) {
      const mw::Variant& v = s->variants[k];
      x.variants.push_back(tools::EpVariant{v.kind, v.weight, v.file_name ? v.file_name : "", v.word_a, v.word_b, v.word_c});
    }
    m.sets.push_back(x);
  }
  for (uint32_t i = 0; i < 33; ++i) {
    // Zero sizes are left out, so each stored size carries its slot index.
    if (p->memory_sizes[i]) m.memory_sizes.emplace_back(i, p->memory_sizes[i]);
  }
  m.arena_size = p->arena_size;
  for (const mw::NamedPreset* preset = p->event_system->presets.head; preset; preset = preset->link.next) {
    // The preset list is shared by the event system, so presets brought by other projects are
    // skipped.
    if (preset->project != p) continue;
    tools::EpPreset x{preset->name, {}};
    // Here the size comes from the model's array, so the runtime values must cover at least that
    // many bytes.
    std::memcpy(x.values.data(), preset->values.value, sizeof(x.values));
    m.presets.push_back(x);
  }
  m.music = music(p);
  const mw::EntryPool& pool = p->property_entries;
  for (int32_t i = 0; i < pool.used; ++i) {
    mw::PoolBlock* block = nullptr;
    int32_t at = 0;
    // Entries live in blocks, so each running index is resolved to a block and a position inside
    // it. The cast is needed because the lookup takes a non-const pool. A failed lookup ends the
    // loop, and the entries gathered so far are kept.
    if (mw::entry_pool_locate(const_cast<mw::EntryPool*>(&pool), i, &block, &at) != mw::kOk) break;
    const mw::PoolEntry& e = block->entries[at];
    m.properties.push_back({e.data[0], e.data[1], e.data[2]});
  }
  // At most 32 language texts are read, even if lang_count is larger.
  for (uint32_t i = 0; i < p->lang_count && i < 32; ++i) m.languages.push_back(p->lang_texts[i]);
  m.language_trailing = p->lang_trailing;
  return m;
}

}  // namespace vantor::test
