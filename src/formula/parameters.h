// Parameters: the letters p, q, r, s, t and w, which the surface's formulas and its
// bounds may use beside u and v. Each is a spare variable slot of a compiled formula
// (slot = letter - 'p'), so a formula with parameters compiles as any other and a new
// value only rewrites that slot: no recompilation.
//
// Reading rules, unchanged from the formula language: letters run together are read
// right to left; a run followed by "(" ends with the longest function name it ends
// with, and the letters before that name are variables ("tsin(u)" is t·sin(u), "ssh(v)"
// s·sh(v), "rsqrt(u)" r·sqrt(u)); a run that ends with no function name multiplies the
// bracket ("t(u+1)" is t·(u+1)); a number before a letter multiplies it ("2t").
// Function names win over letters: "th(u)" is tanh(u) and "sh(v)" sinh(v), never t·h or
// s·h; a blank splits a run ("t h(u)" is refused, h being no variable).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"
#include "formula/function_array.h"

namespace ondivex {

inline constexpr std::string_view kLetrasParametro = "pqrstw";
inline constexpr int kNumParametros = 6;
// The variables the surface's formulas may use, and those of its bounds.
inline constexpr const char* kVariablesSuperficie = "uvpqrstw";
inline constexpr const char* kVariablesLimites = "pqrstw";

// One parameter: its value and its range, the range as typed (constant formulas) and
// as read.
struct Parametro {
  extended valor = 0;
  extended minimo = 0, maximo = 1;
  std::string textoMin = "0", textoMax = "1";
};

// The parameters, in the order of kLetrasParametro.
extern std::array<Parametro, kNumParametros> gParametros;

// The four bounds as the data reading took them (u min, u max, v min, v max) and the
// parameters each reads: a bound that reads one is evaluated again when a value
// changes, and a document keeps its text.
extern std::array<std::string, 4> gTextosLimite;
extern std::array<uint32_t, 4> gLimiteLee;

// The index of a parameter letter (either case) in kLetrasParametro, or -1.
int IndiceParametro(char letra);
// Every parameter back to value 0 and range 0 to 1; no bound reads one.
void ReiniciaParametros();

// Bit k set when `f` reads parameter k.
uint32_t ParametrosQueLee(const FunctionAsArray& f);
// Writes the values of gParametros into the parameter slots of `f`.
void FijaParametros(FunctionAsArray& f);

// The parameters the surface reads: its formulas (gOperador1..3) and its bounds.
uint32_t ParametrosEnUso();
// Binds gParametros into gOperador1..3 and evaluates again into gDatos the bounds that
// read a parameter (with the parameter-plane sizes). "" or the message of a bound that
// no longer reads, or of an interval whose minimum is not below its maximum, with
// nothing changed.
std::string AplicaParametros();

// Compiles a surface formula (u, v and the parameters) and binds the present values.
// "" or the compiler's message; on a message `f` is as BuildFunctionAsArray leaves it.
std::string CompilaFormulaSuperficie(const std::string& texto, FunctionAsArray& f);
// Reads a bound: a constant formula that may use the parameters, at their present
// values. "" or the compiler's message (valor 0); `usados` gets the parameters read.
std::string LeeLimite(const std::string& texto, extended& valor, uint32_t* usados = nullptr);

// Reads a range typed as two constant formulas: "" with minimo < maximo, both finite;
// otherwise a message ("t minimum: ...", "The minimum of 't' must be less than its
// maximum") and nothing changed.
std::string LeeRangoParametro(char letra, const std::string& textoMin, const std::string& textoMax,
                              extended& minimo, extended& maximo);

// "NAME=VALUE" (VALUE a constant formula) as the tools take it. "" or the reason.
std::string LeeAsignacionParametro(const std::string& texto, int& indice, extended& valor);

// "NAME=FROM:TO:COUNT" (FROM and TO constant formulas, COUNT a whole number from 1 to
// 100000): the values FROM + k·(TO − FROM)/(COUNT − 1), k = 0..COUNT−1, both ends
// included (one frame is FROM). "" or the reason.
struct Fotogramas {
  int indice = -1;
  extended desde = 0, hasta = 0;
  int64_t cuantos = 0;
  extended Valor(int64_t k) const;
};
std::string LeeFotogramas(const std::string& texto, Fotogramas& f);

}  // namespace ondivex
