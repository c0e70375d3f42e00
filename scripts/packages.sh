# Installs the Debian packages named as arguments that are missing
# (through sudo when not root). Sourced by the other scripts.
install_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What every build needs.
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-base-private-dev qt6-charts-dev
                libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
                fonts-liberation)
