/*
 * Formats the pointed point's numbers and keeps the exclusive-or marks of the three panels in step
 * with the pointer. FormatoFijo rounds through a 14-digit scientific text before writing fixed
 * decimals; TextoDeDatos joins the lines and PresentaDatos adds the curvatures and fills the
 * coordinates box. The hover handlers erase a mark by drawing it again at its recorded point, so
 * each hay* flag must be true exactly while its mark shows, or a later redraw would paint it
 * instead of erasing it.
 */
#include "geometry/readout.h"

#include <charconv>
#include <cmath>

#include "core/numeric.h"
#include "core/window_link.h"
#include "formula/evaluator.h"
#include "geometry/fundamental_forms.h"
#include "geometry/picking.h"
#include "geometry/point_marks.h"
#include "view/mappings.h"

namespace ondivex {

namespace {

constexpr int32_t kDigitosSignificativos = 14;

std::string AChars(extended valor, std::chars_format formato, int32_t precision) {
  char buffer[128];
  // The text ends where to_chars stopped writing, not at a terminating zero.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, formato, precision);
  return std::string(buffer, r.ptr);
}

// True when the text shows only zeros (and a sign and a point).
bool SoloCeros(const std::string& s) {
  for (char c : s) {
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

// 14 significant digits, trailing zeros of the mantissa dropped, "E" and the exponent.
std::string Cientifico(extended valor) {
  std::string s = AChars(valor, std::chars_format::scientific, kDigitosSignificativos - 1);
  const size_t e = s.find('e');
  std::string mantisa = s.substr(0, e);
  if (mantisa.find('.') != std::string::npos) {
    while (mantisa.back() == '0') mantisa.pop_back();
    if (mantisa.back() == '.') mantisa.pop_back();
  }
  int exponente = 0;
  // from_chars rejects a leading '+', so it is skipped: "1.2345678901235e+17" gives mantissa
  // "1.2345678901235" and exponent 17.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exponente);
  return mantisa + "E" + std::to_string(exponente);
}

}  // namespace

std::string FormatoFijo(extended valor, int32_t decimales) {
  if (!EsFinito(valor)) return "";
  // The decimal exponent of the leading digit after rounding to 14 significant digits.
  const std::string sci = AChars(valor, std::chars_format::scientific, kDigitosSignificativos - 1);
  int exponente = 0;
  const size_t e = sci.find('e');
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponente);
  // The exponent is taken after rounding, so a value that rounds up to 1e14 also goes scientific.
  if (valor != 0 && exponente >= kDigitosSignificativos) return Cientifico(valor);

  // Digits past the 14th significant one show as zeros.
  const int32_t utiles = valor == 0 ? decimales : kDigitosSignificativos - 1 - exponente;
  std::string s;
  if (utiles >= decimales) {
    s = AChars(valor, std::chars_format::fixed, decimales);
  } else {
    s = AChars(valor, std::chars_format::fixed, utiles);
    // With utiles 0, to_chars writes no point, so one is added before the zeros.
    if (decimales > 0 && s.find('.') == std::string::npos) s += '.';
    s.append(static_cast<size_t>(decimales - utiles), '0');
  }
  // -0.0001 with 3 decimals shows as "-0.000"; the sign is dropped.
  if (s[0] == '-' && SoloCeros(s)) s.erase(0, 1);
  return s;
}

std::string TextoDeDatos(const Curvaturas* curvaturas, const vector2& paramPunto, const vector& pos) {
  std::string texto;
  for (extended valor : {paramPunto[1], paramPunto[2], pos[1], pos[2], pos[3]}) {
    texto += FormatoFijo(valor, 3);
    texto += '\n';
  }
  if (curvaturas == nullptr) return texto + "\n\n\n";  // empty K, k1, k2 and H lines
  const Curvaturas& c = *curvaturas;
  return texto + FormatoFijo(c.K, 4) + '\n' + FormatoFijo(c.k1, 4) + '\n' + FormatoFijo(c.k2, 4) + '\n' +
         FormatoFijo(c.H, 4);
}

void PresentaDatos(const vector2& paramPunto, const vector& pos) {
  Curvaturas c;
  const bool definida = CurvaturasPrincipales(paramPunto, c);
  Aviso().Coordenadas(TextoDeDatos(definida ? &c : nullptr, paramPunto, pos));
}

bool doNoEventPerspectiva(int32_t X, int32_t Y, Lienzo& canPar, Lienzo& canPersp, Lienzo& canProy) {
  // The marks are erased before anything else, even outside the shaded mode, so none is left
  // behind when the pick fails.
  BorraMarcas(canPar, canPersp, canProy);
  if (elModo != ModoNormal) return false;

  vector2 paramPunto;
  vector pos;
  if (!PuntoPicado(Punto{X, Y}, paramPunto, pos)) {
    Aviso().Coordenadas("");
    Aviso().SetCursor(Cursor::Normal);
    return false;
  }
  // A drag turns a movable view; a click traces curves in a fixed one.
  Aviso().SetCursor(movible ? Cursor::Mano : Cursor::Flecha);
  PintaCruces(canPar, canProy, paramPunto);
  hayCruces = true;
  paramCruces = paramPunto;
  // The flag records whether the cross was drawn; a hidden point draws nothing, so there is
  // nothing to erase later.
  hayCruzPersp = PintaCruzPersp(canPersp, paramPunto);
  if (hayCruzPersp) paramCruzPersp = paramPunto;
  PresentaDatos(paramPunto, pos);
  lugarAnterior = Punto{X, Y};
  if (gOpcionesAspa.Tiene(gOpcion)) MarcaAspa(canPersp, paramPunto);
  return true;
}

void DejaElPuntero(Lienzo& canPar, Lienzo& canPersp, Lienzo& canProy) {
  BorraMarcas(canPar, canPersp, canProy);
  Aviso().Coordenadas("");
  Aviso().SetCursor(Cursor::Normal);
}

void HoverParametros(int32_t X, int32_t Y, Lienzo& canPar, Lienzo& canPersp, Lienzo& canProy) {
  if (!yaDibujado) return;
  const vector2 param = DeVentanaParametrosAR2(X, Y);
  PresentaDatos(param, laF2Par(param));

  // The old crosses are drawn again at their recorded point to erase them before the new ones are
  // drawn.
  if (hayCruces) PintaCruces(canPar, canProy, paramCruces);
  PintaCruces(canPar, canProy, param);
  paramCruces = param;
  hayCruces = true;

  if (elModo == ModoNormal) {
    if (hayCruzPersp) hayCruzPersp = !PintaCruzPersp(canPersp, paramCruzPersp);
    hayCruzPersp = PintaCruzPersp(canPersp, param);
    if (hayCruzPersp) paramCruzPersp = param;
  }
  if (gOpcionesAspa.Tiene(gOpcion) && elModo == ModoNormal && !movible) {
    // The old aspa is erased with its own family opcionAspa, since gOpcion may have changed since
    // it was drawn.
    if (hayAspa) hayAspa = !PintaAspa(canPersp, paramAspa, opcionAspa);
    MarcaAspa(canPersp, param);
  }
}

}  // namespace ondivex
