#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages Ondivex needs to build, run and test,
# skipping the ones already present.
set -euo pipefail
packages=(g++ cmake make libgtest-dev libbenchmark-dev qt6-base-dev fonts-liberation locales-all
          xvfb xauth libmuparser-dev poppler-utils
          libqt6printsupport6 python3
          dpkg-dev help2man python3-markdown appstream desktop-file-utils lintian
          libtinygltf-dev lib3mf-dev)
# node and npm run the glTF validator in the tests; a node already installed from
# elsewhere (which carries its own npm) is kept.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
