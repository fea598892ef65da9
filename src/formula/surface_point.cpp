#include "formula/surface_point.h"

#include <array>
#include <cstring>
#include <algorithm>
#include <limits>
#include <vector>

#include "formula/circular.h"
#include "formula/evaluator.h"
#include "formula/operations.h"

namespace ondivex {

namespace {

using namespace operaciones;

// Step codes beside the opcodes of the formula language.
constexpr uint8_t kValor = 0;            // a value: u, v or a constant, never a step
constexpr uint8_t kLnAbs = 200;          // ln(abs(a)), for the powers of base a
constexpr uint8_t kPotenciaConLn = 201;  // a^b with ln(abs(a)) in node c
constexpr uint8_t kSenoYCoseno = 202;    // sine of a into destino, cosine into otro
constexpr uint8_t kTangentes = 203;      // tangent of a into destino, cotangent into otro

// Three lists of up to 254 actors, a logarithm node per power, u and v.
constexpr int kMaxNodos = 2 * 3 * 254 + 2;
constexpr uint16_t kNodoU = 0, kNodoV = 1;
constexpr uint16_t kNinguno = 0xFFFF;

// Which parameters a node reads.
constexpr uint8_t kLeeU = 1, kLeeV = 2;

struct Bits80 {
  uint64_t significand = 0;
  uint16_t exponent = 0;
  friend bool operator==(const Bits80&, const Bits80&) = default;
};

Bits80 BitsDe(extended x) {
  Bits80 b;
  std::memcpy(&b.significand, &x, 8);
  std::memcpy(&b.exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return b;
}

struct Nodo {
  uint8_t op = kValor;
  uint8_t lee = 0;
  uint16_t a = kNinguno, b = kNinguno, c = kNinguno;
  uint32_t veces = 0;     // actors of the three lists it stands for
  uint32_t usuarios = 0;  // for a logarithm: the distinct powers that read it
  Bits80 bits;            // for a constant: its value
};

struct Paso {
  uint8_t op;
  uint16_t destino, otro, a, b, c;
  uint32_t veces, vecesOtro;
};

// Guards met, by kind, each counted as often as its step's actors. The counts are
// cleared at the first guard, so that an empty Cuenta costs one flag.
struct Cuenta {
  std::array<int64_t, 6> veces{};
  bool alguna = false;
  void Vacia() { alguna = false; }
  void Anade(int32_t kind, uint32_t n) {
    if (!alguna) {
      veces.fill(0);
      alguna = true;
    }
    veces[kind] += n;
  }
};

struct Leido {
  uint8_t formula, slot;
  Bits80 bits;
};

// The steps that read only u (or only v) remembered for a run of values of their
// parameter. Walking a net, the renderers take the same v values in the same order on
// every row: entry k holds what the segment gave for the k-th new value since u last
// changed, and is taken back, with its guards, when that value comes again in that place.
// Each entry answers only for the bits of its own value, so any order of points is served
// exactly; a point that finds something else in its place computes the segment and
// writes it there.
struct Memoria {
  std::vector<uint16_t> exporta;  // nodes the segment writes and later steps read
  int capacidad = 0;              // entries; 0 when the segment exports nothing
  int n = 0;                      // entries written
  int cursor = 0;                 // the entry a new value is compared with
  std::vector<Bits80> claves;
  std::vector<Cuenta> cuentas;
  std::vector<extended> valores;  // capacidad rows of exporta.size() values

  void Prepara(std::vector<uint16_t> nodos) {
    exporta = std::move(nodos);
    // At most 1024 entries and 1 MiB of values.
    capacidad = exporta.empty() ? 0 : std::min<int>(1024, (1 << 16) / static_cast<int>(exporta.size()));
    n = cursor = 0;
    claves.resize(capacidad);
    cuentas.resize(capacidad);
    valores.resize(static_cast<size_t>(capacidad) * exporta.size());
  }
};

struct Programa {
  bool hecho = false;  // made from `listas` and `leidos`
  bool usable = false;
  std::array<MedSizeStr, 3> listas{};
  std::array<Leido, 3 * (kMaxData + 1)> leidos{};
  int nLeidos = 0;

  std::array<Nodo, kMaxNodos> nodos;
  int nNodos = 0;
  std::array<uint16_t, 4096> tabla{};  // hash of the nodes: index + 1, 0 when free
  std::array<uint16_t, 3> raices{};

  // Steps [0, finU) read only u, [finU, finV) only v, [finV, nPasos) both.
  std::array<Paso, kMaxNodos> pasos;
  int finU = 0, finV = 0, nPasos = 0;

  std::array<extended, kMaxNodos> valores{};
  Cuenta cuentaConstante, cuentaU, cuentaV;
  bool hayU = false, hayV = false;  // valores hold the steps of ultimaU, ultimaV
  Bits80 ultimaU, ultimaV;
  Memoria memoriaU, memoriaV;
};

Programa programa;

uint32_t Hash(uint8_t op, uint16_t a, uint16_t b, const Bits80& bits) {
  uint64_t h = (uint64_t{op} << 32) ^ (uint64_t{a} << 16) ^ b;
  h ^= bits.significand * 0x9E3779B97F4A7C15ull ^ (uint64_t{bits.exponent} << 40);
  h *= 0xC2B2AE3D27D4EB4Full;
  return static_cast<uint32_t>(h >> 52);  // 12 bits
}

// The node (op, a, b) or the constant `bits`, made if new (`nuevo`). Returns kNinguno when full.
uint16_t Anota(Programa& p, uint8_t op, uint16_t a, uint16_t b, const Bits80& bits, bool& nuevo) {
  nuevo = false;
  uint32_t h = Hash(op, a, b, bits);
  for (;; h = (h + 1) & 4095u) {
    const uint16_t entrada = p.tabla[h];
    if (entrada == 0) break;
    const struct Nodo& n = p.nodos[entrada - 1];
    if (n.op == op && n.a == a && n.b == b && n.bits == bits) return static_cast<uint16_t>(entrada - 1);
  }
  if (p.nNodos >= kMaxNodos) return kNinguno;
  const auto i = static_cast<uint16_t>(p.nNodos++);
  struct Nodo& n = p.nodos[i];
  n = {};
  n.op = op;
  n.a = a;
  n.b = b;
  n.bits = bits;
  n.lee = static_cast<uint8_t>((a != kNinguno ? p.nodos[a].lee : 0) | (b != kNinguno ? p.nodos[b].lee : 0));
  p.tabla[h] = static_cast<uint16_t>(i + 1);
  nuevo = true;
  return i;
}

uint16_t Constante(Programa& p, extended valor) {
  bool nuevo;
  const uint16_t i = Anota(p, kValor, kNinguno, kNinguno, BitsDe(valor), nuevo);
  if (nuevo) p.valores[i] = valor;
  return i;
}

// The node of one actor; kNinguno for an unknown opcode.
uint16_t Operacion(Programa& p, uint8_t op, uint16_t a, uint16_t b) {
  bool nuevo;
  uint16_t ln = kNinguno;
  if (op == 68) {
    ln = Anota(p, kLnAbs, a, kNinguno, Bits80{}, nuevo);
    if (ln == kNinguno) return kNinguno;
  }
  const uint16_t i = Anota(p, op, a, b, Bits80{}, nuevo);
  if (i == kNinguno) return kNinguno;
  p.nodos[i].veces++;
  if (nuevo && ln != kNinguno) {
    p.nodos[i].c = ln;
    p.nodos[ln].usuarios++;
  }
  return i;
}

// The root node of one list, read backwards with the read cursor of BlindEval; kNinguno
// when an operator would read an entry that this evaluation has not written.
uint16_t Lista(Programa& p, const FunctionAsArray& f, int formula) {
  const int n = f.theActors[0];
  if (n == 0) return Constante(p, 0);
  std::array<uint16_t, 256> entrada;
  std::array<bool, kMaxData + 1> leido{};
  int r = n;
  for (int i = n; i >= 1; --i) {
    const uint8_t op = f.theActors[i];
    if (op <= kMaxData) {
      if (op == 5) {
        entrada[i] = kNodoU;
      } else if (op == 6) {
        entrada[i] = kNodoV;
      } else {
        entrada[i] = Constante(p, f.data[op]);
        if (!leido[op]) {
          leido[op] = true;
          p.leidos[p.nLeidos++] = {static_cast<uint8_t>(formula), op, BitsDe(f.data[op])};
        }
      }
    } else if (op >= 64 && IsTwoOperand(op)) {
      if (!(r - 1 > i)) return kNinguno;
      entrada[i] = Operacion(p, op, entrada[r], entrada[r - 1]);
      r -= 2;
    } else if (op > 64 && op <= kLastOpcode) {
      if (!(r > i)) return kNinguno;
      entrada[i] = Operacion(p, op, entrada[r], kNinguno);
      r -= 1;
    } else {
      return kNinguno;
    }
    if (entrada[i] == kNinguno) return kNinguno;
  }
  return entrada[1];
}

// The node with opcode `op` on operand a, or kNinguno.
uint16_t Busca(const Programa& p, uint8_t op, uint16_t a) {
  for (uint32_t h = Hash(op, a, kNinguno, Bits80{});; h = (h + 1) & 4095u) {
    const uint16_t entrada = p.tabla[h];
    if (entrada == 0) return kNinguno;
    const struct Nodo& n = p.nodos[entrada - 1];
    if (n.op == op && n.a == a && n.b == kNinguno) return static_cast<uint16_t>(entrada - 1);
  }
}

// Appends the steps of the nodes that read exactly `lee`, in node order (operands come
// before their users).
void Pasos(Programa& p, uint8_t lee, std::array<bool, kMaxNodos>& hecho) {
  for (int i = 0; i < p.nNodos; ++i) {
    const struct Nodo& n = p.nodos[i];
    if (n.lee != lee || n.op == kValor || hecho[i]) continue;
    Paso paso{n.op, static_cast<uint16_t>(i), kNinguno, n.a, n.b, n.c, n.veces, 0};
    if (n.op == kLnAbs && n.usuarios < 2) continue;  // a lone power takes its own logarithm
    if (n.op == 68 && p.nodos[n.c].usuarios >= 2) paso.op = kPotenciaConLn;
    // Sine and cosine, tangent and cotangent of one argument: one step for both.
    const bool circular = n.op == 72 || n.op == 73, tangente = n.op == 78 || n.op == 86;
    if (circular || tangente) {
      const uint8_t pareja = circular ? (n.op == 72 ? 73 : 72) : (n.op == 78 ? 86 : 78);
      const uint16_t otro = Busca(p, pareja, n.a);
      if (otro != kNinguno) {
        const bool esPrimero = n.op == 73 || n.op == 78;  // sine or tangent
        paso.op = circular ? kSenoYCoseno : kTangentes;
        paso.destino = esPrimero ? static_cast<uint16_t>(i) : otro;
        paso.otro = esPrimero ? otro : static_cast<uint16_t>(i);
        paso.veces = p.nodos[paso.destino].veces;
        paso.vecesOtro = p.nodos[paso.otro].veces;
        hecho[otro] = true;
      }
    }
    hecho[i] = true;
    p.pasos[p.nPasos++] = paso;
  }
}

// One switch over every step code, the operations without a guard first, each taking its
// operands from the value entries and storing its result there.
void Ejecuta(const Paso* paso, const Paso* fin, extended* v, Cuenta& cuenta) {
  for (; paso != fin; ++paso) {
    int32_t guard = eThereIsNoError;
    extended& d = v[paso->destino];
    switch (paso->op) {
      case 64: d = v[paso->a] + v[paso->b]; continue;
      case 65: d = v[paso->a] - v[paso->b]; continue;
      case 66: d = v[paso->a] * v[paso->b]; continue;
      case 70: d = -v[paso->a] + v[paso->b]; continue;
      case 71: d = -v[paso->a] - v[paso->b]; continue;
      case 69: d = -v[paso->a]; continue;
      case 72: d = CosExt(v[paso->a]); continue;
      case 73: d = SinExt(v[paso->a]); continue;
      case 75: d = v[paso->a] * v[paso->a]; continue;
      case 85: d = std::fabs(v[paso->a]); continue;
      case kSenoYCoseno: SinCosExt(v[paso->a], d, v[paso->otro]); continue;
      case kLnAbs: d = std::log(std::fabs(v[paso->a])); continue;
      case kTangentes: {
        const extended t = TanExt(v[paso->a]);
        d = TangentOf(t, guard);
        if (guard != eThereIsNoError) cuenta.Anade(guard, paso->veces);
        guard = eThereIsNoError;
        v[paso->otro] = CotangentOf(t, guard);
        if (guard != eThereIsNoError) cuenta.Anade(guard, paso->vecesOtro);
        continue;
      }
      case kPotenciaConLn: {
        const extended ln = v[paso->c];
        d = PowerWith(v[paso->a], v[paso->b], guard, [ln] { return ln; });
        break;
      }
      default:
        d = IsTwoOperand(paso->op) ? Operate2(paso->op, v[paso->a], v[paso->b], guard)
                                   : Operate1(paso->op, v[paso->a], guard);
        break;
    }
    if (guard != eThereIsNoError) cuenta.Anade(guard, paso->veces);
  }
}

void Suma(const Cuenta& cuenta) {
  if (!cuenta.alguna) return;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  for (int kind = 1; kind <= 5; ++kind) {
    const int64_t total = numberOfErrors[kind] + cuenta.veces[kind];
    numberOfErrors[kind] = static_cast<int32_t>(total < kMax ? total : kMax);
  }
}

bool MismasFormulas(const Programa& p, const std::array<const FunctionAsArray*, 3>& f) {
  for (int k = 0; k < 3; ++k) {
    if (std::memcmp(f[k]->theActors.data(), p.listas[k].data(), size_t{f[k]->theActors[0]} + 1) != 0) return false;
  }
  for (int i = 0; i < p.nLeidos; ++i) {
    const Leido& l = p.leidos[i];
    if (!(BitsDe(f[l.formula]->data[l.slot]) == l.bits)) return false;
  }
  return true;
}

bool Construye(Programa& p, const std::array<const FunctionAsArray*, 3>& f) {
  p.nNodos = 0;
  p.nLeidos = 0;
  p.nPasos = 0;
  p.tabla.fill(0);
  p.hayU = p.hayV = false;
  p.cuentaConstante.Vacia();
  p.cuentaU.Vacia();
  p.cuentaV.Vacia();
  // u and v are nodes 0 and 1, outside the hash: the lists name them by their slots.
  p.nodos[kNodoU] = {};
  p.nodos[kNodoU].lee = kLeeU;
  p.nodos[kNodoV] = {};
  p.nodos[kNodoV].lee = kLeeV;
  p.nNodos = 2;
  for (int k = 0; k < 3; ++k) {
    p.listas[k] = f[k]->theActors;
    p.raices[k] = Lista(p, *f[k], k);
    if (p.raices[k] == kNinguno) return false;
  }
  // What reads neither u nor v is computed now, and counted at every point.
  std::array<bool, kMaxNodos> hecho{};
  Pasos(p, 0, hecho);
  Ejecuta(p.pasos.data(), p.pasos.data() + p.nPasos, p.valores.data(), p.cuentaConstante);
  p.nPasos = 0;
  Pasos(p, kLeeU, hecho);
  p.finU = p.nPasos;
  Pasos(p, kLeeV, hecho);
  p.finV = p.nPasos;
  Pasos(p, kLeeU | kLeeV, hecho);
  // What the u and v steps write and the steps after them (or the results) read.
  std::array<uint8_t, kMaxNodos> escrito{};  // 1: by a u step, 2: by a v step
  for (int i = 0; i < p.finV; ++i) {
    const uint8_t segmento = i < p.finU ? 1 : 2;
    escrito[p.pasos[i].destino] = segmento;
    if (p.pasos[i].otro != kNinguno) escrito[p.pasos[i].otro] = segmento;
  }
  std::array<bool, kMaxNodos> leido{};
  for (int i = p.finV; i < p.nPasos; ++i) {
    for (const uint16_t operando : {p.pasos[i].a, p.pasos[i].b, p.pasos[i].c}) {
      if (operando != kNinguno) leido[operando] = true;
    }
  }
  for (const uint16_t raiz : p.raices) leido[raiz] = true;
  std::vector<uint16_t> exportaU, exportaV;
  for (int i = 0; i < p.nNodos; ++i) {
    if (leido[i] && escrito[i] == 1) exportaU.push_back(static_cast<uint16_t>(i));
    if (leido[i] && escrito[i] == 2) exportaV.push_back(static_cast<uint16_t>(i));
  }
  p.memoriaU.Prepara(std::move(exportaU));
  p.memoriaV.Prepara(std::move(exportaV));
  return true;
}

}  // namespace

bool PreparaPuntoCompartido(const FunctionAsArray& x, const FunctionAsArray& y, const FunctionAsArray& z) {
  Programa& p = programa;
  const std::array<const FunctionAsArray*, 3> f = {&x, &y, &z};
  if (p.hecho && MismasFormulas(p, f)) return p.usable;
  p.usable = Construye(p, f);
  p.hecho = true;
  if (!p.usable) {
    // Remember the lists as they are, so that they are not examined again.
    for (int k = 0; k < 3; ++k) p.listas[k] = f[k]->theActors;
    p.nLeidos = 0;
  }
  return p.usable;
}

namespace {

// The steps [desde, hasta) for the new parameter value `bits`: taken from the memory's
// entry at its cursor when that entry is for the same bits, else computed and written there.
void EjecutaSegmento(Programa& p, Memoria& m, const Bits80& bits, int desde, int hasta, Cuenta& cuenta) {
  extended* v = p.valores.data();
  const int k = m.cursor;
  const size_t ne = m.exporta.size();
  if (k < m.n && m.claves[k] == bits) {
    const extended* guardado = &m.valores[k * ne];
    for (size_t i = 0; i < ne; ++i) CopiaExtended(v[m.exporta[i]], guardado[i]);
    cuenta = m.cuentas[k];
  } else {
    cuenta.Vacia();
    Ejecuta(p.pasos.data() + desde, p.pasos.data() + hasta, v, cuenta);
    if (k < m.capacidad) {
      extended* guardado = &m.valores[k * ne];
      for (size_t i = 0; i < ne; ++i) CopiaExtended(guardado[i], v[m.exporta[i]]);
      m.claves[k] = bits;
      m.cuentas[k] = cuenta;
      m.n = std::max(m.n, k + 1);
    }
  }
  if (k < m.capacidad) m.cursor = k + 1;
}

}  // namespace

void EvaluaPuntoCompartido(const extended& u, const extended& uve, vector& punto) {
  Programa& p = programa;
  extended* v = p.valores.data();
  const Bits80 bu = BitsDe(u), bv = BitsDe(uve);
  CopiaExtended(v[kNodoU], u);
  CopiaExtended(v[kNodoV], uve);
  const bool nuevaU = !p.hayU || !(bu == p.ultimaU);
  const bool nuevaV = !p.hayV || !(bv == p.ultimaV);
  // A new u starts a new run of v values, and the other way round.
  if (nuevaU) p.memoriaV.cursor = 0;
  if (nuevaV) p.memoriaU.cursor = 0;
  if (nuevaU) {
    EjecutaSegmento(p, p.memoriaU, bu, 0, p.finU, p.cuentaU);
    p.ultimaU = bu;
    p.hayU = true;
  }
  if (nuevaV) {
    EjecutaSegmento(p, p.memoriaV, bv, p.finU, p.finV, p.cuentaV);
    p.ultimaV = bv;
    p.hayV = true;
  }
  Cuenta cuenta;
  Ejecuta(p.pasos.data() + p.finV, p.pasos.data() + p.nPasos, v, cuenta);
  Suma(p.cuentaConstante);
  Suma(p.cuentaU);
  Suma(p.cuentaV);
  Suma(cuenta);
  for (int k = 0; k < 3; ++k) CopiaExtended(punto[k + 1], v[p.raices[k]]);
}

}  // namespace ondivex
