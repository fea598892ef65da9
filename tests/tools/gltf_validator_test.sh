#!/bin/bash
# The torus as glTF binary, as it is, in curvature colours and thickened, passes the
# Khronos glTF validator with no error. The validator comes from the npm registry into
# $2 on first use; without node, npm or the registry the test is skipped (status 77).
# $1 is the ondivex_picture program.
picture="$1"
validador="$2"
version="2.0.0-dev.3.10"
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIP: node and npm are needed to run the glTF validator"
  exit 77
fi
if [ ! -f "$validador/node_modules/gltf-validator/package.json" ] ||
   ! grep -q "\"version\": \"$version\"" "$validador/node_modules/gltf-validator/package.json"; then
  mkdir -p "$validador"
  if ! timeout 300 npm install --prefix "$validador" --no-audit --no-fund --no-save --silent \
      "gltf-validator@$version" >npm.txt 2>&1; then
    echo "SKIP: the glTF validator could not be installed from the npm registry:"
    tail -5 npm.txt
    exit 77
  fi
fi

cat >valida.js <<'JS'
const validator = require(process.env.VALIDADOR + '/node_modules/gltf-validator');
const fs = require('fs');
(async () => {
  let errores = 0;
  for (const archivo of process.argv.slice(2)) {
    const informe = await validator.validateBytes(new Uint8Array(fs.readFileSync(archivo)));
    const i = informe.issues;
    console.log(`${archivo}: ${i.numErrors} errors, ${i.numWarnings} warnings`);
    for (const m of i.messages) if (m.severity <= 1) console.log(`  ${m.code}: ${m.message} ${m.pointer || ''}`);
    errores += i.numErrors;
  }
  process.exit(errores > 0 ? 1 : 0);
})().catch((e) => { console.log(e); process.exit(2); });
JS

"$picture" --density 40 --mesh torus.glb || fail "torus.glb: status $?"
"$picture" --density 40 --curvature-colors --mesh colours.glb >/dev/null || fail "colours.glb: status $?"
"$picture" --x "cos(u)(2+cos(v))" --y "sin(u)(2+cos(v))" --z "sin(v)" --umax "2 pi" --vmax "2 pi" --density 40 \
  --mesh-size 80 --thickness 2 --mesh thick.glb || fail "thick.glb: status $?"
VALIDADOR="$validador" node valida.js torus.glb colours.glb thick.glb || fail "the validator found errors"

echo "$fallos failures"
[ "$fallos" = 0 ]
