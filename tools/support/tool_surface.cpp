/*
 * Turns a surface's option texts, taken from the command line or a document, into the program's
 * global drawing state. OpcionesSuperficie holds the texts: Campo maps an option name to its
 * field, LeeDocumento fills the fields the command line did not name, and TomaAsignacion collects
 * --set arguments. CargaSuperficie writes the parameters, the compiled formulas, the intervals and
 * the density into globals. DibujaSuperficieDeOpciones runs it, then draws and fits the projection
 * frame. Each step returns an empty string or a message naming the option or file, and stops at
 * the first failure without undoing what it already wrote.
 */
#include "support/tool_surface.h"

#include <charconv>
#include <string_view>
#include <fstream>
#include <system_error>
#include <tuple>
#include <utility>

#include "contour/tracer.h"
#include "core/document.h"
#include "core/global.h"
#include "core/numeric.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/parameters.h"
#include "geometry/cube.h"
#include "orient/joystick.h"
#include "render/drawing_pass.h"
#include "view/framing.h"

namespace ondivex {

std::string* OpcionesSuperficie::Campo(const std::string& name) {
  // A linear lookup over a fixed table, so a name that is not listed, such as "--set", gives
  // nullptr.
  const std::pair<const char*, std::string*> campos[] = {
      {"--x", &x},       {"--y", &y},       {"--z", &z},       {"--umin", &uMin},
      {"--umax", &uMax}, {"--vmin", &vMin}, {"--vmax", &vMax}, {"--density", &density},
      {"--px", &px},     {"--py", &py},     {"--pz", &pz}};
  for (const auto& [nombre, campo] : campos) {
    if (name == nombre) return campo;
  }
  return nullptr;
}

const char* OpcionesSuperficie::Uso() {
  return "[--x F] [--y F] [--z F] [--umin A] [--umax B] [--vmin C] [--vmax D] [--density N] "
         "[--px A] [--py B] [--pz C] [--set NAME=VALUE]...";
}

std::span<const OpcionAyuda> OpcionesSuperficie::Ayuda() {
  // The array is static, so the returned span stays valid after the call.
  static constexpr OpcionAyuda kAyuda[] = {
      {"--x", "F", "the formula x(u,v) (default cos(u)(2+sin(v)))"},
      {"--y", "F", "the formula y(u,v) (default sin(u)(2-sin(v)))"},
      {"--z", "F", "the formula z(u,v) (default cos(v))"},
      {"--umin", "A", "the minimum of u, a formula without variables (default 0)"},
      {"--umax", "B", "the maximum of u (default 2 pi)"},
      {"--vmin", "C", "the minimum of v (default 0)"},
      {"--vmax", "D", "the maximum of v (default 2 pi)"},
      {"--density", "N", "the net density, 10 to 126 lines (default 50; decimals are cut off)"},
      {"--px", "A", "the projection vector's x component (default 0)"},
      {"--py", "B", "the projection vector's y component (default 0)"},
      {"--pz", "C", "the projection vector's z component (default 1)"},
      {"--set", "NAME=VALUE", "a parameter's value (p, q, r, s, t or w; repeatable), as t=0.3 or r=pi/4"},
  };
  return kAyuda;
}

std::string OpcionesSuperficie::LeeDocumento(const std::string& ruta, const std::set<std::string>& dadas) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::string bytes;
  if (archivo) {
    // At most kBytesMaximosDocumento bytes are read, and gcount trims the string to what arrived,
    // so a longer file is taken only up to that size.
    bytes.resize(kBytesMaximosDocumento);
    archivo.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(archivo.gcount()));
  }
  // A short read sets failbit together with eofbit and passes; a file that cannot be opened has no
  // eofbit and is refused.
  if (!archivo && !archivo.eof()) return ruta + ": the document cannot be read";
  LineasDocumento lineas;
  std::vector<std::string> resto;
  if (std::string m = ondivex::LeeDocumento(bytes, lineas, &resto); !m.empty()) return ruta + ": " + m;
  // The names follow the order of the document's lines, so lineas[k] goes to opciones[k]; each
  // name is in Campo's table.
  const char* opciones[kLineasDocumento] = {"--x",    "--y",    "--z",       "--umin", "--umax", "--vmin",
                                            "--vmax", "--density", "--px",   "--py",   "--pz"};
  for (int k = 0; k < kLineasDocumento; ++k) {
    if (!dadas.contains(opciones[k])) *Campo(opciones[k]) = lineas[static_cast<std::size_t>(k)];
  }
  bool hay = false;
  // Surface fields already copied above stay copied when this step or the parameter reading fails.
  if (std::string m = LeeEjesDocumento(resto, eje1, eje2, hay); !m.empty()) return ruta + ": " + m;
  // The kept axes belong to the document's vector, so any vector component given on the command
  // line drops them.
  hayEjes = hay && !dadas.contains("--px") && !dadas.contains("--py") && !dadas.contains("--pz");
  if (std::string m = LeeParametrosDocumento(resto, parametros, parametrosDocumento); !m.empty()) return ruta + ": " + m;
  return "";
}

bool TomaAsignacion(OpcionesSuperficie& o, int argc, char** argv, int& a, std::string& error) {
  // Returns true for every "--set", even when error is set, so the caller must check error too;
  // with no argument left, a is not advanced.
  if (std::string_view(argv[a]) != "--set") return false;
  if (a + 1 >= argc) {
    error = "--set needs NAME=VALUE, as t=0.3";
  } else {
    // The text is stored before it is checked; the index and value read here only validate it, and
    // CargaSuperficie reads it again.
    o.asignaciones.emplace_back(argv[++a]);
    int indice = 0;
    extended valor = 0;
    error = LeeAsignacionParametro(o.asignaciones.back(), indice, valor);
    if (!error.empty()) error = "--set " + error;
  }
  return true;
}

std::string LeeConstante(const std::string& texto, const char* what, long double& valor) {
  const std::string message = LeeCampoConstante(texto, valor);
  if (!message.empty()) return std::string(what) + ": " + message;
  if (!EsFinito(valor)) return std::string(what) + ": the value is not finite";
  return "";
}

bool LeeEntero(const std::string& texto, int64_t menor, int64_t mayor, int64_t& valor) {
  int64_t n = 0;
  const char* fin = texto.data() + texto.size();
  // from_chars takes an optional '-' but no '+', spaces or trailing text; an empty string or an
  // out-of-range number fails, and valor is untouched on any failure.
  const auto r = std::from_chars(texto.data(), fin, n);
  if (r.ec != std::errc() || r.ptr != fin || n < menor || n > mayor) return false;
  valor = n;
  return true;
}

std::string CargaSuperficie(const OpcionesSuperficie& o) {
  const std::tuple<const std::string*, FunctionAsArray*, const char*> formulas[] = {
      {&o.x, &gOperador1, "--x"}, {&o.y, &gOperador2, "--y"}, {&o.z, &gOperador3, "--z"}};
  // Precedence comes from the order of writes: the reset, the document's parameters, each --set in
  // turn, then fijado; "t=0.2" then "t=0.5" leaves t at 0.5 unless fijado names t.
  ReiniciaParametros();
  gParametros = o.parametros;
  for (const std::string& asignacion : o.asignaciones) {
    int indice = 0;
    extended valor = 0;
    if (std::string m = LeeAsignacionParametro(asignacion, indice, valor); !m.empty()) return "--set " + m;
    gParametros[static_cast<std::size_t>(indice)].valor = valor;
  }
  if (o.fijado.first >= 0) gParametros[static_cast<std::size_t>(o.fijado.first)].valor = o.fijado.second;
  for (const auto& [text, f, opcion] : formulas) {
    // Each formula compiles into its global operator; the first failure stops, leaving the earlier
    // operators replaced.
    const std::string message = CompilaFormulaSuperficie(*text, *f);
    // The formula names itself; an empty one is named by its option.
    if (!message.empty()) return (text->empty() ? std::string(opcion) : *text) + ": " + message;
  }
  // The formula texts are stored only after all three compile.
  textoF1 = o.x;
  textoF2 = o.y;
  textoF3 = o.z;
  DatosSuperficie& d = gDatos;
  extended n = 0;
  const std::string* limites[4] = {&o.uMin, &o.uMax, &o.vMin, &o.vMax};
  extended* valores[4] = {&d.uMin, &d.uMax, &d.vMin, &d.vMax};
  const char* nombres[4] = {"umin", "umax", "vmin", "vmax"};
  for (std::size_t k = 0; k < 4; ++k) {
    // A bound may read the parameters; its text is kept for another value.
    const std::string m = LeeLimite(*limites[k], *valores[k], &gLimiteLee[k]);
    if (!m.empty()) return std::string(nombres[k]) + ": " + m;
    if (!EsFinito(*valores[k])) return std::string(nombres[k]) + ": the value is not finite";
    gTextosLimite[k] = *limites[k];
  }
  if (std::string m = LeeConstante(o.density, "density", n); !m.empty()) return m;
  // With the defaults, u runs from 0 to 2 pi (about 6.283), so 0 < 6.283 passes; equal bounds are
  // refused.
  if (!(d.uMin < d.uMax) || !(d.vMin < d.vMax)) return "each interval needs its minimum below its maximum";
  // Intervals so wide that their length overflows cannot be mapped to the panels.
  if (!EsFinito(d.uMax - d.uMin) || !EsFinito(d.vMax - d.vMin)) return "an interval is too wide: its length overflows";
  if (!EsFinito(n)) return "the density must be a finite number";
  d.nMalla = DensidadUsada(n);  // as the window takes it: 126.9 draws 126, 5 draws 10
  DerivaMedidasParametricas(d);
  return "";
}

std::string DibujaSuperficieDeOpciones(const OpcionesSuperficie& o) {
  if (std::string m = CargaSuperficie(o); !m.empty()) return m;
  // The perspective pass runs before the vector is read, so a bad px, py or pz is reported only
  // after the surface is drawn.
  if (std::string reason = DibujaPerspectiva(false); !reason.empty()) return reason;
  vector proyeccion;
  const std::pair<const std::string*, const char*> componentes[] = {{&o.px, "px"}, {&o.py, "py"}, {&o.pz, "pz"}};
  // The vector is indexed from 1, so proyeccion[1], [2] and [3] take px, py and pz.
  for (int k = 1; k <= 3; ++k) {
    if (std::string m = LeeConstante(*componentes[k - 1].first, componentes[k - 1].second, proyeccion[k]);
        !m.empty()) {
      return m;
    }
  }
  // Both flags are set before the vector is checked, so they stay set when it is refused.
  yaDibujado = true;
  ponerCubo = true;
  gJoyStick.vectores[1] = proyeccion;
  if (AjustaCamaraAJoyStick() != cGoodStick) return "the projection vector must be non-zero";
  // The frame a drag had turned, as the document kept it.
  if (o.hayEjes && !RestauraEjes(o.eje1, o.eje2)) return "the document's projection plane axes do not fit its vector";
  // Runs only after the camera and any kept axes are set.
  FijaMarco();
  CalculaProyecciones();
  CalculaCubo();
  return "";
}

}  // namespace ondivex
