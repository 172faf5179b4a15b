#!/usr/bin/env bash
# Lists the process-wide mutable variables of the sources, one a line as
#   file:line: kind: name
# and then their total and the total of each kind. Kinds:
#   namespace  a variable defined at namespace scope (also in an unnamed namespace, and an inline
#              variable of a header) that is neither const nor constexpr
#   local      a function-local static that is neither const nor constexpr (static locals of
#              lambdas and member functions included)
#   member     a static data member that is neither const nor constexpr, counted where the class
#              declares it (its definition in a .cpp is not counted again)
# A variable counts as const when `const` or `constexpr` qualifies the variable itself: a
# `const char *name` (a pointer that can be changed) counts, a `const QString name` does not.
# `extern` declarations are not definitions and do not count; `thread_local` ones do. Templates
# count as what they declare: a class template's static data member (one variable per
# instantiation, as process-wide as any), a variable template, a function template's static.
#
#   scripts/count-globals.sh [--kept LIST] [SRC]          SRC: src/
#
# With --kept, LIST names the variables that stay process-wide, one a line as
#   path: name: why it stays
# (`#` starts a comment line). Then every variable found that is not on it, and every line of it
# that names no variable found, is reported after the total, and the script exits with 1 when
# there is any: a new process-wide variable is either given its reason there or moved.
#
# How: not a C++ parser but a careful scan of the text. Comments, string and character literals
# and preprocessor lines are blanked; the rest is split into tokens, and braces are followed to
# tell namespace, class and function scopes from initializers. At namespace and class scope
# every declaration up to its `;` is read; in function bodies every statement that starts with
# `static`. A declaration whose name is followed by `(` is a function. Code that hides
# declarations in macros is not seen.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
KEPT=
if [ "${1:-}" = --kept ]; then
  KEPT=$2
  shift 2
fi
exec python3 - "${1:-$ROOT/src}" "$KEPT" <<'PYTHON'
import os
import re
import sys

src = os.path.abspath(sys.argv[1])
kept_list = sys.argv[2] if len(sys.argv) > 2 else ''

TOKEN = re.compile(r'[A-Za-z_]\w*|\d[\w.\']*|::|->|\.\.\.|"|\S')


def blank(text):
    """Comments, literals and preprocessor lines as spaces; newlines stay, so lines keep."""
    out = []
    i = 0
    n = len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == '#':
            # A preprocessor line, with its continuations.
            while i < n and text[i] != '\n':
                if text[i] == '\\' and i + 1 < n and text[i + 1] == '\n':
                    out.append('\n')
                    i += 2
                    continue
                i += 1
            continue
        if c == '\n':
            out.append(c)
            line_start = True
            i += 1
            continue
        if c in ' \t\r':
            out.append(c)
            i += 1
            continue
        line_start = False
        if text.startswith('//', i):
            while i < n and text[i] != '\n':
                i += 1
            continue
        if text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:end]))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            end = text.find(')' + raw.group(1) + '"', i)
            end = n if end < 0 else end + len(raw.group(1)) + 2
            out.append('""' + re.sub(r'[^\n]', ' ', text[i + 2:end]))
            i = end
            continue
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + ' ' * (j - i - 1) + (c if j < n else ''))
            i = j + 1
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def tokens(text):
    result = []
    for number, line in enumerate(text.split('\n'), 1):
        pending_quote = False
        for match in TOKEN.finditer(line):
            t = match.group()
            if t == '"':
                # A blanked string literal: its two quotes become one token.
                pending_quote = not pending_quote
                if pending_quote:
                    result.append(('"str"', number))
                continue
            if t == "'":
                continue
            result.append((t, number))
    return result


def matching(toks, i, open_, close):
    """Index of the token closing the bracket at i."""
    depth = 0
    for j in range(i, len(toks)):
        if toks[j][0] == open_:
            depth += 1
        elif toks[j][0] == close:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


SKIP_START = {'using', 'typedef', 'friend', 'static_assert', 'namespace', 'return',
              'public', 'private', 'protected', 'signals', 'slots', 'Q_SIGNALS', 'Q_SLOTS',
              'Q_OBJECT', 'Q_GADGET', 'Q_ENUM', 'Q_PROPERTY', 'Q_DISABLE_COPY', 'operator'}
TYPE_KEYS = {'class', 'struct', 'union', 'enum'}


def without_template_head(decl):
    """The declaration after its template parameter lists (template <...>), or None for an
    explicit instantiation (template class X<int>;), which declares nothing new."""
    k = 0
    while k < len(decl) and decl[k][0] == 'template':
        if k + 1 >= len(decl) or decl[k + 1][0] != '<':
            return None
        depth = 0
        for j in range(k + 1, len(decl)):
            if decl[j][0] == '<':
                depth += 1
            elif decl[j][0] == '>':
                depth -= 1
                if depth == 0:
                    break
        k = j + 1
    return decl[k:]


def has_initializer(words):
    """Whether an '=' outside brackets follows the name (the '=' of operator= does not count)."""
    depth = 0
    in_operator = False
    for w in words:
        if w == 'operator':
            in_operator = True
        elif w == '(':
            in_operator = False
            depth += 1
        elif w == ')':
            depth -= 1
        elif w == '=' and depth == 0 and not in_operator:
            return True
    return False


def declarator(decl):
    """(name, is_function, is_const) of a declaration's first declarator, or None."""
    words = [t for t, _ in decl]
    if 'operator' in words and not has_initializer(words[:words.index('operator')]):
        return None  # an operator function
    # The declarator ends at the first top-level '=', '{', ',', ':' (bit field) or the end.
    depth = 0
    end = len(words)
    for k, w in enumerate(words):
        if w in '([<':
            depth += 1
        elif w in ')]>':
            depth -= 1
        elif depth == 0 and w in ('=', '{', ',') and k > 0:
            end = k
            break
    head = words[:end]
    # A function: a name (or operator) directly followed by a parameter list at depth 0.
    depth = 0
    for k, w in enumerate(head):
        if w == '<':
            depth += 1
        elif w == '>':
            depth -= 1
        elif w == '(' and depth == 0 and k > 0:
            before = head[k - 1]
            if before == 'operator' or (k > 1 and head[k - 2] == 'operator'):
                return None
            if re.match(r'[A-Za-z_]\w*$', before) and before not in ('decltype', 'alignas', 'sizeof'):
                inside = head[k + 1:matching(head, k, '(', ')')]
                # "T name(args)" is a variable only when the arguments are plainly values.
                if inside and all(re.match(r'\d|"str"|true$|false$|nullptr$|[-+,.]$', x) for x in inside):
                    break
                return (before, True, False)
            break
    # The name: the last identifier of the head outside brackets, not a keyword.
    depth = 0
    name = None
    name_at = None
    for k, w in enumerate(head):
        if w in '([':
            depth += 1
        elif w in ')]':
            depth -= 1
        elif w == '<':
            depth += 1
        elif w == '>':
            depth -= 1
        elif depth == 0 and re.match(r'[A-Za-z_]\w*$', w) and w not in (
                'const', 'constexpr', 'static', 'inline', 'thread_local', 'volatile', 'mutable',
                'extern', 'unsigned', 'signed', 'constinit'):
            name = w
            name_at = k
    if name is None:
        return None
    # Qualified names: the whole A::b.
    k = name_at
    qualified = name
    while k >= 2 and head[k - 1] == '::':
        owner = k - 2
        if head[owner] == '>':  # a class template's member: A<T>::b, named A::b
            depth = 0
            while owner >= 0:
                depth += {'>': 1, '<': -1}.get(head[owner], 0)
                if depth == 0:
                    break
                owner -= 1
            owner -= 1
        if owner < 0 or not re.match(r'[A-Za-z_]\w*$', head[owner]):
            break
        qualified = head[owner] + '::' + qualified
        k = owner
    specifiers = head[:k]
    # const of the variable itself: constexpr anywhere, "const" right before the name (T *const),
    # or a leading const with no pointer after it.
    depth = 0
    outside = []  # the specifiers outside template brackets
    for w in specifiers:
        if w == '<':
            depth += 1
        elif w == '>':
            depth -= 1
        elif depth == 0:
            outside.append(w)
    is_const = ('constexpr' in outside or (outside and outside[-1] == 'const')
                or ('const' in outside and '*' not in outside[outside.index('const'):]))
    return (qualified, False, is_const)


found = []          # (path, line, kind, name)
members = set()     # Class::member of every counted static member


def record(path, decl, kind, scope_names):
    decl = without_template_head(decl)
    if decl is None:
        return
    words = [t for t, _ in decl]
    if not words or words[0] in SKIP_START or words[0] == 'extern' and '=' not in words:
        return
    if words[0] in TYPE_KEYS and not {'{', '=', '{body}'} & set(words) and len(words) <= 4:
        return  # a forward declaration
    if kind == 'member' and 'static' not in words:
        return
    if kind == 'local' and words[0] not in ('static', 'thread_local'):
        return
    if '{body}' in words:
        # A class or enum defined in the declaration: variables of it follow its body, if any.
        at = words.index('{body}')
        names = [w for w in words[at + 1:] if re.match(r'[A-Za-z_]\w*$', w) and w != 'const']
        if not names:
            return
        name, is_function = names[0], False
        is_const = 'const' in words[:at] or 'constexpr' in words[:at] or words[at + 1:at + 2] == ['const']
    else:
        result = declarator(decl)
        if not result:
            return
        name, is_function, is_const = result
    if is_function or is_const:
        return
    if kind == 'member':
        members.add(scope_names[-1] + '::' + name)
    slot = 'function' in words and words.index('function') < (words.index(name) if name in words else len(words))
    found.append((path, decl[0][1], kind, name, slot))


def scan(path, toks, start, end, kind, scope_names):
    """Reads the declarations of a namespace ('namespace') or class ('member') scope."""
    i = start
    decl = []
    while i < end:
        t, line = toks[i]
        if t == ';':
            record(path, decl, kind, scope_names)
            decl = []
            i += 1
            continue
        if t in ('public', 'private', 'protected', 'signals', 'slots', 'Q_SIGNALS', 'Q_SLOTS') \
                and not decl and i + 1 < end and toks[i + 1][0] == ':':
            i += 2
            continue
        if not decl and re.match(r'Q_[A-Z_]+$|[A-Z][A-Z0-9_]{3,}$', t) and i + 1 < end and toks[i + 1][0] == '(':
            i = matching(toks, i + 1, '(', ')') + 1  # a macro: Q_OBJECT(...), Q_DECLARE_METATYPE(...)
            continue
        if not decl and re.match(r'Q_[A-Z_]+$', t):
            i += 1
            continue
        if t == '(':
            close = matching(toks, i, '(', ')')
            decl.extend(toks[i:close + 1])
            i = close + 1
            continue
        if t == '{':
            close = matching(toks, i, '{', '}')
            # A template's parameter list (its default arguments included) says nothing of
            # what the braces hold: a class template's body is read as a class's.
            words = [w for w, _ in (without_template_head(decl) or [])]
            top_eq = has_initializer(words)
            if words[:1] == ['namespace'] or words == ['extern', '"str"']:
                inner = scope_names + ([words[1]] if len(words) > 1 and words[0] == 'namespace' else [])
                scan(path, toks, i + 1, close, 'namespace', inner)
                decl = []
                i = close + 1
                continue
            type_key = next((k for k, w in enumerate(words) if w in TYPE_KEYS), None)
            if not top_eq and type_key is not None and ')' not in words[type_key:]:
                names = [w for w in words[type_key + 1:] if re.match(r'[A-Za-z_]\w*$', w)
                         and w not in ('final', 'public', 'private', 'protected', 'virtual', 'class')]
                if words[type_key] != 'enum':
                    scan(path, toks, i + 1, close, 'member', scope_names + [names[0] if names else '?'])
                # What follows the body up to ';' may declare variables of the type.
                decl.append(('{body}', line))
                i = close + 1
                continue
            init_list = False
            if ')' in words:
                last_paren = len(words) - 1 - words[::-1].index(')')
                init_list = ':' in words[last_paren:] and not top_eq
            previous = words[-1] if words else ''
            if top_eq or (init_list and re.match(r'[A-Za-z_]\w*$|>', previous)) \
                    or (not init_list and re.match(r'[A-Za-z_]\w*$|\]|>', previous) and ')' not in words[-2:]
                        and previous not in ('const', 'override', 'final', 'noexcept', 'mutable', 'try')
                        and not (')' in words and words.count('(') and previous in ('const',))):
                # An initializer (or a lambda in one, whose statics count): part of the declaration.
                scan_function(path, toks, i + 1, close, scope_names)
                decl.extend(toks[i:close + 1])
                i = close + 1
                continue
            # A function body.
            scan_function(path, toks, i + 1, close, scope_names)
            decl = []
            i = close + 1
            if i < end and toks[i][0] == ';':
                i += 1
            continue
        decl.append((t, line))
        i += 1
    if decl:
        record(path, decl, kind, scope_names)


def scan_function(path, toks, start, end, scope_names):
    """Finds the static statements of a function body (nested lambdas and blocks included)."""
    at_start = True
    i = start
    while i < end:
        t, _ = toks[i]
        if at_start and t in ('static', 'thread_local'):
            j = i
            depth = 0
            while j < end and not (toks[j][0] == ';' and depth == 0):
                if toks[j][0] in '({[':
                    depth += 1
                elif toks[j][0] in ')}]':
                    depth -= 1
                j += 1
            record(path, toks[i:j], 'local', scope_names)
            i = j
            continue
        at_start = t in (';', '{', '}') or (t == ':' and i > 0 and toks[i - 1][0] in ('default', 'public', 'private', 'protected'))
        i += 1


for directory, subdirectories, files in os.walk(src):
    subdirectories.sort()
    for name in sorted(files):
        if not name.endswith(('.h', '.cpp')):
            continue
        path = os.path.join(directory, name)
        with open(path, encoding='utf-8', errors='replace') as f:
            toks = tokens(blank(f.read()))
        scan(os.path.relpath(path), toks, 0, len(toks), 'namespace', [])



def defines_member(entry):
    """The definition in a .cpp of a static member already counted in its class."""
    path, line, kind, name, slot = entry
    if kind != 'namespace' or '::' not in name:
        return False
    owner, _, member = name.rpartition('::')
    return owner.split('::')[-1] + '::' + member in members


found = [entry for entry in found if not defines_member(entry)]
for path, line, kind, name, slot in found:
    print(f'{path}:{line}: {kind}: {name}' + (' (std::function)' if slot else ''))
counts = {k: sum(1 for f in found if f[2] == k) for k in ('namespace', 'local', 'member')}
slots = sum(1 for f in found if f[4])
print(f'{len(found)} process-wide mutable variables: {counts["namespace"]} at namespace scope, '
      f'{counts["local"]} function-local statics, {counts["member"]} static data members; '
      f'{slots} of them std::function slots, {len(found) - slots} others')

if kept_list:
    kept = {}
    with open(kept_list, encoding='utf-8') as f:
        for number, text in enumerate(f, 1):
            text = text.strip()
            if not text or text.startswith('#'):
                continue
            parts = [part.strip() for part in text.split(': ', 2)]
            if len(parts) != 3 or not all(parts):
                print(f'{kept_list}:{number}: not "path: name: why it stays"')
                sys.exit(1)
            kept[(parts[0], parts[1])] = number
    unlisted = [e for e in found if (e[0], e[3]) not in kept]
    listed = {(e[0], e[3]) for e in found}
    stale = sorted((number, key) for key, number in kept.items() if key not in listed)
    for path, line, kind, name, slot in unlisted:
        print(f'not on {kept_list}: {path}:{line}: {kind}: {name}')
    for number, (path, name) in stale:
        print(f'{kept_list}:{number}: {path}: {name}: no such variable')
    if unlisted or stale:
        sys.exit(1)
PYTHON
