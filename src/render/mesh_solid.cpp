#include "render/mesh_solid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "core/numeric.h"
#include "view/vector_ops.h"

namespace ondivex {

namespace {

// A union-find over dense indices, with path halving.
struct Conjuntos {
  std::vector<int32_t> padre;
  explicit Conjuntos(size_t n) : padre(n) { std::iota(padre.begin(), padre.end(), 0); }
  int32_t Raiz(int32_t x) {
    while (padre[x] != x) x = padre[x] = padre[padre[x]];
    return x;
  }
  void Une(int32_t a, int32_t b) {
    a = Raiz(a);
    b = Raiz(b);
    if (a != b) padre[std::max(a, b)] = std::min(a, b);
  }
};

vector NormalDeTriangulo(const MallaTriangulos& m, const MallaTriangulos::Triangulo& t) {
  const vector& a = m.posiciones[t.v[0]];
  return ProdVect(m.posiciones[t.v[1]] - a, m.posiciones[t.v[2]] - a);
}

// Area-weighted unit vertex normals of a mesh, (0, 0, 0) where every triangle around
// is degenerate.
void NormalesDeVertices(MallaTriangulos& m) {
  m.normales.assign(m.posiciones.size(), Vec3(0, 0, 0));
  for (const MallaTriangulos::Triangulo& t : m.triangulos) {
    const vector n = NormalDeTriangulo(m, t);
    for (int32_t v : t.v) m.normales[v] = m.normales[v] + n;
  }
  for (vector& n : m.normales) {
    const extended largo = Length(n);
    n = largo > 0 && EsFinito(largo) ? n / largo : Vec3(0, 0, 0);
  }
}

// The longest side of the box around the points a·p + b·q over the pairs given.
template <class Par>
extended LadoMayorDe(size_t cuantos, Par par) {
  if (cuantos == 0) return 0;
  vector menor = Vec3(k1e100, k1e100, k1e100), mayor = -menor;
  for (size_t k = 0; k < cuantos; ++k) {
    const vector p = par(k);
    for (int c = 1; c <= 3; ++c) {
      menor[c] = std::min(menor[c], p[c]);
      mayor[c] = std::max(mayor[c], p[c]);
    }
  }
  return std::max({mayor[1] - menor[1], mayor[2] - menor[2], mayor[3] - menor[3]});
}

std::string Corto(extended x) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(x), std::chars_format::general, 4);
  return std::string(buf, r.ptr);
}

// The volume the triangles enclose, positive when they face out.
extended VolumenConSigno(const MallaTriangulos& m) {
  extended v = 0;
  for (const MallaTriangulos::Triangulo& t : m.triangulos) {
    v += ProdEsc(m.posiciones[t.v[0]], ProdVect(m.posiciones[t.v[1]], m.posiciones[t.v[2]]));
  }
  return v / 6;
}

// Every triangle run the other way round, every normal turned.
void Invierte(MallaTriangulos& m) {
  for (MallaTriangulos::Triangulo& t : m.triangulos) {
    std::swap(t.v[1], t.v[2]);
    std::swap(t.t[1], t.t[2]);
  }
  for (vector& n : m.normales) n = -n;
}

constexpr const char* kMallaVacia = "The net has no drawable triangle: no mesh was written";

}  // namespace

LadosDeMalla LadosDe(const MallaTriangulos& malla) {
  LadosDeMalla lados;
  const int32_t nt = static_cast<int32_t>(malla.triangulos.size());

  // Every edge of every triangle, keyed by its two vertices, lowest first; equal keys
  // end up side by side.
  struct Arista {
    uint64_t clave;
    int32_t t;
    int8_t c;
  };
  std::vector<Arista> aristas;
  aristas.reserve(static_cast<size_t>(nt) * 3);
  for (int32_t t = 0; t < nt; ++t) {
    const auto& v = malla.triangulos[t].v;
    for (int8_t c = 0; c < 3; ++c) {
      const uint32_t a = static_cast<uint32_t>(v[c]), b = static_cast<uint32_t>(v[(c + 1) % 3]);
      aristas.push_back({(uint64_t{std::min(a, b)} << 32) | std::max(a, b), t, c});
    }
  }
  std::sort(aristas.begin(), aristas.end(), [](const Arista& x, const Arista& y) {
    return x.clave != y.clave ? x.clave < y.clave : x.t < y.t;
  });

  // Corners (t, c, s) that face the same way across an edge join; so do whole sides
  // (t, s), whose classes tell one-sided pieces (a triangle's two sides joined).
  Conjuntos esquinas(static_cast<size_t>(nt) * 6), caras(static_cast<size_t>(nt) * 2);
  auto esquina = [](int32_t t, int32_t c, int32_t s) { return (3 * t + c) * 2 + s; };
  for (size_t i = 0; i < aristas.size();) {
    size_t j = i;
    while (j < aristas.size() && aristas[j].clave == aristas[i].clave) ++j;
    if (j - i == 2) {
      const Arista& x = aristas[i];
      const Arista& y = aristas[i + 1];
      const auto& vx = malla.triangulos[x.t].v;
      const auto& vy = malla.triangulos[y.t].v;
      // Consistent orientation runs the shared edge in opposite directions.
      const bool opuestas = vx[x.c] == vy[(y.c + 1) % 3];
      for (int32_t s = 0; s < 2; ++s) {
        const int32_t sy = opuestas ? s : 1 - s;
        caras.Une(2 * x.t + s, 2 * y.t + sy);
        // Corner of each end of the edge in each triangle.
        for (int32_t e = 0; e < 2; ++e) {
          const int32_t cx = (x.c + e) % 3;
          const int32_t vtx = vx[cx];
          const int32_t cy = vy[y.c] == vtx ? y.c : (y.c + 1) % 3;
          esquinas.Une(esquina(x.t, cx, s), esquina(y.t, cy, sy));
        }
      }
    } else {
      if (j - i > 2) lados.variedad = false;
      for (size_t k = i; k < j; ++k) lados.bordes.push_back({aristas[k].t, aristas[k].c});
    }
    i = j;
  }
  for (int32_t t = 0; t < nt && !lados.unaCara; ++t) lados.unaCara = caras.Raiz(2 * t) == caras.Raiz(2 * t + 1);

  // One side-vertex per class of corners; its normal sums the faces' normals turned
  // towards the side.
  lados.copia.assign(static_cast<size_t>(nt) * 6, -1);
  std::vector<int32_t> indice(static_cast<size_t>(nt) * 6, -1);
  for (int32_t t = 0; t < nt; ++t) {
    const vector n = NormalDeTriangulo(malla, malla.triangulos[t]);
    for (int32_t c = 0; c < 3; ++c) {
      for (int32_t s = 0; s < 2; ++s) {
        const int32_t r = esquinas.Raiz(esquina(t, c, s));
        if (indice[r] < 0) {
          indice[r] = static_cast<int32_t>(lados.vertice.size());
          lados.vertice.push_back(malla.triangulos[t].v[c]);
          lados.normal.push_back(Vec3(0, 0, 0));
        }
        lados.copia[esquina(t, c, s)] = indice[r];
        lados.normal[indice[r]] = lados.normal[indice[r]] + (s == 0 ? n : -n);
      }
    }
  }
  for (vector& n : lados.normal) {
    const extended largo = Length(n);
    n = largo > 0 && EsFinito(largo) ? n / largo : Vec3(0, 0, 0);
  }
  return lados;
}

MallaTriangulos Engrosa(const MallaTriangulos& malla, const LadosDeMalla& lados, extended mitad) {
  MallaTriangulos solido;
  solido.texturas = malla.texturas;
  solido.nodoDeTextura = malla.nodoDeTextura;
  solido.red = malla.red;
  solido.tolerancia = malla.tolerancia;
  solido.posiciones.resize(lados.vertice.size());
  for (size_t k = 0; k < lados.vertice.size(); ++k) {
    solido.posiciones[k] = malla.posiciones[lados.vertice[k]] + mitad * lados.normal[k];
  }
  const int32_t nt = static_cast<int32_t>(malla.triangulos.size());
  solido.triangulos.reserve(static_cast<size_t>(nt) * 2 + lados.bordes.size() * 2);
  auto copia = [&](int32_t t, int32_t c, int32_t s) { return lados.copia[(3 * t + c) * 2 + s]; };
  for (int32_t t = 0; t < nt; ++t) {
    const MallaTriangulos::Triangulo& tri = malla.triangulos[t];
    // Side 0 faces along the triangle's normal, as the triangle runs; side 1 the other way.
    MallaTriangulos::Triangulo arriba, abajo;
    for (int32_t c = 0; c < 3; ++c) {
      arriba.v[c] = copia(t, c, 0);
      arriba.t[c] = tri.t[c];
      const int32_t r = (3 - c) % 3;  // 0, 2, 1
      abajo.v[c] = copia(t, r, 1);
      abajo.t[c] = tri.t[r];
    }
    solido.triangulos.push_back(arriba);
    solido.triangulos.push_back(abajo);
  }
  // Along a border edge a→b of triangle t the strip is the quad b0, a0, a1, b1: it runs
  // each side's edge against that side's own triangle.
  for (const auto& [t, c] : lados.bordes) {
    const int32_t ca = c, cb = (c + 1) % 3;
    const MallaTriangulos::Triangulo& tri = malla.triangulos[t];
    const int32_t a0 = copia(t, ca, 0), b0 = copia(t, cb, 0), a1 = copia(t, ca, 1), b1 = copia(t, cb, 1);
    const int32_t ta = tri.t[ca], tb = tri.t[cb];
    solido.triangulos.push_back({{b0, a0, a1}, {tb, ta, ta}});
    solido.triangulos.push_back({{b0, a1, b1}, {tb, ta, tb}});
  }
  NormalesDeVertices(solido);
  return solido;
}

extended LadoMayor(const MallaTriangulos& malla) {
  return LadoMayorDe(malla.posiciones.size(), [&](size_t k) { return malla.posiciones[k]; });
}

void EscalaMalla(MallaTriangulos& malla, extended factor) {
  for (vector& p : malla.posiciones) p = factor * p;
  for (vector& p : malla.red.puntos) p = factor * p;
  malla.tolerancia *= factor;
}

PliegueDeGrosor BuscaPliegue(const MallaTriangulos& malla, extended mitad) {
  PliegueDeGrosor pliegue;
  const MallaTriangulos::Red& red = malla.red;
  const int32_t n = red.n;
  if (n < 2 || red.puntos.size() != static_cast<size_t>(n + 1) * (n + 1)) return pliegue;
  const int32_t lado = n + 1;
  auto P = [&](int32_t i, int32_t j) -> const vector& { return red.puntos[i * lado + j]; };
  auto dibujable = [&](int32_t i, int32_t j) { return red.dibujable[i * lado + j] != 0; };

  // First and second fundamental forms from central differences at inner nodes whose
  // eight neighbours are drawable.
  struct Forma {
    int32_t i, j;
    extended W, k;
  };
  std::vector<Forma> formas;
  extended mayorW = 0;
  const extended du = red.du, dv = red.dv;
  for (int32_t i = 1; i < n; ++i) {
    for (int32_t j = 1; j < n; ++j) {
      bool todos = true;
      for (int32_t a = -1; a <= 1 && todos; ++a) {
        for (int32_t b = -1; b <= 1 && todos; ++b) todos = dibujable(i + a, j + b);
      }
      if (!todos) continue;
      const vector Pu = (P(i + 1, j) - P(i - 1, j)) / (2 * du);
      const vector Pv = (P(i, j + 1) - P(i, j - 1)) / (2 * dv);
      const vector Puu = (P(i + 1, j) - 2 * P(i, j) + P(i - 1, j)) / (du * du);
      const vector Pvv = (P(i, j + 1) - 2 * P(i, j) + P(i, j - 1)) / (dv * dv);
      const vector Puv = (P(i + 1, j + 1) - P(i + 1, j - 1) - P(i - 1, j + 1) + P(i - 1, j - 1)) / (4 * du * dv);
      const vector cruz = ProdVect(Pu, Pv);
      const extended largo = Length(cruz);
      if (!(largo > 0) || !EsFinito(largo)) continue;
      const vector N = cruz / largo;
      const extended E = ProdEsc(Pu, Pu), F = ProdEsc(Pu, Pv), G = ProdEsc(Pv, Pv);
      const extended e = ProdEsc(Puu, N), f = ProdEsc(Puv, N), g = ProdEsc(Pvv, N);
      const extended W = E * G - F * F;
      if (!(W > 0) || !EsFinito(W)) continue;
      // Mean and Gaussian curvature; the larger principal curvature in size is |H| + √(H² − K).
      const extended H = (e * G - 2 * f * F + g * E) / (2 * W);
      const extended K = (e * g - f * f) / W;
      const extended k = std::fabs(H) + std::sqrt(std::max(H * H - K, extended(0)));
      if (!EsFinito(k)) continue;
      formas.push_back({i, j, W, k});
      mayorW = std::max(mayorW, W);
    }
  }
  // Near a singular point of the parametrisation (a pole) the forms degenerate and the
  // differences say nothing of the surface: such nodes are left out.
  for (const Forma& f : formas) {
    if (f.W < mayorW * 1e-6L || f.k <= pliegue.curvatura) continue;
    pliegue.curvatura = f.k;
    pliegue.u = red.u0 + f.i * du;
    pliegue.v = red.v0 + f.j * dv;
  }
  pliegue.hallado = mitad * pliegue.curvatura >= 1;
  if (!pliegue.hallado) pliegue.u = pliegue.v = 0;
  return pliegue;
}

MallaPreparada PreparaMalla(const PedidoDeMalla& pedido) { return PreparaMalla(MallaDeLaRed(), pedido); }

MallaPreparada PreparaMalla(MallaTriangulos malla, const PedidoDeMalla& pedido) {
  MallaPreparada r;
  if (malla.triangulos.empty()) {
    r.error = kMallaVacia;
    return r;
  }
  const LadosDeMalla lados = LadosDe(malla);
  const bool grueso = pedido.grosor > 0;
  const extended mitad = pedido.grosor / 2;

  // A closed one-sided surface cannot lie in space without passing through itself; where
  // it does so along the net's nodes, their edges join more than two triangles.
  const bool atraviesa = !lados.variedad || (lados.unaCara && lados.bordes.empty());
  if (atraviesa) {
    r.nota = std::string(lados.unaCara ? "The surface is one-sided and passes" : "The surface passes") +
             " through itself: it cannot become a valid solid";
  } else if (lados.unaCara) {
    r.nota = grueso ? "The surface is one-sided: its thickened solid is one closed shell"
                    : "The surface is one-sided: the mesh is written as it is, with no inside or outside";
  }

  // The scale: the surface's longest side, or, with a thickness, the solid's, measures
  // the size asked for. The solid's box grows with the scale s almost as s times the
  // surface's, so a few Newton-like steps on s settle it.
  const extended lado = LadoMayor(malla);
  if (pedido.tamano > 0) {
    if (!(lado > 0) || !EsFinito(lado)) {
      r.error = "The mesh has no extent to scale: no mesh was written";
      return r;
    }
    extended s = pedido.tamano / lado;
    if (grueso) {
      for (int paso = 0; paso < 60; ++paso) {
        const extended medido = LadoMayorDe(lados.vertice.size(), [&](size_t k) {
          return s * malla.posiciones[lados.vertice[k]] + mitad * lados.normal[k];
        });
        const extended resto = pedido.tamano - medido;
        s += resto / lado;
        if (!(s > 0) || !EsFinito(s)) {
          r.error = "The thickness does not fit the size asked for: no mesh was written";
          return r;
        }
        if (std::fabs(resto) <= pedido.tamano * 1e-12L) break;
      }
    }
    EscalaMalla(malla, s);
  }

  if (grueso) {
    if (const PliegueDeGrosor p = BuscaPliegue(malla, mitad); p.hallado) {
      r.aviso = "The thickness exceeds the radius of curvature near u = " + Corto(p.u) + ", v = " + Corto(p.v) +
                " (radius " + Corto(1 / p.curvatura) + "): the solid folds over itself there";
    }
    r.malla = Engrosa(malla, lados, mitad);
    // The steps leave the box within rounding of the size; make it exact.
    if (pedido.tamano > 0) {
      const extended medido = LadoMayor(r.malla);
      if (medido > 0) EscalaMalla(r.malla, pedido.tamano / medido);
    }
  } else {
    // A closed two-sided surface bounds a solid: its triangles face out of it, whichever
    // way the parametrisation turns.
    if (lados.bordes.empty() && !lados.unaCara && lados.variedad && VolumenConSigno(malla) < 0) Invierte(malla);
    r.malla = std::move(malla);
  }
  return r;
}

bool LeeMilimetros(const std::string& texto, const char* que, extended& valor, std::string& error) {
  size_t a = texto.find_first_not_of(' ');
  size_t b = texto.find_last_not_of(' ');
  if (a == std::string::npos) {
    valor = 0;
    return true;
  }
  const std::string t = texto.substr(a, b - a + 1);
  double x = 0;
  const auto res = std::from_chars(t.data(), t.data() + t.size(), x, std::chars_format::general);
  const bool bien = res.ec == std::errc() && res.ptr == t.data() + t.size() && std::isfinite(x) &&
                    (x == 0 || (x >= 1e-6 && x <= 1e9));
  if (!bien) {
    error = std::string(que) + " must be a number of millimetres from 0.000001 to 1e9 (0 for none), not " + t;
    return false;
  }
  valor = x;
  return true;
}

}  // namespace ondivex
