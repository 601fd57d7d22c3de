#!/usr/bin/env bash
# Hillvex in the browser: WebAssembly with Debian's emscripten (3.1.6).
#
#   tools/web/build.sh            install what is missing, build the libraries once, build
#                                 the game; the page is build-web/www/ (tools/web/serve.sh)
#   tools/web/build.sh clean      forget the game build (the libraries stay)
#
# The libraries come from Debian's source packages (apt-get source), built for wasm32 once
# into build-web/deps/ (HILLVEX_WEB_DEPS moves that cache): SDL2, FreeType, HarfBuzz,
# SDL2_ttf (with both, so Devanagari is shaped), SDL2_image (its own PNG/JPEG code),
# SQLite, nlohmann-json, and Box2D, which the game's own build compiles with its flags.
# emscripten's "ports" would download their sources and cannot be used here; OpenAL is
# emscripten's built-in Web Audio implementation.
# Everything is built with -pthread: the platform layer's worker threads need it, and the
# page then needs cross-origin isolation (serve.sh sends the headers).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
. tools/debian/source.sh
ROOT=$PWD

OUT="$ROOT/build-web"
DEPS="${HILLVEX_WEB_DEPS:-$OUT/deps}"
mkdir -p "$DEPS"
DEPS="$(cd "$DEPS" && pwd)"
SRC="$DEPS/src"
PREFIX="$DEPS/prefix"
JOBS="${HILLVEX_JOBS:-$(nproc)}"

if [ "${1:-}" = clean ]; then
  rm -rf "$OUT/game" "$OUT/www"
  exit 0
fi

# tcl makes SQLite's single-file amalgamation; python3 runs emscripten.
debian_install emscripten cmake ninja-build make gcc tcl python3 dpkg-dev \
  fonts-dejavu-core fonts-noto-core
debian_source "$SRC" libsdl2 libsdl2-ttf libsdl2-image freetype harfbuzz box2d sqlite3 \
  nlohmann-json3
src() { echo "$SRC/$(debian_source_dir "$SRC" "$1")"; }
# emscripten's JavaScript passes need Debian's node-acorn; a Node.js not from Debian does
# not look in Debian's module folder by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread"
# The game's own flags: it catches exceptions (bad JSON in a data file), which emscripten
# turns off by default; tools/web/compat gives libc++ 13 the C++20 <coroutine> names and
# the float <charconv> functions.
GAME_FLAGS="-pthread -fexceptions -isystem $ROOT/tools/web/compat -Wno-deprecated-experimental-coroutine"
# Libraries are found in the prefix only (never the build machine's /usr).
CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX")

# dep NAME CMAKE-ARGS...: configure, build and install one library from its source folder
# once; a stamp in the prefix marks it done.
dep() {
  local name=$1 dir=$2
  shift 2
  [ -f "$PREFIX/.built-$name" ] && return 0
  echo "== building $name for wasm32"
  rm -rf "$DEPS/build/$name"
  emcmake cmake -S "$dir" -B "$DEPS/build/$name" "${CMAKE_COMMON[@]}" "$@" >"$DEPS/$name.log" 2>&1 ||
    { tail -30 "$DEPS/$name.log"; exit 1; }
  cmake --build "$DEPS/build/$name" -j"$JOBS" >>"$DEPS/$name.log" 2>&1 &&
    cmake --install "$DEPS/build/$name" >>"$DEPS/$name.log" 2>&1 ||
    { tail -30 "$DEPS/$name.log"; exit 1; }
  touch "$PREFIX/.built-$name"
}

mkdir -p "$PREFIX"
dep nlohmann-json "$(src nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON

if [ ! -f "$PREFIX/.built-sqlite" ]; then
  echo "== building sqlite for wasm32"
  # The amalgamation is made by the source tree's own tools on the build machine; only
  # the resulting sqlite3.c is compiled for wasm32.
  rm -rf "$DEPS/build/sqlite"
  mkdir -p "$DEPS/build/sqlite" "$PREFIX/include" "$PREFIX/lib"
  (
    cd "$DEPS/build/sqlite"
    "$(src sqlite3)/configure" --disable-tcl --disable-readline >configure.log 2>&1
    make -j"$JOBS" sqlite3.c >make.log 2>&1
    # No extensions loaded from files; the store is only ever used from one thread at a
    # time but the library stays thread-safe since the build has threads.
    emcc -O2 -pthread -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 \
      -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -c sqlite3.c -o sqlite3.o
    emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$PREFIX/include/"
  ) || { echo "sqlite build failed (see $DEPS/build/sqlite)"; exit 1; }
  touch "$PREFIX/.built-sqlite"
fi

dep freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
dep harfbuzz "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
dep sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
  -DSDL_PTHREADS=ON
dep sdl2-image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
# SDL2_image 2.6.3's package file asks for libjpeg and libpng even when stb_image reads
# both formats; with the stb backend nothing needs them.
sed -i -E 's/^if\(SDL2IMAGE_(JPG|PNG) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
dep sdl2-ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON

# The files the page's file system holds: the assets the game reads at run time (not the
# art sources or notes) and the fonts fontconfig would find on the desktop.
FS="$OUT/fs"
rm -rf "$FS"
mkdir -p "$FS/fonts"
(cd "$ROOT" && find assets -type f ! -path 'assets/art/src/*' ! -name '*.md' \
  ! -name contact_sheet.png -exec cp --parents -t "$FS" {} +)
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
  /usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf \
  /usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf "$FS/fonts/"

echo "== building the game for wasm32"
if [ ! -f "$OUT/game/build.ninja" ]; then
  emcmake cmake -S . -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DHILLVEX_BUILD_TESTS=OFF -DHILLVEX_BUILD_BENCH=OFF \
    -DHILLVEX_BOX2D_SOURCE="$(src box2d)" -DHILLVEX_WEB_FS="$FS" \
    -DCMAKE_C_FLAGS="$GAME_FLAGS" -DCMAKE_CXX_FLAGS="$GAME_FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$GAME_FLAGS" ${HILLVEX_CMAKE_ARGS:-}
fi
cmake --build "$OUT/game" -j"$JOBS" --target hillvex

WWW="$OUT/www"
mkdir -p "$WWW"
for f in hillvex.js hillvex.wasm hillvex.data hillvex.worker.js; do
  cp "$OUT/game/app/$f" "$WWW/$f"
done
cp tools/web/index.html "$WWW/index.html"
ls -l "$WWW"
