#!/usr/bin/env bash
# Shared set-up for ./test and ./play: installs missing Debian packages and
# configures/builds one CMake tree. Sourced, not run.

BRAKMOOR_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-14 libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libpugixml-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  libstb-dev librsvg2-bin sox libsox-fmt-all
  default-jdk-headless
)

brakmoor_install_packages() {
  local missing=()
  for pkg in "${BRAKMOOR_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local line="apt-get install -y ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Brakmoor needs these Debian packages. Please run as root:" >&2
    echo "  apt-get update && $line" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
}

# brakmoor_build DIR [cmake args...]: configure once, then build incrementally.
brakmoor_build() {
  local dir="$1"; shift
  export CCACHE_DIR="${CCACHE_DIR:-$BRAKMOOR_ROOT/build/.ccache}"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$BRAKMOOR_ROOT" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j "$(nproc)"
}
