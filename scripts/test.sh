#!/usr/bin/env bash
# Installs what is missing, builds Ondivex with its tests and runs every test; then
# builds the same suite with the address and undefined-behaviour sanitizers and runs
# it again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)

echo "== the same tests under the address and undefined-behaviour sanitizers"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDIVEX_SANITIZE=ON \
      -DONDIVEX_BENCH=OFF > /dev/null
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize && ctest --output-on-failure -j"$(nproc)" --timeout 900)
