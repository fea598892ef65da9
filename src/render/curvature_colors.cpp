#include "render/curvature_colors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/global.h"
#include "core/numeric.h"
#include "geometry/fundamental_forms.h"
#include "render/sampling.h"
#include "view/vector_ops.h"

namespace ondivex {

namespace {

constexpr extended kPercentil = 0.95L;      // the scale: this fraction of each side lies within it
constexpr extended kSueloEscala = 1.0L / 20;  // a side's scale is at least this part of the other's
constexpr extended kCeroRelativo = 1e-6L;   // |K|·(figure size)² below this counts as 0
constexpr extended kGamma = 0.6L;           // saturation = |tone|^kGamma: weak curvature still shows
constexpr int32_t kNiveles = 32;            // tone steps on each side of 0 in the colour table

// The tint directions: each sums to 0, so the byte sum (the brightness) stays.
constexpr extended kCalido[3] = {1.0L, 0.1L, -1.1L};  // towards orange
constexpr extended kFrio[3] = {-1.1L, 0.1L, 1.0L};    // towards blue

using PorNodo = std::array<std::array<extended, kMaxMalla + 1>, kMaxMalla + 1>;
PorNodo gK{};
PorNodo gTono{};
std::array<std::array<uint32_t, 256>, 2 * kNiveles + 1> gTabla{};
// The palette gTabla was built from: the table is rebuilt only when the palette differs.
Paleta gPaletaDeLaTabla{};
bool gTablaHecha = false;

// The nearest-rank percentile of `valores` (not empty; reordered).
extended Percentil(std::vector<extended>& valores) {
  const size_t m = valores.size();
  size_t k = static_cast<size_t>(Techo(kPercentil * static_cast<extended>(m)));
  k = std::clamp<size_t>(k, 1, m) - 1;
  std::nth_element(valores.begin(), valores.begin() + static_cast<std::ptrdiff_t>(k), valores.end());
  return valores[k];
}

// K from the second differences of the sampled net around inner node (i, j), whose
// eight neighbours are drawable; hu, hv are the net steps.
extended CurvaturaPorDiferencias(const depositoCol& P, int32_t i, int32_t j, extended hu, extended hv) {
  const vector& p = P[i][j].pos;
  const vector& pu = P[i + 1][j].pos;
  const vector& mu = P[i - 1][j].pos;
  const vector& pv = P[i][j + 1].pos;
  const vector& mv = P[i][j - 1].pos;
  // First and second partial derivatives by central differences.
  const vector xu = (pu - mu) / (2 * hu);
  const vector xv = (pv - mv) / (2 * hv);
  const vector xuu = (pu + mu - 2 * p) / (hu * hu);
  const vector xvv = (pv + mv - 2 * p) / (hv * hv);
  const vector xuv = (P[i + 1][j + 1].pos - P[i + 1][j - 1].pos - P[i - 1][j + 1].pos + P[i - 1][j - 1].pos) /
                     (4 * hu * hv);
  // With the normal N = xu × xv left at length q, N·xuu = q·e and so on, and
  // EG − F² = q²: K = (eg − f²)/(EG − F²) = ((N·xuu)(N·xvv) − (N·xuv)²)/q⁴.
  const vector N = ProdVect(xu, xv);
  const extended q2 = ProdEsc(N, N);
  const DatosSuperficie& d = gDatos;
  // |N| grows with the square of the figure's size and shrinks with the intervals' widths.
  if (!EsFinito(q2) || !(std::sqrt(q2) >= 1e-10L * d.escala3D * d.escala3D / (d.escalaU * d.escalaV))) {
    return kCurvaturaIndefinida;
  }
  const extended e = ProdEsc(N, xuu), f = ProdEsc(N, xuv), g = ProdEsc(N, xvv);
  const extended K = (e * g - f * f) / (q2 * q2);
  return EsFinito(K) ? K : kCurvaturaIndefinida;
}

bool Definida(extended K) { return K != kCurvaturaIndefinida && EsFinito(K); }

void ConstruyeTabla() {
  const Paleta& paleta = *gPaleta;
  if (gTablaHecha && paleta == gPaletaDeLaTabla) return;
  gPaletaDeLaTabla = paleta;
  gTablaHecha = true;
  for (int32_t nivel = -kNiveles; nivel <= kNiveles; ++nivel) {
    const extended tono = extended(nivel) / kNiveles;
    for (int32_t indice = 0; indice < 256; ++indice) {
      gTabla[nivel + kNiveles][indice] = TintaColor(paleta[indice], tono);
    }
  }
}

void Numero(std::string& out, extended x) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(x), std::chars_format::general, 3);
  out.append(buf, r.ptr);
}

}  // namespace

uint32_t TintaColor(uint32_t color, extended tono) {
  const extended canal[3] = {extended(color & 0xFF), extended((color >> 8) & 0xFF), extended((color >> 16) & 0xFF)};
  const extended gris = (canal[0] + canal[1] + canal[2]) / 3;
  if (!(tono == tono)) tono = 0;
  tono = std::clamp(tono, -1.0L, 1.0L);
  const extended* direccion = tono > 0 ? kCalido : kFrio;
  // The largest step along the direction that keeps every channel within 0..255.
  extended alcance = 255;
  for (int k = 0; k < 3; ++k) {
    if (direccion[k] > 0) alcance = std::min(alcance, (255 - gris) / direccion[k]);
    if (direccion[k] < 0) alcance = std::min(alcance, gris / -direccion[k]);
  }
  const extended paso = std::pow(std::fabs(tono), kGamma) * alcance;
  uint32_t resultado = 0;
  for (int k = 0; k < 3; ++k) {
    const int32_t byte = std::clamp(Redondea(gris + paso * direccion[k]), 0, 255);
    resultado |= static_cast<uint32_t>(byte) << (8 * k);
  }
  return resultado;
}

EscalaCurvatura CalculaCurvaturasDeLaRed(bool exacta) {
  EscalaCurvatura escala;
  const int32_t n = MallaEnUso();
  const depositoCol& P = *gColocaciones;
  const DatosSuperficie& d = gDatos;
  const extended hu = (d.uMax - d.uMin) / (n > 0 ? n : 1);
  const extended hv = (d.vMax - d.vMin) / (n > 0 ? n : 1);

  // K at every node; the size of the figure from its drawable nodes.
  vector minimo = Vec3(k1e100, k1e100, k1e100), maximo = -minimo;
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= n; ++j) {
      gTono[i][j] = 0;
      if (!NodoDibujable(i, j)) {
        gK[i][j] = kCurvaturaIndefinida;
        continue;
      }
      for (int k = 1; k <= 3; ++k) {
        minimo[k] = std::min(minimo[k], P[i][j].pos[k]);
        maximo[k] = std::max(maximo[k], P[i][j].pos[k]);
      }
      bool diferencias = !exacta && i > 0 && j > 0 && i < n && j < n;
      for (int32_t a = -1; a <= 1 && diferencias; ++a) {
        for (int32_t b = -1; b <= 1 && diferencias; ++b) diferencias = NodoDibujable(i + a, j + b);
      }
      gK[i][j] = diferencias ? CurvaturaPorDiferencias(P, i, j, hu, hv)
                             : Curvatura(Vec2(d.uMin + i * hu, d.vMin + j * hv));
    }
  }

  // The scale of each side: a high percentile of the values clearly away from 0.
  const extended tamano = Length(maximo - minimo);
  const extended cero = tamano > 0 && EsFinito(tamano) ? kCeroRelativo / (tamano * tamano) : 0;
  std::vector<extended> positivas, negativas;
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= n; ++j) {
      const extended K = gK[i][j];
      if (!Definida(K)) continue;
      if (K > cero) positivas.push_back(K);
      if (K < -cero) negativas.push_back(-K);
    }
  }
  if (!positivas.empty()) escala.positiva = Percentil(positivas);
  if (!negativas.empty()) escala.negativa = Percentil(negativas);
  // A side with only a few weak values is not stretched to full colour.
  const extended mayor = std::max(escala.positiva, escala.negativa);
  if (!positivas.empty()) escala.positiva = std::max(escala.positiva, mayor * kSueloEscala);
  if (!negativas.empty()) escala.negativa = std::max(escala.negativa, mayor * kSueloEscala);

  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= n; ++j) {
      const extended K = gK[i][j];
      if (!Definida(K)) continue;
      if (K > cero) gTono[i][j] = std::min(K / escala.positiva, 1.0L);
      if (K < -cero) gTono[i][j] = std::max(K / escala.negativa, -1.0L);
    }
  }
  ConstruyeTabla();
  return escala;
}

extended CurvaturaDeNodo(int32_t i, int32_t j) { return gK[i][j]; }

extended TonoDeNodo(int32_t i, int32_t j) { return gTono[i][j]; }

std::string TextoEscalaCurvatura(const EscalaCurvatura& escala) {
  std::string texto = "K from ";
  if (escala.negativa > 0) texto += "\u2212";
  Numero(texto, escala.negativa);
  texto += " to ";
  if (escala.positiva > 0) texto += "+";
  Numero(texto, escala.positiva);
  return texto;
}

uint32_t ColorCurvatura(uint8_t indice, extended tono) {
  const int32_t nivel = std::clamp(Redondea(tono * kNiveles), -kNiveles, kNiveles);
  return gTabla[nivel + kNiveles][indice];
}

}  // namespace ondivex
