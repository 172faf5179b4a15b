#!/usr/bin/env bash
# Runs scripts/count-globals.sh on a small tree made here that holds one of each thing it must
# count and of each it must leave out, and compares its whole output with the expected one.
#
#   tests/scripts/count-globals_test.sh [path of count-globals.sh]
set -uo pipefail
SCRIPT=${1:-$(cd "$(dirname "$0")/../.." && pwd)/scripts/count-globals.sh}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/src/n"
cat >"$WORK/src/n/A.h" <<'CPP'
#pragma once

#include <functional>

namespace N {

extern int declared; // a declaration: counted where it is defined
inline int counter = 0; // counted: an inline variable of a header
inline constexpr int Max = 3; // constexpr
const char *name = "x; y"; // counted: the pointer can change
const char *const fixed = "y"; // const pointer
std::function<void(int)> hook; // counted, a slot
void f(int); // functions
int g(int a, int b);
const std::array<const char *, 2> names = {"a", "b"}; // const

class C
{
public:
    static int s_count; // counted here, not at its definition
    static constexpr int K = 1; // constexpr
    static const QString Text; // const
    static void g(); // a function
    static std::function<void()> onChange; // counted, a slot
    int plain = 0; // no static
    C() : plain{1} { static int made = 0; ++made; } // counted: made
    C &operator=(const C &) { return *this; } // an operator
};

} // namespace N
CPP
cat >"$WORK/src/n/A.cpp" <<'CPP'
#include "n/A.h"

// static int commented = 0;
int N::declared = 0; // counted: the definition
int N::C::s_count = 0; // counted in the class already
const QString N::C::Text = "t"; // const
std::function<void()> N::C::onChange;

namespace {
QString table[3]; // counted
const QString fixedText = QStringLiteral("a { b"); // const; the brace in the text is no brace
struct
{
    int a;
} anon; // counted
constexpr struct
{
    int b;
} table2[] = {{1}}; // constexpr
} // namespace

int count()
{
    static int calls = 0; // counted
    static const int k = 2; // const
    static_assert(sizeof(int) == 4);
    return ++calls;
}

auto l = [] { // counted, and the static in the lambda
    static int inLambda;
    return inLambda;
};

extern "C" void handler(int) // a function of C linkage: its body is no namespace scope
{
    int local = 0;
    (void)local;
}

extern "C" {
int inBlock; // counted: a C linkage block is namespace scope
}
CPP
cat >"$WORK/src/n/B.h" <<'CPP'
#pragma once

enum class Kind { One, Two };

// One variable per T: each template below is as process-wide as a plain variable.
template <typename T, Kind K = Kind::One>
class Held
{
public:
    static T *get() { return s_held; } // a function
    static constexpr int Limit = 2; // constexpr
private:
    static inline T *s_held = nullptr; // counted: a class template's static member
};

template <class T>
struct Made
{
    static int s_made; // counted here, not at its definition
};
template <class T>
int Made<T>::s_made = 0;

template <typename T>
inline T zero{}; // counted: a variable template

template <typename T = int>
T next()
{
    static T last{}; // counted
    return ++last;
}

template class Made<int>; // an explicit instantiation
template <typename T> class Later; // a declaration
CPP
expected='src/n/A.cpp:4: namespace: N::declared
src/n/A.cpp:10: namespace: table
src/n/A.cpp:12: namespace: anon
src/n/A.cpp:24: local: calls
src/n/A.cpp:31: local: inLambda
src/n/A.cpp:30: namespace: l
src/n/A.cpp:42: namespace: inBlock
src/n/A.h:8: namespace: counter
src/n/A.h:10: namespace: name
src/n/A.h:12: namespace: hook (std::function)
src/n/A.h:20: member: s_count
src/n/A.h:24: member: onChange (std::function)
src/n/A.h:26: local: made
src/n/B.h:13: member: s_held
src/n/B.h:19: member: s_made
src/n/B.h:25: namespace: zero
src/n/B.h:30: local: last
17 process-wide mutable variables: 9 at namespace scope, 4 function-local statics, 4 static data members; 2 of them std::function slots, 15 others'
actual=$(cd "$WORK" && "$SCRIPT" src 2>&1)
if [ "$actual" != "$expected" ]; then
  echo "count-globals.sh counted otherwise:"
  diff <(echo "$expected") <(echo "$actual")
  exit 1
fi

# The list of what stays: each variable found is on it with a reason, and nothing else is.
total=$(echo "$expected" | tail -1)
cat >"$WORK/kept.txt" <<'LIST'
# what stays
src/n/A.cpp: N::declared: a reason
src/n/A.cpp: table: a reason
src/n/A.cpp: anon: a reason
src/n/A.cpp: calls: a reason
src/n/A.cpp: inLambda: a reason
src/n/A.cpp: l: a reason
src/n/A.cpp: inBlock: a reason
src/n/A.h: counter: a reason
src/n/A.h: name: a reason
src/n/A.h: hook: a reason
src/n/A.h: s_count: a reason
src/n/A.h: onChange: a reason
src/n/A.h: made: a reason: with a colon
src/n/B.h: s_held: a reason
src/n/B.h: s_made: a reason
src/n/B.h: zero: a reason
src/n/B.h: last: a reason
LIST
status=0
check() { # name, list, expected exit status, expected lines after the total
  local got code
  got=$(cd "$WORK" && "$SCRIPT" --kept "$2" src 2>&1)
  code=$?
  got=$(echo "$got" | sed -n "/^$total\$/,\$p" | tail -n +2)
  if [ "$code" != "$3" ] || [ "$got" != "$4" ]; then
    echo "count-globals.sh --kept, $1: exit $code (expected $3), reported:"
    echo "$got"
    status=1
  fi
}
check "every variable listed" "$WORK/kept.txt" 0 ""
grep -v ' made:' "$WORK/kept.txt" >"$WORK/unlisted.txt"
check "one not listed" "$WORK/unlisted.txt" 1 "not on $WORK/unlisted.txt: src/n/A.h:26: local: made"
{ cat "$WORK/kept.txt"; echo "src/n/A.h: gone: moved away"; } >"$WORK/stale.txt"
check "one listed that is gone" "$WORK/stale.txt" 1 "$WORK/stale.txt:19: src/n/A.h: gone: no such variable"
{ cat "$WORK/kept.txt"; echo "src/n/A.h: made"; } >"$WORK/noreason.txt"
check "a line without a reason" "$WORK/noreason.txt" 1 "$WORK/noreason.txt:19: not \"path: name: why it stays\""
[ "$status" = 0 ] || exit 1
echo "count-globals.sh: counted as expected"
