#!/usr/bin/env bash
# Installs what is missing, builds Ondivex and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Ondivex needs a display; without one, start it as: xvfb-run -s '-screen 0 1024x768x24' build/Ondivex" >&2
  exit 1
fi
exec build/Ondivex
