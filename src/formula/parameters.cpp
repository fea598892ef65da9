/*
 * Reads, binds and reapplies the parameters p, q, r, s, t and w. Each letter is a value slot of a
 * compiled formula, found by its distance from 'p', so SlotDe, ParametrosQueLee and FijaParametros
 * all work by comparing or writing that slot. Compiling and evaluating go through
 * BuildFunctionAsArray, LeeCampoConstante and BlindEval. AplicaParametros ties the global state
 * together: it evaluates again the bounds in gTextosLimite whose gLimiteLee mask is nonzero,
 * checks all four, and only then rebinds gOperador1..3 and updates gDatos.
 */
#include "formula/parameters.h"

#include <charconv>

#include "core/global.h"
#include "core/numeric.h"
#include "core/resource_texts.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/text_reduction.h"

namespace ondivex {

std::array<Parametro, kNumParametros> gParametros{};
std::array<std::string, 4> gTextosLimite{};
std::array<uint32_t, 4> gLimiteLee{};

namespace {

// 'p' gives slot 0 and 'w' slot 7 (119 − 112), so the six parameters use slots 0 to 4 and 7; slots
// 5 and 6 are u and v.
int SlotDe(int indice) { return kLetrasParametro[static_cast<std::size_t>(indice)] - 'p'; }

// The compiler names the allowed letters in one run; a reader needs the two kinds apart.
std::string MensajeVariables(const std::string& mensaje, const char* permitidas) {
  // Only the exact bad-variable message built from permitidas is rewritten; every other message
  // passes unchanged.
  const std::string previo = std::string(uStdMessages[eBadVar]) + permitidas;
  if (mensaje != previo) return mensaje;
  const std::string parametros = "the parameters p, q, r, s, t, w";
  if (std::string_view(permitidas) == kVariablesSuperficie) {
    return std::string(uStdMessages[eBadVar]) + "uv, and " + parametros;
  }
  return "Only numbers, pi and " + parametros + " may be used here";
}

}  // namespace

int IndiceParametro(char letra) {
  // Folds upper case, so 'T' and 't' both give index 4.
  if (letra >= 'A' && letra <= 'Z') letra = static_cast<char>(letra - 'A' + 'a');
  const std::size_t k = kLetrasParametro.find(letra);
  return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

void ReiniciaParametros() {
  gParametros.fill(Parametro{});
  gTextosLimite.fill(std::string());
  gLimiteLee.fill(0);
}

uint32_t ParametrosEnUso() {
  uint32_t usados = ParametrosQueLee(gOperador1) | ParametrosQueLee(gOperador2) | ParametrosQueLee(gOperador3);
  for (uint32_t l : gLimiteLee) usados |= l;
  return usados;
}

std::string AplicaParametros() {
  DatosSuperficie& d = gDatos;
  // Works on copies of the bounds, so an error return leaves gDatos untouched.
  extended limites[4] = {d.uMin, d.uMax, d.vMin, d.vMax};
  const char* nombres[4] = {sCampoUMin, sCampoUMax, sCampoVMin, sCampoVMax};
  for (std::size_t k = 0; k < 4; ++k) {
    // A bound that reads no parameter keeps its present value and is not read again.
    if (gLimiteLee[k] == 0) continue;
    const std::string m = LeeLimite(gTextosLimite[k], limites[k]);
    // A compile message and a non-finite value both fail, naming the field.
    if (!m.empty() || !EsFinito(limites[k])) return std::string(nombres[k]) + ": " + (m.empty() ? sNumeroMal : m);
  }
  // Written as !(a < b) so equal ends and NaN also fail.
  if (!(limites[0] < limites[1])) return sMinimoU;
  if (!(limites[2] < limites[3])) return sMinimoV;
  // Two finite ends can still have an overflowing difference, as uMin at the lowest and uMax at
  // the largest extended value.
  if (!EsFinito(limites[1] - limites[0])) return std::string(sIntervaloU) + ": " + sNumeroMal;
  if (!EsFinito(limites[3] - limites[2])) return std::string(sIntervaloV) + ": " + sNumeroMal;
  // Formulas are rebound only once every check has passed.
  for (FunctionAsArray* f : {&gOperador1, &gOperador2, &gOperador3}) FijaParametros(*f);
  // DerivaMedidasParametricas runs only when some bound actually changed.
  if (limites[0] != d.uMin || limites[1] != d.uMax || limites[2] != d.vMin || limites[3] != d.vMax) {
    d.uMin = limites[0];
    d.uMax = limites[1];
    d.vMin = limites[2];
    d.vMax = limites[3];
    DerivaMedidasParametricas(d);
  }
  return "";
}

uint32_t ParametrosQueLee(const FunctionAsArray& f) {
  uint32_t usados = 0;
  const int n = f.theActors[0];
  // Every actor byte is compared with the six parameter slots; a formula reading t and w sets bits
  // 4 and 5, giving the mask 0x30.
  for (int i = 1; i <= n; ++i) {
    const uint8_t op = f.theActors[static_cast<std::size_t>(i)];
    for (int k = 0; k < kNumParametros; ++k) {
      if (op == SlotDe(k)) usados |= 1u << k;
    }
  }
  return usados;
}

void FijaParametros(FunctionAsArray& f) {
  // Writes all six values, read or not; slots 5 and 6 are left alone.
  for (int k = 0; k < kNumParametros; ++k) f.data[static_cast<std::size_t>(SlotDe(k))] = gParametros[static_cast<std::size_t>(k)].valor;
}

std::string CompilaFormulaSuperficie(const std::string& texto, FunctionAsArray& f) {
  const std::string mensaje = BuildFunctionAsArray(texto, kVariablesSuperficie, f);
  if (!mensaje.empty()) return MensajeVariables(mensaje, kVariablesSuperficie);
  // Puts the present parameter values into the freshly compiled formula's slots.
  FijaParametros(f);
  return "";
}

std::string LeeLimite(const std::string& texto, extended& valor, uint32_t* usados) {
  // Set first so every failing return leaves 0 in valor and in *usados.
  valor = 0;
  if (usados != nullptr) *usados = 0;
  FunctionAsArray f;
  const std::string mensaje = BuildFunctionAsArray(texto, kVariablesLimites, f);
  if (!mensaje.empty()) return MensajeVariables(mensaje, kVariablesLimites);
  FijaParametros(f);
  if (usados != nullptr) *usados = ParametrosQueLee(f);
  valor = BlindEval(f);
  return "";
}

std::string LeeRangoParametro(char letra, const std::string& textoMin, const std::string& textoMax,
                              extended& minimo, extended& maximo) {
  const std::string nombre(1, letra);
  extended a = 0, b = 0;
  // Each end is compiled with no allowed variables; a compile message or a non-finite value fails
  // with the end's name.
  if (const std::string m = LeeCampoConstante(textoMin, a); !m.empty() || !EsFinito(a)) {
    return nombre + " minimum: " + (m.empty() ? "A number is missing or miswritten" : m);
  }
  if (const std::string m = LeeCampoConstante(textoMax, b); !m.empty() || !EsFinito(b)) {
    return nombre + " maximum: " + (m.empty() ? "A number is missing or miswritten" : m);
  }
  // Also rejects equal ends; minimo and maximo are written only after every check.
  if (!(a < b)) return "The minimum of '" + nombre + "' must be less than its maximum";
  // A range whose length overflows cannot be swept.
  if (!EsFinito(b - a)) return "The range of '" + nombre + "' is too wide";
  minimo = a;
  maximo = b;
  return "";
}

std::string LeeAsignacionParametro(const std::string& texto, int& indice, extended& valor) {
  const std::size_t igual = texto.find('=');
  // The '=' must be the second character: "t=0.3" passes, "tt=1", "=1" and "" fail, and texto[0]
  // is read only when '=' is found there.
  if (igual != 1 || IndiceParametro(texto[0]) < 0) {
    return "\"" + texto + "\": give a parameter (p, q, r, s, t or w), \"=\" and its value, as t=0.3";
  }
  extended v = 0;
  const std::string m = LeeCampoConstante(texto.substr(2), v);
  if (!m.empty()) return "\"" + texto + "\": " + m;
  if (!EsFinito(v)) return "\"" + texto + "\": the value is not finite";
  indice = IndiceParametro(texto[0]);
  valor = v;
  return "";
}

extended Fotogramas::Valor(int64_t k) const {
  // k at or below 0, or a single frame, gives desde; k at or past the last frame gives hasta
  // exactly. With desde 0, hasta 1 and cuantos 5, k = 2 gives 1·2/4 = 0.5.
  if (k <= 0 || cuantos <= 1) return desde;
  if (k >= cuantos - 1) return hasta;
  return desde + (hasta - desde) * static_cast<extended>(k) / static_cast<extended>(cuantos - 1);
}

std::string LeeFotogramas(const std::string& texto, Fotogramas& f) {
  const std::string uso = "\"" + texto + "\": give a parameter, \"=\", the first and last values and the number of "
                          "frames, as t=0:1:60";
  const std::size_t igual = texto.find('=');
  if (igual != 1 || IndiceParametro(texto[0]) < 0) return uso;
  // Colons are searched after the '=' and a third colon is refused: "t=0:1:60" splits into "0",
  // "1" and "60".
  const std::size_t p1 = texto.find(':', 2);
  const std::size_t p2 = p1 == std::string::npos ? p1 : texto.find(':', p1 + 1);
  if (p2 == std::string::npos || texto.find(':', p2 + 1) != std::string::npos) return uso;
  Fotogramas leidos;
  leidos.indice = IndiceParametro(texto[0]);
  for (const auto& [parte, valor] : {std::pair{texto.substr(2, p1 - 2), &leidos.desde},
                                     std::pair{texto.substr(p1 + 1, p2 - p1 - 1), &leidos.hasta}}) {
    const std::string m = LeeCampoConstante(parte, *valor);
    if (!m.empty()) return "\"" + texto + "\": " + m;
    if (!EsFinito(*valor)) return "\"" + texto + "\": the value is not finite";
  }
  const std::string cuenta = texto.substr(p2 + 1);
  int64_t n = 0;
  // from_chars must consume the whole count, so "60x" and " 60" fail.
  const auto r = std::from_chars(cuenta.data(), cuenta.data() + cuenta.size(), n);
  if (r.ec != std::errc() || r.ptr != cuenta.data() + cuenta.size() || n < 1 || n > 100000) {
    return "\"" + texto + "\": the number of frames must be a whole number from 1 to 100000";
  }
  leidos.cuantos = n;
  // f is assigned only after every part is read, so an error leaves it unchanged.
  f = leidos;
  return "";
}

}  // namespace ondivex
