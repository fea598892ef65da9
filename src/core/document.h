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
#include "core/vector_types.h"
#include "formula/parameters.h"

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

// Significant digits of the document's numbers: at least 15 (values that need no more are
// written as they always were), and as many more, up to the 21 that tell any two
// extended values apart, as reading the text back needs to give the same value.
inline constexpr int kDigitosDocumento = 15;
inline constexpr int kDigitosMaximosDocumento = 21;

// A bound or a vector component as the document stores it, with "." whatever the
// locale: the fewest significant digits (15 to 21) whose text the field reader
// (LeeCampoConstante) gives back as the same value, so that distinct values stay
// distinct ("6.28318530717959", "0.001", "-2", "1.000000000000005"). Where the general
// format would use an exponent, the same digits are written as a product the formula
// language reads back ("1.5*10^(-7)", "2*10^20"; magnitudes beyond 10^400 take several
// factors of at most 10^400 each, so that no power reaches the overflow guard), or, when
// no product gives the value back, in exponent form ("1e-13") or, for a reader without
// exponents, written out in full ("0.0000000000001"); failing all, the nearest text. A value read from any of these texts is written back as the same text.
// Zero of either sign is "0". NaN and infinities (never stored by the program) give "0".
std::string NumeroDocumento(extended x);

// A field's text as one document line: control characters (line breaks, tabs) become
// blanks.
std::string LineaDeCampo(std::string_view texto);

// The line after the eleventh that announces the projection plane's axes, and how many
// lines after the eleventh a reader looks at (the tag and six components).
inline constexpr const char* kEtiquetaEjes = "projection plane axes";
// A parameter's block: the line "parameter t", its value, its range's minimum and
// maximum as typed; one block for each parameter the surface uses.
inline constexpr const char* kEtiquetaParametro = "parameter ";
inline constexpr std::size_t kLineasParametro = 4;
inline constexpr std::size_t kLineasExtraDocumento = 7 + 6 * kLineasParametro;

// Clears gAGuardar and appends the eleven lines from textoF1..textoF3, the four bounds
// (as typed where they read a parameter, else the numbers of gDatos), the density of gDatos, and the projection vector gJoyStick.vectores[1]. When the
// projection plane's axes (gJoyStick.vectores[6], [7]) are not those the vector alone
// rebuilds (a drag on the sphere turns the whole frame), seven lines follow: the tag
// kEtiquetaEjes and the components of the first and of the second axis as unit vectors.
// Then a block for each parameter the surface uses (ParametrosEnUso), in the order
// p q r s t w. Readers that take eleven lines ignore them; a document without
// parameters is as it always was.
void GuardaTextos();

// The parameters' blocks in the lines after the eleventh (after the axes, if any).
// "" with the parameters read put into `leidos` (the others left as they are) and
// their bits in `hay`; or a message naming the line that is wrong (an unknown name,
// a value that is not a number, a range that does not read or is not ordered), with
// `leidos` and `hay` unchanged.
std::string LeeParametrosDocumento(const std::vector<std::string>& resto,
                                   std::array<Parametro, kNumParametros>& leidos, uint32_t& hay);

// Reads the projection plane's axes from the lines after the eleventh (`resto`, as
// LeeDocumento gives them). No tag: "" and `hay` false. The tag and six numbers: "" and
// `hay` true with the axes set. The tag with missing or bad numbers: a message naming
// the line, `hay` false.
std::string LeeEjesDocumento(const std::vector<std::string>& resto, vector& eje1, vector& eje2, bool& hay);

// The bytes of a document: every line followed by CR LF, the last one too.
std::string TextoDocumento(const std::vector<std::string>& lineas);

// Checks the text of a document and returns its first eleven lines in `lineas`; lines are
// ended by CR LF, LF or CR, the last may lack its end, a leading UTF-8 byte order mark is
// skipped and everything after the eleventh line is ignored. Returns "" or a message that
// names the first line that is missing, not text (control characters, bytes that are not
// UTF-8) or longer than kLargoMaximoLinea; on a message `lineas` is left as it was. The
// lines' content (formulas and numbers) is checked by the data reading, not here. With
// `resto`, the lines after the eleventh (at most kLineasExtraDocumento, up to the first
// that is not text) go there.
std::string LeeDocumento(std::string_view bytes, LineasDocumento& lineas, std::vector<std::string>* resto = nullptr);

}  // namespace ondivex
