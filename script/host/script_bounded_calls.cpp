#include "script/host/script_bounded_calls.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "script/constants.h"
#include "script/host/script_limits.h"

namespace vantor {

namespace sk = script_constants;

namespace {

// Everything here may be left by Lua's error jump (a pattern error, the
// budget's stop, an error of a replacement function): no object with a
// destructor lives on these frames.

constexpr char kEscape = '%';
constexpr char kSpecials[] = "^$*+?.([%-";
constexpr ptrdiff_t kOpenCapture = -1;
constexpr ptrdiff_t kPositionCapture = -2;

bool class_holds(int c, int cls) {
  bool in;
  switch (std::tolower(cls)) {
    case 'a': in = std::isalpha(c) != 0; break;
    case 'c': in = std::iscntrl(c) != 0; break;
    case 'd': in = std::isdigit(c) != 0; break;
    case 'l': in = std::islower(c) != 0; break;
    case 'p': in = std::ispunct(c) != 0; break;
    case 's': in = std::isspace(c) != 0; break;
    case 'u': in = std::isupper(c) != 0; break;
    case 'w': in = std::isalnum(c) != 0; break;
    case 'x': in = std::isxdigit(c) != 0; break;
    case 'z': in = c == 0; break;
    default: return cls == c;  // an escaped character stands for itself
  }
  return std::isupper(cls) ? !in : in;
}

unsigned char byte_at(const char* p) { return static_cast<unsigned char>(*p); }

// A match of one pattern over one subject, with the steps it took.
struct Matcher {
  lua_State* L;
  const char* subject;
  const char* end;  // the subject's end (Lua keeps a zero byte there)
  int captures = 0;
  struct {
    const char* start;
    ptrdiff_t length;
  } capture[sk::kPatternCaptures];
  int depth = 0;
  uint32_t steps = 0;

  void step() {
    if (++steps >= sk::kChargeEvery) settle();
  }
  void settle() {
    const uint32_t n = steps;
    steps = 0;
    script_run_charge(L, n / sk::kMatchStepsPerInstruction);
  }

  // The end of the single-character item at p.
  const char* item_end(const char* p) {
    switch (*p++) {
      case kEscape:
        if (*p == '\0') luaL_error(L, "malformed pattern (ends with '%%')");
        return p + 1;
      case '[':
        if (*p == '^') ++p;
        // The first character, ']' included, belongs to the set.
        do {
          if (*p == '\0') luaL_error(L, "malformed pattern (missing ']')");
          if (*p++ == kEscape && *p != '\0') ++p;
        } while (*p != ']');
        return p + 1;
      default:
        return p;
    }
  }

  // A set from its '[' to its closing ']'.
  static bool set_holds(int c, const char* p, const char* close) {
    bool holds = true;
    if (p[1] == '^') {
      holds = false;
      ++p;
    }
    while (++p < close) {
      if (*p == kEscape) {
        ++p;
        if (class_holds(c, byte_at(p))) return holds;
      } else if (p[1] == '-' && p + 2 < close) {
        p += 2;
        if (byte_at(p - 2) <= c && c <= byte_at(p)) return holds;
      } else if (byte_at(p) == c) {
        return holds;
      }
    }
    return !holds;
  }

  static bool item_holds(int c, const char* p, const char* item_end) {
    switch (*p) {
      case '.': return true;
      case kEscape: return class_holds(c, byte_at(p + 1));
      case '[': return set_holds(c, p, item_end - 1);
      default: return byte_at(p) == c;
    }
  }

  bool holds_at(const char* s, const char* p, const char* ep) { return s < end && item_holds(byte_at(s), p, ep); }

  const char* balanced(const char* s, const char* p) {
    if (p[0] == '\0' || p[1] == '\0') luaL_error(L, "unbalanced pattern");
    if (s >= end || *s != *p) return nullptr;
    const char open = p[0], close = p[1];
    int nesting = 1;
    while (++s < end) {
      step();
      if (*s == close) {
        if (--nesting == 0) return s + 1;
      } else if (*s == open) {
        ++nesting;
      }
    }
    return nullptr;
  }

  int open_capture_index() {
    for (int i = captures - 1; i >= 0; --i)
      if (capture[i].length == kOpenCapture) return i;
    luaL_error(L, "invalid pattern capture");
    return 0;
  }

  int closed_capture_index(int digit) {
    const int i = digit - '1';
    if (i < 0 || i >= captures || capture[i].length == kOpenCapture) luaL_error(L, "invalid capture index");
    return i;
  }

  const char* same_as_capture(const char* s, int digit) {
    const int i = closed_capture_index(digit);
    const size_t n = size_t(capture[i].length);
    if (size_t(end - s) < n || std::memcmp(capture[i].start, s, n) != 0) return nullptr;
    script_run_charge(L, n / 64);
    return s + n;
  }

  const char* with_capture(const char* s, const char* p, ptrdiff_t kind) {
    if (captures >= sk::kPatternCaptures) luaL_error(L, "too many captures");
    capture[captures].start = s;
    capture[captures].length = kind;
    ++captures;
    const char* r = match(s, p);
    if (r == nullptr) --captures;
    return r;
  }

  const char* closing_capture(const char* s, const char* p) {
    const int i = open_capture_index();
    capture[i].length = s - capture[i].start;
    const char* r = match(s, p);
    if (r == nullptr) capture[i].length = kOpenCapture;
    return r;
  }

  // Greedy: as many as hold, then fewer until the rest matches.
  const char* most(const char* s, const char* p, const char* ep) {
    ptrdiff_t n = 0;
    while (holds_at(s + n, p, ep)) {
      step();
      ++n;
    }
    for (; n >= 0; --n)
      if (const char* r = match(s + n, ep + 1)) return r;
    return nullptr;
  }

  // Lazy: as few as let the rest match.
  const char* fewest(const char* s, const char* p, const char* ep) {
    for (;;) {
      if (const char* r = match(s, ep + 1)) return r;
      if (!holds_at(s, p, ep)) return nullptr;
      ++s;
    }
  }

  // The end of the match of p at s, or null.
  const char* match(const char* s, const char* p) {
    if (++depth > sk::kPatternDepth) luaL_error(L, "pattern too complex");
    const char* r = match_here(s, p);
    --depth;
    return r;
  }

  const char* match_here(const char* s, const char* p) {
    for (;;) {
      step();
      switch (*p) {
        case '\0':
          return s;
        case '(':
          if (p[1] == ')') return with_capture(s, p + 2, kPositionCapture);
          return with_capture(s, p + 1, kOpenCapture);
        case ')':
          return closing_capture(s, p + 1);
        case '$':
          if (p[1] == '\0') return s == end ? s : nullptr;
          break;
        case kEscape:
          if (p[1] == 'b') {
            s = balanced(s, p + 2);
            if (s == nullptr) return nullptr;
            p += 4;
            continue;
          }
          if (p[1] == 'f') {
            p += 2;
            if (*p != '[') luaL_error(L, "missing '[' after '%%f' in pattern");
            const char* next = item_end(p);
            const int before = s == subject ? 0 : byte_at(s - 1);
            // Past the subject's end the character is its zero byte.
            const int here = s < end ? byte_at(s) : 0;
            if (set_holds(before, p, next - 1) || !set_holds(here, p, next - 1)) return nullptr;
            p = next;
            continue;
          }
          if (std::isdigit(byte_at(p + 1))) {
            s = same_as_capture(s, byte_at(p + 1));
            if (s == nullptr) return nullptr;
            p += 2;
            continue;
          }
          break;
        default:
          break;
      }
      // A single-character item with what may follow it.
      const char* ep = item_end(p);
      const bool one = holds_at(s, p, ep);
      switch (*ep) {
        case '?':
          if (one)
            if (const char* r = match(s + 1, ep + 1)) return r;
          p = ep + 1;
          continue;
        case '*':
          return most(s, p, ep);
        case '+':
          return one ? most(s + 1, p, ep) : nullptr;
        case '-':
          return fewest(s, p, ep);
        default:
          if (!one) return nullptr;
          ++s;
          p = ep;
          continue;
      }
    }
  }

  void push_capture(int i, const char* s, const char* e) {
    if (i >= captures) {
      if (i != 0) luaL_error(L, "invalid capture index");
      lua_pushlstring(L, s, size_t(e - s));  // the whole match
      return;
    }
    const ptrdiff_t n = capture[i].length;
    if (n == kOpenCapture) luaL_error(L, "unfinished capture");
    if (n == kPositionCapture)
      lua_pushinteger(L, lua_Integer(capture[i].start - subject + 1));
    else
      lua_pushlstring(L, capture[i].start, size_t(n));
  }

  // The captures, or the whole match when the pattern has none (s null:
  // nothing then).
  int push_captures(const char* s, const char* e) {
    const int n = captures == 0 && s != nullptr ? 1 : captures;
    luaL_checkstack(L, n, "too many captures");
    for (int i = 0; i < n; ++i) push_capture(i, s, e);
    return n;
  }
};

ptrdiff_t relative_position(lua_Integer position, size_t length) {
  if (position < 0) position += lua_Integer(length) + 1;
  return position >= 0 ? ptrdiff_t(position) : 0;
}

int find_or_match(lua_State* L, bool find) {
  size_t length = 0, pattern_length = 0;
  const char* s = luaL_checklstring(L, 1, &length);
  const char* p = luaL_checklstring(L, 2, &pattern_length);
  ptrdiff_t start = relative_position(luaL_optinteger(L, 3, 1), length) - 1;
  if (start < 0)
    start = 0;
  else if (size_t(start) > length)
    start = ptrdiff_t(length);
  if (find && (lua_toboolean(L, 4) || std::strpbrk(p, kSpecials) == nullptr)) {
    // A plain search: the library's own is linear in both lengths.
    const size_t rest = length - size_t(start);
    script_run_charge(L, rest / 64);
    const void* at = pattern_length == 0 ? s + start : memmem(s + start, rest, p, pattern_length);
    if (at != nullptr) {
      const ptrdiff_t first = static_cast<const char*>(at) - s;
      lua_pushinteger(L, lua_Integer(first + 1));
      lua_pushinteger(L, lua_Integer(first + ptrdiff_t(pattern_length)));
      return 2;
    }
    lua_pushnil(L);
    return 1;
  }
  Matcher m{L, s, s + length};
  const bool anchored = *p == '^';
  if (anchored) ++p;
  const char* from = s + start;
  do {
    m.captures = 0;
    if (const char* e = m.match(from, p)) {
      m.settle();
      if (find) {
        lua_pushinteger(L, lua_Integer(from - s + 1));
        lua_pushinteger(L, lua_Integer(e - s));
        return m.push_captures(nullptr, nullptr) + 2;
      }
      return m.push_captures(from, e);
    }
  } while (from++ < m.end && !anchored);
  m.settle();
  lua_pushnil(L);
  return 1;
}

int bounded_find(lua_State* L) { return find_or_match(L, true); }
int bounded_match(lua_State* L) { return find_or_match(L, false); }

// The iterator of gmatch: the subject, the pattern and where the next
// search starts are its upvalues. A '^' is no anchor here.
int gmatch_next(lua_State* L) {
  size_t length = 0;
  const char* s = lua_tolstring(L, lua_upvalueindex(1), &length);
  const char* p = lua_tostring(L, lua_upvalueindex(2));
  Matcher m{L, s, s + length};
  for (const char* from = s + size_t(lua_tointeger(L, lua_upvalueindex(3))); from <= m.end; ++from) {
    m.captures = 0;
    if (const char* e = m.match(from, p)) {
      m.settle();
      lua_Integer next = e - s;
      if (e == from) ++next;  // an empty match moves on by one
      lua_pushinteger(L, next);
      lua_replace(L, lua_upvalueindex(3));
      return m.push_captures(from, e);
    }
  }
  m.settle();
  return 0;
}

int bounded_gmatch(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  lua_settop(L, 2);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, gmatch_next, 3);
  return 1;
}

// The replacement text with %0 to %9 for the match and its captures.
void add_replacement_text(Matcher& m, luaL_Buffer* b, const char* s, const char* e) {
  size_t n = 0;
  const char* r = lua_tolstring(m.L, 3, &n);
  for (size_t i = 0; i < n; ++i) {
    if (r[i] != kEscape) {
      luaL_addchar(b, r[i]);
      continue;
    }
    ++i;  // past the escape; at the end this reads the text's zero byte
    if (!std::isdigit(byte_at(r + i))) {
      luaL_addchar(b, r[i]);
    } else if (r[i] == '0') {
      luaL_addlstring(b, s, size_t(e - s));
    } else {
      m.push_capture(r[i] - '1', s, e);
      luaL_addvalue(b);
    }
  }
}

void add_replacement(Matcher& m, luaL_Buffer* b, const char* s, const char* e) {
  lua_State* L = m.L;
  switch (lua_type(L, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING:
      add_replacement_text(m, b, s, e);
      return;
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      const int n = m.push_captures(s, e);
      lua_call(L, n, 1);
      break;
    }
    case LUA_TTABLE:
      m.push_capture(0, s, e);
      lua_gettable(L, 3);
      break;
  }
  if (!lua_toboolean(L, -1)) {
    // nil or false keeps the matched text
    lua_settop(L, -2);
    lua_pushlstring(L, s, size_t(e - s));
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  luaL_addvalue(b);
}

int bounded_gsub(lua_State* L) {
  size_t length = 0;
  const char* s = luaL_checklstring(L, 1, &length);
  const char* p = luaL_checkstring(L, 2);
  const int kind = lua_type(L, 3);
  const int most = luaL_optint(L, 4, int(length + 1));
  luaL_argcheck(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                "string/function/table expected");
  const bool anchored = *p == '^';
  if (anchored) ++p;
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  Matcher m{L, s, s + length};
  int count = 0;
  while (count < most) {
    m.captures = 0;
    const char* e = m.match(s, p);
    if (e != nullptr) {
      ++count;
      add_replacement(m, &b, s, e);
    }
    if (e != nullptr && e > s)
      s = e;
    else if (s < m.end)
      luaL_addchar(&b, *s++);
    else
      break;
    if (anchored) break;
  }
  m.settle();
  luaL_addlstring(&b, s, size_t(m.end - s));
  luaL_pushresult(&b);
  lua_pushinteger(L, count);
  return 2;
}

// The library's own function kept as the first upvalue, called on the
// same stack frame so that its messages name the function as before.
int call_kept(lua_State* L) { return lua_tocfunction(L, lua_upvalueindex(1))(L); }

// An empty text repeated, or any text repeated no times, is empty: the
// library's own would loop over the count to find so.
int bounded_rep(lua_State* L) {
  size_t length = 0;
  luaL_checklstring(L, 1, &length);
  const int times = luaL_checkint(L, 2);
  if (length == 0 || times <= 0) {
    lua_pushliteral(L, "");
    return 1;
  }
  return call_kept(L);
}

// The comparison a counted sort makes: its upvalue is the script's order
// function, or nil for the less-than of the values.
uint32_t g_comparisons = 0;

int counted_less(lua_State* L) {
  if (++g_comparisons >= sk::kChargeEvery) {
    g_comparisons = 0;
    script_run_charge(L, sk::kChargeEvery);
  }
  if (lua_isnil(L, lua_upvalueindex(1))) {
    lua_pushboolean(L, lua_lessthan(L, 1, 2));
    return 1;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 2, 1);
  return 1;
}

// table.sort with the library's own checks first, then the library's sort
// over the counted comparison.
int bounded_sort(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 2);
  if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_pushvalue(L, 2);
  lua_pushcclosure(L, counted_less, 1);
  lua_replace(L, 2);
  return call_kept(L);
}

void put(lua_State* L, const char* library, const char* name, lua_CFunction f, bool keeps_own) {
  lua_getfield(L, LUA_GLOBALSINDEX, library);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_settop(L, -2);
    return;
  }
  if (keeps_own) {
    lua_getfield(L, -1, name);
    if (!lua_iscfunction(L, -1)) {
      lua_settop(L, -3);
      return;
    }
    lua_pushcclosure(L, f, 1);
  } else {
    lua_pushcclosure(L, f, 0);
  }
  lua_setfield(L, -2, name);
  lua_settop(L, -2);
}

}  // namespace

void script_bound_library_calls(lua_State* L) {
  put(L, LUA_STRLIBNAME, "find", bounded_find, false);
  put(L, LUA_STRLIBNAME, "match", bounded_match, false);
  put(L, LUA_STRLIBNAME, "gmatch", bounded_gmatch, false);
  put(L, LUA_STRLIBNAME, "gsub", bounded_gsub, false);
  put(L, LUA_STRLIBNAME, "rep", bounded_rep, true);
  put(L, LUA_TABLIBNAME, "sort", bounded_sort, true);
}

}  // namespace vantor
