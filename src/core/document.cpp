#include "core/document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/global.h"
#include "core/numeric.h"
#include "formula/evaluator.h"
#include "orient/joystick.h"

namespace ondivex {

const std::array<const char*, kLineasDocumento> kContenidoLinea = {
    "the formula x(u,v)",
    "the formula y(u,v)",
    "the formula z(u,v)",
    "the minimum of u",
    "the maximum of u",
    "the minimum of v",
    "the maximum of v",
    "the net density",
    "the first component of the projection vector",
    "the second component of the projection vector",
    "the third component of the projection vector",
};

namespace {

// The largest power of ten one factor may carry: 400 ln 10 is about 921, below the
// threshold (1000) at which a power gives its overflow substitute.
constexpr int32_t kMaxExponenteFactor = 400;

// Frames that differ by less than this (sum of the axes' distances) are the same.
constexpr extended kEjesIguales = 1e-12L;

constexpr std::string_view kPrefijoMensaje = "This file is not an Ondivex document: line ";

std::string NombreLinea(int32_t indice) {
  return std::to_string(indice + 1) + ", " + kContenidoLinea[static_cast<std::size_t>(indice)];
}

// The length of the UTF-8 sequence at s[i] (1 to 4), or 0 when it is not well formed
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t SecuenciaUtf8(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n;
  unsigned char menor = 0x80, mayor = 0xBF;  // range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) menor = 0xA0;
    if (c == 0xED) mayor = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) menor = 0x90;
    if (c == 0xF4) mayor = 0x8F;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (b(i + 1) < menor || b(i + 1) > mayor) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  }
  return n;
}

// True when the line is text: well-formed UTF-8 without control characters (a tab is
// allowed, as a field takes it).
bool EsTexto(std::string_view linea) {
  for (std::size_t i = 0; i < linea.size();) {
    const unsigned char c = static_cast<unsigned char>(linea[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    const std::size_t n = SecuenciaUtf8(linea, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

namespace {

// x with `digitos` significant digits in the general format, the exponent form written
// as a product the formula language reads.
std::string NumeroConDigitos(extended x, int digitos) {
  char texto[64];
  const auto fin = std::to_chars(texto, texto + sizeof texto, x, std::chars_format::general, digitos).ptr;
  const std::string general(texto, fin);
  const std::size_t e = general.find('e');
  if (e == std::string::npos) return general;

  // The exponent form "m.mmme-XX": the same digits times powers of ten.
  const std::string mantisa = general.substr(0, e);
  int32_t exponente = 0;
  std::from_chars(general.data() + e + (general[e + 1] == '+' ? 2 : 1), general.data() + general.size(),
                  exponente);
  std::string resultado = mantisa;
  while (exponente != 0) {
    const int32_t paso = std::clamp(exponente, -kMaxExponenteFactor, kMaxExponenteFactor);
    resultado += paso < 0 ? "*10^(" + std::to_string(paso) + ")" : "*10^" + std::to_string(paso);
    exponente -= paso;
  }
  return resultado;
}

// The digits of a scientific text "-d.ddde-XX" written out in fixed notation
// ("-0.0000ddd"), which any reader of plain numbers takes exactly.
std::string FijaDesdeCientifica(const std::string& cientifica) {
  const std::size_t e = cientifica.find('e');
  const bool negativo = cientifica[0] == '-';
  std::string cifras;
  for (std::size_t k = negativo ? 1 : 0; k < e; ++k) {
    if (cientifica[k] != '.') cifras += cientifica[k];
  }
  int32_t exponente = 0;
  const char* desde = cientifica.data() + e + 1;
  if (*desde == '+') ++desde;
  std::from_chars(desde, cientifica.data() + cientifica.size(), exponente);
  // The point goes after digit number exponente + 1.
  std::string texto;
  if (exponente < 0) {
    texto = "0." + std::string(static_cast<std::size_t>(-exponente - 1), '0') + cifras;
  } else if (static_cast<std::size_t>(exponente) + 1 >= cifras.size()) {
    texto = cifras + std::string(static_cast<std::size_t>(exponente) + 1 - cifras.size(), '0');
  } else {
    texto = cifras.substr(0, static_cast<std::size_t>(exponente) + 1) + "." +
            cifras.substr(static_cast<std::size_t>(exponente) + 1);
  }
  while (texto.find('.') != std::string::npos && (texto.back() == '0' || texto.back() == '.')) texto.pop_back();
  return negativo ? "-" + texto : texto;
}

}  // namespace

std::string NumeroDocumento(extended x) {
  if (!EsFinito(x) || x == 0) return "0";
  // The fewest digits, from 15, whose text the field reader gives back as x itself: at
  // each count the plain or product form first (what documents have always held), then
  // the exponent form ("1.5e-07"), which a product of powers cannot always match, then
  // the digits written out in full. Where no text does, the one that comes nearest.
  std::string mejor;
  extended menorError = 0;
  auto prueba = [&](std::string texto) {
    extended leido = 0;
    if (!LeeCampoConstante(texto, leido).empty() || !EsFinito(leido)) return false;
    if (leido == x) {
      mejor = std::move(texto);
      return true;
    }
    const extended error = std::fabs(leido - x);
    if (mejor.empty() || error < menorError) {
      mejor = std::move(texto);
      menorError = error;
    }
    return false;
  };
  for (int digitos = kDigitosDocumento; digitos <= kDigitosMaximosDocumento; ++digitos) {
    const std::string texto = NumeroConDigitos(x, digitos);
    if (prueba(texto)) return mejor;
    if (texto.find('*') == std::string::npos) continue;
    char general[64];
    auto fin = std::to_chars(general, general + sizeof general, x, std::chars_format::general, digitos).ptr;
    if (prueba(std::string(general, fin))) return mejor;
    // Where the reader takes no exponent: the same digits written out.
    fin = std::to_chars(general, general + sizeof general, x, std::chars_format::scientific, digitos - 1).ptr;
    if (prueba(FijaDesdeCientifica(std::string(general, fin)))) return mejor;
  }
  return mejor.empty() ? NumeroConDigitos(x, kDigitosMaximosDocumento) : mejor;
}

std::string LineaDeCampo(std::string_view texto) {
  std::string linea(texto);
  for (char& c : linea) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) c = ' ';
  }
  return linea;
}

namespace {

// The projection plane's axes, only when a drag on the sphere has turned them away
// from those the vector alone rebuilds: other documents stay eleven lines.
void GuardaEjes(std::vector<std::string>& l) {
  vector r1, r2;
  EjesReconstruidos(gJoyStick.vectores[1], r1, r2);
  const vector& e1 = gJoyStick.vectores[6];
  const vector& e2 = gJoyStick.vectores[7];
  const extended l1 = Length(e1), l2 = Length(e2), lr1 = Length(r1), lr2 = Length(r2);
  if (!(l1 > 0 && l2 > 0 && EsFinito(l1) && EsFinito(l2))) return;
  const vector u1 = e1 / l1, u2 = e2 / l2;
  if (Length(u1 - r1 / lr1) + Length(u2 - r2 / lr2) <= kEjesIguales) return;
  // Only a frame around the vector (a turn of the reset one) is worth keeping.
  const extended lv = Length(gJoyStick.vectores[1]);
  if (!(lv > 0) || !EsFinito(lv) ||
      std::fabs(Dot(u1, gJoyStick.vectores[1])) > 1e-9L * lv || std::fabs(Dot(u2, gJoyStick.vectores[1])) > 1e-9L * lv) {
    return;
  }
  l.push_back(kEtiquetaEjes);
  for (const vector* u : {&u1, &u2}) {
    for (int k = 1; k <= 3; ++k) l.push_back(NumeroDocumento((*u)[k]));
  }
}

}  // namespace

void GuardaTextos() {
  if (!gAGuardar) return;
  std::vector<std::string>& l = *gAGuardar;
  l.clear();
  // A formula is one line whatever reached it: a control character would shift every
  // later line on reading.
  l.push_back(LineaDeCampo(textoF1));
  l.push_back(LineaDeCampo(textoF2));
  l.push_back(LineaDeCampo(textoF3));
  const extended limites[4] = {gDatos.uMin, gDatos.uMax, gDatos.vMin, gDatos.vMax};
  for (std::size_t k = 0; k < 4; ++k) {
    // A bound that reads a parameter keeps its formula: its number holds for one value.
    l.push_back(gLimiteLee[k] != 0 ? LineaDeCampo(gTextosLimite[k]) : NumeroDocumento(limites[k]));
  }
  l.push_back(std::to_string(gDatos.nMalla));
  for (int k = 1; k <= 3; ++k) l.push_back(NumeroDocumento(gJoyStick.vectores[1][k]));

  GuardaEjes(l);
  const uint32_t usados = ParametrosEnUso();
  for (int k = 0; k < kNumParametros; ++k) {
    if ((usados & (1u << k)) == 0) continue;
    const Parametro& p = gParametros[static_cast<std::size_t>(k)];
    l.push_back(kEtiquetaParametro + std::string(1, kLetrasParametro[static_cast<std::size_t>(k)]));
    l.push_back(NumeroDocumento(p.valor));
    l.push_back(LineaDeCampo(p.textoMin));
    l.push_back(LineaDeCampo(p.textoMax));
  }
}

std::string LeeEjesDocumento(const std::vector<std::string>& resto, vector& eje1, vector& eje2, bool& hay) {
  hay = false;
  if (resto.empty() || resto[0] != kEtiquetaEjes) return "";
  vector leidos[2];
  for (int k = 0; k < 6; ++k) {
    const std::size_t i = static_cast<std::size_t>(k) + 1;
    const std::string linea = std::to_string(kLineasDocumento + 1 + static_cast<int32_t>(i));
    if (i >= resto.size()) return "The projection plane's axes are cut short at line " + linea + ".";
    extended valor = 0;
    if (!LeeCampoConstante(resto[i], valor).empty() || !EsFinito(valor)) {
      return "The projection plane's axes: line " + linea + " is not a number.";
    }
    leidos[k / 3][k % 3 + 1] = valor;
  }
  eje1 = leidos[0];
  eje2 = leidos[1];
  hay = true;
  return "";
}

std::string LeeParametrosDocumento(const std::vector<std::string>& resto,
                                   std::array<Parametro, kNumParametros>& leidos, uint32_t& hay) {
  std::size_t i = !resto.empty() && resto[0] == kEtiquetaEjes ? 7 : 0;
  std::array<Parametro, kNumParametros> nuevos = leidos;
  uint32_t vistos = 0;
  const std::string_view etiqueta = kEtiquetaParametro;
  for (; i < resto.size() && resto[i].starts_with(etiqueta); i += kLineasParametro) {
    const std::string linea = std::to_string(kLineasDocumento + 1 + static_cast<int32_t>(i));
    const std::string nombre = resto[i].substr(etiqueta.size());
    const int k = nombre.size() == 1 ? IndiceParametro(nombre[0]) : -1;
    if (k < 0 || nombre[0] != kLetrasParametro[static_cast<std::size_t>(k)]) {
      return "Line " + linea + " names no parameter (p, q, r, s, t or w).";
    }
    if ((vistos & (1u << k)) != 0) return "Line " + linea + " names the parameter " + nombre + " a second time.";
    if (i + kLineasParametro > resto.size()) return "The parameter " + nombre + " is cut short at line " + linea + ".";
    Parametro p;
    const std::string lineaValor = std::to_string(kLineasDocumento + 2 + static_cast<int32_t>(i));
    if (!LeeCampoConstante(resto[i + 1], p.valor).empty() || !EsFinito(p.valor)) {
      return "The parameter " + nombre + ": line " + lineaValor + " is not a number.";
    }
    p.textoMin = resto[i + 2];
    p.textoMax = resto[i + 3];
    if (const std::string m = LeeRangoParametro(nombre[0], p.textoMin, p.textoMax, p.minimo, p.maximo); !m.empty()) {
      return "The parameter " + nombre + ", lines " + std::to_string(kLineasDocumento + 3 + static_cast<int32_t>(i)) +
             " and " + std::to_string(kLineasDocumento + 4 + static_cast<int32_t>(i)) + ": " + m + ".";
    }
    nuevos[static_cast<std::size_t>(k)] = p;
    vistos |= 1u << k;
  }
  leidos = nuevos;
  hay = vistos;
  return "";
}

std::string TextoDocumento(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) {
    texto += l;
    texto += "\r\n";
  }
  return texto;
}

std::string LeeDocumento(std::string_view bytes, LineasDocumento& lineas, std::vector<std::string>* resto) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  LineasDocumento leidas;
  std::size_t desde = 0;
  for (int32_t k = 0; k < kLineasDocumento; ++k) {
    if (desde >= bytes.size()) return std::string(kPrefijoMensaje) + NombreLinea(k) + ", is missing.";
    const std::size_t hasta = std::min(bytes.find_first_of("\r\n", desde), bytes.size());
    const std::string_view linea = bytes.substr(desde, hasta - desde);
    if (linea.size() > kLargoMaximoLinea) {
      return std::string(kPrefijoMensaje) + NombreLinea(k) + ", is longer than " +
             std::to_string(kLargoMaximoLinea) + " characters.";
    }
    if (!EsTexto(linea)) return std::string(kPrefijoMensaje) + NombreLinea(k) + ", is not text.";
    leidas[static_cast<std::size_t>(k)] = linea;
    // Past the line's end: CR LF, LF or CR.
    desde = hasta + (bytes.substr(hasta, 2) == "\r\n" ? 2 : 1);
  }
  lineas = std::move(leidas);
  if (resto != nullptr) {
    // The lines after the eleventh, as far as they are text.
    resto->clear();
    while (desde < bytes.size() && resto->size() < kLineasExtraDocumento) {
      const std::size_t hasta = std::min(bytes.find_first_of("\r\n", desde), bytes.size());
      const std::string_view linea = bytes.substr(desde, hasta - desde);
      if (linea.size() > kLargoMaximoLinea || !EsTexto(linea)) break;
      resto->emplace_back(linea);
      desde = hasta + (bytes.substr(hasta, 2) == "\r\n" ? 2 : 1);
    }
  }
  return "";
}

}  // namespace ondivex
