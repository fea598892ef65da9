#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdint>

#include "core/raster_picture.h"
#include "window/lienzo_qpainter.h"

namespace ondivex {
namespace {

// The image Qt paints shows every pixel of a picture in its own colour: red, green and
// blue in their places, opaque, whatever the picture keeps in its unused top byte.
TEST(PictureToQImage, EveryPixelKeepsItsColour) {
  constexpr int kAncho = 301, kAlto = 257;  // rows that are not a multiple of anything
  Imagen picture(kAncho, kAlto);
  std::vector<uint32_t>& pixels = picture.Pixels();
  for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<uint32_t>(k * 2654435761u);
  pixels[0] = 0x000000FFu;  // pure red
  pixels[1] = 0x0000FF00u;  // pure green
  pixels[2] = 0x00FF0000u;  // pure blue
  pixels[3] = 0xFF000000u;  // black, with the top byte set
  const QImage image = AQImage(picture);
  ASSERT_EQ(image.width(), kAncho);
  ASSERT_EQ(image.height(), kAlto);
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(3, 0), qRgb(0, 0, 0));
  int distintos = 0;
  for (int y = 0; y < kAlto; ++y) {
    for (int x = 0; x < kAncho; ++x) {
      const uint32_t c = pixels[static_cast<size_t>(y) * kAncho + static_cast<size_t>(x)];
      const QRgb esperado = QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                                   static_cast<int>((c >> 16) & 0xFFu))
                                .rgb();
      distintos += image.pixel(x, y) == esperado ? 0 : 1;
    }
  }
  EXPECT_EQ(distintos, 0);
}

}  // namespace
}  // namespace ondivex
