// The curves a click traces through a surface point: the two coordinate lines, the
// lines of curvature, the asymptotic lines or geodesics, integrated in the parameter
// plane and drawn over the shaded perspective picture with hidden parts removed, and,
// when the parameter panel is given, as whole curves in the parameter panel too, each
// family in one shade of its ramp.
#pragma once

#include <cstdint>
#include <optional>

#include "core/canvas.h"
#include "core/global.h"

namespace ondivex {

// Steps one branch of a traced curve may take: the last resort against a curve that
// never ends (a spiral round a closed line of curvature inside the domain) when nobody
// presses Stop. On the default surface the longest curves that close take some 300
// steps, and the longest branch that ends by itself under 8000; 20000 steps are about
// a second of tracing on one core.
inline constexpr int32_t kMaxPasosRama = 20000;
// The limit in force: kMaxPasosRama, lowered by tests.
extern int32_t gMaxPasosRama;

// Why a branch ended.
enum class FinRama {
  Corto,       // the advance or the step became too small (no direction further on)
  Borde,       // it left the domain and no other part of the domain continues it
  Cerrada,     // it came back to the clicked point
  Parada,      // the Stop button
  Limite,      // kMaxPasosRama steps
  Repetida,    // it came back into the domain where it had come back before
  SinDireccion, // the clicked point has no direction of this field
  Longitud,    // a geodesic reached the length asked for
  SinMetrica   // a geodesic reached a point where the metric degenerates
};

// Sees what a trace does, for the probe and the tests. Branches are numbered 0..3 in
// the order they run (2·eje + sentido); the coordinate lines are branches 0 (u fixed)
// and 1 (v fixed).
class ObservadorTrazo {
 public:
  virtual ~ObservadorTrazo() = default;
  // A point handed to the segment drawer, in order along the branch.
  virtual void PuntoDibujado(int32_t /*rama*/, const vector2& /*uv*/, const vector& /*xyz*/) {}
  // The branch crossed the domain's edge to another part of the domain (not drawn).
  virtual void Salto(int32_t /*rama*/) {}
  virtual void FinDeRama(int32_t /*rama*/, FinRama /*motivo*/) {}
  // A point of a geodesic handed to the segment drawer: its state (u, v, du/ds, dv/ds)
  // and its arc length s from the start (positive on both branches). By default it is
  // passed on as PuntoDibujado.
  virtual void PuntoDeGeodesica(int32_t rama, const Arreglo1<extended, 4>& estado, const vector& xyz,
                                extended /*s*/) {
    PuntoDibujado(rama, Vec2(estado[1], estado[2]), xyz);
  }
};

// Steps between two runs of the window's events during a trace.
inline constexpr int64_t kPasosPorMiraAVer = 25;
// Surface evaluations after which the window's events run again even within a step: a
// step that leaves the domain searches the whole domain for where the curve goes on,
// up to some 30000 evaluations (400 cells refined in turn) where the figure's tolerances
// let every cell in, three times over for a geodesic. 25 ordinary steps take some 1000
// evaluations; 20000 are a few milliseconds on the default surface and under a tenth of
// a second with the costliest formulas the compiler takes.
inline constexpr uint64_t kEvaluacionesPorMiraAVer = 20000;
// The Stop button's caption while a trace runs.
inline constexpr const char* kTextoStop = "Stop";

// When the window's events last ran during a trace: the trace's steps so far and the
// surface evaluations (gEvaluacionesSuperficie) at that moment.
struct Bombeo {
  int64_t contador = 1;
  uint64_t evaluaciones = 0;
};
// The pump of a trace that starts now.
Bombeo EmpiezaBombeo();

// What a tracer does before each step of a branch: counts it in bombeo.contador (the
// whole trace's steps) and `pasos` (the branch's); every kPasosPorMiraAVer steps of the
// trace, or once kEvaluacionesPorMiraAVer evaluations have passed since the events last
// ran, runs the window's events (Aviso().MiraAVer), and when Stop was pressed answers
// Parada(); past `maxPasos` steps of the branch answers FinRama::Limite. Nothing when
// the branch may take the step.
std::optional<FinRama> AntesDelPaso(Bombeo& bombeo, int32_t& pasos, int32_t maxPasos);
// For a long piece of work inside a step: runs the window's events once
// kEvaluacionesPorMiraAVer evaluations have passed since they last ran. True when Stop
// has been pressed (parar, left set): the work should end and the tracer answer Parada().
bool MiraAVerDentroDelPaso(Bombeo& bombeo);
// A branch ended by Stop: parar is reset and the button shows its caption again for the
// branches still to run. Answers FinRama::Parada.
FinRama Parada();

// The piece a-b of a traced curve, parameter points, in the parameter panel `canParam`
// in `color`; nothing when there is no panel.
void DibujaEnParametros(Lienzo* canParam, uint32_t color, const vector2& a, const vector2& b);

// True when the parameter-plane sub-segment P-Q passes within 2·radio2D of `deAqui`,
// with the foot of the perpendicular strictly inside it: a curve has come back.
bool Vuelve(const vector2& deAqui, const vector2& P, const vector2& Q);

// When set, the random reference direction of a trace comes from this seed instead of
// the clock, so that a trace can be repeated exactly.
extern std::optional<uint32_t> gSemillaTrazo;

// Traces the family gOpcion through the parameter point `deAqui` on `can`, the
// perspective panel: erases the perspective marks, sets gCalculando and the busy
// cursor for the duration. Does nothing while the view is movable, before a figure
// is drawn, outside ModoNormal or while another trace runs. Messages go to the
// information box (Aviso).
// For the geodesics a click traces the spray of PintaAbanicoGeodesicas.
void PintaCurvas(Lienzo& can, const vector2& deAqui, ObservadorTrazo* observador = nullptr);
// The same in the perspective and the parameter panels: every mark of the three panels
// is erased first (the crosses of the parameter and projection panels too).
void PintaCurvas(Lienzo& canPersp, Lienzo& canParam, Lienzo& canProy, const vector2& deAqui,
                 ObservadorTrazo* observador = nullptr);
// The same guard and set-up, marks erased in the three panels, for a drag from
// `deAqui`: with the geodesics chosen, the geodesic through deAqui along the parameter
// direction `direccion`, both ways (PintaGeodesica); with any other family, what a
// click traces.
void PintaCurvaEnDireccion(Lienzo& canPersp, Lienzo& canParam, Lienzo& canProy, const vector2& deAqui,
                           const vector2& direccion, ObservadorTrazo* observador = nullptr);

// The two coordinate lines through `param`, each in nMalla segments along the net; in
// `canParam` too when given.
void PintaLineasCoordenadas(Lienzo& can, const vector2& param, ObservadorTrazo* observador = nullptr,
                            Lienzo* canParam = nullptr);

// The lines of curvature or the asymptotic lines (gOpcion) through `deAqui`: four
// branches, each followed until it closes, leaves the surface, runs out of directions
// or is stopped; every 25 steps, and within a long step, the window's events run
// (Aviso().MiraAVer) and the Stop button (parar) ends the branch then running. Writes the family's message when the
// point has no directions, clears the information box otherwise. The drawn pieces go
// into `canParam` too when given.
void PintaCurvasSuperParam(Lienzo& can, const vector2& deAqui, ObservadorTrazo* observador = nullptr,
                           Lienzo* canParam = nullptr);

}  // namespace ondivex
