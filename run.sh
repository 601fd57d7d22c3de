#!/usr/bin/env bash
# Hillvex: set up, build and play or test.
#   ./run.sh play [hillvex options]   install what is missing, build, play
#   ./run.sh test                     install what is missing, build, run every test suite
#                                     (and 20 s of each fuzz target, built by clang)
#   ./run.sh build                    install what is missing, build
# Works on Debian 12 as root or with sudo. Nothing already installed or built is redone.
# HILLVEX_BUILD_DIR picks the build folder (default build/), HILLVEX_JOBS the parallel jobs;
# HILLVEX_FUZZERS=0 leaves the fuzz targets out of a test run (their tests are then skipped).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

verb="${1:-play}"
shift || true

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev libopenal-dev
  libsqlite3-dev nlohmann-json3-dev libfontconfig-dev libgtest-dev libgmock-dev libbenchmark-dev
  libdeflate-dev
  fonts-dejavu-core fonts-noto-core xvfb xauth
  clang libclang-rt-14-dev llvm
)

# The one installer of Debian packages (the cross builds use it too).
. tools/debian/source.sh
install_missing() { debian_install "${PACKAGES[@]}"; }

BUILD_DIR="${HILLVEX_BUILD_DIR:-build}"
build() {
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${HILLVEX_CMAKE_ARGS:-}
  fi
  cmake --build "$BUILD_DIR" -j"${HILLVEX_JOBS:-$(nproc)}"
}

# The libFuzzer targets (fuzz/): a clang build of the engine with the sanitizers, beside
# the game's build, that the test run's fuzz tests use.
build_fuzzers() {
  [ "${HILLVEX_FUZZERS:-1}" = 0 ] && return 0
  local dir="$BUILD_DIR/fuzzers"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHILLVEX_FUZZ=ON
  fi
  cmake --build "$dir" --target fuzzers -j"${HILLVEX_JOBS:-$(nproc)}"
}

case "$verb" in
  play)
    install_missing
    build
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec "$BUILD_DIR/app/hillvex" "$@"
    else
      echo "No display: running the headless demo (a level driven by the autopilot)."
      exec "$BUILD_DIR/app/hillvex" --headless --demo "$@"
    fi
    ;;
  build)
    install_missing
    build
    ;;
  test)
    install_missing
    build
    build_fuzzers
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${HILLVEX_JOBS:-$(nproc)}" "$@"
    ;;
  *)
    echo "usage: $0 play [hillvex options] | $0 test | $0 build" >&2
    exit 2
    ;;
esac
