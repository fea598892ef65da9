/*
 * Checks the global palette that Inicializa builds: fixed entries at chosen indices, and the last
 * entry of each ramp. Checks the colour conversions Claridad, RuedaColor and DeRGBALongint. Checks
 * the channel toggle AlternaColor on *gMundoGrafico, with yaDibujado and elModo set by hand before
 * each call, because the toggle is expected to leave the picture alone before a drawing or in
 * ModoAlambreMono.
 */
#include "core/palette.h"

#include <gtest/gtest.h>

#include "core/global.h"
#include "core/raster_picture.h"

namespace ondivex {
namespace {

struct PaletteCheck {
  int index;
  uint32_t red, green, blue;
};

// Red goes in the low byte, green in the next and blue in the third, with the top byte zero;
// Rgb(10, 20, 30) is 0x1E140A.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

class PaletteTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so gPaleta and gMundoGrafico are never read unset.
  void SetUp() override { ASSERT_TRUE(Inicializa()); }
  void TearDown() override { Liquidacion(); }
};

TEST_F(PaletteTest, CheckValuesComeOutExactly) {
  const PaletteCheck checks[] = {
      {0, 255, 255, 255},   {1, 50, 5, 0},       {15, 255, 193, 186}, {16, 42, 42, 42},
      {29, 255, 255, 255},  {30, 255, 0, 0},     {31, 0, 176, 176},   {32, 89, 48, 4},
      {127, 255, 197, 135}, {128, 8, 62, 34},    {223, 147, 255, 198}, {224, 0, 31, 85},
      {232, 8, 69, 176},    {239, 170, 201, 255}, {240, 85, 0, 85},   {247, 170, 5, 170},
      {254, 255, 172, 255}, {255, 0, 0, 0},
  };
  for (const auto& c : checks) {
    EXPECT_EQ((*gPaleta)[c.index], Rgb(c.red, c.green, c.blue)) << "index " << c.index;
  }
}

TEST_F(PaletteTest, EveryRampEndsWithItsStrongestChannelAt255) {
  const int rampEnds[] = {15, 29, 127, 223, 239, 254};
  for (int end : rampEnds) {
    const uint32_t c = (*gPaleta)[end];
    // Each channel is masked out of its byte before taking the largest, so the top byte never
    // counts.
    const uint32_t strongest = std::max({c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu});
    EXPECT_EQ(strongest, 255u) << "ramp ending at " << end;
  }
}

TEST(ColourConversion, Claridad) {
  // The expected values equal the channel mean over 256: white gives 255/256 = 0.99609375, and
  // pure red gives 85/256 = 0.33203125.
  EXPECT_EQ(Claridad(Rgb(255, 255, 255)), 0.99609375L);
  EXPECT_EQ(Claridad(0), 0.0L);
  EXPECT_EQ(Claridad(Rgb(255, 0, 0)), 0.33203125L);
}

TEST(ColourConversion, RuedaColorExchangesChannels) {
  // With false, red and blue trade places; with true, red and green do.
  EXPECT_EQ(RuedaColor(Rgb(1, 2, 3), false), Rgb(3, 2, 1));
  EXPECT_EQ(RuedaColor(Rgb(1, 2, 3), true), Rgb(2, 1, 3));
  EXPECT_EQ(RuedaColor(0xFF000000u | Rgb(1, 2, 3), true), Rgb(2, 1, 3));  // top byte dropped
  // Each 16-bit channel keeps its high byte: 65535 gives 255, 256 gives 1 and 255 gives 0.
  EXPECT_EQ(DeRGBALongint(RGBColor{65535, 256, 255}), Rgb(255, 1, 0));
}

TEST_F(PaletteTest, SixTogglesRestoreThePictureAndPassThroughEveryOrder) {
  Imagen& picture = *gMundoGrafico;
  for (int32_t y = 0; y < kAltura; ++y) {
    // The pattern gives neighbouring pixels different channels, so any pixel the toggle wrongly
    // skips or alters shows up in the final comparison.
    for (int32_t x = 0; x < kAnchura; ++x) picture.SetPixel(x, y, Rgb(x & 0xFF, y & 0xFF, (x * y) & 0xFF));
  }
  yaDibujado = true;
  elModo = ModoNormal;
  // (R, G, B) passes through (B, G, R), (G, B, R), (R, B, G), (B, R, G), (G, R, B).
  const uint32_t orders[6] = {Rgb(30, 20, 10), Rgb(20, 30, 10), Rgb(10, 30, 20),
                              Rgb(30, 10, 20), Rgb(20, 10, 30), Rgb(10, 20, 30)};
  picture.SetPixel(5, 5, Rgb(10, 20, 30));
  const std::vector<uint32_t> start = picture.Pixels();
  // Six toggles run through all six channel orders in turn, so the sixth restores every pixel and
  // leaves tipoDeColor false.
  for (int k = 0; k < 6; ++k) {
    AlternaColor();
    EXPECT_EQ(picture.Pixel(5, 5), orders[k]) << "toggle " << k + 1;
    EXPECT_EQ(picture.Pixel(0, 7), start[7 * kAnchura]) << "column 0 is outside the drawing area";
  }
  EXPECT_EQ(picture.Pixels(), start);
  EXPECT_FALSE(tipoDeColor);
}

TEST_F(PaletteTest, ToggleDoesNothingBeforeADrawingOrInWireframe) {
  Imagen& picture = *gMundoGrafico;
  picture.SetPixel(5, 5, Rgb(10, 20, 30));
  yaDibujado = false;
  AlternaColor();
  EXPECT_EQ(picture.Pixel(5, 5), Rgb(10, 20, 30));
  yaDibujado = true;
  elModo = ModoAlambreMono;
  AlternaColor();
  EXPECT_EQ(picture.Pixel(5, 5), Rgb(10, 20, 30));
  EXPECT_FALSE(tipoDeColor);
}

}  // namespace
}  // namespace ondivex
