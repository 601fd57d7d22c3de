# Sourced by run.sh and the cross builds (tools/arm64, tools/web): Debian packages and
# source packages.
#
#   debian_install PKG...          apt-get install what is missing (as root or with sudo)
#   debian_source DEST PKG...      unpack Debian's source package PKG (patches applied) into
#                                  DEST/<pkg>-<version>/, once; prints nothing. The folder
#                                  of each is then $(debian_source_dir DEST PKG).
#
# Source packages need a deb-src line: when apt has none, one is added beside each
# configured binary archive (same mirrors, same suites), so nothing new is reached.

_debian_sudo() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

debian_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  _debian_sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  _debian_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

_debian_have_sources() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

_debian_add_sources() {
  _debian_have_sources && return 0
  echo "Adding deb-src lines for Debian's source packages"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" |
      _debian_sudo tee "/etc/apt/sources.list.d/hillvex-src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      _debian_sudo tee /etc/apt/sources.list.d/hillvex-src.list >/dev/null
  fi
  _debian_sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

debian_source_dir() {
  local dest=$1 pkg=$2
  cat "$dest/.$pkg.dir" 2>/dev/null || true
}

debian_source() {
  local dest=$1
  shift
  mkdir -p "$dest"
  local pkg need=()
  for pkg in "$@"; do
    local d
    d=$(debian_source_dir "$dest" "$pkg")
    [ -n "$d" ] && [ -d "$dest/$d" ] || need+=("$pkg")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  debian_install dpkg-dev
  _debian_add_sources
  for pkg in "${need[@]}"; do
    # apt-get source unpacks into the current folder; the .dsc names the version.
    (cd "$dest" && apt-get source -qq --download-only "$pkg" >/dev/null)
    local dsc
    dsc=$(cd "$dest" && ls -t "${pkg}"_*.dsc | head -1)
    local ver=${dsc#${pkg}_}
    ver=${ver%.dsc}
    local up=${ver#*:}
    up=${up%-*}
    (cd "$dest" && rm -rf "$pkg-$up" && dpkg-source --no-check -x "$dsc" "$pkg-$up" >/dev/null)
    echo "$pkg-$up" >"$dest/.$pkg.dir"
  done
}
