# The Debian packages the project needs, and a helper that installs the
# missing ones (through sudo when not root). Sourced by the other scripts.
#
# Every package is named here: nothing may rely on a Recommends or on what
# happens to be installed. tests/setup/check_packages.sh holds the build to
# this list.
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

# What every build and its tests need. libqt6opengl6-dev holds the Qt 6
# OpenGL CMake package that Qt Charts depends on; qt6-base-dev only
# recommends it. Qt SVG draws the report's SVG charts into the window's PDF.
BUILD_PACKAGES=(cmake g++ make pkg-config dpkg-dev
                qt6-base-dev qt6-base-private-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev
                qt6-qpa-plugins libgl-dev
                nlohmann-json3-dev nettle-dev
                libgtest-dev libgmock-dev libbenchmark-dev
                fonts-dejavu-core fonts-liberation locales clang-format clang-tidy
                appstream file)

# What the tests use besides the build: Chromium renders the HTML report to
# a PNG and a PDF, and poppler's pdftotext reads the PDF's text back.
TEST_PACKAGES=(chromium poppler-utils)

# The fuzz targets: clang, its libFuzzer runtime, and llvm for llvm-ar and
# llvm-ranlib, which CMake takes for clang where they are installed.
FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm)

# Tools of the benchmarks only: bench/intervals_bench.sh compares the
# intervals with a NumPy script of the same resampling and takes each
# process's peak resident size from GNU time.
BENCH_PACKAGES=(python3-numpy time)
