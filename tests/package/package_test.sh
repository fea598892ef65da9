#!/bin/bash
# The Debian package: built by CPack from the build folder into a scratch folder, then its
# name, contents (dpkg-deb -c) and control fields (dpkg-deb -f) checked, and lintian, when
# installed, reports no error. Skipped (status 77) where dpkg-deb or dpkg-shlibdeps is missing.
# $1 cpack, $2 the build folder, $3 the version, $4 the examples folder, $5 "lint" to run
# lintian (the sanitizer build's package is not linted).
cpack="$1"
construccion="$2"
version="$3"
ejemplos="$4"
lint="$5"
source "$(dirname "${BASH_SOURCE[0]}")/../tools/scratch.sh"

for programa in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$programa" >/dev/null; then
    echo "SKIPPED: $programa is missing, so the Debian package is not built (apt-get install dpkg-dev)"
    exit 77
  fi
done

if ! "$cpack" -G DEB -B "$PWD/out" --config "$construccion/CPackConfig.cmake" > cpack.txt 2>&1; then
  cat cpack.txt
  fail "cpack failed"
  exit 1
fi
arquitectura="$(dpkg --print-architecture)"
paquete="out/ondivex_${version}_${arquitectura}.deb"
[ -f "$paquete" ] || { fail "no $paquete: $(ls out)"; exit 1; }

dpkg-deb -c "$paquete" | awk '{print $6}' | sed 's|^\./|/|' > contenido.txt
for archivo in /usr/bin/Ondivex /usr/bin/ondivex_picture /usr/bin/ondivex_probe \
    /usr/libexec/ondivex/ondivex_picture_full \
    /usr/share/applications/ondivex.desktop /usr/share/mime/packages/ondivex.xml \
    /usr/share/icons/hicolor/scalable/apps/ondivex.svg \
    /usr/share/metainfo/org.ondivex.Ondivex.metainfo.xml \
    /usr/share/man/man1/Ondivex.1.gz /usr/share/man/man1/ondivex_picture.1.gz \
    /usr/share/man/man1/ondivex_probe.1.gz \
    /usr/share/doc/ondivex/copyright /usr/share/doc/ondivex/changelog.gz \
    /usr/share/doc/ondivex/manual.html /usr/share/doc/ondivex/screenshot.png; do
  grep -qx -- "$archivo" contenido.txt || fail "the package has no $archivo"
done
for ejemplo in "$ejemplos"/*.ovx; do
  grep -qx -- "/usr/share/ondivex/examples/$(basename "$ejemplo")" contenido.txt ||
      fail "the package has no example $(basename "$ejemplo")"
done
# Everything under /usr, nothing under /usr/local, and no cache of the desktop's
# databases (dpkg's triggers build them on the machine).
fuera="$(grep -v -e '^/$' -e '^/usr/' contenido.txt; grep -e '^/usr/local' -e 'mime\.cache' \
         -e '/mimeinfo\.cache$' -e 'icon-theme\.cache' contenido.txt)"
[ -z "$fuera" ] || fail "files that do not belong: $fuera"

# The control fields: name, version, architecture and the libraries dpkg-shlibdeps found.
campo() { dpkg-deb -f "$paquete" "$1"; }
[ "$(campo Package)" = ondivex ] || fail "Package: $(campo Package)"
[ "$(campo Version)" = "$version" ] || fail "Version: $(campo Version), want $version"
[ "$(campo Architecture)" = "$arquitectura" ] || fail "Architecture: $(campo Architecture)"
campo Depends | tr ',' '\n' | awk '{print $1}' > dependencias.txt
for dependencia in libc6 libqt6widgets6 libqt6gui6 libqt6printsupport6 libstdc++6; do
  grep -qxF -- "$dependencia" dependencias.txt || fail "Depends lacks $dependencia: $(campo Depends)"
done
for nombre in Maintainer Section Priority Description Homepage; do
  [ -n "$(campo "$nombre")" ] || fail "no $nombre field"
done

if [ "$lint" != lint ]; then
  echo "lintian is not run on this build's package"
elif command -v lintian >/dev/null; then
  lintian "$paquete" > lintian.txt 2>&1
  if grep -q '^E:' lintian.txt; then fail "lintian reports errors: $(grep '^E:' lintian.txt)"; fi
else
  echo "lintian is missing: the package's lint is not checked"
fi

[ "$fallos" = 0 ] && echo "package $paquete: ok"
exit $((fallos > 0))
