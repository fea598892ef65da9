# Sourced by the tools' tests: a scratch folder, removed at exit, as the current folder,
# and a failure count with fail() to add to it.
carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT
cd "$carpeta" || exit 1
fallos=0
fail() { echo "FAIL $*"; fallos=$((fallos + 1)); }
