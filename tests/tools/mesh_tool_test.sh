#!/bin/bash
# The picture tool's meshes for printing: a size, a thickness, the thickness warning
# that writes nothing unless accepted, what it says of one-sided surfaces, and refused
# values. $1 is the ondivex_picture program.
picture="$1"
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
toro=(--x "cos(u)(2+cos(v))" --y "sin(u)(2+cos(v))" --z "sin(v)" --umax "2 pi" --vmax "2 pi" --density 40)
moebius=(--x "(1+v/2*cos(u/2))cos(u)" --y "(1+v/2*cos(u/2))sin(u)" --z "v/2*sin(u/2)" --umax "2 pi"
         --vmin -1 --vmax 1 --density 40)

# Every format with a size and a thickness.
for archivo in t.3mf t.glb t.obj t.stl t.ply; do
  "$picture" "${toro[@]}" --mesh-size 80 --thickness 1.5 --mesh "$archivo" >out.txt 2>err.txt ||
    fail "$archivo: status $? $(cat err.txt)"
  [ -s "$archivo" ] || fail "$archivo not written"
  [ -s out.txt ] && fail "$archivo: unexpected output $(cat out.txt)"
done
[ "$(head -c 2 t.3mf)" = PK ] || fail "a 3MF file is a zip package"
[ "$(head -c 4 t.glb)" = glTF ] || fail "a glb file starts with its magic"

# The tube's radius is 1: a thickness of 2.5 folds the solid; nothing is written unless accepted.
"$picture" "${toro[@]}" --thickness 2.5 --mesh fold.3mf 2>err.txt
[ $? = 1 ] || fail "fold: status"
grep -q "^The thickness exceeds the radius of curvature near u = .*, v = .*no mesh was written (--accept-folds" err.txt ||
  fail "fold: $(cat err.txt)"
[ -e fold.3mf ] && fail "fold.3mf written"
"$picture" "${toro[@]}" --thickness 2.5 --accept-folds --mesh fold.3mf >out.txt || fail "accepted fold: status $?"
grep -q "^The thickness exceeds the radius of curvature" out.txt || fail "accepted fold: $(cat out.txt)"
[ -s fold.3mf ] || fail "accepted fold.3mf not written"

# One-sided surfaces: said on the standard output, written.
"$picture" "${moebius[@]}" --mesh m.glb >out.txt || fail "moebius: status $?"
grep -q "^The surface is one-sided: the mesh is written as it is" out.txt || fail "moebius: $(cat out.txt)"
"$picture" "${moebius[@]}" --thickness 0.05 --mesh m.3mf >out.txt || fail "thick moebius: status $?"
grep -q "^The surface is one-sided: its thickened solid is one closed shell" out.txt || fail "thick moebius: $(cat out.txt)"
"$picture" --x "(2+cos(u/2)sin(v)-sin(u/2)sin(2v))cos(u)" --y "(2+cos(u/2)sin(v)-sin(u/2)sin(2v))sin(u)" \
  --z "sin(u/2)sin(v)+cos(u/2)sin(2v)" --umax "2 pi" --vmax "2 pi" --density 40 --mesh k.glb >out.txt ||
  fail "klein: status $?"
grep -q "passes through itself: it cannot become a valid solid" out.txt || fail "klein: $(cat out.txt)"

# No drawable triangle (one row of the net is drawable): said, nothing written.
"$picture" --x u --y v --z "exp(10^9*v^2)" --vmin -1 --vmax 1 --density 10 --thickness 1 --mesh none.glb 2>err.txt
[ $? = 1 ] && grep -q "no drawable triangle" err.txt || fail "empty: $(cat err.txt)"
[ -e none.glb ] && fail "none.glb written"
# A 3MF file holds up to a billion millimetres.
"$picture" --x "10^12*u" --density 10 --mesh big.3mf 2>err.txt
[ $? = 1 ] && grep -q "billion millimetres" err.txt || fail "big 3MF: $(cat err.txt)"
"$picture" --x "10^12*u" --density 10 --mesh-size 100 --mesh big.3mf >/dev/null || fail "big 3MF with a size: status $?"

# Malformed or misplaced values: status 2 and the usage text, nothing written.
rm -f ./*
for opciones in "--mesh a.3mf --mesh-size abc" "--mesh a.3mf --thickness -1" "--mesh a.3mf --thickness 2,5" \
    "--mesh a.3mf --mesh-size 1e12" "--thickness 2" "--mesh-size 50" "--accept-folds" "--mesh a.gltf"; do
  eval "\"\$picture\" $opciones" 2>err.txt
  estado=$?
  [ "$estado" = 2 ] || fail "[$opciones]: status $estado"
  [ "$(ls)" = err.txt ] || fail "[$opciones]: files written: $(ls | tr '\n' ' ')"
  rm -f err.txt
done

echo "$fallos failures"
[ "$fallos" = 0 ]
