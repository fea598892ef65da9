#include "contour/study_page.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "contour/display.h"
#include "core/global.h"
#include "core/raster_picture.h"
#include "core/numeric.h"
#include "core/panel_size.h"

namespace ondivex {

namespace {

constexpr std::string_view kPuntosSuspensivos = "\u2026";
constexpr int kCifrasSignificativas = 7;
constexpr int kDecimales = 3;

Fuente Arial(int32_t puntos) {
  Fuente f;
  f.nombre = "Arial";
  f.puntos = puntos;
  return f;
}

// Writes `texto` centred across the page at row y, cut to the page's width.
void LineaCentrada(Lienzo& can, int32_t anchP, int32_t y, const std::string& texto) {
  const std::string linea = CortaParaAncho(can, texto, anchP);
  can.TextOut((anchP - can.TextWidth(linea)) / 2, y, linea);
}

}  // namespace

std::string NumeroParaImpresora(extended x) {
  if (x != x) return "NAN";
  if (!EsFinito(x)) return x > 0 ? "INF" : "-INF";
  char buffer[80];
  // Rounded to the significant digits first: they tell how many integer digits
  // there are, and so how many decimals are left.
  const char* fin = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific,
                                  kCifrasSignificativas - 1).ptr;
  std::string_view cientifico(buffer, static_cast<size_t>(fin - buffer));
  const size_t e = cientifico.find('e');
  int exponente = 0;
  std::from_chars(cientifico.data() + e + 1 + (cientifico[e + 1] == '+'), cientifico.data() + cientifico.size(),
                  exponente);
  if (exponente + 1 > kCifrasSignificativas) {
    std::string s(cientifico);
    s[e] = 'E';
    return s;
  }
  const int enteros = std::max(exponente + 1, 1);
  const int decimales = std::min(kDecimales, kCifrasSignificativas - enteros);
  fin = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimales).ptr;
  std::string s(buffer, static_cast<size_t>(fin - buffer));
  if (decimales == 0) s += '.';
  s.append(static_cast<size_t>(kDecimales - decimales), '0');
  // A value that rounds to zero prints without a sign.
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string CortaParaAncho(Lienzo& can, const std::string& texto, int32_t ancho) {
  if (can.TextWidth(texto) <= ancho) return texto;
  // Where each character starts: a cut never splits one.
  std::vector<size_t> inicios;
  for (size_t i = 0; i < texto.size(); ++i) {
    if ((static_cast<unsigned char>(texto[i]) & 0xC0u) != 0x80u) inicios.push_back(i);
  }
  auto cabe = [&](size_t caracteres) {
    return can.TextWidth(texto.substr(0, inicios[caracteres]).append(kPuntosSuspensivos)) <= ancho;
  };
  if (inicios.empty() || !cabe(0)) return "";
  // The width grows with the length: bisect. The first `bajo` characters fit with the
  // mark, the first `alto` do not (all of them do not even fit alone).
  size_t bajo = 0, alto = inicios.size();
  while (alto - bajo > 1) {
    const size_t medio = (bajo + alto) / 2;
    (cabe(medio) ? bajo : alto) = medio;
  }
  return texto.substr(0, inicios[bajo]).append(kPuntosSuspensivos);
}

void PintaProyeccionesParaImpresora(Lienzo& can, int32_t anchP, int32_t altP, int32_t marH,
                                    int32_t marV, int32_t& lado) {
  lado = 0;
  if (!yaDibujado) return;
  const DatosSuperficie& d = gDatos;
  const Fuente anterior = can.Font();

  can.SetPenColor(kColorNegro);
  const int32_t linea = altP / 25;
  lado = (anchP - (5 * marH) / 2) / 2;

  // The parameter square: u across, v upwards.
  const vector2 origenParam = Vec2(marH + 1 - (lado - 2) * d.uMin / d.lados2D[1],
                                   (lado - 2) * d.vMin / d.lados2D[2] + lado + marV - 1);
  const vector2 proporcionParam = Vec2((lado - 2) / d.lados2D[1], -(lado - 2) / d.lados2D[2]);
  can.SetBrushColor(kColorNegro);
  can.SetBrushStyle(EstiloBrocha::Solido);
  can.FrameRect(Rectangulo{marH + 1, marV - 1, marH + 1 + lado, marV + lado - 1});
  DibujaParametrosContorno(can, origenParam, proporcionParam);

  // The projection square, half a margin to the right; the image of the space origin
  // at its centre, the projection panel's picture at the default layout scaled by
  // lado / 352.
  const extended mitadMargen = marH / 2.0L;
  can.FrameRect(Rectangulo{Redondea(marH + 1 + lado + mitadMargen), marV - 1,
                           Redondea(marH + 1 + 2 * lado + mitadMargen), marV + lado - 1});
  const vector2 origenProy = Vec2(1.5L * marH + 1.5L * lado, marV + lado / 2.0L);
  const vector2 proporcionProy =
      Vec2(lado / (352.0L * gPanel.escala), lado / (352.0L * gPanel.escalaProy));
  DibujaProyeccionesContorno(can, origenProy, proporcionProy);

  // The titles just above the squares.
  can.SetBrushStyle(EstiloBrocha::Vacio);
  can.SetFont(Arial(10));
  const int32_t filaTitulos = (17 * marV) / 20;
  can.TextOut(marH + (lado - can.TextWidth(kTituloParametros)) / 2, filaTitulos, kTituloParametros);
  can.TextOut((3 * lado - can.TextWidth(kTituloProyeccion) + 3 * marH) / 2, filaTitulos, kTituloProyeccion);

  // The data below them.
  can.SetFont(Arial(9));
  const int32_t y1 = marV + lado + 2 * linea;
  LineaCentrada(can, anchP, y1, "x(u,v) = " + textoF1);
  LineaCentrada(can, anchP, y1 + linea, "y(u,v) = " + textoF2);
  LineaCentrada(can, anchP, y1 + 2 * linea, "z(u,v) = " + textoF3);
  LineaCentrada(can, anchP, y1 + 3 * linea,
                NumeroParaImpresora(d.uMin) + " < u <  " + NumeroParaImpresora(d.uMax) + "     " +
                    NumeroParaImpresora(d.vMin) + " < v < " + NumeroParaImpresora(d.vMax));
  const vector& proyeccion = gJoyStick.vectores[1];
  LineaCentrada(can, anchP, y1 + 3 * linea + (3 * linea) / 2,
                "Projection vector = (" + NumeroParaImpresora(proyeccion[1]) + ", " +
                    NumeroParaImpresora(proyeccion[2]) + ", " + NumeroParaImpresora(proyeccion[3]) + ")");

  can.SetFont(anterior);
}

}  // namespace ondivex
