#!/bin/bash
# --help and --version of a program: both answer on stdout with status 0 and without a
# display; the version is the project's; every option the program's sources parse has its
# line in --help, and --help lists no option twice.
# $1 the program, $2 the version the build set, then the source files whose option names
# ("--size" as a string literal) the program parses.
programa="$1"
version="$2"
shift 2
source "$(dirname "$0")/scratch.sh"
nombre="$(basename "$programa")"

# Neither answer may need a display.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=none-such

"$programa" --version > version.txt 2> err.txt
rc=$?
[ "$rc" = 0 ] || fail "--version: status $rc: $(cat err.txt)"
primera="$(head -n 1 version.txt)"
case "$primera" in
  "$nombre $version" | "$nombre (Ondivex) $version") ;;
  *) fail "--version: first line [$primera], want the name and $version" ;;
esac
grep -q "GPL version 3 or later" version.txt || fail "--version: no licence line"

"$programa" --help > help.txt 2> err.txt
rc=$?
[ "$rc" = 0 ] || fail "--help: status $rc: $(cat err.txt)"
[ -s err.txt ] && fail "--help wrote to stderr: $(cat err.txt)"
head -n 1 help.txt | grep -q "^Usage: $nombre " || fail "--help: no usage line: $(head -n 1 help.txt)"
# The option lines: two blanks, the option, its arguments, its description.
grep -E '^  -' help.txt | awk '{print $1}' | sort > listadas.txt
[ -n "$(sort listadas.txt | uniq -d)" ] && fail "--help lists twice: $(uniq -d listadas.txt)"
for opcion in --help --version; do
  grep -qx -- "$opcion" listadas.txt || fail "--help does not list $opcion"
done
grep -E '^  -' help.txt | while read -r opcion resto; do
  [ -n "$resto" ] || echo "FAIL $opcion has no description" >> sin_texto.txt
done
[ -f sin_texto.txt ] && fail "$(cat sin_texto.txt)"

# Every option name the sources parse.
grep -ohE '"--[a-z][a-z0-9-]*"' "$@" | tr -d '"' | sort -u > parseadas.txt
[ -s parseadas.txt ] || fail "no option found in the sources $*"
while read -r opcion; do
  grep -qx -- "$opcion" listadas.txt || fail "$opcion is parsed but --help has no line for it"
done < parseadas.txt

[ "$fallos" = 0 ] && echo "help and version of $nombre: ok"
exit $((fallos > 0))
