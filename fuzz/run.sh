#!/usr/bin/env bash
# Fuzzing of every outside input with libFuzzer (clang, AddressSanitizer, UBSan).
#
#   fuzz/run.sh N [TARGET...]             N minutes for each target (every target if none named)
#   fuzz/run.sh --seconds S [TARGET...]   S seconds each (the test suite runs 20 s of each)
#
# Options before the first target:
#   --build-dir DIR   where the clang build lives (default: build/fuzzers, or $HILLVEX_FUZZ_BUILD_DIR)
#   --no-build        use the targets already built there (exit 77 when one is missing)
#
# Each target starts from its committed seed corpus fuzz/corpus/<target>/ plus what earlier runs
# found (DIR/corpus/<target>/, where new inputs go); a crash is saved as DIR/crashes/<target>/*.
# One line per target: inputs tried, corpus size and the result. Exit 1 when any target failed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=""
build_dir="${HILLVEX_FUZZ_BUILD_DIR:-build/fuzzers}"
do_build=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --build-dir) build_dir="$2"; shift 2 ;;
    --no-build) do_build=0; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *)
      if [ -z "$seconds" ] && [ ${#targets[@]} -eq 0 ] && [[ "$1" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
        seconds=$(awk -v m="$1" 'BEGIN { printf "%d", m * 60 }')
      else
        targets+=("$1")
      fi
      shift ;;
  esac
done
if [ -z "$seconds" ]; then
  echo "usage: fuzz/run.sh N [TARGET...]  |  fuzz/run.sh --seconds S [TARGET...]" >&2
  exit 2
fi
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^  \(fuzz_[a-z_]*\)$/\1/p' fuzz/targets.cmake)
fi

if [ "$do_build" = 1 ]; then
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHILLVEX_FUZZ=ON >/dev/null
  fi
  cmake --build "$build_dir" --target fuzzers -j"${HILLVEX_JOBS:-$(nproc)}" >/dev/null
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/sanitizers/lsan.supp}"
# The targets read assets only through their input; the store and files go to a scratch folder.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export HILLVEX_ASSETS="$PWD/assets"

failed=0
total=0
printf '%-20s %12s %8s %s\n' target inputs corpus result
for t in "${targets[@]}"; do
  bin="$build_dir/fuzz/$t"
  if [ ! -x "$bin" ]; then
    echo "$t: not built (run fuzz/run.sh without --no-build)" >&2
    [ "$do_build" = 0 ] && exit 77
    failed=1
    continue
  fi
  corpus="$build_dir/corpus/$t"
  crashes="$build_dir/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  log="$build_dir/logs/$t.log"
  mkdir -p "$(dirname "$log")"
  set +e
  "$bin" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=2560 \
    -max_len=65536 -artifact_prefix="$crashes/" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  total=$((total + runs))
  size=$(find "$corpus" "fuzz/corpus/$t" -type f 2>/dev/null | wc -l)
  if [ $rc -eq 0 ]; then
    result=ok
  else
    result="FAILED (exit $rc, see $log)"
    failed=1
    grep -m3 -E 'ERROR|SUMMARY|runtime error' "$log" >&2 || true
  fi
  printf '%-20s %12s %8s %s\n' "$t" "$runs" "$size" "$result"
done
printf '%-20s %12s\n' total "$total"
exit $failed
