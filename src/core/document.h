// The document file: eleven lines of text that define a drawing (the three formulas as
// typed, the two intervals, the net density and the projection vector), each ended by
// CR LF. Writing fills gAGuardar; reading checks the whole text before anything uses it.
// No file access here: the window reads and writes the bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/extended.h"

namespace ondivex {

inline constexpr int32_t kLineasDocumento = 11;
// The longest line a field can take (the edit fields' own limit, in characters; a byte
// count at or under it always fits).
inline constexpr std::size_t kLargoMaximoLinea = 32767;
// Enough bytes for any eleven valid lines with their ends: a reader may stop there, as
// everything after the eleventh line is ignored.
inline constexpr std::size_t kBytesMaximosDocumento = kLineasDocumento * (kLargoMaximoLinea + 2);

using LineasDocumento = std::array<std::string, kLineasDocumento>;

// What each line holds, for messages: "the minimum of u" for line 4 (index 3).
extern const std::array<const char*, kLineasDocumento> kContenidoLinea;

// A bound or a vector component as the document stores it: the general number format with
// at most 15 significant digits and ".", whatever the locale ("6.28318530717959", "0.001",
// "-2"). Where that format would use an exponent, the same digits are written as a product
// the formula language reads back: "1.5*10^(-7)", "2*10^20"; magnitudes beyond 10^400 take
// several factors of at most 10^400 each, so that no power reaches the overflow guard.
// Zero of either sign is "0". NaN and infinities (never stored by the program) give "0".
std::string NumeroDocumento(extended x);

// Clears gAGuardar and appends the eleven lines from textoF1..textoF3, the four bounds
// and the density of gDatos, and the projection vector gJoyStick.vectores[1].
void GuardaTextos();

// The bytes of a document: every line followed by CR LF, the last one too.
std::string TextoDocumento(const std::vector<std::string>& lineas);

// Checks the text of a document and returns its first eleven lines in `lineas`; lines are
// ended by CR LF, LF or CR, the last may lack its end, a leading UTF-8 byte order mark is
// skipped and everything after the eleventh line is ignored. Returns "" or a message that
// names the first line that is missing, not text (control characters, bytes that are not
// UTF-8) or longer than kLargoMaximoLinea; on a message `lineas` is left as it was. The
// lines' content (formulas and numbers) is checked by the data reading, not here.
std::string LeeDocumento(std::string_view bytes, LineasDocumento& lineas);

}  // namespace ondivex
