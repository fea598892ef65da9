// ondivex_picture: draws a surface headlessly and writes the shaded perspective
// picture to a PNG file.
//
//   ondivex_picture [FILE.ovx] [--x F] [--y F] [--z F] [--umin A] [--umax B] [--vmin C] [--vmax D]
//                   [--density N] [--px A] [--py B] [--pz C] [--zoom K] [--out FILE]
//                   [--persp FILE] [--param FILE] [--proy FILE] [--sphere FILE]
//                   [--study FILE.pdf] [--mesh FILE] [--mesh-size MM] [--thickness MM]
//                   [--accept-folds] [--curvature-colors] [--parabolic] [--singularities]
//                   [--size N] [--smooth K] [--umbilics]
//
// Without options it draws the default torus at density 50 into ondivex_picture.png.
// FILE.ovx, a document the window saved, gives the surface, the intervals, the density,
// the projection vector and the projection frame; the options given override it. Each
// option may be given once; malformed values are refused with the usage text.
// --px, --py, --pz give the projection vector (default 0, 0, 1) whose apparent contour
// the other panels show: --persp the perspective panel with the contour and the cube,
// --param the parameter panel, --proy the projection panel, --sphere the joystick.
// --study writes the contour study's page as the window exports it (an A4 PDF); it
// needs no display.
// --size N draws the panels at N pixels (50..8192; default 352): the perspective and
// parameter panels N x N, the projection panel N + 1 wide in the default proportion
// (353 x 304), their lines and marks as wide as the window draws them at that size
// (one pixel per 352 of the side, rounded). The sphere panel keeps its size.
// --smooth K (1..16) smooths the edges of the perspective, parameter and projection
// pictures: K x K samples per pixel, averaged.
// --zoom K writes every pixel as a K x K square, for looking at details.
// --mesh FILE writes the net as a triangle mesh: .obj, .stl, .ply, .glb (glTF 2.0
// binary) or .3mf by the extension. --mesh-size MM scales it so that the longest side
// of its box measures MM millimetres; --thickness MM makes it a closed solid that thick.
// Where the thickness exceeds the radius of curvature nothing is written, unless
// --accept-folds is given. What Information would say of the mesh (a one-sided
// surface, one through itself) is printed on the standard output. With
// --curvature-colors a .glb file gets the curvature tint as vertex colours.
// --curvature-colors draws the shaded view in curvature colours and prints its scale
// ("K from −a to +b") on the standard output.
// --umbilics marks the umbilical points in the perspective, parameter and projection
// panels (and prints the Information's line when whole regions are umbilical).
// --parabolic draws the parabolic lines (K = 0) in the parameter, projection and
// perspective pictures; --singularities marks the cusps and inflections of the contour
// there.
// Interval ends are constant formulas ("2 pi", "-1.5"). Further pictures (other
// panels) are added as entries of kPanels below.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/panel_size.h"
#include "core/numeric.h"
#include "core/png_writer.h"
#include "core/program_help.h"
#include "core/window_link.h"
#include "core/raster_picture.h"
#include "core/safe_write.h"
#include "core/smoothing.h"
#include "contour/contour_singularities.h"
#include "contour/display.h"
#include "contour/parabolic_lines.h"
#include "geometry/cube.h"
#include "geometry/umbilics.h"
#include "orient/joystick.h"
#ifndef ONDIVEX_PICTURE_HELPER
#include "export/mesh_export.h"
#endif
#include "render/mesh_files.h"
#include "render/mesh_solid.h"
#include "render/drawing_pass.h"
#include "render/parameter_step.h"
#include "formula/parameters.h"
#include "contour/tracer.h"
#include "view/framing.h"
#include "render/net_mesh.h"
#include "support/tool_surface.h"

#ifdef ONDIVEX_STUDY_PDF
#include <QGuiApplication>

#include "window/pagina_estudio.h"
#elif defined(ONDIVEX_PICTURE_HELPER)
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#endif

using namespace ondivex;

namespace {

struct Datos {
  OpcionesSuperficie superficie;
  std::string out = "ondivex_picture.png";
  std::string zoom = "1";
  std::string size = "352";
  std::string smooth = "1";
  std::string mesh;
  std::string meshSize;
  std::string thickness;
  PedidoDeMalla pedido;
  bool aceptaPliegues = false;
  std::string frames;
  bool curvatura = false;
  bool parabolicas = false;
  bool singularidades = false;
};

// The information box of the headless tool: the standard output.
class SalidaEstandar : public WindowLink {
 public:
  void Informa(const std::string& text) override { std::printf("%s\n", text.c_str()); }
};

int32_t gZoom = 1;
int32_t gSmooth = 1;

std::string WritePicture(const Imagen& picture, const std::string& path);
void RestauraPasada();

// `dibuja(lienzo, dx, dy)` draws a picture moved by (dx, dy) pixels; the result,
// smoothed gSmooth x gSmooth, is written to `path`.
std::string WriteSmoothed(int32_t ancho, int32_t alto, const std::string& path,
                          const std::function<void(Imagen&, extended, extended)>& dibuja) {
  Imagen picture(ancho, alto);
  // Lines and marks as wide, in parts of the picture, as the window draws them on a
  // screen whose panels have this size: one point of the default layout.
  const int32_t grosor = std::max(1, PixelesDeDisposicion(1));
  const bool hecho = PintaSuavizado(picture, gSmooth, [&](Imagen& can, extended dx, extended dy) {
    can.SetGrosor(grosor);
    dibuja(can, dx, dy);
  });
  RestauraPasada();
  if (!hecho) return "not enough memory for the smoothed picture " + path;
  return WritePicture(picture, path);
}

// Whether the full pass stands for a moved frame (ConVistaMovida) and must be drawn
// again unmoved before anything else uses it.
bool gPasadaMovida = false;

// Runs `dibuja` with the eye's frame moved by (dx, dy) pixels and the full pass drawn
// for it; the frame is restored afterwards, the pass by RestauraPasada.
void ConVistaMovida(extended dx, extended dy, const std::function<void()>& dibuja) {
  if (dx == 0 && dy == 0 && !gPasadaMovida) {
    dibuja();
    return;
  }
  // The curvature scale is the same in every pass: it was printed by the first.
  WindowLink* aviso = &Aviso();
  SetWindowLink(nullptr);
  const extended qh = gDatos.qh, qv = gDatos.qv;
  gDatos.qh = qh - dx;
  gDatos.qv = qv - dy;
  PasadaSinEncuadre();
  gPasadaMovida = true;
  dibuja();
  gDatos.qh = qh;
  gDatos.qv = qv;
  SetWindowLink(aviso);
}

// The full pass for the unmoved frame again, after smoothed pictures.
void RestauraPasada() {
  if (!gPasadaMovida) return;
  WindowLink* aviso = &Aviso();
  SetWindowLink(nullptr);
  PasadaSinEncuadre();
  SetWindowLink(aviso);
  gPasadaMovida = false;
}

// Writes `picture` enlarged gZoom times.
std::string WritePicture(const Imagen& picture, const std::string& path) {
  std::string error;
  if (gZoom == 1) {
    error = EscribePng(picture, path);
  } else {
    Imagen big(picture.Width() * gZoom, picture.Height() * gZoom);
    for (int32_t y = 0; y < big.Height(); ++y) {
      for (int32_t x = 0; x < big.Width(); ++x) big.SetPixel(x, y, picture.Pixel(x / gZoom, y / gZoom));
    }
    error = EscribePng(big, path);
  }
  return error.empty() ? "" : "cannot write " + path + ": " + error;
}

// One picture the tool can write: the name of its option and how it is drawn.
struct Panel {
  const char* option;   // "--out" writes the perspective panel
  const char* purpose;
  std::function<std::string(const std::string& path)> write;  // "" or a message
};

std::string WritePerspective(const std::string& path) {
  if (gSmooth == 1) return WritePicture(*gMundoGrafico, path);
  return WriteSmoothed(gPanel.lado, gPanel.lado, path, [](Imagen& can, extended dx, extended dy) {
    ConVistaMovida(dx, dy, [&] { can.Draw(0, 0, *gMundoGrafico); });
  });
}

// The perspective panel as the window shows it: the shaded picture, the visible part of
// the contour and the reference cube.
std::string WritePerspectivePanel(const std::string& path) {
  return WriteSmoothed(gPanel.lado, gPanel.lado, path, [](Imagen& panel, extended dx, extended dy) {
    ConVistaMovida(dx, dy, [&] {
      CalculaYProyectaContornoPersp(panel, true);
      DibujaCubo(panel);
    });
  });
}

// The other panel of ProyectaContornoEn2D's pair is drawn into a one-pixel picture:
// only the one asked for takes memory.
std::string WriteParameterPanel(const std::string& path) {
  return WriteSmoothed(gPanel.lado, gPanel.lado, path, [](Imagen& param, extended dx, extended dy) {
    Imagen otro(1, 1);
    ProyectaContornoEn2D(param, otro, true, Vec2(dx, dy));
  });
}

std::string WriteProjectionPanel(const std::string& path) {
  return WriteSmoothed(gPanel.anchoProy, gPanel.altoProy, path, [](Imagen& proy, extended dx, extended dy) {
    Imagen otro(1, 1);
    ProyectaContornoEn2D(otro, proy, true, Vec2(dx, dy));
  });
}

std::string WriteSpherePanel(const std::string& path) {
  Imagen esfera(kLadoPanEsf, kLadoPanEsf);
  PintaJoyStick(esfera);
  return WritePicture(esfera, path);
}

#ifdef ONDIVEX_STUDY_PDF
// The page's fonts need a GUI application: it runs on the off-screen platform, which
// needs no display, for as long as the page is written.
std::string WriteStudy(const std::string& path) {
  int argc = 3;
  char nombre[] = "ondivex_picture", opcion[] = "-platform", plataforma[] = "offscreen";
  char* argv[] = {nombre, opcion, plataforma, nullptr};
  QGuiApplication app(argc, argv);
  const QString error = EscribeEstudioPdf(QString::fromStdString(path));
  return error.isEmpty() ? "" : "cannot write " + path + ": " + error.toStdString();
}
#elif defined(ONDIVEX_PICTURE_HELPER)
// The study's page needs Qt's GUI libraries, and .glb and .3mf meshes the format
// libraries, which take more time and memory to load than a whole plain picture:
// ondivex_picture_full, the same tool linked with them, writes those (with every other
// file asked for), and this tool hands the whole command to it.
// Never reached: main hands the command over before any drawing.
std::string WriteStudy(const std::string&) { return "the study is written by ondivex_picture_full"; }

// Replaces this process by ondivex_picture_full with the same arguments: it lies beside
// this program (the build folder) or in the installed helpers' folder. Returns only on
// failure, with status 1 and a message naming `what` (the option that needs it).
int HandOver(char** argv, const char* what) {
  std::error_code error;
  const std::filesystem::path yo = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path carpeta = error ? std::filesystem::path(".") : yo.parent_path();
  for (const std::filesystem::path& ayudante :
       {carpeta / "ondivex_picture_full", carpeta / ONDIVEX_PICTURE_HELPER / "ondivex_picture_full"}) {
    execv(ayudante.c_str(), argv);
  }
  std::fprintf(stderr, "%s needs ondivex_picture_full, which cannot be started: %s\n", what, std::strerror(errno));
  return 1;
}
#endif

const Panel kPanels[] = {
    {"--out", "the shaded perspective picture", WritePerspective},
    {"--persp", "the perspective panel: shaded picture, visible contour, cube", WritePerspectivePanel},
    {"--param", "the parameter panel with the contour", WriteParameterPanel},
    {"--proy", "the projection panel with the contour", WriteProjectionPanel},
    {"--sphere", "the joystick's sphere panel", WriteSpherePanel},
#if defined(ONDIVEX_STUDY_PDF) || defined(ONDIVEX_PICTURE_HELPER)
    {"--study", "the contour study's page as a PDF file", WriteStudy},
#endif
};

// Writes panel `p`'s picture to `path`: "" or a message. A picture too large for the
// memory (--size 8192 with --zoom 8 asks for 16 GiB) is refused with a message.
std::string EscribePanel(const Panel& p, const std::string& path) {
  try {
    return p.write(path);
  } catch (const std::bad_alloc&) {
    RestauraPasada();
    return "cannot write " + path + ": there is not enough memory for a picture of that size";
  }
}

// The net as a mesh file, as File > Export Mesh writes it.
bool WriteMesh(const Datos& datos) {
  const FormatoMalla formato = FormatoMallaDeNombre(datos.mesh);
  const MallaPreparada preparada = PreparaMalla(datos.pedido);
  if (!preparada.error.empty()) {
    std::fprintf(stderr, "%s\n", preparada.error.c_str());
    return false;
  }
  if (!preparada.nota.empty()) std::printf("%s\n", preparada.nota.c_str());
  if (!preparada.aviso.empty()) {
    if (!datos.aceptaPliegues) {
      std::fprintf(stderr, "%s; no mesh was written (--accept-folds writes it)\n", preparada.aviso.c_str());
      return false;
    }
    std::printf("%s\n", preparada.aviso.c_str());
  }
  const MallaTriangulos& malla = preparada.malla;
  if (const std::string rango = RangoDeMalla(malla, formato); !rango.empty()) {
    std::fprintf(stderr, "%s\n", rango.c_str());
    return false;
  }
  const OpcionesSuperficie& s = datos.superficie;
  std::string error;
#ifdef ONDIVEX_PICTURE_HELPER
  // OBJ, STL and PLY by the core's encoders (the other formats went to ondivex_picture_full).
  const std::string bytes = CodificaMalla(malla, formato, TituloDeMalla(s.x, s.y, s.z));
#else
  const std::vector<uint32_t> colores = datos.curvatura ? ColoresDeCurvaturaDeMalla(malla) : std::vector<uint32_t>();
  const std::string bytes = CodificaMallaEnFormato(malla, formato, TituloDeMalla(s.x, s.y, s.z), colores, error);
#endif
  if (!error.empty()) {
    std::fprintf(stderr, "cannot write %s: %s\n", datos.mesh.c_str(), error.c_str());
    return false;
  }
  if (const std::string message = EscribeArchivoSeguro(datos.mesh, bytes); !message.empty()) {
    std::fprintf(stderr, "cannot write %s: %s\n", datos.mesh.c_str(), message.c_str());
    return false;
  }
  return true;
}

// The options other than the surface's and the pictures' (kPanels): one --help line each.
constexpr OpcionAyuda kOpciones[] = {
    {"--size", "N", "draw the panels at N pixels (50 to 8192, default 352)"},
    {"--smooth", "K", "smooth the edges: K x K samples per pixel, averaged (1 to 16, default 1)"},
    {"--zoom", "K", "write every pixel as a K x K square (1 to 8, default 1)"},
    {"--mesh", "FILE", "write the net as a triangle mesh: .obj, .stl, .ply, .glb or .3mf by the extension"},
    {"--mesh-size", "MM", "scale the mesh so that the longest side of its box measures MM millimetres"},
    {"--thickness", "MM", "make the mesh a closed solid MM millimetres thick"},
    {"--accept-folds", "", "write the solid even where the thickness exceeds the radius of curvature"},
    {"--curvature-colors", "", "draw in curvature colours and print their scale"},
    {"--frames", "NAME=FROM:TO:N", "N pictures, NAME from FROM to TO; each picture's FILE holds %d or %03d for the number"},
    {"--umbilics", "", "mark the umbilical points in the perspective, parameter and projection panels"},
    {"--parabolic", "", "draw the parabolic lines (K = 0) in the panels' pictures"},
    {"--singularities", "", "mark the cusps and inflections of the contour in the panels' pictures"},
};

// The file of frame k from a name with one %d, %Nd or %0Nd (N up to 9) and any number
// of %%; "" with `error` set for any other pattern.
std::string NombreDeFotograma(const std::string& patron, int64_t k, std::string& error) {
  std::string nombre;
  int directivas = 0;
  for (std::size_t i = 0; i < patron.size(); ++i) {
    if (patron[i] != '%') {
      nombre += patron[i];
      continue;
    }
    if (i + 1 < patron.size() && patron[i + 1] == '%') {
      nombre += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    const bool ceros = j < patron.size() && patron[j] == '0';
    if (ceros) ++j;
    int ancho = 0;
    if (j < patron.size() && patron[j] >= '1' && patron[j] <= '9') ancho = patron[j++] - '0';
    if (j >= patron.size() || patron[j] != 'd' || ++directivas > 1) {
      error = patron + ": a frame's file name takes one %d, %3d or %03d and %% for a percent sign";
      return "";
    }
    std::string cifras = std::to_string(k);
    if (static_cast<int>(cifras.size()) < ancho) cifras.insert(0, static_cast<std::size_t>(ancho) - cifras.size(), ceros ? '0' : ' ');
    nombre += cifras;
    i = j;
  }
  if (directivas == 0) {
    error = patron + ": with --frames each picture's file name needs the frame's number, as frame%03d.png";
    return "";
  }
  return nombre;
}

// The --help text (on stdout) or the usage text after a bad option (on stderr).
void Usage(std::FILE* salida = stderr) {
  std::vector<OpcionAyuda> panels;
  for (const Panel& p : kPanels) panels.push_back({p.option, "FILE", p.purpose});
  const std::string texto = TextoAyuda(
      "ondivex_picture", "[FILE.ovx] [OPTION]...",
      "Draw a parametric surface without a display and write its pictures (PNG), its mesh or its\n"
      "contour study. FILE.ovx, a document saved by Ondivex, gives the surface; the options given\n"
      "override it. With no file asked for, the shaded picture goes to ondivex_picture.png.",
      {OpcionesSuperficie::Ayuda(), panels, kOpciones, OpcionesComunes()},
      "F is a formula in u and v; A, B, C, D are formulas without variables (\"2 pi\").\n"
      "Each option may be given once. Exit status: 0, 1 when a file cannot be written or the\n"
      "surface cannot be drawn, 2 for a bad option or value.");
  std::fputs(texto.c_str(), salida);
}

}  // namespace

int main(int argc, char** argv) {
  Datos datos;
  std::string paths[std::size(kPanels)];
  // The options given, each at most once, and the document, if any.
  std::set<std::string> dadas;
  std::string documento;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--help") == 0) {
      Usage(stdout);
      return 0;
    }
    if (std::strcmp(argv[a], "--version") == 0) {
      std::fputs(TextoVersion("ondivex_picture").c_str(), stdout);
      return 0;
    }
    if (std::strncmp(argv[a], "--", 2) != 0 && documento.empty() && argv[a][0] != '\0') {
      documento = argv[a];
      continue;
    }
    if (std::string error; TomaAsignacion(datos.superficie, argc, argv, a, error)) {
      if (error.empty()) continue;
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    if (!dadas.insert(argv[a]).second) {
      std::fprintf(stderr, "%s is given twice\n", argv[a]);
      Usage();
      return 2;
    }
    if (std::strcmp(argv[a], "--curvature-colors") == 0) {
      datos.curvatura = true;
      continue;
    }
    if (std::strcmp(argv[a], "--accept-folds") == 0) {
      datos.aceptaPliegues = true;
      continue;
    }
    if (std::strcmp(argv[a], "--umbilics") == 0) {
      gVerUmbilicos = true;
      continue;
    }
    if (std::strcmp(argv[a], "--parabolic") == 0) {
      datos.parabolicas = true;
      continue;
    }
    if (std::strcmp(argv[a], "--singularities") == 0) {
      datos.singularidades = true;
      continue;
    }
    std::string* target = datos.superficie.Campo(argv[a]);
    if (std::strcmp(argv[a], "--zoom") == 0) target = &datos.zoom;
    if (std::strcmp(argv[a], "--size") == 0) target = &datos.size;
    if (std::strcmp(argv[a], "--smooth") == 0) target = &datos.smooth;
    if (std::strcmp(argv[a], "--mesh") == 0) target = &datos.mesh;
    if (std::strcmp(argv[a], "--mesh-size") == 0) target = &datos.meshSize;
    if (std::strcmp(argv[a], "--thickness") == 0) target = &datos.thickness;
    if (std::strcmp(argv[a], "--frames") == 0) target = &datos.frames;
    for (size_t p = 0; p < std::size(kPanels); ++p) {
      if (std::strcmp(argv[a], kPanels[p].option) == 0) target = &paths[p];
    }
    if (target == nullptr || a + 1 >= argc) {
      Usage();
      return 2;
    }
    *target = argv[++a];
  }

  // With no file asked for, the shaded picture goes to the default file; a file asked
  // for is all that is written.
  bool alguno = !datos.mesh.empty();
  for (const std::string& path : paths) alguno = alguno || !path.empty();
  if (!alguno) paths[0] = datos.out;

  int64_t zoom = 1;
  if (!LeeEntero(datos.zoom, 1, 8, zoom)) {
    std::fprintf(stderr, "--zoom: a whole number from 1 to 8, not %s\n", datos.zoom.c_str());
    Usage();
    return 2;
  }
  gZoom = static_cast<int32_t>(zoom);
  if (!documento.empty()) {
    if (const std::string m = datos.superficie.LeeDocumento(documento, dadas); !m.empty()) {
      std::fprintf(stderr, "%s\n", m.c_str());
      return 2;
    }
  }
  int64_t lado = 0, smooth = 0;
  if (!LeeEntero(datos.size, kLadoMinimo, kLadoMaximo, lado)) {
    std::fprintf(stderr, "--size: a whole number of pixels from %d to %d, not %s\n", kLadoMinimo, kLadoMaximo,
                 datos.size.c_str());
    Usage();
    return 2;
  }
  if (!LeeEntero(datos.smooth, 1, kSuavizadoMaximo, smooth)) {
    std::fprintf(stderr, "--smooth: a whole number from 1 to %d, not %s\n", kSuavizadoMaximo, datos.smooth.c_str());
    Usage();
    return 2;
  }
  gSmooth = static_cast<int32_t>(smooth);
  if (!datos.mesh.empty() && FormatoMallaDeNombre(datos.mesh) == FormatoMalla::Desconocido) {
    std::fprintf(stderr, "--mesh: the file name must end in .obj, .stl, .ply, .glb or .3mf\n");
    return 2;
  }
  {
    std::string error;
    if (!LeeMilimetros(datos.meshSize, "--mesh-size", datos.pedido.tamano, error) ||
        !LeeMilimetros(datos.thickness, "--thickness", datos.pedido.grosor, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      Usage();
      return 2;
    }
    const bool deMalla = !datos.meshSize.empty() || !datos.thickness.empty() || datos.aceptaPliegues;
    if (deMalla && datos.mesh.empty()) {
      std::fprintf(stderr, "--mesh-size, --thickness and --accept-folds need --mesh FILE\n");
      Usage();
      return 2;
    }
  }
  Fotogramas fotogramas;
  if (!datos.frames.empty()) {
    std::string error = LeeFotogramas(datos.frames, fotogramas);
    if (error.empty() && !datos.mesh.empty()) error = "--frames writes pictures, not --mesh";
    for (size_t p = 0; p < std::size(kPanels) && error.empty(); ++p) {
      if (paths[p].empty()) continue;
      if (std::strcmp(kPanels[p].option, "--out") != 0 && std::strcmp(kPanels[p].option, "--persp") != 0 &&
          std::strcmp(kPanels[p].option, "--param") != 0 && std::strcmp(kPanels[p].option, "--proy") != 0) {
        error = std::string("--frames writes --out, --persp, --param and --proy, not ") + kPanels[p].option;
      } else {
        NombreDeFotograma(paths[p], 0, error);
      }
    }
    if (!error.empty()) {
      std::fprintf(stderr, "--frames %s\n", error.c_str());
      return 2;
    }
  }
#ifdef ONDIVEX_PICTURE_HELPER
  // The command is sound: the tool with the GUI and format libraries does all of it.
  for (size_t p = 0; p < std::size(kPanels); ++p) {
    if (!paths[p].empty() && std::strcmp(kPanels[p].option, "--study") == 0) return HandOver(argv, "--study");
  }
  if (!datos.mesh.empty() && (FormatoMallaDeNombre(datos.mesh) == FormatoMalla::Glb ||
                              FormatoMallaDeNombre(datos.mesh) == FormatoMalla::Tmf)) {
    return HandOver(argv, "a .glb or .3mf mesh");
  }
#endif
  if (!Inicializa() || !FijaTamanoPanel(static_cast<int32_t>(lado))) {
    std::fprintf(stderr, "the stores could not be allocated\n");
    return 1;
  }
  if (fotogramas.cuantos > 0) {
    // The view of every frame is that of the widest member, so that none leaves it.
    datos.superficie.fijado = {fotogramas.indice, fotogramas.Valor(0)};
    if (CargaSuperficie(datos.superficie).empty()) {
      extended mayor = -1;
      for (int64_t k = 0; k < fotogramas.cuantos; ++k) {
        gParametros[static_cast<std::size_t>(fotogramas.indice)].valor = fotogramas.Valor(k);
        if (AplicaParametros().empty() && RenuevaCaja() && gDatos.amplitud3D > mayor) {
          mayor = gDatos.amplitud3D;
          datos.superficie.fijado.second = fotogramas.Valor(k);
        }
      }
    }
  }
  SalidaEstandar salida;
  if (datos.curvatura) {
    gColoresCurvatura = true;
    SetWindowLink(&salida);
  }
  int status = 0;
  if (const std::string reason = DibujaSuperficieDeOpciones(datos.superficie); !reason.empty()) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    status = 1;
  } else if (fotogramas.cuantos == 0) {
    if (gVerUmbilicos) {
      if (!CalculaUmbilicos()) {
        std::fprintf(stderr, "no memory for the umbilic search\n");
        status = 1;
      } else if (const std::string aviso = AvisoDeUmbilicos(); !aviso.empty()) {
        std::printf("%s\n", aviso.c_str());
      }
    }
    if (datos.parabolicas) {
      gVerParabolicas = true;
      if (!TrazaLineasParabolicas()) {
        std::fprintf(stderr, "the parabolic lines could not be traced: not enough memory\n");
        status = 1;
      }
    }
    if (datos.singularidades) {
      gVerSingularidades = true;
      CalculaSingularidades();
    }
    if (!datos.mesh.empty() && !WriteMesh(datos)) status = 1;
    for (size_t p = 0; p < std::size(kPanels); ++p) {
      if (paths[p].empty()) continue;
      if (const std::string message = EscribePanel(kPanels[p], paths[p]); !message.empty()) {
        std::fprintf(stderr, "%s\n", message.c_str());
        status = 1;
      }
    }
  } else {
    // Every frame keeps that view, as the window's slider does.
    for (int64_t k = 0; k < fotogramas.cuantos && status == 0; ++k) {
      {
        gParametros[static_cast<std::size_t>(fotogramas.indice)].valor = fotogramas.Valor(k);
        if (const std::string reason = DibujaMiembro(true); !reason.empty()) {
          std::fprintf(stderr, "frame %lld: %s\n", static_cast<long long>(k), reason.c_str());
          status = 1;
          break;
        }
        CalculaProyecciones();
        CalculaCubo();
        // Each member has its own parabolic lines and contour.
        gVerParabolicas = datos.parabolicas;
        gVerSingularidades = datos.singularidades;
        if (datos.parabolicas && !TrazaLineasParabolicas()) status = 1;
        if (datos.singularidades) CalculaSingularidades();
        // Each member has its own umbilics.
        if (gVerUmbilicos && !CalculaUmbilicos()) {
          std::fprintf(stderr, "no memory for the umbilic search\n");
          status = 1;
          break;
        }
      }
      for (size_t p = 0; p < std::size(kPanels) && status == 0; ++p) {
        if (paths[p].empty()) continue;
        std::string error;
        const std::string nombre = NombreDeFotograma(paths[p], k, error);
        if (const std::string message = EscribePanel(kPanels[p], nombre); !message.empty()) {
          std::fprintf(stderr, "%s\n", message.c_str());
          status = 1;
        }
      }
    }
  }
  SetWindowLink(nullptr);
  Liquidacion();
  return status;
}
