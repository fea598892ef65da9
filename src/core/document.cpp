#include "core/document.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "core/global.h"
#include "core/numeric.h"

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

std::string NumeroDocumento(extended x) {
  if (!EsFinito(x) || x == 0) return "0";
  char texto[64];
  const auto fin = std::to_chars(texto, texto + sizeof texto, x, std::chars_format::general, 15).ptr;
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

void GuardaTextos() {
  if (!gAGuardar) return;
  std::vector<std::string>& l = *gAGuardar;
  l.clear();
  l.push_back(textoF1);
  l.push_back(textoF2);
  l.push_back(textoF3);
  for (extended limite : {gDatos.uMin, gDatos.uMax, gDatos.vMin, gDatos.vMax}) l.push_back(NumeroDocumento(limite));
  l.push_back(std::to_string(gDatos.nMalla));
  for (int k = 1; k <= 3; ++k) l.push_back(NumeroDocumento(gJoyStick.vectores[1][k]));
}

std::string TextoDocumento(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) {
    texto += l;
    texto += "\r\n";
  }
  return texto;
}

std::string LeeDocumento(std::string_view bytes, LineasDocumento& lineas) {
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
  return "";
}

}  // namespace ondivex
