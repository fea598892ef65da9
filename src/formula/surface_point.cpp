#include "formula/surface_point.h"

#include <array>
#include <cstring>
#include <limits>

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

// Guards met, by kind, each counted as often as its step's actors.
struct Cuenta {
  std::array<int64_t, 6> veces{};
  bool alguna = false;
  void Anade(int32_t kind, uint32_t n) {
    veces[kind] += n;
    alguna = true;
  }
};

struct Leido {
  uint8_t formula, slot;
  Bits80 bits;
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

void Ejecuta(const Paso* paso, const Paso* fin, extended* v, Cuenta& cuenta) {
  for (; paso != fin; ++paso) {
    int32_t guard = eThereIsNoError;
    switch (paso->op) {
      case kSenoYCoseno:
        SinCosExt(v[paso->a], v[paso->destino], v[paso->otro]);
        continue;
      case kTangentes: {
        const extended t = TanExt(v[paso->a]);
        v[paso->destino] = TangentOf(t, guard);
        if (guard != eThereIsNoError) cuenta.Anade(guard, paso->veces);
        guard = eThereIsNoError;
        v[paso->otro] = CotangentOf(t, guard);
        if (guard != eThereIsNoError) cuenta.Anade(guard, paso->vecesOtro);
        continue;
      }
      case kLnAbs:
        v[paso->destino] = std::log(std::fabs(v[paso->a]));
        continue;
      case kPotenciaConLn: {
        const extended ln = v[paso->c];
        v[paso->destino] = PowerWith(v[paso->a], v[paso->b], guard, [ln] { return ln; });
        break;
      }
      default:
        v[paso->destino] = IsTwoOperand(paso->op) ? Operate2(paso->op, v[paso->a], v[paso->b], guard)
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
  p.cuentaConstante = p.cuentaU = p.cuentaV = Cuenta{};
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

vector EvaluaPuntoCompartido(extended u, extended uve) {
  Programa& p = programa;
  extended* v = p.valores.data();
  const Paso* pasos = p.pasos.data();
  const Bits80 bu = BitsDe(u), bv = BitsDe(uve);
  v[kNodoU] = u;
  v[kNodoV] = uve;
  if (!p.hayU || !(bu == p.ultimaU)) {
    p.cuentaU = Cuenta{};
    Ejecuta(pasos, pasos + p.finU, v, p.cuentaU);
    p.ultimaU = bu;
    p.hayU = true;
  }
  if (!p.hayV || !(bv == p.ultimaV)) {
    p.cuentaV = Cuenta{};
    Ejecuta(pasos + p.finU, pasos + p.finV, v, p.cuentaV);
    p.ultimaV = bv;
    p.hayV = true;
  }
  Cuenta cuenta;
  Ejecuta(pasos + p.finV, pasos + p.nPasos, v, cuenta);
  Suma(p.cuentaConstante);
  Suma(p.cuentaU);
  Suma(p.cuentaV);
  Suma(cuenta);
  vector punto;
  punto[1] = v[p.raices[0]];
  punto[2] = v[p.raices[1]];
  punto[3] = v[p.raices[2]];
  return punto;
}

}  // namespace ondivex
