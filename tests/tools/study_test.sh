#!/bin/bash
# The picture tool's --study: one PDF page with the study's texts, written with no
# display and under a comma locale. $1 is the ondivex_picture program.
picture="$1"
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

if ! env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=de_DE.UTF-8 \
    "$picture" --umin "-pi" --umax pi --study study.pdf 2>err.txt; then
  fail "--study: status $?, $(cat err.txt)"
fi
paginas="$(pdfinfo study.pdf 2>/dev/null | sed -n 's/^Pages: *//p')"
[ "$paginas" = 1 ] || fail "pages: [$paginas]"
# pdftotext gives runs of spaces as one.
texto="$(pdftotext -raw study.pdf - 2>/dev/null)"
for linea in "Locus in Parameter Plane" "Locus in Projection Plane" "x(u,v) = cos(u)(2+sin(v))" \
    "z(u,v) = cos(v)" "-3.142 < u < 3.142 0.000 < v < 6.283" \
    "Projection vector = (0.000, 0.000, 1.000)"; do
  grep -qF -- "$linea" <<<"$texto" || fail "no line [$linea] in: $texto"
done

# Only the file asked for is written: no default picture beside it.
[ "$(ls)" = "$(printf 'err.txt\nstudy.pdf')" ] || fail "files written: $(ls | tr '\n' ' ')"
# With no file asked for, the shaded picture goes to the default file.
"$picture" || fail "no options: status $?"
[ -s ondivex_picture.png ] || fail "no default picture"

# A file that cannot be written is an error, and nothing is left behind.
if "$picture" --study missing/study.pdf 2>/dev/null; then fail "an unwritable --study succeeded"; fi
[ ! -e missing ] || fail "a folder was created"

# Plain pictures and OBJ, STL and PLY meshes load neither the GUI nor the mesh format
# libraries: the study's page and .glb and .3mf meshes are written by the helper
# ondivex_picture_full, to which the tool hands the whole command.
if objdump -p "$picture" | grep -E "NEEDED +(libQt|lib3MF|libtinygltf)" >/dev/null; then
  fail "the picture tool links: $(objdump -p "$picture" | grep -E 'NEEDED +(libQt|lib3MF|libtinygltf)' | tr -s ' ')"
fi
rm -f ./*.png ./*.pdf
"$picture" --study s.pdf --persp p.png --mesh m.obj 2>err.txt || fail "study and pictures: status $?, $(cat err.txt)"
for archivo in s.pdf p.png m.obj; do [ -s "$archivo" ] || fail "study and pictures: no $archivo"; done
for malla in m.glb m.3mf; do
  "$picture" --mesh "$malla" --out "$malla.png" 2>err.txt || fail "$malla: status $?, $(cat err.txt)"
  [ -s "$malla" ] && [ -s "$malla.png" ] || fail "$malla: not written with its picture"
done
head -c 4 m.glb | grep -q "glTF" || fail "m.glb is not a binary glTF file"
# A bad value is refused before the hand-over, as for any picture.
"$picture" --study s2.pdf --size 3abc 2>err.txt
estado=$?
[ "$estado" = 2 ] || fail "--size 3abc with --study: status $estado"
grep -q "^Usage: ondivex_picture" err.txt || fail "--size 3abc with --study: no usage text"
# Without its helper the tool says so and fails; plain pictures still work.
mkdir solo && cp "$picture" solo/
solo/ondivex_picture --study s3.pdf 2>err.txt
estado=$?
[ "$estado" = 1 ] || fail "--study without the helper: status $estado"
grep -q "ondivex_picture_full" err.txt || fail "--study without the helper: message [$(cat err.txt)]"
[ ! -e s3.pdf ] || fail "--study without the helper wrote a file"
solo/ondivex_picture --mesh solo.3mf 2>err.txt
estado=$?
[ "$estado" = 1 ] || fail ".3mf without the helper: status $estado"
solo/ondivex_picture --out solo.png --mesh solo.stl || fail "a picture and an STL mesh without the helper: status $?"

[ "$fallos" = 0 ] && echo "study: all passed"
exit "$fallos"
