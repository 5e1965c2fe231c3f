#!/usr/bin/env python3
"""Fails when a service interface keeps an operation with a body that its
table of kept no-ops does not name.

The title reaches most subsystems through service interfaces: a lower layer
calls them and the title (init/ or game/) implements them. An operation that
keeps a default body (`{}`, `return 0;`, a body defined out of line) compiles
whether or not the title overrides it, so a missing connection goes unseen:
the tests override it in their fixtures and the running title does nothing.
Every virtual operation of every class in the headers below must therefore
be pure, or have a row in tools/service_noops.txt saying why it keeps its
body:

    <header path> <operation> | <reason>

The operation is its bare name, or Class::name where two classes of one
header share it. Rows are sorted by header path, then operation; a row that
names no kept body any more fails as well, so the table stays true.

    tools/check-service-noops.py [--list] [--root DIR] [--table FILE] [HEADER...]

--list prints every kept body with its row's reason. Headers given on the
command line replace the list below (the tool's own test uses that).
"""
import argparse
import os
import re
import sys

# The service interfaces' headers: every class in them is scanned.
HEADERS = [
    # Script host, scripted entities, widget toolkit, sound front end, text.
    "core/bases/entity_script_bridge.h",
    "core/people/user_ref.h",
    "core/text/action_queue.h",
    "core/text/text_drawing.h",
    "entities/scripted/scripted_services.h",
    "script/script_game.h",
    "sound/frontend/sound_game_services.h",
    "ui/toolkit/ui_game_services.h",
    # Game flow, participants, world, the render layer's play source, the
    # play phase, the spawn patterns' targets.
    "entities/participants/participant_fire_services.h",
    "entities/participants/participant_services.h",
    "entities/world_services.h",
    "game/flow/flow_services.h",
    "game/play/play_phase.h",
    "game/spawn/spawn_targets.h",
    "render/play/play_source.h",
    # Start-up loads, sessions, online services, records and requests.
    "core/session/online_session_services.h",
    "core/session/session_services.h",
    "data/records/player_record_services.h",
    "data/records/save_scheduler.h",
    "data/requests/request_services.h",
    "frontend/flow/startup_state.h",
    "online/people/picture_cache.h",
    "online/platform/platform_host.h",
    "online/services/online_game_services.h",
    "online/services/online_services.h",
]


def blank_comments_and_literals(src):
    """The source with comments and the insides of literals blanked, lines kept."""
    out = []
    i, n = 0, len(src)
    while i < n:
        if src.startswith("//", i):
            j = src.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", src[i:j]))
            i = j
        elif src[i] in "\"'":
            quote, j = src[i], i + 1
            while j < n and src[j] != quote and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            out.append(quote + " " * (j - i - 1) + quote)
            i = j + 1
        else:
            out.append(src[i])
            i += 1
    return "".join(out)


def closing(s, i, open_ch, close_ch):
    """The index of the bracket closing the one at i."""
    depth = 0
    for j in range(i, len(s)):
        if s[j] == open_ch:
            depth += 1
        elif s[j] == close_ch:
            depth -= 1
            if depth == 0:
                return j
    raise ValueError("unbalanced %s at offset %d" % (open_ch, i))


CLASS_RE = re.compile(r"(?<!enum\s)\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{")
VIRTUAL_RE = re.compile(r"\bvirtual\b")


def kept_bodies(path, src):
    """(line, class, operation, body) for each virtual operation that is not pure."""
    s = blank_comments_and_literals(src)
    found = []
    for m in CLASS_RE.finditer(s):
        name, start = m.group(1), m.end() - 1
        end = closing(s, start, "{", "}")
        i = start + 1
        while i < end:
            # Only the class's own members: nested bodies are skipped whole.
            if s[i] == "{":
                i = closing(s, i, "{", "}") + 1
                continue
            v = VIRTUAL_RE.match(s, i)
            if not v:
                i += 1
                continue
            j, paren = v.end(), 0
            while j < end:
                ch = s[j]
                if ch in "([":
                    paren += 1
                elif ch in ")]":
                    paren -= 1
                elif paren == 0 and ch in ";{":
                    break
                j += 1
            decl = s[v.end():j]
            op = re.match(r"[^(]*?(~?\w+)\s*\(", decl)
            op = op.group(1) if op else decl.strip()
            if s[j] == "{":
                close = closing(s, j, "{", "}")
                body = " ".join(src[j:close + 1].split())
                i = close + 1
            else:
                body = None
                i = j + 1
            if op.startswith("~") or re.search(r"=\s*(0|default|delete)\s*$", decl):
                continue
            line = s.count("\n", 0, v.start()) + 1
            found.append((line, name, op, body if body is not None else "(defined out of line)"))
    return found


ROW_RE = re.compile(r"^(\S+)\s+(\S+)\s*\|\s*(.*\S)\s*$")


def read_table(path):
    rows, problems = [], []
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            if not text.strip() or text.startswith("#"):
                continue
            m = ROW_RE.match(text.rstrip("\n"))
            if not m:
                problems.append("%s:%d: not '<header> <operation> | <reason>': %s" % (path, number, text.strip()))
                continue
            rows.append((m.group(1), m.group(2), m.group(3), number))
    keys = [(h, op) for h, op, _, _ in rows]
    if keys != sorted(keys):
        for (a, b) in zip(rows, rows[1:]):
            if (a[0], a[1]) > (b[0], b[1]):
                problems.append("%s:%d: out of order: %s %s comes after %s %s" % (path, b[3], b[0], b[1], a[0], a[1]))
    seen = set()
    for h, op, _, number in rows:
        if (h, op) in seen:
            problems.append("%s:%d: %s %s named twice" % (path, number, h, op))
        seen.add((h, op))
    return rows, problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--list", action="store_true", help="print every kept body and its reason")
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ap.add_argument("--table", default=None)
    ap.add_argument("headers", nargs="*")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    table = args.table or os.path.join(root, "tools", "service_noops.txt")
    headers = args.headers or HEADERS

    rows, problems = read_table(table)
    reasons = {(h, op): reason for h, op, reason, _ in rows}
    used = set()
    missing, kept = [], []
    for header in headers:
        full = os.path.join(root, header)
        if not os.path.isfile(full):
            problems.append("%s: listed header not found" % header)
            continue
        with open(full, encoding="utf-8") as f:
            src = f.read()
        try:
            bodies = kept_bodies(header, src)
        except ValueError as e:
            problems.append("%s: %s" % (header, e))
            continue
        for line, cls, op, body in bodies:
            key = next((k for k in ((header, cls + "::" + op), (header, op)) if k in reasons), None)
            if key is None:
                missing.append("%s:%d %s::%s %s" % (header, line, cls, op, body))
            else:
                used.add(key)
                kept.append("%s:%d %s::%s | %s" % (header, line, cls, op, reasons[key]))
    for h, op, _, number in rows:
        if (h, op) not in used and h in headers:
            problems.append("%s:%d: %s %s keeps no body any more: remove the row" % (table, number, h, op))

    if args.list:
        print("\n".join(kept))
    if missing:
        problems.append("service operations with a body and no row in %s (make them pure and implement them "
                        "in the title, or add a row saying why the body stays):\n  %s" %
                        (os.path.relpath(table, root), "\n  ".join(missing)))
    if problems:
        for p in problems:
            print("check-service-noops: " + p, file=sys.stderr)
        return 1
    print("check-service-noops: %d kept bodies in %d service headers, each with its reason" % (len(kept), len(headers)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
