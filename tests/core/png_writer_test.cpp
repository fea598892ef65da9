#include "core/png_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/raster_picture.h"

namespace ondivex {
namespace {

uint32_t BigEndian(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t{d[at]} << 24 | uint32_t{d[at + 1]} << 16 | uint32_t{d[at + 2]} << 8 | d[at + 3];
}

// CRC-32 as PNG readers compute it, bit by bit.
uint32_t Crc32DePrueba(const std::vector<uint8_t>& d) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : d) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

TEST(PngWriter, TwoPixelPictureHasTheExactStoredStream) {
  Imagen picture(2, 1);
  picture.SetPixel(0, 0, 0x00030201);  // red 1, green 2, blue 3
  picture.SetPixel(1, 0, 0x00FFFFFF);
  const std::vector<uint8_t> png = CodificaPng(picture);
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GT(png.size(), 8u);
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  // IHDR: 13 bytes, 2 x 1, 8-bit RGB; its CRC as every PNG reader computes it.
  EXPECT_EQ(BigEndian(png, 8), 13u);
  EXPECT_EQ(BigEndian(png, 16), 2u);
  EXPECT_EQ(BigEndian(png, 20), 1u);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
  EXPECT_EQ(BigEndian(png, 29), 0x7B40E8DDu) << "CRC-32 of the IHDR chunk";
  // IDAT: zlib header, one final stored block of 7 bytes (filter 0, two RGB pixels),
  // Adler-32 of those bytes.
  const size_t idat = 33;
  EXPECT_EQ(BigEndian(png, idat), 2u + 5u + 7u + 4u);
  const std::vector<uint8_t> stream(png.begin() + idat + 8, png.begin() + idat + 8 + 18);
  const std::vector<uint8_t> expected = {0x78, 0x01, 0x01, 7, 0, 0xF8, 0xFF, 0, 1, 2, 3, 255, 255, 255,
                                         0x06, 0x1D, 0x03, 0x04};
  EXPECT_EQ(stream, expected);
  // IEND closes the file with its well-known CRC.
  ASSERT_GE(png.size(), 12u);
  EXPECT_EQ(BigEndian(png, png.size() - 4), 0xAE426082u);
}

TEST(PngWriter, LargePicturesSplitIntoStoredBlocks) {
  // 352 rows of 1 + 3·352 bytes: 372064 bytes, six blocks of at most 65535.
  Imagen picture(352, 352);
  const std::vector<uint8_t> png = CodificaPng(picture);
  const size_t idat = 33;
  const uint32_t length = BigEndian(png, idat);
  EXPECT_EQ(length, 2u + 6 * 5 + 372064u + 4u);
  EXPECT_EQ(png.size(), 33u + 12u + length + 12u);
}

// A picture whose data exceed the longest chunk a reader takes (2^31 - 1 bytes, a
// picture of 32768 pixels square) is written as several IDAT chunks: here with the
// limit lowered, every chunk within it, each with its own CRC, and their data together
// the one stream of the picture.
TEST(PngWriter, DataLongerThanAChunkTakesSeveralChunks) {
  Imagen picture(60, 40);
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 60; ++x) picture.SetPixel(x, y, static_cast<uint32_t>(x * 4099 + y * 77));
  }
  const std::vector<uint8_t> entera = CodificaPng(picture);
  const size_t idat = 33;
  const uint32_t largo = BigEndian(entera, idat);
  const std::vector<uint8_t> stream(entera.begin() + idat + 8, entera.begin() + idat + 8 + largo);
  for (const size_t limite : {size_t{1000}, size_t{7}, size_t{largo - 1}}) {
    const std::vector<uint8_t> png = CodificaPng(picture, limite);
    std::vector<uint8_t> juntos;
    int trozos = 0;
    size_t at = 33;
    while (at + 12 <= png.size() && BigEndian(png, at + 4) == BigEndian({'I', 'D', 'A', 'T'}, 0)) {
      const uint32_t n = BigEndian(png, at);
      ASSERT_LE(n, limite);
      ASSERT_LE(at + 12 + n, png.size());
      juntos.insert(juntos.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                    png.begin() + static_cast<std::ptrdiff_t>(at + 8 + n));
      std::vector<uint8_t> conTipo(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                   png.begin() + static_cast<std::ptrdiff_t>(at + 8 + n));
      EXPECT_EQ(BigEndian(png, at + 8 + n), Crc32DePrueba(conTipo)) << "chunk " << trozos;
      at += 12 + n;
      ++trozos;
    }
    EXPECT_EQ(trozos, static_cast<int>((largo + limite - 1) / limite)) << "limit " << limite;
    EXPECT_EQ(juntos, stream) << "limit " << limite;
    EXPECT_EQ(png.size(), at + 12) << "IEND follows the last IDAT";
    EXPECT_EQ(BigEndian(png, png.size() - 4), 0xAE426082u);
  }
}

}  // namespace
}  // namespace ondivex
