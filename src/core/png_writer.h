// A picture to a PNG file (8-bit RGB, uncompressed deflate blocks), for headless
// tools and tests that want to look at what the core drew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ondivex {

class Imagen;

// The longest chunk a PNG reader accepts: 2^31 - 1 bytes of data.
inline constexpr size_t kTrozoMaximoPng = 0x7FFFFFFF;

// The PNG encoding of `picture`: colour values with red in the lowest byte. The image
// data are split into IDAT chunks of at most `trozoMaximo` bytes (lowered by tests).
std::vector<uint8_t> CodificaPng(const Imagen& picture, size_t trozoMaximo = kTrozoMaximoPng);
// Writes CodificaPng(picture) to `path` through EscribeArchivoSeguro; "" or why it failed.
std::string EscribePng(const Imagen& picture, const std::string& path);

}  // namespace ondivex
