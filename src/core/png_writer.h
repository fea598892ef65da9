// A picture to a PNG file (8-bit RGB, uncompressed deflate blocks), for headless
// tools and tests that want to look at what the core drew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ondivex {

class Imagen;

// The PNG encoding of `picture`: colour values with red in the lowest byte.
std::vector<uint8_t> CodificaPng(const Imagen& picture);
// Writes CodificaPng(picture) to `path` through EscribeArchivoSeguro; "" or why it failed.
std::string EscribePng(const Imagen& picture, const std::string& path);

}  // namespace ondivex
