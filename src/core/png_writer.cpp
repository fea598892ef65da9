/*
 * Encodes an Imagen as a PNG byte stream: an IHDR chunk, then the pixel rows (filter 0 each)
 * wrapped in a zlib stream of stored deflate blocks and split into IDAT chunks, then IEND. Every
 * chunk goes through PonTrozo, which frames it with its length and a CRC-32 from TablaCrc.
 * EscribePng hands the finished bytes to EscribeArchivoSeguro.
 */
#include "core/png_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "core/raster_picture.h"
#include "core/safe_write.h"

namespace ondivex {

namespace {

const std::array<uint32_t, 256>& TablaCrc() {
  // The table is built once, on the first call, and kept for the rest of the run.
  static const std::array<uint32_t, 256> tabla = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return tabla;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
  const auto& tabla = TablaCrc();
  // The register starts at all ones and is inverted at the end, as the PNG CRC-32 requires.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = tabla[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PonBE32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// Appends a chunk: length, type, data, CRC of type and data.
void PonTrozo(std::vector<uint8_t>& out, const char tipo[4], const uint8_t* datos, size_t n) {
  PonBE32(out, static_cast<uint32_t>(n));
  const size_t inicio = out.size();
  out.insert(out.end(), tipo, tipo + 4);
  out.insert(out.end(), datos, datos + n);
  PonBE32(out, Crc32(out.data() + inicio, out.size() - inicio));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> ZlibSinComprimir(const std::vector<uint8_t>& crudo) {
  std::vector<uint8_t> z = {0x78, 0x01};
  constexpr size_t kMaxBloque = 65535;
  size_t pos = 0;
  // This is a do-while, so empty input still yields one final block of length 0.
  do {
    const size_t n = std::min(kMaxBloque, crudo.size() - pos);
    const bool ultimo = pos + n == crudo.size();
    // In the header byte, bit 0 marks the last block and block type 00 means stored. The length
    // and its one's complement follow, both little-endian.
    z.push_back(ultimo ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), crudo.begin() + static_cast<std::ptrdiff_t>(pos),
             crudo.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < crudo.size());
  // Adler-32 of the raw data.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : crudo) {
    // Both sums are reduced at every byte, so neither can overflow 32 bits.
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  PonBE32(z, (b << 16) | a);
  return z;
}

}  // namespace

std::vector<uint8_t> CodificaPng(const Imagen& picture, size_t trozoMaximo) {
  const uint32_t w = static_cast<uint32_t>(picture.Width()), h = static_cast<uint32_t>(picture.Height());
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> cabecera;
  PonBE32(cabecera, w);
  PonBE32(cabecera, h);
  cabecera.insert(cabecera.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, no interlace
  PonTrozo(out, "IHDR", cabecera.data(), cabecera.size());
  // Each row: filter type 0, then red, green, blue per pixel.
  std::vector<uint8_t> crudo;
  // Each row takes one filter byte plus three colour bytes per pixel, so a 352-pixel square needs
  // 352·1057 = 372064 bytes.
  crudo.reserve(static_cast<size_t>(h) * (1 + 3 * static_cast<size_t>(w)));
  const std::vector<uint32_t>& pixels = picture.Pixels();
  for (uint32_t y = 0; y < h; ++y) {
    crudo.push_back(0);
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t c = pixels[static_cast<size_t>(y) * w + x];
      crudo.push_back(static_cast<uint8_t>(c));
      crudo.push_back(static_cast<uint8_t>(c >> 8));
      crudo.push_back(static_cast<uint8_t>(c >> 16));
    }
  }
  // A picture of more than 2 GiB of data (32768 pixels square) needs several chunks:
  // a chunk's length has 31 bits.
  const std::vector<uint8_t> z = ZlibSinComprimir(crudo);
  // The raw rows are freed before the chunks copy z into out, so the raw data does not stay in
  // memory alongside both.
  std::vector<uint8_t>().swap(crudo);
  // A limit of 0 would never advance pos. For example, 10 bytes with a limit of 4 give IDAT chunks
  // of 4, 4 and 2 bytes.
  trozoMaximo = std::clamp<size_t>(trozoMaximo, 1, kTrozoMaximoPng);
  for (size_t pos = 0; pos < z.size(); pos += trozoMaximo) {
    PonTrozo(out, "IDAT", z.data() + pos, std::min(trozoMaximo, z.size() - pos));
  }
  PonTrozo(out, "IEND", nullptr, 0);
  return out;
}

std::string EscribePng(const Imagen& picture, const std::string& path) {
  const std::vector<uint8_t> datos = CodificaPng(picture);
  return EscribeArchivoSeguro(path, std::string_view(reinterpret_cast<const char*>(datos.data()), datos.size()));
}

}  // namespace ondivex
