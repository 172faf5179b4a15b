#!/usr/bin/env bash
# Builds the release build with the benchmarks, runs every benchmark and prints one table:
# figure, median, target, pass. Exits non-zero when a figure misses its target or a benchmark
# failed.
#
#   scripts/bench.sh             build and run everything
#   scripts/bench.sh --no-build  run what build/release holds
#
# The start-up, idle and quit figures run the real program in fresh processes against a
# private JACK server with the simulated instrument, with libraries of 10,000 and 100,000
# programs; without a DISPLAY an Xvfb is started for
# the run when it is installed, so the program shows a real window as for a user.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/build/release
JOBS=${JOBS:-3}
# Every benchmark program, one per line (add new ones at the end).
BENCHES=(
  startup_bench
  quit_bench
  display_bench
  received_parameters_bench
  records_bench
  params_bench
  skins_bench
  sysex_bench
  bank_receive_bench
  bank_transmit_bench
  banks_bench
  midi_setup_bench
  category_view_bench
  drag_bench
  poly_lanes_bench
  program_write_bench
  library_bench
  gated_bench
  z08_bench
  phantom_bench
  xy_pad_bench
  clock_runner_bench
  poly_window_bench
  search_bench
  vpiano_bench
  os_update_bench
  morpher_bench
  breeding_bench
  genetics_bench
  templates_bench
  globals_bench
)

if [ "${1:-}" != "--no-build" ]; then
  bash scripts/setup.sh
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  # A compiler's or linker's warning fails the build (CMakeLists.txt).
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANEL_TESTS=ON -DCORVANEL_SANITIZE=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${launcher[@]}" >/dev/null
  cmake --build "$BUILD" -j"$JOBS" --target corvanel ver2sim "${BENCHES[@]}"
fi

OUT=$(mktemp -d)
XVFB_PID=""
cleanup() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$OUT"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 80 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      break
    fi
  done
fi

# Each program's own repetitions stand; others run three times for their median.
status=0
for bench in "${BENCHES[@]}"; do
  echo "running $bench ..." >&2
  if ! "$BUILD/bench/$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$OUT/$bench.json" --benchmark_out_format=json >/dev/null 2>"$OUT/$bench.err"; then
    echo "$bench failed:" >&2
    tail -5 "$OUT/$bench.err" >&2
    status=1
  fi
done

python3 - "$OUT" <<'EOF' || status=1
import glob, json, os, sys

# (benchmark, counter or None for its time) -> (target, unit, how to compare). A benchmark may
# also carry its own target as the counter target_ms.
TRANSFERS = ["BM_ReceiveBankThroughWindow", "BM_ReceiveAllUserBanks", "BM_TransmitBank", "BM_SendWindowRun", "BM_OsUpdate"]
TARGETS = {
    ("BM_ColdStartToWindow", None): (300.0, "ms", "max"),
    # The main thread's processor time (the time column also holds waits of a busy machine).
    ("BM_DisplaySound_LayerPanelsAndRepaint", "cpu_time"): (3.0, "ms", "max"),
    ("BM_IdleCpu", "cpu_percent"): (1.0, "%", "max"),
    ("BM_IdleCpu", "main_thread_percent"): (0.0, "%", "max"),
    ("BM_QuitOnSignal", None): (300.0, "ms", "max"),
    ("BM_CategoryClick", None): (3.0, "ms", "max"),
    ("BM_PadDragFlood", "bytes_per_s"): (3125.0, "B/s", "max"),
    ("BM_PadDragFlood", "last_leave_ms"): (20.0, "ms", "max"),
}
# Transfers over the paced link: at least 95% of wire speed, the program's work at most 2% of
# the wire time.
for name in TRANSFERS:
    TARGETS[(name, "wire_share_percent")] = (95.0, "%", "min")
    TARGETS[(name, "program_percent_of_wire")] = (2.0, "%", "max")
# Counters shown as rows of their own.
COUNTERS = {"BM_IdleCpu": ["cpu_percent", "main_thread_percent", "jack_thread_percent", "jack_wakes_per_s"], "BM_ColdStartToWindow": ["program_ms"],
            "BM_DisplaySound_LayerPanelsAndRepaint": ["cpu_time"],
            "BM_PadDragFlood": ["cpu_us_per_drag", "bytes_per_s", "last_leave_ms", "last_arrival_ms"]}
for name in TRANSFERS:
    COUNTERS[name] = ["wire_share_percent", "program_percent_of_wire"]
UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

rows, failed = [], False
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    try:
        data = json.load(open(path))
    except ValueError:
        continue
    runs = {}
    for b in data.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            runs[name] = {"error": b.get("error_message", "failed")}
            continue
        agg = b.get("aggregate_name")
        if agg and agg != "median":
            continue
        if name in runs and not agg:
            continue  # a median exists or will replace this single run
        runs[name] = b
    for name, b in runs.items():
        base = name.split("/")[0]
        if "error" in b:
            rows.append((name, "FAILED", "", "no", b["error"]))
            failed = True
            continue
        ms = b["real_time"] * UNITS.get(b.get("time_unit", "ns"), 1e-6)
        figures = []
        if base not in ("BM_IdleCpu",):
            figures.append((name, None, ms, "ms"))
        for c in COUNTERS.get(base, []):
            if c in b:
                figures.append((name + " " + c, c, b[c], "%" if c.endswith("percent") else c.split("_")[1] if "_" in c else ""))
        for label, counter, value, unit in figures:
            target = TARGETS.get((base, counter))
            if not target and counter is None and "target_ms" in b:
                target = (b["target_ms"], "ms", "max")
            if target:
                limit, tunit, how = target
                ok = value >= limit - 1e-9 if how == "min" else value <= limit + 1e-9
                failed |= not ok
                sign = ">=" if how == "min" else "<="
                rows.append((label, f"{value:.3f} {tunit}", f"{sign} {limit:g} {tunit}", "yes" if ok else "NO", ""))
            else:
                rows.append((label, f"{value:.3f} {unit}", "-", "-", ""))

w = max(len(r[0]) for r in rows) if rows else 10
print(f"{'figure':<{w}}  {'median':>16}  {'target':>12}  pass")
for label, value, target, ok, note in rows:
    print(f"{label:<{w}}  {value:>16}  {target:>12}  {ok}" + (f"  ({note})" if note else ""))
sys.exit(1 if failed else 0)
EOF
exit $status
