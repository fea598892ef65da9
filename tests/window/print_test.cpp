// Print, Export Study as PDF and Save Picture As on the real form, with the desktop's
// message boxes, file dialogs and printer answered by the test.
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

#include <QSet>

#include "form_fixture.h"
#include "core/panel_size.h"
#include "geometry/picking.h"
#include "window/escritorio.h"
#include "window/pagina_estudio.h"

namespace ondivex {
namespace {

// Stands in for the desktop while a PrintTest runs. It records each message box, counts the save
// dialogs and default-printer requests, and answers the picture options, save dialogs and printer
// requests with whatever the test has set.
class EscritorioDePrueba final : public Escritorio {
 public:
  // Every message box text, in the order shown; tests check both how many there are and what they
  // say.
  std::vector<QString> mensajes;
  QString archivo;  // the save dialog's answer; "" cancels
  // Counts save dialogs asked, including those answered with "" (cancelled).
  int dialogos = 0;
  // Called once for each default-printer request; the default returns null, which Print reports as
  // "There is no default printer currently selected".
  std::function<std::unique_ptr<QPrinter>()> impresora = [] { return nullptr; };
  int impresorasPedidas = 0;

  // The picture options: the width proposed, and the answer (0 keeps the proposed one;
  // `cancelaOpciones` cancels).
  int anchoPropuesto = 0, anchoPedido = 0, opcionesPreguntadas = 0;
  // `suavizar` is handed back as the smoothing answer; `cancelaOpciones` makes OpcionesDeImagen
  // return false, as if the user cancelled.
  bool suavizar = false, cancelaOpciones = false;

  void Mensaje(QWidget*, const QString& texto) override { mensajes.push_back(texto); }
  // Records the width the form proposes before overriding it, so a test can check the proposal
  // even when it asks for another width.
  bool OpcionesDeImagen(QWidget*, int, int, int& ancho, bool& suavizado) override {
    ++opcionesPreguntadas;
    anchoPropuesto = ancho;
    if (anchoPedido > 0) ancho = anchoPedido;
    suavizado = suavizar;
    return !cancelaOpciones;
  }
  // Returns `archivo` unchanged, so the test supplies the full path, with or without a suffix.
  QString ArchivoParaGuardar(QWidget*, const QString&, const QString&, const QString&) override {
    ++dialogos;
    return archivo;
  }
  // Each call builds a fresh printer through `impresora`, so a test can swap the factory between
  // two prints.
  std::unique_ptr<QPrinter> ImpresoraPorDefecto() override {
    ++impresorasPedidas;
    return impresora();
  }
};

// A printer that prints to a PDF file.
std::unique_ptr<QPrinter> ImpresoraEnArchivo(const QString& ruta) {
  // A high-resolution printer writing PDF to `ruta`; if the folder of `ruta` does not exist, the
  // job cannot start, which one test relies on.
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setOutputFileName(ruta);
  return p;
}

// Runs a poppler tool and waits up to 60 s. On timeout or a non-zero exit it records a non-fatal
// failure and returns empty output, so Paginas gives -1 and Renderiza a null image.
QByteArray Ejecuta(const QString& programa, const QStringList& argumentos) {
  QProcess proceso;
  proceso.start(programa, argumentos);
  if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0) {
    ADD_FAILURE() << programa.toStdString() << " failed (poppler-utils is installed by scripts/setup.sh): "
                  << proceso.readAllStandardError().toStdString();
    return QByteArray();
  }
  return proceso.readAllStandardOutput();
}

// The page rendered in grey at `ppp` pixels per inch.
QImage Renderiza(const QString& pdf, int ppp) {
  // The resolution goes into the output name so renders of one PDF at different resolutions do not
  // overwrite each other; with -singlefile and -gray, pdftoppm writes base + ".pgm".
  const QString base = pdf + QString::number(ppp);
  Ejecuta("pdftoppm", {"-r", QString::number(ppp), "-gray", "-singlefile", pdf, base});
  return QImage(base + ".pgm").convertToFormat(QImage::Format_Grayscale8);
}

int Paginas(const QString& pdf) {
  // pdfinfo prints a line such as "Pages:          1"; mid(6) drops the six characters of "Pages:"
  // and the rest is trimmed and parsed. With no such line, the result is -1.
  for (const QByteArray& linea : Ejecuta("pdfinfo", {pdf}).split('\n')) {
    if (linea.startsWith("Pages:")) return linea.mid(6).trimmed().toInt();
  }
  return -1;
}

// Counts pixels with grey below 160 inside `r`. The rectangle is clipped to the image first, so
// callers may pass boxes that reach past an edge, such as px(izq) - 2 near the border.
int Oscuros(const QImage& img, QRect r) {
  r = r.intersected(img.rect());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += qGray(img.pixel(x, y)) < 160 ? 1 : 0;
  }
  return n;
}

class PrintTest : public FormFixture {
 protected:
  // The test desktop is installed before any test touches the form, so no real dialog or printer
  // is reached.
  void SetUp() override {
    FormFixture::SetUp();
    SetEscritorio(&escritorio);
    ASSERT_TRUE(carpeta.isValid());
  }
  void TearDown() override {
    // Unhooked before the fixture is torn down, so the form keeps no pointer to `escritorio` once
    // the test object goes away.
    SetEscritorio(nullptr);
    FormFixture::TearDown();
  }
  // Paths inside the temporary folder; names like "missing/page.pdf" point into a subfolder that
  // is never created.
  QString Ruta(const char* nombre) const { return carpeta.filePath(QString::fromLatin1(nombre)); }

  EscritorioDePrueba escritorio;
  QTemporaryDir carpeta;
};

// Before Draw It, the three commands are disabled, and calling their slots directly still asks for
// no printer and no dialog.
TEST_F(PrintTest, CommandsWaitForAFigure) {
  for (QAction* a : {forma->Print1, forma->ExportStudy1, forma->SavePicture1}) EXPECT_FALSE(a->isEnabled());
  forma->Imprimir();
  forma->ExportaEstudio();
  forma->GuardaImagenComo();
  EXPECT_EQ(escritorio.impresorasPedidas + escritorio.dialogos, 0);
  PulsaDibujar();
  for (QAction* a : {forma->Print1, forma->ExportStudy1, forma->SavePicture1}) EXPECT_TRUE(a->isEnabled());
}

TEST_F(PrintTest, WithoutADefaultPrinterNothingIsPrinted) {
  PulsaDibujar();
  forma->Print1->trigger();
  EXPECT_EQ(escritorio.impresorasPedidas, 1);
  ASSERT_EQ(escritorio.mensajes.size(), 1u);
  EXPECT_EQ(escritorio.mensajes[0], "There is no default printer currently selected");
}

TEST_F(PrintTest, APrinterThatCannotStartTheJobIsNotValid) {
  PulsaDibujar();
  const QString ruta = Ruta("missing/page.pdf");
  escritorio.impresora = [&] { return ImpresoraEnArchivo(ruta); };
  forma->Print1->trigger();
  ASSERT_EQ(escritorio.mensajes.size(), 1u);
  EXPECT_EQ(escritorio.mensajes[0], "Printer selected is not valid");
  EXPECT_FALSE(QFile::exists(ruta));
}

// Prints once shaded, then freezes the view and switches to monochrome wireframe. Both pages
// rendered at 50 ppi must match pixel for pixel.
TEST_F(PrintTest, WireframeViewPrintsTheSamePage) {
  PulsaDibujar();
  escritorio.impresora = [&] { return ImpresoraEnArchivo(Ruta("shaded.pdf")); };
  forma->Print1->trigger();
  forma->FixMov->trigger();
  forma->Wireframe1->trigger();
  ASSERT_EQ(elModo, ModoAlambreMono);
  escritorio.impresora = [&] { return ImpresoraEnArchivo(Ruta("wire.pdf")); };
  forma->Print1->trigger();
  EXPECT_TRUE(escritorio.mensajes.empty());
  const QImage sombreada = Renderiza(Ruta("shaded.pdf"), 50), alambre = Renderiza(Ruta("wire.pdf"), 50);
  ASSERT_FALSE(sombreada.isNull());
  EXPECT_GT(Oscuros(sombreada, sombreada.rect()), 500) << "the page holds the study";
  EXPECT_EQ(sombreada, alambre);
}

// The exported page, rendered: both frames, both titles, the contour inside both
// squares and the data lines, nothing in the margins.
TEST_F(PrintTest, ExportedStudyIsOnePageWithFramesTitlesAndContour) {
  PulsaDibujar();
  escritorio.archivo = Ruta("study");  // the suffix is added
  forma->ExportStudy1->trigger();
  EXPECT_TRUE(escritorio.mensajes.empty());
  const QString ruta = Ruta("study.pdf");
  ASSERT_TRUE(QFile::exists(ruta));
  EXPECT_EQ(Paginas(ruta), 1);

  // A writer on a throwaway buffer, used only to read the page size, in device units, that
  // PreparaPaginaPdf sets up.
  QBuffer nada;
  nada.open(QIODevice::WriteOnly);
  QPdfWriter medida(&nada);
  PreparaPaginaPdf(medida);
  const int anchP = medida.width(), altP = medida.height();
  // Two squares of side `lado` plus 2.5 horizontal margins fill the width (margin, square, half
  // margin, square, margin). For example, anchP 4800 gives marH 480 and lado (4800 - 1200) / 2 =
  // 1800.
  const int marH = anchP / 10, marV = altP / 5, lado = (anchP - (5 * marH) / 2) / 2;
  const int ppp = 100;
  const QImage pagina = Renderiza(ruta, ppp);
  ASSERT_FALSE(pagina.isNull());
  // Page units are taken as 600 per inch, so at 100 ppi a length shrinks by 1/6: 1800 units
  // becomes px(1800) = 300 pixels.
  const double s = ppp / 600.0;
  auto px = [&](double v) { return static_cast<int>(std::lround(v * s)); };
  ASSERT_NEAR(pagina.width(), px(anchP), 2);

  // Left edges of the two squares: the first just after the margin, the second after one side and
  // half a margin more (480 + 1 + 1800 + 240 = 2521 in the example).
  const int izquierdas[] = {marH + 1, static_cast<int>(std::lround(marH + 1 + lado + marH / 2.0))};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    // Frame edges in page units; the 5×5 boxes around the middle of each side allow about two
    // pixels of rounding.
    const int izq = izquierdas[k], der = izq + lado - 1, arriba = marV - 1, abajo = marV + lado - 2;
    const int cx = (izq + der) / 2, cy = (arriba + abajo) / 2;
    // The frame: dark at the middle of each side.
    EXPECT_GT(Oscuros(pagina, QRect(px(izq) - 2, px(cy) - 2, 5, 5)), 0);
    EXPECT_GT(Oscuros(pagina, QRect(px(der) - 2, px(cy) - 2, 5, 5)), 0);
    EXPECT_GT(Oscuros(pagina, QRect(px(cx) - 2, px(arriba) - 2, 5, 5)), 0);
    EXPECT_GT(Oscuros(pagina, QRect(px(cx) - 2, px(abajo) - 2, 5, 5)), 0);
    // The contour inside the square.
    EXPECT_GT(Oscuros(pagina, QRect(QPoint(px(izq) + 4, px(arriba) + 4), QPoint(px(der) - 4, px(abajo) - 4))), 100);
    // The title just above it, and nothing higher up.
    const int filaTitulo = (17 * marV) / 20;
    EXPECT_GT(Oscuros(pagina, QRect(QPoint(px(izq), px(filaTitulo)), QPoint(px(der), px(arriba) - 3))), 50);
    EXPECT_EQ(Oscuros(pagina, QRect(QPoint(px(izq), px(marV / 2)), QPoint(px(der), px(filaTitulo) - 3))), 0);
  }
  // The five lines below the squares.
  const int linea = altP / 25, y1 = marV + lado + 2 * linea;
  EXPECT_GT(Oscuros(pagina, QRect(QPoint(0, px(y1)), QPoint(pagina.width() - 1, px(y1 + 5 * linea)))), 300);
  // Both side margins stay white.
  EXPECT_EQ(Oscuros(pagina, QRect(0, 0, px(marH) - 3, pagina.height())), 0);
  EXPECT_EQ(Oscuros(pagina, QRect(px(anchP - marH) + 3, 0, px(marH), pagina.height())), 0);
}

// The saved PNG, read back as RGB32, must equal the perspective panel's pixels exactly.
TEST_F(PrintTest, SavedPictureIsThePerspectivePanelAsShown) {
  PulsaDibujar();
  forma->DrawCube1->trigger();
  escritorio.archivo = Ruta("picture.png");
  forma->SavePicture1->trigger();
  EXPECT_TRUE(escritorio.mensajes.empty());
  const QImage guardada(Ruta("picture.png"));
  ASSERT_FALSE(guardada.isNull());
  EXPECT_EQ(guardada.convertToFormat(QImage::Format_RGB32), forma->BoxPerspectiva->ComoQImage());
}

// At another width the view is drawn again for the picture; the screen, the camera and
// the stores stay as they were.
TEST_F(PrintTest, SavedPictureAtAnotherWidthAndSmoothed) {
  PulsaDibujar();
  forma->DrawCube1->trigger();
  // Camera data, panel pixels, panel side and the point picked at the centre are kept, to show
  // afterwards that drawing at another size changed none of them.
  const DatosSuperficie camara = gDatos;
  const std::vector<uint32_t> panel = Pixeles(forma->BoxPerspectiva);
  const int lado = gPanel.lado;
  vector2 uv;
  vector pos;
  ASSERT_TRUE(PuntoPicado(Punto{lado / 2, lado / 2}, uv, pos));

  // Twice the panel's side is requested, while the form is expected to propose the panel's own
  // side.
  escritorio.anchoPedido = 2 * lado;
  escritorio.archivo = Ruta("grande.png");
  forma->SavePicture1->trigger();
  EXPECT_EQ(escritorio.anchoPropuesto, lado) << "the panel's device size is proposed";
  EXPECT_TRUE(escritorio.mensajes.empty());
  const QImage grande = QImage(Ruta("grande.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(grande.size(), QSize(2 * lado, 2 * lado));
  // The same view, twice as large: where the panel shows the figure, so does the picture.
  const QImage pequena = forma->BoxPerspectiva->ComoQImage();
  int iguales = 0, muestras = 0;
  // Samples a grid every 9 pixels and classifies each sample as figure or white background. Point
  // (x, y) of the panel is compared with (2x, 2y) of the large picture, and a 5% disagreement is
  // allowed for edges.
  for (int y = 10; y < lado; y += 9) {
    for (int x = 10; x < lado; x += 9) {
      ++muestras;
      const bool figura = pequena.pixel(x, y) != qRgb(255, 255, 255);
      iguales += figura == (grande.pixel(2 * x, 2 * y) != qRgb(255, 255, 255)) ? 1 : 0;
    }
  }
  EXPECT_GT(iguales, muestras * 95 / 100);
  EXPECT_EQ(gPanel.lado, lado);
  EXPECT_EQ(gDatos.c0, camara.c0);
  EXPECT_EQ(gDatos.qh, camara.qh);
  EXPECT_EQ(gDatos.nPant, camara.nPant);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), panel);
  vector2 uvTras;
  vector posTras;
  ASSERT_TRUE(PuntoPicado(Punto{lado / 2, lado / 2}, uvTras, posTras));
  EXPECT_EQ(uvTras, uv);

  // Smoothed edges: the picture has tones between the figure's and the background's.
  escritorio.anchoPedido = 0;
  escritorio.suavizar = true;
  escritorio.archivo = Ruta("suave.png");
  forma->SavePicture1->trigger();
  const QImage suave = QImage(Ruta("suave.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(suave.size(), QSize(lado, lado));
  // Counts distinct colours; smoothing must add more than 100 in-between tones over the panel's
  // own colours.
  auto tonos = [](const QImage& img) {
    QSet<QRgb> s;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) s.insert(img.pixel(x, y));
    }
    return s.size();
  };
  EXPECT_GT(tonos(suave), tonos(pequena) + 100);
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), panel);

  // Cancelling the options asks nothing more and writes nothing.
  escritorio.cancelaOpciones = true;
  // Once the options are cancelled, no save dialog may follow and no file may appear.
  const int dialogos = escritorio.dialogos;
  escritorio.archivo = Ruta("nada.png");
  forma->SavePicture1->trigger();
  EXPECT_EQ(escritorio.dialogos, dialogos);
  EXPECT_FALSE(QFile::exists(Ruta("nada.png")));
}

// An empty answer cancels both Export and Save, with no message and nothing in the folder.
TEST_F(PrintTest, CancelledDialogWritesNothing) {
  PulsaDibujar();
  escritorio.archivo.clear();
  forma->ExportStudy1->trigger();
  forma->SavePicture1->trigger();
  EXPECT_EQ(escritorio.dialogos, 2);
  EXPECT_TRUE(escritorio.mensajes.empty());
  EXPECT_TRUE(QDir(carpeta.path()).isEmpty());
}

// A write that fails part way (here the file size limit of the process) is reported
// and leaves the older file as it was, with no temporary file about.
TEST_F(PrintTest, FailedWriteKeepsTheOlderFile) {
  PulsaDibujar();
  // Each command is aimed at an existing file, whose contents must survive a write that fails.
  const std::pair<QAction*, const char*> casos[] = {{forma->ExportStudy1, "old.pdf"},
                                                    {forma->SavePicture1, "old.png"}};
  for (const auto& [accion, nombre] : casos) {
    SCOPED_TRACE(nombre);
    escritorio.mensajes.clear();
    const QString ruta = Ruta(nombre);
    {
      QFile viejo(ruta);
      ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
      viejo.write("the older file");
    }
    escritorio.archivo = ruta;
    // Runs the command under a 2000-byte file size limit. The messages are joined with newlines,
    // so "one message" means no newline in the result.
    const QString mensajes = QString::fromStdString(ConLimiteDeEscritura(2000, [&] {
      accion->trigger();
      QString todos;
      for (const QString& m : escritorio.mensajes) todos += (todos.isEmpty() ? "" : "\n") + m;
      return todos.toStdString();
    }));
    EXPECT_TRUE(mensajes.startsWith("The ")) << mensajes.toStdString();
    EXPECT_TRUE(mensajes.contains(ruta)) << mensajes.toStdString();
    EXPECT_FALSE(mensajes.contains('\n')) << "one message";
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), "the older file");
  }
  // Exactly the two older files remain, so no temporary file is left behind.
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";

  escritorio.mensajes.clear();
  // Exporting into a folder that does not exist gives one message and creates no file.
  escritorio.archivo = Ruta("missing/study.pdf");
  forma->ExportStudy1->trigger();
  ASSERT_EQ(escritorio.mensajes.size(), 1u);
  EXPECT_FALSE(QFile::exists(escritorio.archivo));
}

}  // namespace
}  // namespace ondivex
