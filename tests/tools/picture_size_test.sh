#!/bin/bash
# The picture tool at large sizes: --size 4096 writes 4096 x 4096 pictures, and with
# --smooth 3 the figure's outline takes tones between the surface and the white ground
# that the unsmoothed picture never has. $1 is the ondivex_picture program.
picture="$1"
# The PNG reader of the checks below (png_rgb.py, beside this script).
PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export PYTHONPATH PYTHONDONTWRITEBYTECODE=1
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

"$picture" --size 4096 --out liso.png || fail "--size 4096: status $?"
"$picture" --size 4096 --smooth 3 --out suave.png --proy proy.png || fail "--smooth 3: status $?"
for malo in "--size 49" "--size 8193" "--size 4k" "--smooth 0" "--smooth 17" "--smooth x"; do
  # shellcheck disable=SC2086
  "$picture" $malo --out malo.png 2>err.txt
  estado=$?
  [ "$estado" = 2 ] || fail "$malo: status $estado"
  [ -s err.txt ] || fail "$malo: no message"
  [ ! -e malo.png ] || fail "$malo: a picture was written"
done

python3 - liso.png suave.png proy.png <<'PY' || fail "pictures: see above"
import sys
from png_rgb import lee

def borde(crudo, fila, ancho, alto, paso):
    """The colours of the figure's outline pixels (a white pixel beside them) on every paso-th row."""
    blanco = b"\xff\xff\xff"
    for y in range(1, alto - 1, paso):
        r = crudo[y * fila + 1:(y + 1) * fila]
        for x in range(1, ancho - 1):
            c = r[3 * x:3 * x + 3]
            if c != blanco and (r[3 * x - 3:3 * x] == blanco or r[3 * x + 3:3 * x + 6] == blanco):
                yield c

ancho, alto, liso, fila = lee(sys.argv[1])
assert (ancho, alto) == (4096, 4096), (ancho, alto)
ancho, alto, suave, fila = lee(sys.argv[2])
assert (ancho, alto) == (4096, 4096), (ancho, alto)
pw, ph, _, _ = lee(sys.argv[3])
assert (pw, ph) == (4097, 3537), (pw, ph)

colores = set()
for y in range(0, alto, 8):
    r = liso[y * fila + 1:(y + 1) * fila]
    colores.update(r[3 * x:3 * x + 3] for x in range(ancho))
assert len(colores) <= 257, len(colores)  # the palette and the ground
bordes = list(borde(suave, fila, ancho, alto, 16))
nuevos = sum(c not in colores for c in bordes)
print(len(bordes), "outline pixels,", nuevos, "of intermediate tones")
assert len(bordes) > 100 and nuevos >= len(bordes) // 2
PY

# Lines keep their width in points of the default layout: at 1056 (three times 352)
# the contour in the parameter and projection panels is three pixels wide and three
# times as long, so it covers about nine times the pixels it covers at 352.
for lado in 352 1056; do
  "$picture" --size "$lado" --param "param$lado.png" --proy "proy$lado.png" || fail "--size $lado: status $?"
done
python3 - param352.png param1056.png proy352.png proy1056.png <<'PY' || fail "line widths: see above"
import sys
from png_rgb import lee

def trazados(ruta):
    """The pixels of a picture that are not the white ground."""
    ancho, alto, crudo, fila = lee(ruta)
    return sum(crudo[y * fila + 1 + 3 * x:y * fila + 4 + 3 * x] != b"\xff\xff\xff"
               for y in range(alto) for x in range(ancho))

for chico, grande in ((sys.argv[1], sys.argv[2]), (sys.argv[3], sys.argv[4])):
    a, b = trazados(chico), trazados(grande)
    print(grande, b, "line pixels against", a, "at 352:", round(b / a, 2))
    assert a > 500 and 6 <= b / a <= 12, (grande, a, b)
PY

# A picture larger than the memory the process may take (--size 4096 with --zoom 8 is
# 32768 pixels square, 4 GiB before encoding) is refused with status 1 and a message,
# leaves no file, and the other pictures asked for (the small sphere panel) are still written. Skipped where the
# program cannot start within the limit (a sanitizer build reserves more).
if (ulimit -v 3000000 && "$picture" --version >/dev/null 2>&1); then
  (ulimit -v 3000000 && exec "$picture" --size 4096 --zoom 8 --out enorme.png --sphere esfera_enorme.png) 2>err.txt
  estado=$?
  [ "$estado" = 1 ] || fail "a picture beyond the memory: status $estado"
  grep -q "enorme.png: there is not enough memory" err.txt || fail "a picture beyond the memory: $(cat err.txt)"
  [ ! -e enorme.png ] || fail "a picture beyond the memory was written"
  [ -s esfera_enorme.png ] || fail "the other picture was not written after one beyond the memory"
else
  echo "skipped the memory limit check: the program does not start under ulimit -v"
fi

echo "$fallos failures"
[ "$fallos" = 0 ]
