#!/usr/bin/env bash
# Checks the folder dependencies of the sources against the rules in scripts/deps.txt.
#
#   scripts/check-deps.sh [--edges] [SRC [RULES]]     SRC: src/, RULES: scripts/deps.txt
#
# Reads every `#include "..."` of every .h and .cpp under SRC and maps both the including file
# and the included one to a folder: the top-level folder under SRC, and for the core each folder
# under core/ (core/model, core/app, ...) (files directly in SRC, such as main.cpp, make the folder "."). An include
# resolves from SRC, else from the including file's own folder; one that resolves to no file (a
# generated header) is skipped. Every include across folders must be allowed by the including
# folder's rule; a folder without a rule fails too. Prints each broken rule as file:line and
# exits 1 when there is one (2 for a missing or unreadable rules file), 0 otherwise.
#
# Then prints, for information only, the cycles that remain between the folders outside the
# core: each group of folders that reach one another, the pairs that include each other, and the
# includes between them, counted.
#
# --edges prints every folder's includes of other folders as they are today, in the rules
# file's format, and exits.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
exec python3 - "$ROOT" "$@" <<'PYTHON'
import os
import re
import sys

root = sys.argv[1]
args = sys.argv[2:]
edges_only = False
if args and args[0] == '--edges':
    edges_only = True
    args = args[1:]
src = os.path.abspath(args[0] if len(args) > 0 else os.path.join(root, 'src'))
rules_path = os.path.abspath(args[1] if len(args) > 1 else os.path.join(root, 'scripts', 'deps.txt'))

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(relative):
    """The folder of a path relative to SRC."""
    parts = relative.split('/')
    if len(parts) == 1:
        return '.'
    if parts[0] == 'core' and len(parts) > 2:
        return 'core/' + parts[1]
    return parts[0]


def shown(path):
    """A path as the reader finds it: relative to the working folder when below it."""
    relative = os.path.relpath(path)
    return path if relative.startswith('..') else relative


# Every include across folders: (from folder, to folder) -> [(file, line, text)].
edges = {}
folders = set()
for directory, subdirectories, files in os.walk(src):
    subdirectories.sort()
    for name in sorted(files):
        if not name.endswith(('.h', '.cpp')):
            continue
        path = os.path.join(directory, name)
        relative = os.path.relpath(path, src).replace(os.sep, '/')
        here = folder_of(relative)
        folders.add(here)
        with open(path, encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                if os.path.isfile(os.path.join(src, included)):
                    target = os.path.normpath(included).replace(os.sep, '/')
                elif os.path.isfile(os.path.join(directory, included)):
                    target = os.path.relpath(os.path.normpath(os.path.join(directory, included)), src)
                    target = target.replace(os.sep, '/')
                else:
                    continue
                if target.startswith('../'):
                    continue
                there = folder_of(target)
                if there != here:
                    edges.setdefault((here, there), []).append((path, number, included))

if edges_only:
    for folder in sorted(folders):
        targets = sorted({b for (a, b) in edges if a == folder})
        print(f'{folder}: {" ".join(targets)}'.rstrip())
    sys.exit(0)

# The rules: "folder: allowed folders", "# comment"; "core = folders" names the core, and
# "core" then stands for all of them in a rule.
try:
    with open(rules_path, encoding='utf-8') as f:
        rule_lines = f.read().splitlines()
except OSError as error:
    print(f'{shown(rules_path)}: {error.strerror}', file=sys.stderr)
    sys.exit(2)
core = []
allowed = {}
bad = 0
for number, line in enumerate(rule_lines, 1):
    text = line.split('#', 1)[0].strip()
    if not text:
        continue
    if re.match(r'^core\s*=', text):
        core = text.split('=', 1)[1].split()
        continue
    if ':' not in text:
        print(f'{shown(rules_path)}:{number}: neither "folder: folders" nor "core = folders": {line}')
        bad += 1
        continue
    folder, targets = text.split(':', 1)
    names = []
    for name in targets.split():
        names.extend(core if name == 'core' else [name])
    allowed[folder.strip()] = set(names)

for folder in sorted(folders - set(allowed)):
    print(f'{shown(rules_path)}: no rule for the folder "{folder}"')
    bad += 1
for (here, there), places in sorted(edges.items()):
    if here in allowed and there not in allowed[here]:
        for path, number, included in places:
            print(f'{shown(path)}:{number}: {here} may not include {there} ("{included}")')
            bad += 1

# The cycles between the folders outside the core (informational): strongly connected groups.
windows = sorted(f for f in folders if f not in core and f != '.')
graph = {f: sorted({b for (a, b) in edges if a == f and b in windows}) for f in windows}
index = {}
low = {}
stack = []
on_stack = set()
groups = []


def connect(v):
    index[v] = low[v] = len(index)
    stack.append(v)
    on_stack.add(v)
    for w in graph[v]:
        if w not in index:
            connect(w)
            low[v] = min(low[v], low[w])
        elif w in on_stack:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        group = []
        while True:
            w = stack.pop()
            on_stack.discard(w)
            group.append(w)
            if w == v:
                break
        if len(group) > 1:
            groups.append(sorted(group))


for v in windows:
    if v not in index:
        connect(v)
if groups:
    print('Cycles between window folders (to be removed; they do not fail the check):')
    for group in groups:
        print(f'  {len(group)} folders reach one another: {" ".join(group)}')
        pairs = [(a, b) for a in group for b in group if a < b and (a, b) in edges and (b, a) in edges]
        if pairs:
            print('    include each other: ' + ', '.join(
                f'{a} <-> {b} ({len(edges[(a, b)])} and {len(edges[(b, a)])} includes)' for a, b in pairs))
        for a in group:
            inside = [b for b in graph[a] if b in group]
            if inside:
                print(f'    {a} -> ' + ', '.join(f'{b} ({len(edges[(a, b)])})' for b in inside))
else:
    print('No cycles between window folders.')

if bad:
    print(f'{bad} include(s) break the folder rules of {shown(rules_path)}.')
    sys.exit(1)
print(f'Folder rules of {shown(rules_path)} kept.')
PYTHON
