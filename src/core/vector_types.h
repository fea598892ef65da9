// The geometric value types: small arrays indexed from 1, as the formulas of the
// program write them (vectores[1], lugar[2], ...), with componentwise arithmetic.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "core/extended.h"

namespace ondivex {

// An array of N values indexed 1..N.
template <class T, int N>
struct Arreglo1 {
  std::array<T, N> e{};
  constexpr T& operator[](int i) { return e[i - 1]; }
  constexpr const T& operator[](int i) const { return e[i - 1]; }
  friend constexpr bool operator==(const Arreglo1&, const Arreglo1&) = default;
};

using vector = Arreglo1<extended, 3>;   // a point or direction in space (x, y, z)
using vector2 = Arreglo1<extended, 2>;  // a parameter point (u, v), or a plane point
using Segmento = Arreglo1<vector, 2>;
using Segmento2 = Arreglo1<vector2, 2>;

template <int N>
constexpr Arreglo1<extended, N> operator+(const Arreglo1<extended, N>& a, const Arreglo1<extended, N>& b) {
  Arreglo1<extended, N> r;
  for (int i = 0; i < N; ++i) r.e[i] = a.e[i] + b.e[i];
  return r;
}
template <int N>
constexpr Arreglo1<extended, N> operator-(const Arreglo1<extended, N>& a, const Arreglo1<extended, N>& b) {
  Arreglo1<extended, N> r;
  for (int i = 0; i < N; ++i) r.e[i] = a.e[i] - b.e[i];
  return r;
}
template <int N>
constexpr Arreglo1<extended, N> operator-(const Arreglo1<extended, N>& a) {
  Arreglo1<extended, N> r;
  for (int i = 0; i < N; ++i) r.e[i] = -a.e[i];
  return r;
}
template <int N>
constexpr Arreglo1<extended, N> operator*(extended s, const Arreglo1<extended, N>& a) {
  Arreglo1<extended, N> r;
  for (int i = 0; i < N; ++i) r.e[i] = s * a.e[i];
  return r;
}
template <int N>
constexpr Arreglo1<extended, N> operator*(const Arreglo1<extended, N>& a, extended s) {
  return s * a;
}
template <int N>
constexpr Arreglo1<extended, N> operator/(const Arreglo1<extended, N>& a, extended s) {
  Arreglo1<extended, N> r;
  for (int i = 0; i < N; ++i) r.e[i] = a.e[i] / s;
  return r;
}
// Dot product of two arrays of the same length.
template <int N>
constexpr extended Dot(const Arreglo1<extended, N>& a, const Arreglo1<extended, N>& b) {
  extended s = 0;
  for (int i = 0; i < N; ++i) s += a.e[i] * b.e[i];
  return s;
}
// Euclidean length.
template <int N>
inline extended Length(const Arreglo1<extended, N>& a) {
  return std::sqrt(Dot(a, a));
}

constexpr vector Vec3(extended x, extended y, extended z) { return vector{{x, y, z}}; }
constexpr vector2 Vec2(extended u, extended v) { return vector2{{u, v}}; }

// A pixel: the toolkit's point, origin at the top-left corner, y downwards.
struct Punto {
  int32_t x = 0;
  int32_t y = 0;
  friend constexpr bool operator==(const Punto&, const Punto&) = default;
};

// The toolkit's rectangle: left and top inclusive, right and bottom exclusive.
struct Rectangulo {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  constexpr bool Contiene(Punto p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  constexpr bool Contiene(int32_t x, int32_t y) const { return Contiene(Punto{x, y}); }
};

}  // namespace ondivex
