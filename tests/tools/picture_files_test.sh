#!/bin/bash
# The picture tool's files and options: a write cut short (a file size limit; a full disk
# does the same) fails with status 1 and leaves the older file whole; a document gives
# the surface, the vector and the frame; malformed or repeated options are refused with
# the usage text. $1 is the ondivex_picture program.
picture="$1"
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

viejo="$(head -c 20000 /dev/zero | tr '\0' o)"
casos=(--out:old.png --mesh:old.stl --mesh:old.obj --mesh:old.glb --mesh:old.3mf --proy:old2.png)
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
rm -f ./*

# Malformed numbers and repeated options: status 2 and the usage text, nothing written.
for opciones in "--zoom 3abc" "--zoom 2.5" "--zoom ''" "--mesh a.obj --mesh b.obj" "--out a.png --out b.png" \
    "--umax 2 --umax 3"; do
  eval "\"\$picture\" $opciones" 2>err.txt
  estado=$?
  [ "$estado" = 2 ] || fail "[$opciones]: status $estado"
  grep -q "^Usage: ondivex_picture" err.txt || fail "[$opciones]: no usage text: $(cat err.txt)"
  [ "$(ls)" = err.txt ] || fail "[$opciones]: files written: $(ls | tr '\n' ' ')"
  rm -f err.txt
done

# A document: the same pictures as its data given as options; its frame (after the
# eleventh line) turns the projection panel; a vector option drops that frame.
toro='cos(u)(2+sin(v))\r\nsin(u)(2-sin(v))\r\ncos(v)\r\n0\r\n6.28318530717959\r\n0\r\n6.28318530717959\r\n40\r\n1\r\n0\r\n2\r\n'
printf "$toro" >plain.ovx
printf "${toro}projection plane axes\r\n0\r\n1\r\n0\r\n-0.89442719099991587856\r\n0\r\n0.44721359549995793928\r\n" >turned.ovx
"$picture" plain.ovx --proy plain.png --persp plain_persp.png || fail "plain document: status $?"
"$picture" --umax 6.28318530717959 --vmax 6.28318530717959 --density 40 --px 1 --pz 2 --proy options.png \
  --persp options_persp.png || fail "options: status $?"
"$picture" turned.ovx --proy turned.png || fail "turned document: status $?"
"$picture" turned.ovx --px 1 --proy overridden.png || fail "overridden document: status $?"
cmp -s plain.png options.png || fail "a document draws as its data given as options"
cmp -s plain_persp.png options_persp.png || fail "the perspective panel of a document"
cmp -s plain.png turned.png && fail "the document's frame is not used"
cmp -s plain.png overridden.png || fail "a vector option keeps the document's frame"
# However short, a non-zero vector keeps its direction, as in the window.
"$picture" --umax 6.28318530717959 --vmax 6.28318530717959 --density 40 --px "10^(-13)" --pz "2*10^(-13)" \
  --proy tiny.png || fail "tiny vector: status $?"
"$picture" --umax 6.28318530717959 --vmax 6.28318530717959 --density 40 --px 1 --pz 2 --proy unit.png
cmp -s tiny.png unit.png || fail "a tiny vector draws as its direction"
printf 'u\r\nv\r\n' >short.ovx
"$picture" short.ovx 2>err.txt
[ $? = 2 ] && grep -q "line 3" err.txt || fail "a short document: $(cat err.txt)"

# STL, PLY and glTF hold 32-bit floats: a figure beyond their range is refused, naming its
# largest coordinate; OBJ takes it.
for archivo in big.stl big.ply big.glb; do
  "$picture" --x "10^50*u" --density 20 --mesh "$archivo" 2>err.txt
  estado=$?
  [ "$estado" = 1 ] || fail "$archivo: status $estado"
  grep -q "largest coordinate, 6.2832e+50, is beyond the 32-bit floats" err.txt || fail "$archivo: $(cat err.txt)"
  [ -e "$archivo" ] && fail "$archivo written"
done
"$picture" --x "10^50*u" --density 20 --mesh big.obj || fail "big.obj: status $?"
# A pole sets no merging scale: the mesh of 1/u has its triangles.
"$picture" --x u --y v --z "1/u" --umin -1 --umax 1 --vmin -1 --vmax 1 --density 90 --mesh pole.obj 2>err.txt ||
  fail "pole: $(cat err.txt)"

# A sequence of frames: one picture per value, both ends included, numbered from 0; the
# first is the member --set draws where the members are all of one size (the view is
# that of the first widest member).
rm -f ./*
"$picture" --z "cos(v) + t" --density 20 --frames t=0:1:3 --persp f%02d.png --param p%d.png || fail "frames: status $?"
[ "$(ls f*.png p*.png | tr '\n' ' ')" = "f00.png f01.png f02.png p0.png p1.png p2.png " ] || fail "frames: $(ls)"
"$picture" --z "cos(v) + t" --density 20 --set t=0 --persp first.png
cmp -s f00.png first.png || fail "the first frame is the member at the first value"
cmp -s f00.png f01.png && fail "the frames differ"
cmp -s p0.png p2.png || fail "the parameter panel of a figure that moves as a whole is the same"
rm -f f*.png p*.png first.png
for opciones in "--frames t=0:1 --out f%d.png" "--frames t=0:1:3 --out f.png" "--frames t=0:1:3 --out f%d%d.png" \
    "--frames t=0:1:3 --out f%s.png" "--frames t=0:1:3 --sphere s%d.png" "--frames t=0:1:3 --mesh m%d.obj" \
    "--frames x=0:1:3 --out f%d.png" "--set t" "--set q=1/u"; do
  eval "\"\$picture\" --z 't' $opciones" 2>err.txt
  estado=$?
  [ "$estado" = 2 ] || fail "$opciones: status $estado"
  [ -z "$(ls ./*.png ./*.obj 2>/dev/null)" ] || fail "$opciones: files written"
done
rm -f err.txt

# --umbilics marks the ellipsoid's umbilics in the three panels (smoothed too); for a
# sphere it says every point is umbilical and marks nothing.
elipsoide=(--x "3cos(u)cos(v)" --y "2sin(u)cos(v)" --z "sin(v)" --vmin "-pi/2" --vmax "pi/2" --density 40)
"$picture" "${elipsoide[@]}" --param e_param.png --proy e_proy.png --persp e_persp.png || fail "ellipsoid: status $?"
salida="$("$picture" "${elipsoide[@]}" --umbilics --param u_param.png --proy u_proy.png --persp u_persp.png)" ||
  fail "ellipsoid umbilics: status $?"
[ -z "$salida" ] || fail "ellipsoid umbilics printed [$salida]"
for panel in param proy persp; do
  cmp -s "e_$panel.png" "u_$panel.png" && fail "no umbilic marked in the $panel panel"
done
"$picture" "${elipsoide[@]}" --umbilics --smooth 2 --param u_smooth.png || fail "smoothed umbilics: status $?"
esfera=(--x "cos(u)cos(v)" --y "sin(u)cos(v)" --z "sin(v)" --vmin "-pi/2" --vmax "pi/2" --density 30)
"$picture" "${esfera[@]}" --param s_plain.png || fail "sphere: status $?"
salida="$("$picture" "${esfera[@]}" --umbilics --param s_umb.png)" || fail "sphere umbilics: status $?"
[ "$salida" = "Every point is umbilical." ] || fail "sphere umbilics printed [$salida]"
cmp -s s_plain.png s_umb.png || fail "the sphere's points are marked"

echo "$fallos failures"
[ "$fallos" = 0 ]
