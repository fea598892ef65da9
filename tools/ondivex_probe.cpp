// ondivex_probe: the numbers of the window's readout without a display.
//
//   ondivex_probe [FILE.ovx] [--x F] [--y F] [--z F] [--umin A] [--umax B] [--vmin C] [--vmax D]
//                 [--density N] [--px A] [--py B] [--pz C]
//                 [--at U V] [--curvatures U V] [--directions U V] [--pick X Y]
//                 [--trace U V FAMILY] [--umbilics] [--parabolic] [--singularities]
//                 [--geodesic U V DU DV] ... [--seed N] [--length L]
//
// --at U V          one line "u v x y z K" at the parameter point (U, V); K is the word
//                   "undefined" where the normal degenerates.
// --curvatures U V  one line "K H k1 k2" at (U, V): the Gaussian, mean and principal
//                   curvatures (k1 >= k2), signed with the normal xu × xv, or the word
//                   "undefined" where the normal degenerates.
// --directions U V  four lines "curvature 0 du dv", "curvature 1 du dv",
//                   "asymptotic 0 du dv", "asymptotic 1 du dv" (unit directions in the
//                   parameter plane, no previous direction), "none" for a missing one.
// --pick X Y        draws the surface as "Draw It" does and prints "u v x y z K" for the
//                   point under pixel (X, Y) of the perspective panel, or "none".
// --trace U V FAMILY draws the surface as "Draw It" does and traces through (U, V) as a
//                   click in the fixed view would, FAMILY being coordinate, curvature or
//                   asymptotic: one line "branch u v x y z" for every drawn point (branch
//                   0 to 3 in the order the tracer runs them; the coordinate lines are 0
//                   and 1), a line "jump" where a branch crossed to another part of the
//                   domain, or the family's message when the point has no directions,
//                   or "outside the domain" when (U, V) is not in the intervals.
// --umbilics        one line "umbilic u v x y z K" for every umbilical point of the domain
//                   (flat ones included), in the order of u, then v; a line "Every point is
//                   umbilical." or "Part of the surface is umbilical: every point of it."
//                   first when whole regions are (their points are not listed).
//                   FAMILY geodesic traces the spray of 12 geodesics a click traces,
//                   branches 0 to 11, with the lines of --geodesic.
// --geodesic U V DU DV draws the surface and traces the geodesic through (U, V) along
//                   the parameter direction (DU, DV), both ways: one line
//                   "branch u v x y z s" for every drawn point (branch 0 along the
//                   direction, 1 against it; s the arc length from (U, V)), "jump" lines
//                   as --trace prints them, then "length L" (the length drawn), or "The
//                   surface has no metric at that point".
// --length L        the length of each geodesic branch (a constant formula, positive);
//                   by default 20 times the diagonal of the figure's box for --geodesic,
//                   once the diagonal for each geodesic of the spray of --trace.
// --parabolic       draws the surface as "Draw It" does and traces its parabolic lines
//                   (K = 0): one line "branch u v x y z" for every traced point, the
//                   branches numbered from 0.
// --singularities   draws the surface and its contour for the projection vector (--px
//                   --py --pz) and prints "cusp u v x y z" and "inflection u v x y z" for
//                   the cusps and inflections of the contour, in the order found.
// --seed N          the seed (0 to 4294967295, default 1) of the random reference
//                   direction of the traces, so that a trace can be repeated exactly.
// FILE.ovx, a document the window saved, gives the surface, the intervals, the density,
// the projection vector and the projection frame; the surface options given override
// it. Queries may be repeated and are answered in order; every other option may be
// given once. U, V, X, Y are constant formulas
// ("pi/2"); numbers are printed with 20 significant digits and "." whatever the locale.
// Exit status: 0 on success, 2 with a one-line message on bad arguments or formulas.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "contour/contour_singularities.h"
#include "contour/parabolic_lines.h"
#include "core/global.h"
#include "core/panel_size.h"
#include "core/program_help.h"
#include "core/numeric.h"
#include "core/raster_picture.h"
#include "core/window_link.h"
#include "formula/evaluator.h"
#include "geometry/curve_tracer.h"
#include "geometry/fundamental_forms.h"
#include "geometry/geodesics.h"
#include "geometry/picking.h"
#include "geometry/umbilics.h"
#include "support/tool_surface.h"
#include "view/framing.h"

using namespace ondivex;

namespace {

enum class Pregunta { En, Curvaturas, Direcciones, Pica, Traza, Umbilicos, Geodesica, Parabolicas, Singularidades };

struct Consulta {
  Pregunta pregunta;
  std::string a, b;  // U V or X Y, as typed
  Opciones familia = Coordenadas;
  std::string du{}, dv{};  // the direction of --geodesic, as typed
};

std::string Numero(extended valor) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::general, 20);
  return std::string(buffer, r.ptr);
}

// "u v x y z K" for the point p of image x.
std::string Linea(const vector2& p, const vector& x) {
  const extended K = Curvatura(p);
  std::string s = Numero(p[1]);
  for (extended valor : {p[2], x[1], x[2], x[3]}) {
    s += ' ';
    s += Numero(valor);
  }
  s += ' ';
  s += K == kCurvaturaIndefinida ? std::string("undefined") : Numero(K);
  return s;
}

// Writes every drawn point of a trace, and its jumps, into `salida`.
class Escritor : public ObservadorTrazo {
 public:
  explicit Escritor(std::string& salida) : salida_(salida) {}
  void PuntoDibujado(int32_t rama, const vector2& uv, const vector& xyz) override {
    salida_ += std::to_string(rama);
    for (extended valor : {uv[1], uv[2], xyz[1], xyz[2], xyz[3]}) {
      salida_ += ' ';
      salida_ += Numero(valor);
    }
    salida_ += '\n';
  }
  void PuntoDeGeodesica(int32_t rama, const EstadoGeodesica& y, const vector& xyz, extended s) override {
    salida_ += std::to_string(rama);
    for (extended valor : {y[1], y[2], xyz[1], xyz[2], xyz[3], s}) {
      salida_ += ' ';
      salida_ += Numero(valor);
    }
    salida_ += '\n';
  }
  void Salto(int32_t) override { salida_ += "jump\n"; }

 private:
  std::string& salida_;
};

// The information box of a trace: keeps the last message.
class Mensajes : public WindowLink {
 public:
  void Informa(const std::string& text) override { ultimo = text; }
  std::string ultimo;
};

// The questions and the other options of the probe: one --help line each.
constexpr OpcionAyuda kOpciones[] = {
    {"--at", "U V", "print \"u v x y z K\" at the parameter point (U, V)"},
    {"--curvatures", "U V", "print \"K H k1 k2\", the Gaussian, mean and principal curvatures, at (U, V)"},
    {"--directions", "U V", "print the curvature and asymptotic directions at (U, V)"},
    {"--pick", "X Y", "draw the surface and print \"u v x y z K\" under pixel (X, Y), or none"},
    {"--trace", "U V FAMILY", "trace through (U, V): FAMILY is coordinate, curvature, asymptotic or geodesic"},
    {"--umbilics", "", "print \"umbilic u v x y z K\" for every umbilical point of the domain"},
    {"--geodesic", "U V DU DV", "trace the geodesic through (U, V) along (DU, DV), both ways"},
    {"--length", "L", "the length of each geodesic branch (default 20 figure diagonals, 1 in a spray)"},
    {"--parabolic", "", "draw the surface and print \"branch u v x y z\" for its parabolic lines (K = 0)"},
    {"--singularities", "", "draw the surface and print the cusps and inflections of its contour"},
    {"--seed", "N", "the seed of the traces' random start (0 to 4294967295, default 1)"},
};

std::string Ayuda() {
  return TextoAyuda("ondivex_probe", "[FILE.ovx] [OPTION]... QUESTION...",
                    "Print the numbers of Ondivex's readout for a parametric surface, without a display:\n"
                    "the questions are answered one per line, in order. FILE.ovx, a document saved by\n"
                    "Ondivex, gives the surface; the options given override it.",
                    {OpcionesSuperficie::Ayuda(), kOpciones, OpcionesComunes()},
                    "F is a formula in u and v; A, B, C, D, U, V, X, Y are formulas without variables\n"
                    "(\"pi/2\"). Numbers are printed with 20 significant digits and \".\" whatever the\n"
                    "locale. The questions may be repeated; every other option may be given once.\n"
                    "Exit status: 0, or 2 with a one-line message for a bad option, value or formula.");
}

int Falla(const std::string& message) {
  std::fprintf(stderr, "ondivex_probe: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  OpcionesSuperficie opciones;
  std::vector<Consulta> consultas;
  uint32_t semilla = 1;
  std::set<std::string> dadas;
  std::string documento;
  std::string textoLongitud;
  for (int a = 1; a < argc; ++a) {
    const std::string opcion = argv[a];
    if (opcion == "--help" || opcion == "--version") {
      std::fputs((opcion == "--help" ? Ayuda() : TextoVersion("ondivex_probe")).c_str(), stdout);
      return 0;
    }
    if (opcion.rfind("--", 0) != 0 && documento.empty() && !opcion.empty()) {
      documento = opcion;
      continue;
    }
    if (std::string error; TomaAsignacion(opciones, argc, argv, a, error)) {
      if (!error.empty()) return Falla(error);
      continue;
    }
    const bool consulta = opcion == "--at" || opcion == "--curvatures" || opcion == "--directions" || opcion == "--pick" ||
                          opcion == "--trace" || opcion == "--umbilics" || opcion == "--geodesic" || opcion == "--parabolic" ||
                          opcion == "--singularities";
    if (!consulta && !dadas.insert(opcion).second) return Falla(opcion + " is given twice");
    if (std::string* campo = opciones.Campo(opcion)) {
      if (a + 1 >= argc) return Falla(opcion + " needs a value");
      *campo = argv[++a];
      continue;
    }
    if (opcion == "--seed") {
      if (a + 1 >= argc) return Falla("--seed needs a value");
      const std::string texto = argv[++a];
      uint32_t n = 0;
      const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), n);
      if (r.ec != std::errc() || r.ptr != texto.data() + texto.size()) {
        return Falla("--seed needs a whole number from 0 to 4294967295");
      }
      semilla = n;
      continue;
    }
    if (opcion == "--length") {
      if (a + 1 >= argc) return Falla("--length needs a value");
      textoLongitud = argv[++a];
      continue;
    }
    if (opcion == "--geodesic") {
      if (a + 4 >= argc) return Falla("--geodesic needs U, V, DU and DV");
      Consulta c{Pregunta::Geodesica, argv[a + 1], argv[a + 2]};
      c.du = argv[a + 3];
      c.dv = argv[a + 4];
      consultas.push_back(c);
      a += 4;
      continue;
    }
    if (opcion == "--parabolic" || opcion == "--singularities") {
      consultas.push_back({opcion == "--parabolic" ? Pregunta::Parabolicas : Pregunta::Singularidades, "0", "0"});
      continue;
    }
    if (opcion == "--umbilics") {
      consultas.push_back({Pregunta::Umbilicos, "0", "0"});
      continue;
    }
    if (opcion == "--trace") {
      if (a + 3 >= argc) return Falla("--trace needs U, V and a family");
      const std::string familia = argv[a + 3];
      Consulta c{Pregunta::Traza, argv[a + 1], argv[a + 2]};
      if (familia == "coordinate") {
        c.familia = Coordenadas;
      } else if (familia == "curvature") {
        c.familia = DeCurvatura;
      } else if (familia == "asymptotic") {
        c.familia = Asintoticas;
      } else if (familia == "geodesic") {
        c.familia = Geodesicas;
      } else {
        return Falla("the family of --trace is coordinate, curvature, asymptotic or geodesic, not " + familia);
      }
      consultas.push_back(c);
      a += 3;
      continue;
    }
    const std::pair<const char*, Pregunta> preguntas[] = {
        {"--at", Pregunta::En}, {"--curvatures", Pregunta::Curvaturas}, {"--directions", Pregunta::Direcciones}, {"--pick", Pregunta::Pica}};
    bool conocida = false;
    for (const auto& [nombre, pregunta] : preguntas) {
      if (opcion != nombre) continue;
      if (a + 2 >= argc) return Falla(opcion + " needs two values");
      consultas.push_back({pregunta, argv[a + 1], argv[a + 2]});
      a += 2;
      conocida = true;
    }
    if (!conocida) return Falla("unknown option " + opcion + " (--help lists the options)");
  }
  if (consultas.empty()) {
    return Falla(
        "nothing to ask: give --at U V, --curvatures U V, --directions U V, --pick X Y, --trace U V FAMILY, --umbilics, "
        "--geodesic U V DU DV, --parabolic or --singularities");
  }
  // The length of the geodesics' branches: 0 is the default.
  extended longitud = 0;
  if (!textoLongitud.empty()) {
    if (const std::string m = LeeConstante(textoLongitud, "--length", longitud); !m.empty()) return Falla(m);
    if (!(longitud > 0)) return Falla("--length must be positive");
  }
  if (!documento.empty()) {
    if (const std::string m = opciones.LeeDocumento(documento, dadas); !m.empty()) return Falla(m);
  }

  if (!Inicializa()) {
    std::fprintf(stderr, "ondivex_probe: the stores could not be allocated\n");
    return 1;
  }
  // Picking and tracing need the drawing; the other queries only the formulas and intervals.
  bool pica = false;
  for (const Consulta& c : consultas) {
    pica = pica || c.pregunta == Pregunta::Pica || c.pregunta == Pregunta::Traza || c.pregunta == Pregunta::Geodesica ||
           c.pregunta == Pregunta::Parabolicas || c.pregunta == Pregunta::Singularidades;
  }
  const std::string razon = pica ? DibujaSuperficieDeOpciones(opciones) : CargaSuperficie(opciones);
  if (!razon.empty()) {
    Liquidacion();
    return Falla(razon);
  }
  // The tolerances of the geometry follow the figure's size, which the framing measures
  // (a figure it refuses keeps the ordinary scale).
  if (!pica) CentraFigura();

  std::string salida;
  for (const Consulta& c : consultas) {
    extended a = 0, b = 0;
    const std::string m = LeeConstante(c.a, "first value", a) + LeeConstante(c.b, "second value", b);
    if (!m.empty()) {
      Liquidacion();
      return Falla(m);
    }
    switch (c.pregunta) {
      case Pregunta::En: {
        const vector2 p = Vec2(a, b);
        salida += Linea(p, laF2Par(p)) + "\n";
        break;
      }
      case Pregunta::Curvaturas: {
        Curvaturas k;
        salida += CurvaturasPrincipales(Vec2(a, b), k)
                      ? Numero(k.K) + " " + Numero(k.H) + " " + Numero(k.k1) + " " + Numero(k.k2) + "\n"
                      : "undefined\n";
        break;
      }
      case Pregunta::Direcciones: {
        const std::pair<Opciones, const char*> clases[] = {{DeCurvatura, "curvature"}, {Asintoticas, "asymptotic"}};
        for (const auto& [clase, nombre] : clases) {
          for (int32_t eje : {0, 1}) {
            vector2 t;
            salida += std::string(nombre) + " " + std::to_string(eje) + " ";
            salida += Direcciones(t, Vec2(0, 0), Vec2(a, b), eje, clase) ? Numero(t[1]) + " " + Numero(t[2]) : "none";
            salida += "\n";
          }
        }
        break;
      }
      case Pregunta::Pica: {
        // Pixels are whole numbers.
        if (!(std::fabs(a) < 1e9L && std::fabs(b) < 1e9L) || a != std::nearbyint(a) || b != std::nearbyint(b)) {
          Liquidacion();
          return Falla("--pick needs whole pixel numbers");
        }
        vector2 p;
        vector x;
        salida += PuntoPicado(Punto{Redondea(a), Redondea(b)}, p, x) ? Linea(p, x) + "\n" : "none\n";
        break;
      }
      case Pregunta::Parabolicas: {
        if (!TrazaLineasParabolicas()) {
          Liquidacion();
          std::fprintf(stderr, "ondivex_probe: the parabolic lines could not be traced: not enough memory\n");
          return 1;
        }
        const ContParam& n = LineasParabolicas();
        int32_t rama = -1;
        for (int32_t i = 1; i <= NumeroDeNodosParabolicos(); ++i) {
          if (n[i].claveNodo == 1) ++rama;
          salida += std::to_string(std::max(rama, 0));
          for (extended valor : {n[i].lugar2[1], n[i].lugar2[2], n[i].lugar3[1], n[i].lugar3[2], n[i].lugar3[3]}) {
            salida += ' ';
            salida += Numero(valor);
          }
          salida += '\n';
        }
        break;
      }
      case Pregunta::Singularidades: {
        CalculaSingularidades();
        for (const PuntoSingular& s : Singularidades()) {
          salida += s.tipo == TipoSingular::Cuspide ? "cusp" : "inflection";
          for (extended valor : {s.lugar2[1], s.lugar2[2], s.lugar3[1], s.lugar3[2], s.lugar3[3]}) {
            salida += ' ';
            salida += Numero(valor);
          }
          salida += '\n';
        }
        break;
      }
      case Pregunta::Traza:
      case Pregunta::Geodesica: {
        extended du = 0, dv = 0;
        if (c.pregunta == Pregunta::Geodesica) {
          const std::string md = LeeConstante(c.du, "DU", du) + LeeConstante(c.dv, "DV", dv);
          if (!md.empty()) {
            Liquidacion();
            return Falla(md);
          }
          // Only the direction counts: (0, 0) has none, and a huge or tiny one is brought
          // near 1 by a power of two, which changes no bit of the direction, so that its
          // length in the metric neither overflows nor vanishes.
          const extended mayor = std::fmax(std::fabs(du), std::fabs(dv));
          if (mayor == 0) {
            Liquidacion();
            return Falla("--geodesic needs a direction (DU, DV) other than (0, 0)");
          }
          du = std::scalbn(du, -std::ilogb(mayor));
          dv = std::scalbn(dv, -std::ilogb(mayor));
        }
        // A curve can start only inside the intervals.
        const DatosSuperficie& d = gDatos;
        if (!(a >= d.uMin && a <= d.uMax && b >= d.vMin && b <= d.vMax)) {
          salida += "outside the domain\n";
          break;
        }
        // A click (or a drag) in the fixed view, on the picture as "Draw It" leaves it.
        Imagen panel(gPanel.lado, gPanel.lado);
        panel.Draw(0, 0, *gMundoGrafico);
        movible = false;
        gOpcion = c.pregunta == Pregunta::Geodesica ? Geodesicas : c.familia;
        gSemillaTrazo = semilla;
        Mensajes mensajes;
        SetWindowLink(&mensajes);
        Escritor escritor(salida);
        if (gOpcion != Geodesicas) {
          PintaCurvas(panel, Vec2(a, b), &escritor);
        } else if (c.pregunta == Pregunta::Traza) {
          PintaAbanicoGeodesicas(panel, Vec2(a, b), longitud, &escritor);
        } else {
          const extended largo = PintaGeodesica(panel, Vec2(a, b), Vec2(du, dv), longitud, &escritor);
          if (largo >= 0) mensajes.ultimo = "length " + Numero(largo);
        }
        SetWindowLink(nullptr);
        if (!mensajes.ultimo.empty()) salida += mensajes.ultimo + "\n";
        break;
      }
      case Pregunta::Umbilicos: {
        if (!CalculaUmbilicos()) {
          Liquidacion();
          std::fprintf(stderr, "ondivex_probe: no memory for the umbilic search\n");
          return 1;
        }
        if (const std::string aviso = AvisoDeUmbilicos(); !aviso.empty()) salida += aviso + "\n";
        for (const Umbilico& u : gUmbilicos.puntos) {
          salida += "umbilic";
          for (extended valor : {u.lugar[1], u.lugar[2], u.punto[1], u.punto[2], u.punto[3], u.K}) {
            salida += ' ';
            salida += Numero(valor);
          }
          salida += '\n';
        }
        break;
      }
    }
  }
  std::fputs(salida.c_str(), stdout);
  Liquidacion();
  return 0;
}
