#!/usr/bin/env bash
# Installs every Debian package the build, the app, the tests and the tools need.
# Skips apt entirely when all of them are present, so a second run is instant.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ make pkg-config ccache
  qtbase5-dev qtdeclarative5-dev libqt5svg5-dev libqt5opengl5-dev
  libopenal-dev libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libzip-dev
  rapidjson-dev
  # QML run time
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
  qml-module-qtquick-layouts qml-module-qtgraphicaleffects qml-module-qttest
  libqt5svg5 qtdeclarative5-dev-tools
  qml-module-qt-labs-folderlistmodel
  # virtual display, GL, fonts
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core x11-apps imagemagick
  fonts-wqy-microhei
  # test peers and tools
  sox ffmpeg mosquitto mosquitto-clients
  python3-gi gir1.2-gst-rtsp-server-1.0 gir1.2-gstreamer-1.0 gir1.2-gst-plugins-base-1.0
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly
  # fuzzing
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  case "$p" in \#*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${#missing[@]} package(s): ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
