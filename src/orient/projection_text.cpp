#include "orient/projection_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/numeric.h"

namespace ondivex {

std::string TextoComponente(extended x) {
  if (!EsFinito(x)) return x != x ? "NaN" : (x < 0 ? "-Inf" : "Inf");
  // Room for the widest extended value in fixed notation (about 4933 digits).
  char texto[5000];
  // Four significant digits first, then four decimals of that value; neither step
  // reads the locale.
  auto r = std::to_chars(texto, texto + sizeof texto, x, std::chars_format::scientific, 3);
  extended redondeado = x;
  // Near the largest value the rounded one may not exist: x is written as it is.
  if (std::from_chars(texto, r.ptr, redondeado, std::chars_format::scientific).ec != std::errc()) redondeado = x;
  r = std::to_chars(texto, texto + sizeof texto, redondeado, std::chars_format::fixed, 4);
  std::string s(texto, r.ptr);
  if (s == "-0.0000") s = "0.0000";
  return s;
}

namespace {

// x in four significant digits as "m.mmm*10^(e)", the power split into factors of at
// most 10^400 so that none reaches the overflow guard.
std::string ProductoCuatroCifras(extended x) {
  if (x == 0) return "0";
  char texto[64];
  const auto r = std::to_chars(texto, texto + sizeof texto, x, std::chars_format::scientific, 3);
  const std::string cientifico(texto, r.ptr);
  const std::size_t e = cientifico.find('e');
  std::string mantisa = cientifico.substr(0, e);
  // "1.000" is "1", "1.230" is "1.23".
  while (mantisa.back() == '0') mantisa.pop_back();
  if (mantisa.back() == '.') mantisa.pop_back();
  int exponente = 0;
  const char* desde = cientifico.data() + e + 1;
  if (*desde == '+') ++desde;
  std::from_chars(desde, cientifico.data() + cientifico.size(), exponente);
  std::string resultado = mantisa;
  while (exponente != 0) {
    const int paso = exponente < -400 ? -400 : (exponente > 400 ? 400 : exponente);
    resultado += paso < 0 ? "*10^(" + std::to_string(paso) + ")" : "*10^" + std::to_string(paso);
    exponente -= paso;
  }
  return resultado;
}

}  // namespace

std::array<std::string, 3> TextosVector(const vector& v) {
  std::array<std::string, 3> textos;
  bool visible = false;
  for (int k = 1; k <= 3; ++k) {
    textos[static_cast<std::size_t>(k - 1)] = TextoComponente(v[k]);
    visible = visible || textos[static_cast<std::size_t>(k - 1)] != "0.0000";
  }
  if (visible) return textos;
  for (int k = 1; k <= 3; ++k) textos[static_cast<std::size_t>(k - 1)] = ProductoCuatroCifras(v[k]);
  return textos;
}

}  // namespace ondivex
