#!/usr/bin/env bash
# Hillvex for 64-bit Arm Linux (aarch64), cross-built on an x86-64 Debian 12 machine and run
# under qemu-user-static.
#
#   tools/arm64/build.sh [build]         install what is missing, build build-arm64/
#   tools/arm64/build.sh test [ctest...] build, then every test suite under qemu
#   tools/arm64/build.sh run [hillvex...] build, then the game under qemu (headless by default)
#   tools/arm64/build.sh compare         build both, then the same scripted races on x86-64
#                                        and arm64: the physics hashes must match
#
# Box2D is built from Debian's source package with the game's flags (-ffp-contract=off):
# Debian's arm64 library fuses multiply-adds and gives other bits (docs/PLATFORMS.md).
# HILLVEX_ARM64_BUILD_DIR picks the build folder (default build-arm64/), HILLVEX_JOBS the
# parallel jobs, HILLVEX_CMAKE_ARGS extra CMake arguments.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
. tools/debian/source.sh

verb="${1:-build}"
shift || true

BUILD_DIR="${HILLVEX_ARM64_BUILD_DIR:-build-arm64}"
JOBS="${HILLVEX_JOBS:-$(nproc)}"
ARM64_LIBS=(libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libopenal-dev libsqlite3-dev
  libfontconfig-dev libgtest-dev libgmock-dev libbenchmark-dev libdeflate-dev)

install_missing() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture to dpkg"
    _debian_sudo dpkg --add-architecture arm64
    _debian_sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  fi
  debian_install crossbuild-essential-arm64 qemu-user-static cmake ninja-build pkg-config ccache \
    nlohmann-json3-dev fonts-dejavu-core fonts-noto-core "${ARM64_LIBS[@]/%/:arm64}"
  debian_source "$BUILD_DIR/deps" box2d
}

build() {
  install_missing
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      --toolchain cmake/toolchains/aarch64-linux-gnu.cmake \
      -DHILLVEX_BOX2D_SOURCE="$PWD/$BUILD_DIR/deps/$(debian_source_dir "$BUILD_DIR/deps" box2d)" \
      ${HILLVEX_CMAKE_ARGS:-}
  fi
  cmake --build "$BUILD_DIR" -j"$JOBS"
}

qemu() { qemu-aarch64-static "$@"; }

# One scripted race on a binary: prints its physics hash. $1: "native" or "arm64".
race_hash() {
  local which=$1 level=$2 seconds=$3
  shift 3
  local dir
  dir=$(mktemp -d)
  local bin=(build/app/hillvex)
  [ "$which" = arm64 ] && bin=(qemu-aarch64-static "$BUILD_DIR/app/hillvex")
  SDL_VIDEODRIVER=dummy "${bin[@]}" --headless --data-dir "$dir" --level "$level" \
    --seconds "$seconds" --seed 7 --report "$dir/report.json" "$@" >/dev/null 2>&1
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); print(r["physicsHash"], r["state"], r["distance"])' \
    "$dir/report.json"
  rm -rf "$dir"
}

case "$verb" in
  build)
    build
    ;;
  test)
    build
    # The fuzz smoke runs belong to the native clang build (./run.sh test).
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS" -LE fuzz "$@"
    ;;
  run)
    build
    [ $# -eq 0 ] && set -- --headless --demo
    exec qemu-aarch64-static "$BUILD_DIR/app/hillvex" "$@"
    ;;
  compare)
    build
    ./run.sh build >/dev/null
    fail=0
    same=0
    # The autopilot on two levels of different worlds, and a pressed timeline of throttle,
    # brake and air turns (tools/arm64/scripted_race.json).
    for race in "0 60 --autopilot" "9 60 --autopilot" "3 40 --input tools/arm64/scripted_race.json"; do
      set -- $race
      native=$(race_hash native "$@")
      arm=$(race_hash arm64 "$@")
      verdict=same
      if [ "$native" = "$arm" ]; then same=$((same + 1)); else verdict=DIFFERENT; fail=$((fail + 1)); fi
      printf 'level %-2s %3ss %-45s x86-64 %s | arm64 %s | %s\n' "$1" "$2" "${*:3}" "$native" "$arm" "$verdict"
    done
    echo "physics hashes: $same passed, $fail failed"
    [ "$fail" -eq 0 ]
    ;;
  *)
    echo "usage: $0 [build] | test [ctest options] | run [hillvex options] | compare" >&2
    exit 2
    ;;
esac
