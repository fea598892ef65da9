#!/bin/bash
# The probe's output formats and exit statuses. $1 is the ondivex_probe program.
probe="$1"
fallos=0
# expect NAME EXPECTED-OUTPUT COMMAND...
expect() {
  local nombre="$1" esperado="$2"
  shift 2
  local salida
  salida="$("$@" 2>/dev/null)"
  if [ "$salida" != "$esperado" ]; then
    echo "FAIL $nombre: got [$salida] want [$esperado]"
    fallos=$((fallos + 1))
  fi
}
# expect_status NAME STATUS COMMAND...: the status and a single line on stderr.
expect_status() {
  local nombre="$1" estado="$2"
  shift 2
  local err
  err="$("$@" 2>&1 >/dev/null)"
  local rc=$?
  "$@" >/dev/null 2>&1
  rc=$?
  if [ "$rc" != "$estado" ] || [ "$(printf '%s\n' "$err" | wc -l)" != 1 ]; then
    echo "FAIL $nombre: status $rc, message [$err]"
    fallos=$((fallos + 1))
  fi
}

silla=(--x u --y v --z "u v" --umin -1 --umax 1 --vmin -1 --vmax 1)
expect "saddle directions" "curvature 0 0.70710678118654752444 0.70710678118654752444
curvature 1 -0.70710678118654752444 0.70710678118654752444
asymptotic 0 0 -1
asymptotic 1 -1 0" "$probe" "${silla[@]}" --directions 0 0
expect "plane has no directions" "curvature 0 none
curvature 1 none
asymptotic 0 none
asymptotic 1 none" "$probe" --x u --y v --z 0 --directions 0.5 0.5
expect "undefined K, under a comma locale" \
  "0.78539816339744830957 0 1.4142135623730950489 1.4142135623730950488 1 undefined" \
  env LC_ALL=de_DE.UTF-8 "$probe" --at "pi/4" 0
# K = −1/(1 + u² + v²)² on the saddle, to the accuracy of the differences.
expect "saddle point and K" "0.5 -0.25 0.5 -0.25 -0.125 ok" \
  bash -c '"$0" "$@" | awk "{ \$6 = (\$6 + 0.58049886621 < 1e-6 && \$6 + 0.58049886621 > -1e-6) ? \"ok\" : \$6; print }"' \
  "$probe" "${silla[@]}" --at 1/2 -1/4
# --curvatures on the torus (2 + cos v)(cos u, sin u) + sin v at v = 0: K = 1/3, across the
# tube −1, along it −1/3 (signed with xu × xv, which points outwards), H their mean.
expect "torus curvatures" "ok ok ok ok" \
  bash -c '"$0" "$@" | awk "function ok(a, b) { d = a - b; return (d < 1e-6 && d > -1e-6) ? \"ok\" : a }
    { print ok(\$1, 1/3), ok(\$2, -2/3), ok(\$3, -1/3), ok(\$4, -1) }"' \
  "$probe" --x "(2+cos(v))cos(u)" --y "(2+cos(v))sin(u)" --z "sin(v)" --curvatures 1 0
expect "no curvatures at the pole" "undefined" "$probe" --x "cos(v)cos(u)" --y "cos(v)sin(u)" --z "sin(v)" \
  --vmin "-pi/2" --vmax "pi/2" --curvatures 1 "pi/2"
expect_status "curvatures missing a value" 2 "$probe" --curvatures 1
expect "background pixel" "none" "$probe" --pick 3 3
expect "outside the panel" "none" "$probe" --pick 400 20
expect_status "bad formula" 2 "$probe" --x "sin(" --at 1 1
# A formula's message names the formula, an empty one its option.
for caso in '--x|sin(|sin(: Check, please, the parentheses.' '--z||--z: Perhaps you forgot to write something.'; do
  IFS='|' read -r opcion formula mensaje <<<"$caso"
  salida="$("$probe" "$opcion" "$formula" --at 1 1 2>&1)"
  [ "$salida" = "ondivex_probe: $mensaje" ] || { echo "FAIL message of $opcion [$formula]: [$salida]"; fallos=$((fallos + 1)); }
done
expect_status "bad value" 2 "$probe" --at "pi/" 1
expect_status "pixel not whole" 2 "$probe" --pick 1.5 2
expect_status "unknown option" 2 "$probe" --at 1 1 --colour red
expect_status "missing value" 2 "$probe" --at 1
expect_status "no query" 2 "$probe" --x u
# A picked point lies on the surface: its x y z are the surface at its u v.
linea="$("$probe" --pick 176 176)"
read -r u v x y z k <<<"$linea"
otra="$("$probe" --at "$u" "$v")"
if [ "$linea" != "$otra" ] || [ -z "$k" ]; then
  echo "FAIL picked point: [$linea] vs [$otra]"
  fallos=$((fallos + 1))
fi
# --trace: the family's message, nothing else, at a point without directions.
expect "no asymptotic lines" "There are no asymptotic lines by that point" "$probe" --trace 3 1 asymptotic
# The coordinate lines at density 10: 11 points on each line, none elsewhere.
expect "coordinate lines" "11 0
11 1" bash -c '"$0" "$@" | awk "{ n[\$1]++ } END { for (b in n) print n[b], b }" | sort -k2' \
  "$probe" --density 10 --trace 1 2 coordinate
# The density is taken as the window takes it: its integer part, brought into 10..126.
for densidad in 5 10.9 "1e1" "-1e30"; do
  expect "density $densidad draws 10" "11 0
11 1" bash -c '"$0" "$@" | awk "{ n[\$1]++ } END { for (b in n) print n[b], b }" | sort -k2' \
    "$probe" --density "$densidad" --trace 1 2 coordinate
done
for densidad in 126.4 126.9 1000 "1e30"; do
  expect "density $densidad draws 126" "127 0
127 1" bash -c '"$0" "$@" | awk "{ n[\$1]++ } END { for (b in n) print n[b], b }" | sort -k2' \
    "$probe" --density "$densidad" --trace 1 2 coordinate
done
expect_status "density not finite" 2 "$probe" --density "sqr(sqr(sqr(sqr(sqr(sqr(1/0))))))" --at 1 1
# Asymptotic lines of the saddle z = u² − v² are u ± v = const: four branches, no jump.
expect "saddle asymptotic lines" "0 ok
1 ok
2 ok
3 ok" bash -c '"$0" "$@" | awk "{ d = \$2 - \$3 - 0.1; s = \$2 + \$3 - 0.3; if (d < 0) d = -d; if (s < 0) s = -s;
    if (!(\$1 in ok)) ok[\$1] = 1; if (d > 1e-9 && s > 1e-9) ok[\$1] = 0 }
    END { for (b in ok) print b, ok[b] ? \"ok\" : \"off\" }" | sort' \
  "$probe" --x u --y v --z "u^2-v^2" --umin -1 --umax 1 --vmin -1 --vmax 1 --trace 0.2 0.1 asymptotic
# The same seed repeats a trace exactly.
a="$("$probe" --seed 7 --trace 1 2 curvature | md5sum)"
b="$("$probe" --seed 7 --trace 1 2 curvature | md5sum)"
if [ "$a" != "$b" ] || [ "$("$probe" --seed 7 --trace 1 2 curvature | grep -c jump)" = 0 ]; then
  echo "FAIL repeated trace: [$a] [$b], or no jump across the seam"
  fallos=$((fallos + 1))
fi
expect_status "bad family" 2 "$probe" --trace 1 2 spiral
expect_status "bad seed" 2 "$probe" --seed -1 --trace 1 2 curvature
# --geodesic on a sphere of radius 1: a great circle closes after one turn, all in the
# plane z = 0 from the equator along it, with s growing from 0 on each branch.
esfera=(--x "cos(u) cos(v)" --y "sin(u) cos(v)" --z "sin(v)" --umin 0 --umax "2 pi" --vmin "-pi/2" --vmax "pi/2")
expect "equator geodesic" "ok" bash -c '"$0" "$@" | awk "
    /^length/ { largo = \$2; next } /^jump/ { next }
    { if (\$7 < anterior[\$1] || \$6 > 1e-9 || \$6 < -1e-9) malo = 1; anterior[\$1] = \$7; ramas[\$1] = 1 }
    END { d = largo - 6.283185307; if (d < 0) d = -d; print (!malo && d < 0.1 && (0 in ramas) && !(1 in ramas)) ? \"ok\" : \"off \" largo }"' \
  "$probe" "${esfera[@]}" --geodesic 1 0 1 0
expect "geodesic at a pole" "The surface has no metric at that point" "$probe" "${esfera[@]}" --geodesic 1 "pi/2" 1 0
expect "geodesic outside" "outside the domain" "$probe" "${esfera[@]}" --geodesic 9 0 1 0
# --length cuts each branch there; the spray has 12 branches.
expect "geodesic length" "length 0.5 last s 0.25 0.25" bash -c '"$0" "$@" | awk "
    /^length/ { printf \"length %.12g last s %.12g %.12g\n\", \$2, s[0], s[1] } !/^length/ { s[\$1] = \$7 }"' \
  "$probe" --geodesic 1 2 1 1 --length 1/4
expect "spray branches" "12" bash -c '"$0" "$@" | awk "{ b[\$1] = 1 } END { n = 0; for (k in b) n++; print n }"' \
  "$probe" --trace 1 2 geodesic --length 0.2
expect_status "geodesic without direction" 2 "$probe" --geodesic 1 2 1
expect_status "geodesic along (0, 0)" 2 "$probe" --geodesic 1 2 0 0
# The size of (DU, DV) does not matter, only its direction: a huge or tiny one traces
# the same geodesic as (1, 0.5).
recta="$("$probe" --geodesic 1 2 1 0.5 --length 1)"
for direccion in "1e4000 5e3999" "1e-4000 5e-4001" "8 4"; do
  # shellcheck disable=SC2086
  expect "geodesic along ($direccion)" "$recta" "$probe" --geodesic 1 2 $direccion --length 1
done
expect_status "length not positive" 2 "$probe" --geodesic 1 2 1 1 --length -1
expect_status "length given twice" 2 "$probe" --geodesic 1 2 1 1 --length 1 --length 2
# A point outside the intervals starts no curve, and says so.
expect "trace outside the domain" "outside the domain" "$probe" --trace 7 1 coordinate
expect_status "option given twice" 2 "$probe" --umax 2 --umax 3 --at 1 1
expect_status "seed given twice" 2 "$probe" --seed 1 --seed 2 --at 1 1
# A bound that overflows to an infinity is refused, as the window refuses it.
infinito="10^400"
for _ in $(seq 13); do infinito="$infinito*10^400"; done
expect_status "infinite bound" 2 "$probe" --umax "$infinito" --at 1 1
# Bounds of 6e4931 and their opposite: the length of the interval overflows.
seis="6"
for _ in $(seq 12); do seis="$seis*10^400"; done
seis="$seis*10^331"
expect_status "interval too wide" 2 "$probe" --umin "-$seis" --umax "$seis" --at 1 1
# Umbilics: "umbilic u v x y z K" each. The ellipsoid's four, at x = ±3√(5/8), y = 0,
# z = ±√(3/8) (the seam u = 0 = 2π gives each once); the monkey saddle's flat one at
# the origin; the sphere's every point said in one line; the torus has none.
elipsoide=(--x "3cos(u)cos(v)" --y "2sin(u)cos(v)" --z "sin(v)" --vmin "-pi/2" --vmax "pi/2")
expect "ellipsoid umbilics" "ok ok ok ok" bash -c '"$0" "$@" | awk "
  \$1 == \"umbilic\" { a = \$4 < 0 ? -\$4 : \$4; b = \$5 < 0 ? -\$5 : \$5; c = \$6 < 0 ? -\$6 : \$6
    ok = (a - 2.3717082451262844 < 1e-6 && 2.3717082451262844 - a < 1e-6 && b < 1e-6 &&
          c - 0.6123724356957945 < 1e-6 && 0.6123724356957945 - c < 1e-6)
    s = s (s == \"\" ? \"\" : \" \") (ok ? \"ok\" : \$0) }
  \$1 != \"umbilic\" { s = s \" \" \$0 }
  END { print s }"' "$probe" "${elipsoide[@]}" --umbilics
expect "monkey saddle's flat umbilic" "umbilic near 0 0" bash -c '"$0" "$@" | awk "
  { a = \$2 < 0 ? -\$2 : \$2; b = \$3 < 0 ? -\$3 : \$3; print \$1, (a < 1e-6 && b < 1e-6 ? \"near 0 0\" : \$0) }"' \
  "$probe" --x u --y v --z "u^3-3u v^2" --umin -0.9 --umax 1.1 --vmin -1.05 --vmax 0.95 --umbilics
expect "sphere" "Every point is umbilical." \
  "$probe" --x "cos(u)cos(v)" --y "sin(u)cos(v)" --z "sin(v)" --vmin "-pi/2" --vmax "pi/2" --umbilics
expect "torus" "" "$probe" --x "(2+cos(v))cos(u)" --y "(2+cos(v))sin(u)" --z "sin(v)" --umbilics
plano=(--x u --y v --z 0)
expect "questions in order" "$("$probe" "${plano[@]}" --at 1 2)
Every point is umbilical.
$("$probe" "${plano[@]}" --at 1 2)" "$probe" "${plano[@]}" --at 1 2 --umbilics --at 1 2
# A document gives the surface; the options given override it.
carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT
printf 'u\r\nv\r\nu v\r\n-1\r\n1\r\n-1\r\n1\r\n20\r\n0\r\n0\r\n1\r\n' >"$carpeta/saddle.ovx"
expect "document" "$("$probe" "${silla[@]}" --at 0.5 0.25)" "$probe" "$carpeta/saddle.ovx" --at 0.5 0.25
expect "document under options" "$("$probe" --x u --y v --z "u v + 1" --umin -1 --umax 1 --vmin -1 --vmax 1 --at 0.5 0.25)" \
  "$probe" --z "u v + 1" "$carpeta/saddle.ovx" --at 0.5 0.25
expect_status "not a document" 2 "$probe" "$carpeta/missing.ovx" --at 1 1
printf 'u\r\nv\r\n' >"$carpeta/short.ovx"
expect_status "short document" 2 "$probe" "$carpeta/short.ovx" --at 1 1
# Parameters: --set gives a value for every question, a later --set wins, the document's
# value is the default; the catenoid bent into the helicoid keeps K at a point.
familia="$(dirname "${BASH_SOURCE[0]}")/../../examples/catenoid-helicoid-bending.ovx"
expect "set a parameter" "$("$probe" --x "u" --y "v" --z "0.25 u v" --at 0.5 0.5)" \
  "$probe" --x u --y v --z "r u v" --set r=0.7 --set r=1/4 --at 0.5 0.5
expect "parameter of the document" "$("$probe" "$familia" --set t=0.7 --at 1 0.5)" "$probe" "$familia" --at 1 0.5
k0="$("$probe" "$familia" --set t=0 --at 1 0.5 | cut -d' ' -f6)"
for t in "pi/8" "pi/4" "pi/2"; do
  k="$("$probe" "$familia" --set "t=$t" --at 1 0.5 | cut -d' ' -f6)"
  awk -v a="$k0" -v b="$k" 'BEGIN { d = a - b; if (d < 0) d = -d; m = a < 0 ? -a : a; exit !(d <= 1e-6 * m && m > 0) }' ||
    { echo "FAIL K of the bending at t=$t: $k against $k0"; fallos=$((fallos + 1)); }
done
[ "$("$probe" "$familia" --set t=0 --at 1 0.5)" != "$("$probe" "$familia" --set t=1 --at 1 0.5)" ] ||
  { echo "FAIL the value of t moves the point"; fallos=$((fallos + 1)); }
for malo in "x=1" "t" "t=" "t=u" "tt=1"; do
  expect_status "bad --set $malo" 2 "$probe" --z "t u" --set "$malo" --at 1 1
done
expect_status "--set without value" 2 "$probe" --at 1 1 --set
expect_status "an unknown letter" 2 "$probe" --z "x u" --at 1 1
exit $((fallos > 0))
