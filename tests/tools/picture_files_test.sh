#!/bin/bash
# The picture tool's files: a write cut short (a file size limit; a full disk does the
# same) fails with status 1 and leaves the older file whole. $1 is the ondivex_picture
# program.
picture="$1"
carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT
cd "$carpeta" || exit 1
fallos=0
fail() { echo "FAIL $*"; fallos=$((fallos + 1)); }

viejo="$(head -c 20000 /dev/zero | tr '\0' o)"
casos=(--out:old.png --mesh:old.stl --mesh:old.obj --proy:old2.png)
if "$picture" --help 2>&1 | grep -q -- --study; then casos+=(--study:old.pdf); fi
for caso in "${casos[@]}"; do
  opcion="${caso%%:*}" archivo="${caso#*:}"
  printf '%s' "$viejo" >"$archivo"
  # SIGXFSZ ignored: a write past the limit fails with EFBIG instead of killing.
  (trap '' XFSZ; ulimit -f 4; exec "$picture" --density 30 "$opcion" "$archivo") 2>err.txt
  estado=$?
  [ "$estado" = 1 ] || fail "$caso: status $estado"
  grep -q "^cannot write $archivo: File too large" err.txt || fail "$caso: message [$(cat err.txt)]"
  [ "$(cat "$archivo")" = "$viejo" ] || fail "$caso: the older file changed"
  rm -f "$archivo" err.txt
done
[ -z "$(ls)" ] || fail "files left: $(ls | tr '\n' ' ')"

echo "$fallos failures"
[ "$fallos" = 0 ]
