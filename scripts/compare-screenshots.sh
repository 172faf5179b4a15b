#!/usr/bin/env bash
# Compares two folders of window pictures (the every-window test writes one under
# build/<kind>/tests/screenshots/every-window/), picture by picture with ImageMagick:
#   scripts/compare-screenshots.sh BEFORE_DIR AFTER_DIR [DIFF_DIR]
# prints one line a picture with the count of pixels that differ (or why none could be counted),
# writes a difference picture of each changed one into DIFF_DIR when given, and fails when any
# picture differs or is found in one folder only.
set -u

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 BEFORE_DIR AFTER_DIR [DIFF_DIR]" >&2
    exit 2
fi
before=$1
after=$2
diffs=${3:-}
for dir in "$before" "$after"; do
    if [ ! -d "$dir" ]; then
        echo "$0: no folder $dir" >&2
        exit 2
    fi
done
if ! command -v compare >/dev/null || ! command -v identify >/dev/null; then
    echo "$0: ImageMagick's compare and identify are needed" >&2
    exit 2
fi
[ -n "$diffs" ] && mkdir -p "$diffs"

names=$( (cd "$before" && ls -- *.png 2>/dev/null; cd - >/dev/null && cd "$after" && ls -- *.png 2>/dev/null) | sort -u)
if [ -z "$names" ]; then
    echo "$0: no pictures in either folder" >&2
    exit 2
fi

failed=0
printf '%-40s %s\n' "window" "pixels different"
for name in $names; do
    a=$before/$name
    b=$after/$name
    window=${name%.png}
    if [ ! -f "$a" ] || [ ! -f "$b" ]; then
        printf '%-40s %s\n' "$window" "only in $([ -f "$a" ] && echo "$before" || echo "$after")"
        failed=1
        continue
    fi
    sizeA=$(identify -format '%wx%h' "$a")
    sizeB=$(identify -format '%wx%h' "$b")
    if [ "$sizeA" != "$sizeB" ]; then
        printf '%-40s %s\n' "$window" "size $sizeA before, $sizeB after"
        failed=1
        continue
    fi
    out=${diffs:+$diffs/$name}
    pixels=$(compare -metric AE "$a" "$b" "${out:-null:}" 2>&1)
    pixels=${pixels%% *}
    printf '%-40s %s\n' "$window" "$pixels"
    if [ "$pixels" != "0" ]; then
        failed=1
    elif [ -n "$out" ]; then
        rm -f "$out"
    fi
done
exit $failed
