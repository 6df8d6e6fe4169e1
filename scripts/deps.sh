#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Runs apt-get as root (or via sudo).
# The SDL2 libraries and the fonts are part of the base list: the optimised build draws the window and
# the headless screenshots with them. LAME (libmp3lame-dev) encodes the synthesised sound effects;
# the headless JDK builds the JNI bridge and runs its tests against a real Java VM. --window adds a
# virtual X server for trying the window on a machine without a display (xvfb-run); --fuzz adds
# clang++ and its libFuzzer runtime for scripts/fuzz.sh.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config git clang-format
      libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev rapidjson-dev libpugixml-dev
      libcpp-httplib-dev libpng-dev libfreetype-dev
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core fonts-wqy-microhei
      libmp3lame-dev openjdk-17-jdk-headless)
for arg in "$@"; do
  case $arg in
    --window) pkgs+=(xvfb xauth) ;;
    --fuzz) pkgs+=(clang libclang-rt-dev) ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
