// The shaded pass and the drag preview keep every pixel and every depth they had when
// their per-pixel arithmetic was last rewritten for speed: digests of the picture and
// of both depth buffers after Draw It, a turn and a zoom of the preview, for several
// figures at the default size and at 2× and 3×, in normal and curvature colours. The
// digests were taken from the pass as it was before that rewrite.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/panel_size.h"
#include "core/raster_picture.h"
#include "drawn_surface.h"
#include "pixel_figures.h"
#include "orient/drag_preview.h"
#include "render/double_rows.h"

namespace ondivex {
namespace {

using Figura = FiguraDePixeles;
// The torus at the density whose pixel work dominates.
const auto kFiguras = FigurasDePixeles(50);

// FNV-1a over the values, row by row.
class Resumen {
 public:
  void Mezcla(uint32_t v) {
    for (int k = 0; k < 4; ++k) h_ = (h_ ^ ((v >> (8 * k)) & 0xFFu)) * 1099511628211ull;
  }
  void Mezcla(const std::vector<uint32_t>& v) {
    for (uint32_t x : v) Mezcla(x);
  }
  void Mezcla(const lejanias& z) {
    for (int32_t y = 0; y < z.Alto(); ++y) {
      for (int32_t x = 0; x < z.Ancho(); ++x) Mezcla(static_cast<uint32_t>(z.Fila(y)[x]));
    }
  }
  uint64_t Valor() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

// Draw It, then a turn and a zoom of the preview: the digests of the picture and the
// eye buffer after each, and of the light buffer after Draw It.
std::vector<uint64_t> Digests(const Figura& f, bool curvatura) {
  gColoresCurvatura = curvatura;
  std::vector<uint64_t> r;
  auto toma = [&](auto&& valores) {
    Resumen s;
    s.Mezcla(valores);
    r.push_back(s.Valor());
  };
  DibujaSuperficieDePrueba(f.x, f.y, f.z, f.uMin, f.uMax, f.vMin, f.vMax, f.malla);
  toma(gMundoGrafico->Pixels());
  toma(*gZBuffer);
  toma(*gFBuffer);
  const int32_t c = gPanel.lado / 2;
  MueveSuperficie(Punto{c - 10, c}, Punto{c + 12, c + 5}, EstadoTeclas{});
  toma(gMundoGrafico->Pixels());
  toma(*gZBuffer);
  EstadoTeclas shift;
  shift.shift = true;
  MueveSuperficie(Punto{c, c}, Punto{c, c - 30}, shift);
  toma(gMundoGrafico->Pixels());
  toma(*gZBuffer);
  return r;
}

struct Esperado {
  int32_t lado;
  int figura;
  bool curvatura;
  uint64_t digests[7];
};

const Esperado kEsperados[] = {
    {352, 0, false, {0xa977a06efb5b53edull, 0x8e20a5c6b9ba6817ull, 0x1addcf6d676c191full, 0xd4d427ef179c3fcfull, 0x9c29db51adb3f511ull, 0x108a6e09c535e7acull, 0x383e18919e31adf8ull}},
    {352, 0, true, {0x04bc5fa14735b3cfull, 0x8e20a5c6b9ba6817ull, 0x1addcf6d676c191full, 0xa5066cbe138a82daull, 0x9c29db51adb3f511ull, 0x967091e54935d2eaull, 0x383e18919e31adf8ull}},
    {352, 1, false, {0x5bd96683be47bf8eull, 0x61e245c57faa1a1dull, 0x82516a6c11127033ull, 0x1d4b56fc820a1ab8ull, 0x710926167f996bbdull, 0xf25f5fbdb05f91c9ull, 0x6e6f1b7f03db93f8ull}},
    {352, 1, true, {0xd9255bfac0978e75ull, 0x61e245c57faa1a1dull, 0x82516a6c11127033ull, 0xcb5e2149b16e9ee3ull, 0x710926167f996bbdull, 0x8b8af135d4baf4d8ull, 0x6e6f1b7f03db93f8ull}},
    {352, 2, false, {0xa5f363d27928604eull, 0x91f4c6823449a5eeull, 0x9f06e91f9ee78f1cull, 0x3b01b0d0e62e2143ull, 0x3bfd89192371b25cull, 0xf7351b5e7d68c563ull, 0x6489bcf754ca756aull}},
    {352, 2, true, {0xad3d497205878f48ull, 0x91f4c6823449a5eeull, 0x9f06e91f9ee78f1cull, 0x144937172f0823d8ull, 0x3bfd89192371b25cull, 0x6c1fde90b75b1f18ull, 0x6489bcf754ca756aull}},
    {352, 3, false, {0x35a45e6b0bfefa7eull, 0x9789bad81b00695bull, 0x82ebdbec1d2fe304ull, 0xa61f955f5a21f362ull, 0xf27df22aa9301f2full, 0x4debedd4741ce08full, 0x75886251dd70ec62ull}},
    {352, 3, true, {0x06ee5b02fa99b9edull, 0x9789bad81b00695bull, 0x82ebdbec1d2fe304ull, 0x6780919f9587244dull, 0xf27df22aa9301f2full, 0xa827737e526f4d06ull, 0x75886251dd70ec62ull}},
    {704, 0, false, {0xdd9913f27bf40687ull, 0x84d8baa91da30637ull, 0xc5915a0978d2efb3ull, 0x2c2550570e516543ull, 0x9748c1312a28fd6aull, 0x4a7b2d589f7b07b7ull, 0xf1858a20807cf3a7ull}},
    {704, 0, true, {0x8c23a1f0c04ad4b1ull, 0x84d8baa91da30637ull, 0xc5915a0978d2efb3ull, 0x81d6a050443b1354ull, 0x9748c1312a28fd6aull, 0x017cc3fb3c131056ull, 0xf1858a20807cf3a7ull}},
    {704, 1, false, {0x7af11c41b61ee87full, 0x1951834c8186dc26ull, 0xce517c9028471cd1ull, 0x2e3056ed4659880eull, 0x3d4aaa46902ac0d6ull, 0xb36d40ccd2804d34ull, 0xbdcf51bc50e54b40ull}},
    {704, 1, true, {0x057c21d94e5c8562ull, 0x1951834c8186dc26ull, 0xce517c9028471cd1ull, 0x064dd18ed9f2e50cull, 0x3d4aaa46902ac0d6ull, 0x791c97aa36bc4410ull, 0xbdcf51bc50e54b40ull}},
    {704, 2, false, {0x87befd4ccf8a3e22ull, 0x9f22555304cdac24ull, 0x4e4a01f257f8d7f8ull, 0x060d65809164d456ull, 0xe703d4aff3e4a25aull, 0x41ec3cc2c99b1e4aull, 0x3f68e547c5af3962ull}},
    {704, 2, true, {0x6591d7ef9f5a4923ull, 0x9f22555304cdac24ull, 0x4e4a01f257f8d7f8ull, 0x8f92014845d0f5baull, 0xe703d4aff3e4a25aull, 0x35fb8d4036056a80ull, 0x3f68e547c5af3962ull}},
    {704, 3, false, {0x8e4584e29882faecull, 0x693ddf93b2fa4a41ull, 0x239f5718dfb978bbull, 0x0f6d582ecf0b6995ull, 0xf0ff258053cf47b1ull, 0xb111034fe913e0cbull, 0x7f3f35c2ce609d1full}},
    {704, 3, true, {0x3331237abc6c5b06ull, 0x693ddf93b2fa4a41ull, 0x239f5718dfb978bbull, 0x0a1e3fa9f882189cull, 0xf0ff258053cf47b1ull, 0x2913dd4e9ba83f6full, 0x7f3f35c2ce609d1full}},
    {1056, 0, false, {0x0f71162ca8feb26eull, 0xc6c52f8ebbaa0b3aull, 0x186f87701b1e4f56ull, 0x6a21d07efe81c4d5ull, 0x9d9c225ed2d26373ull, 0x0659d3afe88b9011ull, 0x578ceb00dbd5a60bull}},
    {1056, 0, true, {0x84ee8a20420c0e17ull, 0xc6c52f8ebbaa0b3aull, 0x186f87701b1e4f56ull, 0x426411b1e523a61dull, 0x9d9c225ed2d26373ull, 0x909f61c6c079a526ull, 0x578ceb00dbd5a60bull}},
    {1056, 1, false, {0x8c384f21a3ad7b03ull, 0x8d9ec036af5f712cull, 0x8b51b2ace3f63414ull, 0x9e01de439051b9d4ull, 0x2f59fdc96f1fbfb0ull, 0x1b09cf10b48e33f4ull, 0xb7e301c15df07906ull}},
    {1056, 1, true, {0xfa7708af8d1666faull, 0x8d9ec036af5f712cull, 0x8b51b2ace3f63414ull, 0x435c44b25582d86eull, 0x2f59fdc96f1fbfb0ull, 0x6923fefb34774fbaull, 0xb7e301c15df07906ull}},
    {1056, 2, false, {0x76c951e77a9fb94aull, 0x6f3301d15c9fec26ull, 0x633291b531faf727ull, 0x26ce2a7452963693ull, 0xb04b28085cdf5ceaull, 0x1555f79c4680cd31ull, 0x65b1b60dd2cf8004ull}},
    {1056, 2, true, {0x3baf0a05606177e1ull, 0x6f3301d15c9fec26ull, 0x633291b531faf727ull, 0x6f33dbe206530e4dull, 0xb04b28085cdf5ceaull, 0x7936cf5c65f049caull, 0x65b1b60dd2cf8004ull}},
    {1056, 3, false, {0xe6169b0337f57c5full, 0xcc85d1f625a13fd4ull, 0x92038ca991b850daull, 0x6c2ded9b63eedaccull, 0x3449e5f29ddbedabull, 0x72e6006524a57629ull, 0xc7f53120b30720f2ull}},
    {1056, 3, true, {0x35ef87ae1b0e8323ull, 0xcc85d1f625a13fd4ull, 0x92038ca991b850daull, 0x254d9f1cc0e90c6full, 0x3449e5f29ddbedabull, 0xcab23a540ac0c981ull, 0xc7f53120b30720f2ull}},
};

TEST(PixelsUnchanged, PicturesAndDepthBuffersKeepTheirDigestsAtEverySize) {
  const char* const kQue[] = {"Draw It picture", "Draw It eye buffer", "Draw It light buffer", "turn picture",
                              "turn eye buffer", "zoom picture",       "zoom eye buffer"};
  ASSERT_EQ(std::size(kEsperados), 3 * std::size(kFiguras) * 2);
  size_t k = 0;
  for (int32_t lado : {352, 704, 1056}) {
    for (int figura = 0; figura < static_cast<int>(std::size(kFiguras)); ++figura) {
      for (bool curvatura : {false, true}) {
        ASSERT_TRUE(Inicializa());
        ASSERT_TRUE(FijaTamanoPanel(lado));
        const std::vector<uint64_t> d = Digests(kFiguras[figura], curvatura);
        gColoresCurvatura = false;
        Liquidacion();
        const Esperado& e = kEsperados[k++];
        ASSERT_EQ(e.lado, lado);
        ASSERT_EQ(e.figura, figura);
        ASSERT_EQ(e.curvatura, curvatura);
        for (size_t q = 0; q < d.size(); ++q) {
          EXPECT_EQ(d[q], e.digests[q]) << kFiguras[figura].nombre << " at " << lado
                                        << (curvatura ? ", curvature colours: " : ": ") << kQue[q];
        }
      }
    }
  }
}

// The scans and fills decide in double wherever that gives the decision of extended
// arithmetic: with every pixel decided in extended arithmetic the pictures and buffers
// are the same, for every figure, in both colourings, after Draw It, a turn and a zoom.
TEST(PixelsUnchanged, DoubleDecisionsGiveThePicturesOfExtendedArithmetic) {
  for (int32_t lado : {352, 704}) {
    for (const Figura& f : kFiguras) {
      for (bool curvatura : {false, true}) {
        std::vector<uint64_t> d[2];
        for (bool enDoble : {true, false}) {
          ASSERT_TRUE(Inicializa());
          ASSERT_TRUE(FijaTamanoPanel(lado));
          gDecisionesEnDoble = enDoble;
          d[enDoble] = Digests(f, curvatura);
          gDecisionesEnDoble = true;
          gColoresCurvatura = false;
          Liquidacion();
        }
        EXPECT_EQ(d[0], d[1]) << f.nombre << " at " << lado << (curvatura ? ", curvature colours" : "");
      }
    }
  }
}

}  // namespace
}  // namespace ondivex
