#!/usr/bin/env bash
# Soak: races across all 24 levels with random seeds, then one long race, under the
# sanitizer build. Reports crashes, sanitizer and leak reports, peak memory and open files.
#
#   tools/reliability/soak.sh [RACES] [LONG_SECONDS] [JOBS]   (default 100, 1800, 4)
#
# HILLVEX_BIN picks the binary (default build-asan/app/hillvex, the -DHILLVEX_SANITIZE=ON
# build). Each race drives 90 s of game time on the autopilot in one data folder that
# carries over from race to race; the long race drives LONG_SECONDS of game time. Memory
# (VmRSS) and open files are sampled from /proc twice a second. Prints one table; exit 1
# on any crash or sanitizer report.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
races="${1:-100}"
long="${2:-1800}"
jobs="${3:-4}"
bin="${HILLVEX_BIN:-build-asan/app/hillvex}"
[ -x "$bin" ] || { echo "no $bin: build the sanitizer build first" >&2; exit 2; }
work=$(mktemp -d /tmp/hillvex-soak.XXXXXX)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp"

# Runs one race; writes "<exit> <peak rss kB> <peak fds> <rss at 10%> <rss at 90%>" to $4.
race() {
  local level=$1 seconds=$2 data=$3 out=$4
  "$bin" --headless --level "$level" --autopilot --seconds "$seconds" --seed "$RANDOM" \
    --data-dir "$data" >"$out.log" 2>&1 &
  local pid=$! peak=0 fds=0 n=0 rss
  local samples=()
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    if [ -n "$rss" ]; then
      samples+=("$rss")
      [ "$rss" -gt "$peak" ] && peak=$rss
      n=$(ls "/proc/$pid/fd" 2>/dev/null | wc -l)
      [ "$n" -gt "$fds" ] && fds=$n
    fi
    sleep 0.5
  done
  wait "$pid"; local rc=$?
  local count=${#samples[@]} early=0 late=0
  if [ "$count" -gt 0 ]; then
    early=${samples[$((count / 10))]}
    late=${samples[$((count * 9 / 10))]}
  fi
  echo "$rc $peak $fds $early $late" >"$out"
}

start=$SECONDS
# Races in JOBS lanes; each lane has its data folder and runs its races one after another.
lane() {
  local l=$1 i
  mkdir -p "$work/data$l"
  for ((i = l; i < races; i += jobs)); do race $((i % 24)) 90 "$work/data$l" "$work/race$i"; done
}
for l in $(seq 0 $((jobs - 1))); do lane "$l" & done
wait
racesWall=$((SECONDS - start))
start=$SECONDS
race 0 "$long" "$work/long-data" "$work/long"
longWall=$((SECONDS - start))

crashes=0 reports=0 leaks=0 peak=0 fds=0
for f in "$work"/race*[0-9] "$work/long"; do
  read -r rc rss n _ _ <"$f"
  [ "$rc" -ne 0 ] && crashes=$((crashes + 1))
  grep -q 'runtime error\|ERROR: AddressSanitizer' "$f.log" && reports=$((reports + 1))
  grep -q 'LeakSanitizer' "$f.log" && leaks=$((leaks + 1))
  [ "$rss" -gt "$peak" ] && peak=$rss
  [ "$n" -gt "$fds" ] && fds=$n
done
read -r longRc longPeak longFds longEarly longLate <"$work/long"
levels=$((races < 24 ? races : 24))

printf '%-34s %s\n' "soak" "$races races on $levels levels (90 s each, random seeds) + one ${long} s race"
printf '%-34s %s\n' "binary" "$bin"
printf '%-34s %s\n' "crashes (exit != 0)" "$crashes"
printf '%-34s %s\n' "sanitizer reports" "$reports"
printf '%-34s %s\n' "leak reports" "$leaks"
printf '%-34s %s\n' "peak RSS, any run (MB)" "$((peak / 1024))"
printf '%-34s %s\n' "peak open files, any run" "$fds"
printf '%-34s %s\n' "long race: exit" "$longRc"
printf '%-34s %s\n' "long race: RSS at 10% / 90% (MB)" "$((longEarly / 1024)) / $((longLate / 1024))"
printf '%-34s %s\n' "long race: peak open files" "$longFds"
printf '%-34s %s\n' "wall time: races / long race (s)" "$racesWall / $longWall"
[ $crashes -eq 0 ] && [ $reports -eq 0 ] && [ $leaks -eq 0 ]
