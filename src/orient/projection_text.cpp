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

}  // namespace ondivex
