// Constructors and destruction of the records the readers fill.
#include <cstring>
#include <new>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/internal.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/mixer.h"
#include "kiln/soundmw/services.h"
#include "kiln/soundmw/music.h"

namespace kiln::soundmw {

// References share one number space: below string_count they index the offset table, from there on
// the inline names. With 100 table strings, reference 102 gives k = 2 and so inline_names[2]. An
// unknown reference or an offset outside the text gives null.
const char* project_string(const SoundProject* project, uint32_t ref) {
  if (!project || ref == kNoName) return nullptr;
  if (ref >= project->string_count) {
    const uint32_t k = ref - project->string_count;
    return k < project->inline_name_count ? project->inline_names[k] : nullptr;
  }
  if (!project->string_offsets) return nullptr;
  const uint32_t at = project->string_offsets[ref];
  if (at >= project->string_text_size) return nullptr;
  return project->string_text + at;
}

// Stores the pointer, not a copy, so the text has to outlive the project's use of it. References
// are counted from string_count, which must hold its final value by now: a later change would make
// references already given out resolve to other names.
int project_name_add(SoundProject* p, char* text, uint32_t* ref) {
  if (p->inline_name_count == p->inline_name_capacity) {
    const uint32_t grown = p->inline_name_capacity ? p->inline_name_capacity * 2 : 16;
    size_t bytes = 0;
    if (!mw_array_bytes(grown, sizeof(char*), &bytes)) return kErrMemory;
    auto* names = static_cast<char**>(mw_realloc(p->inline_names, bytes));
    if (!names) return kErrMemory;
    p->inline_names = names;
    p->inline_name_capacity = grown;
  }
  p->inline_names[p->inline_name_count] = text;
  *ref = p->string_count + p->inline_name_count++;
  return kOk;
}

// The first of several banks with equal names wins. A name that is not found gives the same code
// as a null argument.
int project_bank_find(SoundProject* project, const char* name, ProjectBank** out) {
  if (out) *out = nullptr;
  if (!project || !name || !out) return kErrInvalidParam;
  for (ProjectBank* b = project->bank_list.head; b; b = b->link.next) {
    if (b->name && mw_str_compare_nocase(b->name, name) == 0) {
      *out = b;
      return kOk;
    }
  }
  return kErrInvalidParam;
}

// Resets a record that may already be linked, which is why the sibling link, the base words and
// the system survive the wipe. Name, events and children are overwritten without being released,
// so the record must not own them any more.
void category_init(SoundCategory* c) {
  const uint32_t base0 = c->base_words[0];
  const uint32_t base1 = c->base_words[1];
  const ListLink<SoundCategory> sibling = c->sibling;
  EventSystem* system = c->system;
  *c = SoundCategory{};
  c->sibling = sibling;
  c->base_words[0] = base0;
  c->base_words[1] = base1;
  c->system = system;
  c->volume = 1.0f;
  c->volume_factor = 1.0f;
}

SoundCategory* category_create(EventSystem* system) {
  auto* c = static_cast<SoundCategory*>(mw_alloc_zeroed(sizeof(SoundCategory)));
  if (!c) return nullptr;
  new (c) SoundCategory{};
  c->system = system;
  category_init(c);
  return c;
}

// Destroys the subtree below c too. It does not unlink c from its own parent's list: the caller
// does that first, as the loop below does for a child.
void category_destroy(SoundCategory* c) {
  if (!c) return;
  const MiddlewareHooks hooks = middleware_hooks();
  if (hooks.category_groups_release) hooks.category_groups_release(c);
  if (c->children) {
    while (SoundCategory* child = c->children->head) {
      c->children->remove(child);
      category_destroy(child);
    }
    mw_free(c->children);
  }
  // Events outlive their category: they lose the pointer but are not freed.
  while (Event* e = c->events.head) {
    c->events.remove(e);
    e->category = nullptr;
  }
  if (c->system && c->system->music_category == c) c->system->music_category = nullptr;
  mw_free(c->name);
  mw_free(c);
}

// The list is made for the first child, so a null list means no children. When that allocation
// fails, the child is unchanged and still the caller's.
int category_add_child(SoundCategory* parent, SoundCategory* child) {
  if (!parent->children) {
    parent->children = static_cast<CategoryList*>(mw_alloc_zeroed(sizeof(CategoryList)));
    if (!parent->children) return kErrMemory;
    new (parent->children) CategoryList{};
  }
  child->parent = parent;
  parent->children->push_back(child);
  return kOk;
}

int event_system_create_event(EventSystem*, uint32_t kind, ProjectMemory* memory, Event** out) {
  if (!out) return kErrInvalidParam;
  *out = nullptr;
  // The class is in the low four bits: kind 0x18 gives 8 and passes, 0x10 gives 0 and is refused.
  if ((kind & 0xF) != 8) return kErrFormat;  // only the layered class has a body here
  auto* e = static_cast<Event*>(project_memory_alloc(memory, sizeof(Event)));
  if (!e) return kErrMemory;
  new (e) Event{};
  auto* body = static_cast<LayeredBody*>(project_memory_alloc(memory, sizeof(LayeredBody)));
  if (!body) return kErrMemory;
  new (body) LayeredBody{};
  body->event = e;
  e->body = body;
  e->kind = uint16_t(kind);
  e->flags = kind & 0xFFFF;
  e->instance_limit = 1;
  *out = e;
  return kOk;
}

// Gives up what the event holds outside its record: instances, list memberships and the slot
// table. The record and its body are not freed, since event_system_create_event took them from
// project memory.
void event_release(Event* e) {
  if (!e) return;
  internal::event_instances_destroy(e);
  if (e->category) e->category->events.remove(e);
  e->category = nullptr;
  if (e->group) e->group->events.remove(e);
  mw_free(e->instance_slots);
  e->instance_slots = nullptr;
}

EventLayer* layer_create(ProjectMemory* memory) {
  auto* l = static_cast<EventLayer*>(project_memory_alloc(memory, sizeof(EventLayer)));
  if (!l) return nullptr;
  new (l) EventLayer{};
  l->l1 = -1;
  // Zero could be a real index, so a layer without a parameter needs its own mark.
  l->parameter_index = 0xFFFF;
  return l;
}

SoundPlacement* placement_create(ProjectMemory* memory) {
  auto* p = static_cast<SoundPlacement*>(project_memory_alloc(memory, sizeof(SoundPlacement)));
  auto* d = static_cast<PlacementData*>(project_memory_alloc(memory, sizeof(PlacementData)));
  if (!p || !d) return nullptr;
  new (p) SoundPlacement{};
  new (d) PlacementData{};
  d->v9 = -1;
  p->data = d;
  return p;
}

Envelope* envelope_create(ProjectMemory* memory) {
  auto* e = static_cast<Envelope*>(project_memory_alloc(memory, sizeof(Envelope)));
  if (!e) return nullptr;
  new (e) Envelope{};
  e->parent_index = -1;
  return e;
}

EventParameterDef* parameter_create(ProjectMemory* memory) {
  auto* p = static_cast<EventParameterDef*>(project_memory_alloc(memory, sizeof(EventParameterDef)));
  if (!p) return nullptr;
  new (p) EventParameterDef{};
  return p;
}

void* parameter_companion_create(ProjectMemory* memory, EventParameterDef* parameter) {
  // The stand-in keeps no per-parameter state beyond the record itself.
  void* c = project_memory_alloc(memory, 16);
  if (c && parameter) parameter->companion = c;
  return c;
}

UserProperty* user_property_create(ProjectMemory* memory) {
  auto* u = static_cast<UserProperty*>(project_memory_alloc(memory, sizeof(UserProperty)));
  if (!u) return nullptr;
  new (u) UserProperty{};
  return u;
}

// The empty braces zero the members that have no default of their own. Old contents are
// overwritten without being released, so these are meant for raw storage.
void group_construct(ProjectGroup* g) { new (g) ProjectGroup{}; }
void project_bank_construct(ProjectBank* b) { new (b) ProjectBank{}; }
void variant_set_construct(VariantSet* s) { new (s) VariantSet{}; }
void variant_properties_construct(VariantProperties* p) { new (p) VariantProperties{}; }

// The block may be uncleared memory from sound_project_create_object. The braces zero its pointers
// and counts, which sound_project_destroy tests when a project was filled only in part.
SoundProject* sound_project_construct(void* block) { return new (block) SoundProject{}; }

namespace {

// Recurses through the subgroups, then takes the events out of their categories, which would
// otherwise keep pointers to freed events. The events stay in the group's own list, since that is
// being walked.
void group_teardown(ProjectGroup* g) {
  if (g->handle_index) internal::handle_free(g->handle_index);
  g->handle_index = 0;
  for (ProjectGroup* s = g->subgroup_list.head; s; s = s->link.next) group_teardown(s);
  g->events.for_each([](Event* e) {
    internal::event_instances_destroy(e);
    if (e->category) e->category->events.remove(e);
    e->category = nullptr;
    mw_free(e->instance_slots);
    e->instance_slots = nullptr;
  });
}

}  // namespace

void sound_project_destroy(SoundProject* p) {
  if (!p) return;
  EventSystem* system = p->event_system;
  if (system) {
    bool listed = false;
    for (SoundProject* q = system->projects.head; q; q = q->link.next) listed |= q == p;
    if (listed) {
      system->projects.remove(p);
      // Clamped so the unsigned total cannot wrap: 5 events against a total of 3 subtract 3 and
      // leave 0.
      system->total_events -= p->event_count <= system->total_events ? p->event_count : system->total_events;
    }
    if (system->music_owner == p) {
      // The music tables point into the owner's banks.
      system->music_owner = nullptr;
      system->has_music = 0;
      music_player_stop(system);
      music_tables_release();
    }
    for (NamedPreset* preset = system->presets.head; preset; preset = preset->link.next) {
      if (preset->project == p) preset->project = nullptr;
    }
  }
  if (p->handle_index) internal::handle_free(p->handle_index);
  p->handle_index = 0;
  // Groups go before the banks, so event instances are destroyed while the sample data is still
  // there.
  for (ProjectGroup* g = p->group_list.head; g; g = g->link.next) group_teardown(g);
  for (ProjectBank* b = p->bank_list.head; b; b = b->link.next) {
    if (b->data) {
      // Groups may still hold the data; a count of 1 makes the next call the last release.
      b->data->users = 1;
      bank_data_release(system, b);
    }
    mw_free(b->option_text);
  }
  for (VariantSet* s = p->variant_set_list.head; s; s = s->link.next) {
    mw_free(s->order_table);
    if (s->variants) {
      for (uint32_t i = 0; i < s->kept; ++i) mw_free(s->variants[i].file_name);
      // With a name arena the array is not freed singly. The arena is released after this loop,
      // which still reads the records.
      if (!p->name_arena) mw_free(s->variants);
    }
  }
  mw_free(p->event_table);
  mw_free(p->inline_names);
  mw_free(p->string_block);
  mw_free(p->lang_block);
  entry_pool_release(&p->property_entries);
  arena_release(p->name_arena);
  // Read out first, because the fields are gone once the destructor has run. The project's own
  // block may lie inside this memory, so the memory is released last.
  ObjectAllocator* created_by = p->created_by;
  ProjectMemory* memory = p->memory;
  p->~SoundProject();
  if (!created_by) mw_free(p);
  // A project created in its own memory goes with it.
  project_memory_release(memory);
}

}  // namespace kiln::soundmw
