# Sourced by the set-up scripts: makes sure the Debian packages the build needs are installed.
# As root it installs what is missing; otherwise it prints the one install line and stops.
HEXPOP_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsdl2-mixer-dev libbox2d-dev libpugixml-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-dejavu-core ccache)

hexpop_ensure_packages() {
  local missing=()
  local pkg
  for pkg in "${HEXPOP_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Hexpop needs these Debian packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# Configures and builds incrementally: hexpop_build BUILD_DIR TARGET [CMake options...]
# (TARGET "all" builds everything).
hexpop_build() {
  local build=$1 target=$2
  shift 2
  cmake -S "$HEXPOP_ROOT" -B "$build" "$@" >/dev/null
  cmake --build "$build" --target "$target" -j"$(nproc)"
}
