// Opens arbitrary bytes as a document: the reader either names what is wrong or gives
// eleven lines, which are then read as the draw command reads its fields and, when they
// hold valid data, drawn. Every number read must also survive the document's own writing
// of it: written and read again it stays the same within 15 significant digits.
// The drawing uses density 10 whatever the document says, to keep the runs short; the
// shaded pass itself is the same at every density. The projection frame in the lines
// after the eleventh is read and, where it fits the vector, restored; the document is
// then written again and must read back with the same eleven lines.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "core/global.h"
#include "core/numeric.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "orient/joystick.h"
#include "render/drawing_pass.h"
#include "render/parameter_step.h"
#include "formula/parameters.h"
#include "view/framing.h"

namespace {

using namespace ondivex;

void Falla() { __builtin_trap(); }

// The value of a number line, or false; checks that its document form reads back.
bool Numero(const std::string& linea, extended& valor) {
  if (!LeeCampoConstante(linea, valor).empty() || !EsFinito(valor)) return false;
  const std::string escrito = NumeroDocumento(valor);
  extended otra = 0;
  if (!LeeCampoConstante(escrito, otra).empty()) Falla();
  const extended error = std::fabs(otra - valor);
  if (std::fabs(valor) >= std::numeric_limits<extended>::min() && !(error <= 5e-15L * std::fabs(valor))) Falla();
  return true;
}

// Written and read again, a value stays within 15 significant digits.
bool SameValue(extended a, extended b) {
  return std::fabs(a) < std::numeric_limits<extended>::min() || std::fabs(b - a) <= 5e-15L * std::fabs(a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const bool listo = Inicializa();
  if (!listo) return 0;
  LineasDocumento lineas;
  std::vector<std::string> resto;
  const std::string mensaje =
      LeeDocumento(std::string_view(reinterpret_cast<const char*>(bytes), size), lineas, &resto);
  if (!mensaje.empty()) {
    if (mensaje.rfind("This file is not an Ondivex document: line ", 0) != 0) Falla();
    return 0;
  }
  for (const std::string& l : lineas)
    if (l.size() > kLargoMaximoLinea || l.find_first_of("\r\n") != std::string::npos) Falla();
  if (resto.size() > kLineasExtraDocumento) Falla();
  vector eje1, eje2;
  bool hayEjes = false;
  const std::string aviso = LeeEjesDocumento(resto, eje1, eje2, hayEjes);
  if (!aviso.empty() && hayEjes) Falla();

  // The parameters' blocks: a refused one changes nothing; those read come back.
  ReiniciaParametros();
  std::array<Parametro, kNumParametros> leidos = gParametros;
  uint32_t hay = 0;
  const std::string avisoParametros = LeeParametrosDocumento(resto, leidos, hay);
  if (!avisoParametros.empty() && hay != 0) Falla();
  for (int k = 0; k < kNumParametros; ++k) {
    const Parametro& p = leidos[static_cast<std::size_t>(k)];
    if ((hay & (1u << k)) != 0 && (!(p.minimo < p.maximo) || !EsFinito(p.valor))) Falla();
  }
  gParametros = leidos;

  FunctionAsArray* formulas[3] = {&gOperador1, &gOperador2, &gOperador3};
  for (int k = 0; k < 3; ++k)
    if (lineas[k].empty() || !CompilaFormulaSuperficie(lineas[k], *formulas[k]).empty()) return 0;
  extended limites[4], densidad = 0;
  for (int k = 0; k < 4; ++k) {
    // A bound that reads a parameter is kept as typed.
    if (!LeeLimite(lineas[3 + k], limites[k], &gLimiteLee[static_cast<std::size_t>(k)]).empty()) return 0;
    gTextosLimite[static_cast<std::size_t>(k)] = lineas[3 + k];
    if (gLimiteLee[static_cast<std::size_t>(k)] == 0 && !Numero(lineas[3 + k], limites[k])) return 0;
    if (!EsFinito(limites[k])) return 0;
  }
  if (!(limites[0] < limites[1]) || !(limites[2] < limites[3])) return 0;
  if (!EsFinito(limites[1] - limites[0]) || !EsFinito(limites[3] - limites[2])) return 0;
  if (!Numero(lineas[7], densidad)) return 0;
  vector proyeccion;
  for (int k = 1; k <= 3; ++k)
    if (!Numero(lineas[7 + k], proyeccion[k])) return 0;
  if (proyeccion[1] == 0 && proyeccion[2] == 0 && proyeccion[3] == 0) return 0;

  DatosSuperficie& d = gDatos;
  d.uMin = limites[0];
  d.uMax = limites[1];
  d.vMin = limites[2];
  d.vMax = limites[3];
  d.nMalla = 10;
  DerivaMedidasParametricas(d);
  gJoyStick.vectores[1] = proyeccion;
  if (AjustaCamaraAJoyStick() != cGoodStick) Falla();  // any non-zero finite vector
  if (!DibujaPerspectiva(false).empty()) return 0;
  yaDibujado = true;
  FijaMarco();
  if (hayEjes && RestauraEjes(eje1, eje2)) {
    if (gJoyStick.vectores[1] != proyeccion) Falla();
    for (int k = 2; k <= 7; ++k)
      for (int c = 1; c <= 3; ++c)
        if (!EsFinito(gJoyStick.vectores[k][c])) Falla();
  }

  // Written again, the document reads back with the same lines.
  textoF1 = lineas[0];
  textoF2 = lineas[1];
  textoF3 = lineas[2];
  GuardaTextos();
  LineasDocumento otra;
  std::vector<std::string> otroResto;
  if (!LeeDocumento(TextoDocumento(*gAGuardar), otra, &otroResto).empty()) Falla();
  for (int k = 0; k < kLineasDocumento; ++k)
    if (otra[static_cast<std::size_t>(k)] != (*gAGuardar)[static_cast<std::size_t>(k)]) Falla();
  for (int k = 3; k < kLineasDocumento; ++k) {
    if (k == 7) continue;
    if (k < 7 && gLimiteLee[static_cast<std::size_t>(k - 3)] != 0) {
      if (otra[static_cast<std::size_t>(k)] != LineaDeCampo(lineas[static_cast<std::size_t>(k)])) Falla();
      continue;
    }
    extended a = 0, b = 0;
    if (!LeeCampoConstante(otra[static_cast<std::size_t>(k)], b).empty()) Falla();
    const extended valor = k < 7 ? limites[k - 3] : proyeccion[k - 7];
    a = valor;
    if (std::fabs(valor) >= std::numeric_limits<extended>::min() && !(std::fabs(b - a) <= 5e-15L * std::fabs(a))) Falla();
  }
  // The parameters come back too, and a member at another value draws or is refused.
  uint32_t otros = 0;
  std::array<Parametro, kNumParametros> releidos{};
  if (!LeeParametrosDocumento(otroResto, releidos, otros).empty() || otros != ParametrosEnUso()) Falla();
  for (int k = 0; k < kNumParametros; ++k) {
    if ((otros & (1u << k)) != 0 && !SameValue(releidos[static_cast<std::size_t>(k)].valor, gParametros[static_cast<std::size_t>(k)].valor)) Falla();
  }
  if (otros != 0) {
    for (Parametro& p : gParametros) p.valor = p.maximo;
    (void)DibujaMiembro(false);
  }
  yaDibujado = false;
  return 0;
}
