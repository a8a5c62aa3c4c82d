# Shared by run.sh and test.sh: install what the build, the tests and the
# program need from Debian's packages, then configure and build.
set -euo pipefail

FUX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUX_BUILD="${FUX_BUILD:-$FUX_ROOT/build}"
# Lets ccache share objects between checkouts of the same tree.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$FUX_ROOT")}"
# The libraries compile against precompiled Qt headers; ccache reuses objects
# made with them only when it may ignore the header's time stamps.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

FUX_PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-httpserver-dev qt6-websockets-dev qt6-translations-l10n
  libqt6sql6-sqlite libgl-dev
  libbenchmark-dev
  fonts-liberation
  xvfb xauth x11-utils
  tinyproxy poppler-utils chromium
  python3-icalendar tzdata
  dpkg-dev file desktop-file-utils appstream man-db systemd
  clang libclang-rt-dev
)

fux_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

fux_install_packages() {
  local missing=()
  local pkg
  for pkg in "${FUX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    fux_sudo apt-get update -qq
    fux_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

fux_build() {
  local build_dir="${1:-$FUX_BUILD}"
  shift || true
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$FUX_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${FUX_BUILD_TYPE:-Release}" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$build_dir" --parallel "$(nproc)"
}
