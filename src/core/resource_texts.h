// The program's own texts shown to the user outside the formula compiler.
#pragma once

namespace ondivex {

inline constexpr const char* sMinimoU = "The minimum of 'u' must be less than its maximum";
inline constexpr const char* sMinimoV = "The minimum of 'v' must be less than its maximum";
inline constexpr const char* sVectorNulo = "The projection vector must be non-zero.";
inline constexpr const char* sDibujaCubo = "Draw Cube";
inline constexpr const char* sQuitaCubo = "Remove Cube";
inline constexpr const char* sCambiaAFijo = "Change To Fixed";
inline constexpr const char* sCambiaAMovil = "Change To Movable";
inline constexpr const char* sDibujala = "Draw It";
inline constexpr const char* sDibujando = "Drawing";
inline constexpr const char* sNumeroMal = "A number is missing or miswritten";
inline constexpr const char* sFormulaVacia = "The formula is empty";
// The contour function vanishes over the whole surface, or over a region of it: that
// part is drawn by its outline.
inline constexpr const char* sTodaEnContorno = "The surface projects onto its contour along this direction.";
inline constexpr const char* sParteEnContorno = "Part of the surface projects onto its contour along this direction.";
// Umbilics: the whole surface, or regions of it, are umbilical (a sphere, a plane), so
// they are said once instead of marked.
inline constexpr const char* sTodoUmbilical = "Every point is umbilical.";
inline constexpr const char* sParteUmbilical = "Part of the surface is umbilical: every point of it.";
inline constexpr const char* sSinMemoriaUmbilicos = "There is not enough memory to search for the umbilics.";
inline constexpr const char* sTodaParabolica = "The Gaussian curvature is zero over the whole surface: every point is parabolic.";
inline constexpr const char* sParteParabolica = "The Gaussian curvature is zero over part of the surface: its points are parabolic, no line is drawn there.";
inline constexpr const char* sSinMemoriaParabolicas = "There is not enough memory to trace the parabolic lines.";
// The names of the eleven fields, put before a message about the field ("u minimum: ...").
inline constexpr const char* sCampoX = "x(u,v)";
inline constexpr const char* sCampoY = "y(u,v)";
inline constexpr const char* sCampoZ = "z(u,v)";
inline constexpr const char* sCampoUMin = "u minimum";
inline constexpr const char* sCampoUMax = "u maximum";
inline constexpr const char* sCampoVMin = "v minimum";
inline constexpr const char* sCampoVMax = "v maximum";
inline constexpr const char* sCampoDensidad = "Net density";
inline constexpr const char* sCampoJoy1 = "Projection vector x";
inline constexpr const char* sCampoJoy2 = "Projection vector y";
inline constexpr const char* sCampoJoy3 = "Projection vector z";
// An interval whose length overflows.
inline constexpr const char* sIntervaloU = "u interval";
inline constexpr const char* sIntervaloV = "v interval";
inline constexpr const char* sSinAsintoticas = "There are no asymptotic lines by that point";
inline constexpr const char* sCasiUmbilical = "That point is nearly umbilical";
// A geodesic asked for where the metric degenerates (a pole, an apex).
inline constexpr const char* sSinMetrica = "The surface has no metric at that point";
// Put before the length of a traced geodesic.
inline constexpr const char* sLongitudGeodesica = "Length of the geodesic: ";
// The framing refuses a figure whose sampled points all coincide, or that has no
// point within the drawable range.
inline constexpr const char* sFiguraPuntual =
    "The surface is a single point, or all its points are out of range: there is nothing to draw. "
    "Check the formulas.";
// The framing refuses a figure too small for the arithmetic at its distance from the
// origin.
inline constexpr const char* sFiguraLejana =
    "The surface is too small for its distance from the origin: its points cannot be told apart. "
    "Move it nearer the origin or enlarge it.";

}  // namespace ondivex
