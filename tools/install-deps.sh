#!/usr/bin/env bash
# Installs the Debian packages Brenquil needs. `tools/install-deps.sh run` installs what building
# and running the program need; with no argument (or `all`) it adds the test, benchmark and fuzz
# tools and the X server, input method and screenshot tools that the desktop tests drive.
set -euo pipefail
run_packages=(
  build-essential cmake ninja-build pkg-config
  libcairo2-dev libpango1.0-dev libsdl2-dev libiniparser-dev libicu-dev libibus-1.0-dev
  fonts-nanum fonts-dejavu-core fonts-dejavu-extra
)
test_packages=(
  clang-format libgtest-dev libgmock-dev libbenchmark-dev
  clang-16 libclang-rt-16-dev
  xvfb xauth imagemagick xdotool xclip ibus ibus-hangul dbus-x11 desktop-file-utils
  appstream dpkg-dev lintian librsvg2-bin
)
case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: tools/install-deps.sh [run|all]" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
