#!/bin/bash
# The desktop entry passes desktop-file-validate and the AppStream metainfo (as the build
# configured it, with the version) passes appstreamcli validate, offline.
# $1 the desktop entry, $2 the metainfo file.
fallos=0
for programa in desktop-file-validate appstreamcli; do
  command -v "$programa" >/dev/null || { echo "FAIL $programa is missing (scripts/setup.sh installs it)"; exit 1; }
done
if ! salida="$(desktop-file-validate "$1" 2>&1)" || grep -qiE "error|warning" <<<"$salida"; then
  echo "FAIL desktop-file-validate $1: $salida"
  fallos=$((fallos + 1))
fi
if ! salida="$(appstreamcli validate --no-net --no-color "$2" 2>&1)" || grep -qE "^[EW]:" <<<"$salida"; then
  echo "FAIL appstreamcli validate $2: $salida"
  fallos=$((fallos + 1))
fi
[ "$fallos" = 0 ] && echo "desktop entry and metainfo: valid"
exit $((fallos > 0))
