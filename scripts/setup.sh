#!/usr/bin/env bash
# Installs every Debian package Quillmark needs to build, run and test.
# Idempotent: packages already present are skipped, the package lists are
# refreshed at most once per run and only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins
  libgl-dev libegl-dev libxkbcommon-dev
  libicu-dev qtkeychain-qt6-dev
  libsimdjson-dev nlohmann-json3-dev libcpp-httplib-dev libsqlite3-dev libqrencode-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  clang libclang-rt-14-dev
  qt6-webengine-dev xdg-utils libphonenumber-dev fonts-noto-color-emoji
  fonts-dejavu-core dbus libzxing-dev iproute2 util-linux weston qt6-wayland xvfb
  desktop-file-utils appstream libxml2-utils qt6-translations-l10n
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
echo "setup: all packages present"
