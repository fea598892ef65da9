// The document commands on the real form, with the dialogs answered by the test.
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QClipboard>
#include <QMouseEvent>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <deque>

#include "core/document.h"
#include "formula/evaluator.h"
#include "view/vector_ops.h"
#include "form_fixture.h"

namespace ondivex {
namespace {

using Respuesta = DialogosDocumento::Respuesta;

// Answers the dialogs from queues and counts the questions; an empty queue cancels.
struct Respuestas {
  std::deque<QString> abrir, guardar;
  bool reemplazar = true;
  Respuesta cambios = Respuesta::Cancelar;
  int preguntasAbrir = 0, preguntasGuardar = 0, preguntasReemplazo = 0, preguntasCambios = 0;
};

class DialogosDePrueba : public DialogosDocumento {
 public:
  explicit DialogosDePrueba(Respuestas& r) : r_(r) {}
  QString NombreParaAbrir(QWidget*, const QString&) override { return Toma(r_.abrir, r_.preguntasAbrir); }
  QString NombreParaGuardar(QWidget*, const QString&) override { return Toma(r_.guardar, r_.preguntasGuardar); }
  bool ConfirmaReemplazo(QWidget*, const QString&) override {
    ++r_.preguntasReemplazo;
    return r_.reemplazar;
  }
  Respuesta PreguntaCambios(QWidget*, const QString&) override {
    ++r_.preguntasCambios;
    return r_.cambios;
  }

 private:
  static QString Toma(std::deque<QString>& cola, int& cuenta) {
    ++cuenta;
    if (cola.empty()) return QString();
    QString s = cola.front();
    cola.pop_front();
    return s;
  }
  Respuestas& r_;
};

QByteArray Bytes(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Fixture(const char* nombre) { return QString(ONDIVEX_TEST_DATA) + "/" + nombre; }

// A document of the default surface as typed: "2 pi" is written with every digit its
// value needs.
QByteArray DosPiEntero(QByteArray bytes) { return bytes.replace("6.28318530717959", "6.2831853071795864766"); }

class DocumentTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(carpeta.isValid());
    forma->PonDialogos(std::make_unique<DialogosDePrueba>(r));
  }
  QString En(const QString& nombre) const { return carpeta.filePath(nombre); }
  void Escribe(QLineEdit* campo, const char* texto) {
    campo->setText(texto);
    PulsaDibujar();
  }
  // The state a failed open must leave alone.
  struct Estado {
    std::vector<QString> campos;
    std::vector<uint32_t> perspectiva;
    std::string nombre;
    bool dibujado, cambiada;
  };
  Estado Toma() {
    Estado e{{}, Pixeles(forma->BoxPerspectiva), gNombreArchivo, yaDibujado, sucia};
    for (QLineEdit* c : Campos()) e.campos.push_back(c->text());
    return e;
  }
  std::vector<QLineEdit*> Campos() const {
    TSuperficie& f = *forma;
    return {f.elPanelTextoX, f.elPanelTextoY, f.elPanelTextoZ, f.elPanelUMin,  f.elPanelUMax, f.elPanelVMin,
            f.elPanelVMax,   f.elPanelDensidad, f.elPanelJoy1,  f.elPanelJoy2, f.elPanelJoy3};
  }

  QTemporaryDir carpeta;
  Respuestas r;
};

// Save As on the default surface ("2 pi" typed) under a comma locale gives the fixture
// but for the bounds, written in full (fifteen digits would give another value back),
// with ".ovx" added; a second Save does nothing until the data change.
TEST_F(DocumentTest, SaveAsThenSaveAndTheCleanState) {
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado && sucia);
  EXPECT_TRUE(forma->isWindowModified());
  const bool coma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  r.guardar = {En("torus")};
  forma->GuardaComo();
  std::setlocale(LC_ALL, "C");
  if (!coma) std::fprintf(stderr, "de_DE.UTF-8 is not installed: the document was written under C\n");
  const QString ruta = En("torus.ovx");
  EXPECT_EQ(Bytes(ruta), DosPiEntero(Bytes(Fixture("torus.ovx"))));
  EXPECT_EQ(gNombreArchivo, ruta.toStdString());
  EXPECT_FALSE(sucia);
  EXPECT_EQ(forma->windowTitle(), "torus.ovx[*]");
  EXPECT_FALSE(forma->isWindowModified());

  ASSERT_TRUE(QFile::remove(ruta));
  forma->Guarda();
  EXPECT_FALSE(QFile::exists(ruta)) << "a clean document is not written again";
  Escribe(forma->elPanelDensidad, "60");
  EXPECT_TRUE(forma->isWindowModified());
  forma->Guarda();
  EXPECT_EQ(r.preguntasGuardar, 1) << "Save to a known file asks nothing";
  EXPECT_TRUE(Bytes(ruta).contains("\r\n60\r\n"));
  EXPECT_FALSE(sucia);

  // Save As onto an existing file asks; "no" goes back to the dialog.
  r.guardar = {ruta, En("other.ovx")};
  r.reemplazar = false;
  forma->GuardaComo();
  EXPECT_EQ(r.preguntasReemplazo, 1);
  EXPECT_EQ(r.preguntasGuardar, 3);
  EXPECT_EQ(gNombreArchivo, En("other.ovx").toStdString());
}

TEST_F(DocumentTest, OpenFillsTheFieldsAndDrawsAndReasksForAnotherExtension) {
  r.abrir = {Fixture("not_text.png"), Fixture("twelve_lines.ovx")};
  forma->Abrir();
  EXPECT_EQ(r.preguntasAbrir, 2);
  EXPECT_EQ(forma->elPanelUMax->text(), "6.28318530717959");
  EXPECT_EQ(forma->elPanelTextoX->text(), "cos(u)(2+sin(v))");
  EXPECT_TRUE(yaDibujado);
  EXPECT_FALSE(sucia);
  EXPECT_EQ(Informacion(), "");
  EXPECT_EQ(forma->windowTitle(), "twelve_lines.ovx[*]");
  EXPECT_FALSE(EnBlanco(forma->BoxPerspectiva, gRectDib));

  // A document with lines ended by LF alone opens the same.
  const std::vector<uint32_t> figura = Pixeles(forma->BoxPerspectiva);
  Escribe(forma->elPanelDensidad, "40");
  r.cambios = Respuesta::Descartar;
  r.abrir = {Fixture("torus_lf.ovx")};
  forma->Abrir();
  EXPECT_EQ(r.preguntasCambios, 1);
  EXPECT_EQ(forma->elPanelDensidad->text(), "50");
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), figura);
  EXPECT_EQ(gNombreArchivo, QFileInfo(Fixture("torus_lf.ovx")).absoluteFilePath().toStdString());

  // Cancel at the question about unsaved changes opens nothing.
  Escribe(forma->elPanelDensidad, "40");
  r.cambios = Respuesta::Cancelar;
  r.abrir = {Fixture("torus.ovx")};
  forma->Abrir();
  EXPECT_EQ(r.preguntasAbrir, 3);
  EXPECT_EQ(forma->elPanelDensidad->text(), "40");
}

TEST_F(DocumentTest, AFileThatIsNotADocumentChangesNothing) {
  r.abrir = {Fixture("torus.ovx")};
  forma->Abrir();
  Escribe(forma->elPanelTextoZ, "cos(v)+0.1");  // unsaved changes: the question is answered
  r.cambios = Respuesta::Descartar;
  const struct {
    const char* archivo;
    const char* mensaje;
  } casos[] = {
      {"ten_lines.ovx",
       "This file is not an Ondivex document: line 11, the third component of the projection vector, is "
       "missing."},
      {"not_text.ovx", "This file is not an Ondivex document: line 1, the formula x(u,v), is not text."},
      {"missing.ovx", "cannot be read"},
  };
  for (const auto& c : casos) {
    const Estado antes = Toma();
    EXPECT_FALSE(forma->AbreDocumento(Fixture(c.archivo)));
    EXPECT_NE(Informacion().find(c.mensaje), std::string::npos) << Informacion();
    const Estado despues = Toma();
    EXPECT_EQ(despues.campos, antes.campos) << c.archivo;
    EXPECT_EQ(despues.perspectiva, antes.perspectiva) << c.archivo;
    EXPECT_EQ(despues.nombre, antes.nombre) << c.archivo;
    EXPECT_TRUE(despues.dibujado && despues.cambiada) << c.archivo;
  }
}

// Values the general format writes with an exponent reopen as the same numbers.
TEST_F(DocumentTest, TinyAndHugeValuesRoundTrip) {
  ASSERT_TRUE(forma->AbreDocumento(Fixture("tiny_huge.ovx")));
  EXPECT_EQ(Informacion(), "");
  ASSERT_TRUE(yaDibujado);
  const extended guardados[] = {gDatos.uMin, gDatos.uMax, gDatos.vMin, gDatos.vMax, gJoyStick.vectores[1][1],
                                gJoyStick.vectores[1][2], gJoyStick.vectores[1][3]};
  EXPECT_LE(std::fabs(gDatos.uMax - 2.5e20L), 1e-15L * 2.5e20L);
  Escribe(forma->elPanelDensidad, "31");
  r.guardar = {En("tiny.ovx")};
  forma->GuardaComo();
  EXPECT_TRUE(Bytes(En("tiny.ovx")).startsWith("u\r\nv\r\nu v\r\n-1.5*10^20\r\n2.5*10^20\r\n0\r\n1*10^(-6)\r\n31\r\n"));

  Escribe(forma->elPanelDensidad, "32");
  r.cambios = Respuesta::Descartar;
  ASSERT_TRUE(forma->AbreDocumento(En("tiny.ovx")));
  EXPECT_EQ(Informacion(), "");
  EXPECT_EQ(gDatos.nMalla, 31);
  const std::vector<QLineEdit*> campos = Campos();
  const int numeros[] = {3, 4, 5, 6, 8, 9, 10};
  for (int k = 0; k < 7; ++k) {
    extended leido = 0;
    ASSERT_EQ(LeeCampoConstante(campos[numeros[k]]->text().toStdString(), leido), "");
    EXPECT_LE(std::fabs(leido - guardados[k]), 1e-14L * std::fabs(guardados[k])) << numeros[k] + 1;
  }
}

TEST_F(DocumentTest, AFailedSaveKeepsTheOldFileAndTheChanges) {
  PulsaDibujar();
  // No temporary name fits beside a file whose name has the longest length allowed.
  const QString ruta = En(QString(250, 'd') + ".ovx");
  {
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("old contents\r\n");
  }
  r.guardar = {ruta};
  forma->GuardaComo();
  EXPECT_EQ(Bytes(ruta), "old contents\r\n");
  EXPECT_NE(Informacion().find("The document was not saved"), std::string::npos) << Informacion();
  EXPECT_TRUE(sucia);
  EXPECT_TRUE(forma->isWindowModified());
  EXPECT_TRUE(gNombreArchivo.empty());

  // A folder in the way.
  ASSERT_TRUE(QDir(carpeta.path()).mkdir("folder.ovx"));
  r.guardar = {En("folder.ovx")};
  forma->GuardaComo();
  EXPECT_TRUE(sucia);
  EXPECT_TRUE(QFileInfo(En("folder.ovx")).isDir());
}

// A write refused only when the bytes reach the disk (a full disk; here the file size
// limit of the process) must not rename a short file over the old one.
TEST_F(DocumentTest, AWriteRefusedAtTheDiskKeepsTheOldFile) {
  PulsaDibujar();
  const QString ruta = En("limited.ovx");
  {
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("old contents\r\n");
  }
  r.guardar = {ruta};
  const std::string hijo = ConLimiteDeEscritura(8, [&] {
    forma->GuardaComo();
    return Informacion() + (sucia ? " [changed]" : " [clean]");
  });
  EXPECT_EQ(Bytes(ruta), "old contents\r\n");
  EXPECT_NE(hijo.find("The document was not saved"), std::string::npos) << hijo;
  EXPECT_NE(hijo.find("[changed]"), std::string::npos) << hijo;
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
}

// A path longer than 255 characters is kept whole: Save writes where Save As did.
TEST_F(DocumentTest, LongPathsAreKeptWhole) {
  PulsaDibujar();
  QString hondo = carpeta.path();
  for (int k = 0; k < 4; ++k) hondo += "/" + QString(70, QChar('a' + k));
  ASSERT_TRUE(QDir().mkpath(hondo));
  const QString ruta = hondo + "/surface.ovx";
  ASSERT_GT(ruta.size(), 300);
  r.guardar = {ruta};
  forma->GuardaComo();
  EXPECT_EQ(gNombreArchivo, ruta.toStdString());
  Escribe(forma->elPanelDensidad, "77");
  forma->Guarda();
  EXPECT_TRUE(Bytes(ruta).contains("\r\n77\r\n"));
}

TEST_F(DocumentTest, ClosingWithUnsavedChangesAsks) {
  EXPECT_TRUE(forma->close()) << "nothing drawn, nothing to ask";
  forma->show();
  PulsaDibujar();
  r.cambios = Respuesta::Cancelar;
  EXPECT_FALSE(forma->close());
  EXPECT_TRUE(forma->isVisible());
  // Save, but the save dialog is cancelled: the window stays.
  r.cambios = Respuesta::Guardar;
  EXPECT_FALSE(forma->close());
  r.guardar = {En("kept")};
  EXPECT_TRUE(forma->close());
  EXPECT_EQ(Bytes(En("kept.ovx")), DosPiEntero(Bytes(Fixture("torus.ovx"))));
  EXPECT_EQ(r.preguntasCambios, 3);

  forma->show();
  Escribe(forma->elPanelDensidad, "20");
  r.cambios = Respuesta::Descartar;
  EXPECT_TRUE(forma->close());
  EXPECT_TRUE(Bytes(En("kept.ovx")).contains("\r\n50\r\n"));
}

// A pointer event on a panel with the given held buttons.
void Raton(PanelImagen* panel, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones) {
  const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(tipo, QPointF(p), QPointF(panel->mapToGlobal(p)), boton, botones, Qt::NoModifier);
  QApplication::sendEvent(panel, &e);
}
// A left-button drag from `desde` to `hasta` along x, in moves of `paso` pixels.
void Arrastra(PanelImagen* panel, QPoint desde, QPoint hasta, int paso = 1) {
  Raton(panel, QEvent::MouseButtonPress, desde, Qt::LeftButton);
  for (int x = desde.x(); x < hasta.x();) {
    x = std::min(x + paso, hasta.x());
    Raton(panel, QEvent::MouseMove, QPoint(x, desde.y()), Qt::LeftButton);
  }
  Raton(panel, QEvent::MouseButtonRelease, hasta, Qt::NoButton);
}
// A document of the torus with some lines replaced (0-based index, new text).
QByteArray Toro(const std::vector<std::pair<int, const char*>>& cambios) {
  QList<QByteArray> lineas = Bytes(Fixture("torus.ovx")).split('\n');
  for (auto& l : lineas) l.chop(l.endsWith('\r') ? 1 : 0);
  for (const auto& [k, texto] : cambios) lineas[k] = texto;
  QByteArray bytes;
  for (int k = 0; k < 11; ++k) bytes += lineas[k] + "\r\n";
  return bytes;
}

class DocumentFaultsTest : public DocumentTest {
 protected:
  QString Pon(const QString& nombre, const QByteArray& bytes) {
    QFile f(En(nombre));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return En(nombre);
  }
  void CtrlS(QWidget* foco) {
    foco->setFocus();
    QTest::keyClick(foco, Qt::Key_S, Qt::ControlModifier);
  }
  vector Leidos(const QString& ruta) {
    const QList<QByteArray> lineas = Bytes(ruta).split('\n');
    vector v;
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(LeeCampoConstante(lineas[7 + k].trimmed().toStdString(), v[k]), "") << lineas[7 + k].toStdString();
    }
    return v;
  }
};

// A document that does not draw leaves the document being edited as it was: Save (and
// Save on closing) writes that document, never the one that failed.
TEST_F(DocumentFaultsTest, AFailedOpenLeavesTheDocumentBeingEdited) {
  const QString bueno = Pon("good.ovx", Bytes(Fixture("torus.ovx")));
  ASSERT_TRUE(forma->AbreDocumento(bueno));
  const struct {
    const char* archivo;
    QByteArray bytes;
    const char* mensaje;
  } casos[] = {
      {"bad_formula.ovx", Toro({{2, "v +"}}), "The document \u201C""bad_formula.ovx\u201D was not opened, line 3 (the formula z(u,v)): "},
      {"bad_bounds.ovx", Toro({{3, "5"}, {4, "1"}}), "The document \u201C""bad_bounds.ovx\u201D was not opened, line 5 (the maximum of u): "},
      {"bad_number.ovx", Toro({{5, "2 +* 3"}}), "The document \u201C""bad_number.ovx\u201D was not opened, line 6 (the minimum of v): "},
      {"zero.ovx", Toro({{8, "0"}, {9, "0"}, {10, "0"}}), "line 9 (the first component of the projection vector)"},
      {"collapses.ovx", Toro({{0, "0"}, {1, "0"}, {2, "0"}}), "The document \u201C""collapses.ovx\u201D was not opened: "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.archivo);
    const QString ruta = Pon(c.archivo, c.bytes);
    EXPECT_FALSE(forma->AbreDocumento(ruta));
    EXPECT_NE(Informacion().find(c.mensaje), std::string::npos) << Informacion();
    EXPECT_EQ(gNombreArchivo, QFileInfo(bueno).absoluteFilePath().toStdString());
    EXPECT_EQ(forma->windowTitle(), "good.ovx[*]");
    EXPECT_FALSE(forma->isWindowModified());
    EXPECT_FALSE(sucia);
    // The text stays in the fields for mending.
    EXPECT_EQ(Campos()[0]->text().toUtf8() + "\r\n", c.bytes.left(c.bytes.indexOf('\n') + 1));

    // A drag in the perspective panel, then Ctrl+S: the good document is written, with
    // the data still drawn; the bad one is untouched.
    Arrastra(forma->BoxPerspectiva, {176, 176}, {206, 176}, 30);
    ASSERT_TRUE(sucia);
    CtrlS(forma->BoxPerspectiva);
    EXPECT_FALSE(sucia);
    EXPECT_EQ(Bytes(bueno), Bytes(Fixture("torus.ovx")));
    EXPECT_EQ(Bytes(ruta), c.bytes);
  }
  // Closing with unsaved changes and answering Save: the same.
  EXPECT_FALSE(forma->AbreDocumento(En("bad_formula.ovx")));
  Arrastra(forma->BoxPerspectiva, {176, 176}, {206, 176}, 30);
  r.cambios = Respuesta::Guardar;
  EXPECT_TRUE(forma->close());
  EXPECT_EQ(Bytes(bueno), Bytes(Fixture("torus.ovx")));
  EXPECT_EQ(Bytes(En("bad_formula.ovx")), Toro({{2, "v +"}}));
}

// A line break pasted into a field becomes a blank: the formula, the document written
// and the document read back are one line each.
TEST_F(DocumentFaultsTest, APastedLineBreakBecomesABlank) {
  for (const char* pegado : {"u*v\r+1", "u*v\n+1", "u*v\r\n+1", "u*v\t+1", "u*v\u2028+1"}) {
    QApplication::clipboard()->setText(QString::fromUtf8(pegado));
    QLineEdit* z = forma->elPanelTextoZ;
    z->setFocus();
    z->selectAll();
    QTest::keyClick(z, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(z->text().size(), QString::fromUtf8(pegado).size());
    EXPECT_TRUE(z->text().startsWith("u*v ") && z->text().endsWith(" +1")) << z->text().toStdString();
  }
  forma->elPanelTextoZ->setText("u*v\r+1");  // however it got there
  QApplication::clipboard()->setText("u*v\r+1");
  forma->elPanelTextoZ->selectAll();
  QTest::keyClick(forma->elPanelTextoZ, Qt::Key_V, Qt::ControlModifier);
  PulsaDibujar();
  ASSERT_EQ(Informacion(), "");
  r.guardar = {En("pasted.ovx")};
  forma->GuardaComo();
  const QByteArray bytes = Bytes(En("pasted.ovx"));
  EXPECT_EQ(bytes.count('\r'), 11);
  EXPECT_EQ(bytes.count('\n'), 11);
  EXPECT_TRUE(bytes.contains("\r\nu*v +1\r\n0\r\n")) << bytes.toStdString();
  ASSERT_TRUE(forma->AbreDocumento(En("pasted.ovx")));
  EXPECT_EQ(forma->elPanelTextoZ->text(), "u*v +1");
  EXPECT_EQ(Informacion(), "");
}

// Ctrl+S after a drag on the sphere saves the whole vector (not the four decimals the
// fields show) and leaves the document clean; Draw It afterwards changes nothing.
TEST_F(DocumentFaultsTest, CtrlSAfterASphereDragSavesTheWholeVector) {
  const QString ruta = Pon("titled.ovx", Bytes(Fixture("torus.ovx")));
  ASSERT_TRUE(forma->AbreDocumento(ruta));
  QLineEdit* tercero = forma->elPanelJoy3;
  tercero->setFocus();
  tercero->selectAll();
  QTest::keyClicks(tercero, "0.9");
  ASSERT_TRUE(sucia);
  Arrastra(forma->BoxEsfera, {40, 30}, {55, 30});
  const vector arrastrado = gJoyStick.vectores[1];
  const auto ejes = std::pair{gJoyStick.vectores[6], gJoyStick.vectores[7]};
  ASSERT_EQ(forma->elPanelJoy1->text().size(), forma->elPanelJoy1->text().indexOf('.') + 5) << "four decimals";
  CtrlS(tercero);
  EXPECT_FALSE(sucia);
  EXPECT_FALSE(forma->isWindowModified());
  EXPECT_EQ(gJoyStick.vectores[1], arrastrado);
  EXPECT_EQ(Leidos(ruta), arrastrado);
  const QByteArray guardado = Bytes(ruta);
  // Keys that edit nothing, then Draw It: still clean, the same vector and frame.
  QTest::keyClick(tercero, Qt::Key_Left);
  PulsaDibujar();
  EXPECT_FALSE(sucia);
  EXPECT_EQ(gJoyStick.vectores[1], arrastrado);
  EXPECT_EQ(std::pair(gJoyStick.vectores[6] / Length(gJoyStick.vectores[6]), gJoyStick.vectores[7] / Length(gJoyStick.vectores[7])),
            std::pair(ejes.first / Length(ejes.first), ejes.second / Length(ejes.second)));
  const int preguntas = r.preguntasCambios;
  EXPECT_TRUE(forma->close());
  EXPECT_EQ(r.preguntasCambios, preguntas) << "nothing to ask";
  EXPECT_EQ(Bytes(ruta), guardado);
}

// Draw It on a document just opened, with nothing changed, leaves it clean.
TEST_F(DocumentFaultsTest, DrawItAfterOpenLeavesTheDocumentClean) {
  for (const char* ejemplo : {"torus.ovx", "sphere.ovx", "klein-bottle.ovx"}) {
    ASSERT_TRUE(forma->AbreDocumento(QDir(TSuperficie::CarpetaEjemplos()).filePath(ejemplo))) << ejemplo;
    PulsaDibujar();
    EXPECT_FALSE(sucia) << ejemplo;
    EXPECT_FALSE(forma->isWindowModified()) << ejemplo;
    EXPECT_FALSE(forma->Save->isEnabled()) << ejemplo;
  }
}

// Save on an unchanged example (untitled) asks for a name, as Save As does.
TEST_F(DocumentFaultsTest, SaveOnAnUntitledDocumentAsksForAName) {
  ASSERT_TRUE(forma->AbreDocumento(QDir(TSuperficie::CarpetaEjemplos()).filePath("torus.ovx"), "Torus"));
  ASSERT_FALSE(sucia);
  EXPECT_TRUE(forma->Save->isEnabled());
  r.guardar = {En("mine.ovx")};
  forma->Save->trigger();
  EXPECT_EQ(r.preguntasGuardar, 1);
  EXPECT_EQ(Bytes(En("mine.ovx")), Bytes(QDir(TSuperficie::CarpetaEjemplos()).filePath("torus.ovx")));
  EXPECT_EQ(forma->windowTitle(), "mine.ovx[*]");
  // Now titled and clean: Save has nothing to do.
  forma->Save->trigger();
  EXPECT_EQ(r.preguntasGuardar, 1);
}

// The projection frame a drag on the sphere turned is saved after the eleventh line and
// restored on Open: the projection panel comes back as it was on the screen. A document
// saved before any drag keeps its eleven lines.
TEST_F(DocumentFaultsTest, TheFrameOfASphereDragIsSavedAndRestored) {
  forma->elPanelJoy1->setText("0");
  forma->elPanelJoy2->setText("0");
  forma->elPanelJoy3->setText("1.5");
  PulsaDibujar();
  r.guardar = {En("before.ovx"), En("after.ovx")};
  forma->GuardaComo();
  EXPECT_EQ(Bytes(En("before.ovx")).count('\n'), 11);

  Arrastra(forma->BoxEsfera, {40, 30}, {60, 30});
  const std::vector<uint32_t> pantalla = Pixeles(forma->BoxProy);
  const vector vector1 = gJoyStick.vectores[1];
  forma->GuardaComo();
  const QByteArray despues = Bytes(En("after.ovx"));
  EXPECT_EQ(despues.count('\n'), 18);
  EXPECT_TRUE(despues.contains("\r\nprojection plane axes\r\n"));

  // Another figure and direction, then the document again.
  ASSERT_TRUE(forma->AbreDocumento(En("before.ovx")));
  EXPECT_NE(Pixeles(forma->BoxProy), pantalla) << "the vector alone rebuilds another frame";
  ASSERT_TRUE(forma->AbreDocumento(En("after.ovx")));
  EXPECT_EQ(Informacion(), "");
  EXPECT_EQ(gJoyStick.vectores[1], vector1);
  EXPECT_EQ(Pixeles(forma->BoxProy), pantalla);
  EXPECT_FALSE(sucia);

  // Axes that do not fit the vector: the frame is rebuilt, and the box says so.
  QByteArray torcido = despues;
  torcido.replace(torcido.indexOf("axes\r\n") + 6, 1, "7");
  ASSERT_TRUE(forma->AbreDocumento(Pon("twisted.ovx", torcido)));
  EXPECT_NE(Informacion().find("The projection frame was rebuilt from the vector."), std::string::npos)
      << Informacion();
}

// A tiny projection vector keeps its direction: opened, saved, dragged on the sphere
// and drawn again.
TEST_F(DocumentFaultsTest, TinyProjectionVectorsKeepTheirDirection) {
  ASSERT_TRUE(forma->AbreDocumento(Pon("tiny.ovx", Toro({{8, "1*10^(-13)"}, {9, "0"}, {10, "0"}}))));
  EXPECT_EQ(Informacion(), "");
  extended x = 0;
  ASSERT_EQ(LeeCampoConstante("1*10^(-13)", x), "");
  EXPECT_EQ(gJoyStick.vectores[1], Vec3(x, 0, 0));
  EXPECT_GT(gJoyStick.vectores[6][1] * gJoyStick.vectores[6][1], -1);
  EXPECT_NEAR(double(Dot(gJoyStick.vectores[6], Vec3(1, 0, 0))), 0.0, 1e-12) << "the axes turn about x";
  Escribe(forma->elPanelDensidad, "51");
  r.guardar = {En("tiny2.ovx")};
  forma->GuardaComo();
  EXPECT_EQ(Leidos(En("tiny2.ovx")), Vec3(x, 0, 0));

  ASSERT_TRUE(forma->AbreDocumento(Pon("small.ovx", Toro({{8, "0"}, {9, "0"}, {10, "0.00001"}}))));
  Arrastra(forma->BoxEsfera, {50, 50}, {60, 50});
  for (QLineEdit* c : {forma->elPanelJoy1, forma->elPanelJoy2, forma->elPanelJoy3}) {
    EXPECT_NE(c->text(), "0.0000");
  }
  vector mostrado;
  for (int k = 1; k <= 3; ++k) {
    QLineEdit* c = Campos()[static_cast<std::size_t>(7 + k)];
    ASSERT_EQ(LeeCampoConstante(c->text().toStdString(), mostrado[k]), "") << c->text().toStdString();
  }
  EXPECT_NEAR(double(Length(mostrado) / Length(gJoyStick.vectores[1])), 1.0, 1e-3);
  const vector arrastrado = gJoyStick.vectores[1];
  PulsaDibujar();
  EXPECT_EQ(Informacion(), "");
  EXPECT_EQ(gJoyStick.vectores[1], arrastrado);
  // Typed again as shown, the vector is accepted.
  forma->elPanelJoy1->setText(forma->elPanelJoy1->text() + " ");
  PulsaDibujar();
  EXPECT_EQ(Informacion(), "");
}

// Every example opens from the File > Examples menu and draws its perspective panel.
TEST_F(DocumentTest, EveryExampleOpensAndDraws) {
  const QList<QAction*> ejemplos = forma->Ejemplos->actions();
  EXPECT_GE(ejemplos.size(), 12);
  for (QAction* ejemplo : ejemplos) {
    forma->BorraPersp();
    gMundoGrafico->FillRect(gRectDib);
    ejemplo->trigger();
    EXPECT_EQ(Informacion(), "") << ejemplo->text().toStdString();
    EXPECT_TRUE(yaDibujado) << ejemplo->text().toStdString();
    EXPECT_FALSE(EnBlanco(forma->BoxPerspectiva, gRectDib)) << ejemplo->text().toStdString();
    EXPECT_TRUE(gNombreArchivo.empty());
    EXPECT_EQ(forma->windowTitle(), ejemplo->text() + "[*]");
  }
  EXPECT_EQ(r.preguntasCambios, 0) << "an opened example has no unsaved changes";
}

// Tab leaves the information box; the display modes are one choice with radio marks.
TEST_F(DocumentTest, TabLeavesTheInformationBoxAndTheModesAreRadioItems) {
  forma->ElPanelInformacion->setFocus();
  ASSERT_TRUE(forma->ElPanelInformacion->hasFocus());
  QTest::keyClick(forma->ElPanelInformacion, Qt::Key_Tab);
  EXPECT_FALSE(forma->ElPanelInformacion->hasFocus());
  EXPECT_EQ(Informacion(), "");

  QActionGroup* grupo = forma->ColoredSurface1->actionGroup();
  ASSERT_NE(grupo, nullptr);
  EXPECT_TRUE(grupo->isExclusive());
  EXPECT_EQ(grupo->actions(), (QList<QAction*>{forma->ColoredSurface1, forma->CurvatureColors1, forma->Wireframe1,
                                               forma->WireframeStereo1}));
}

}  // namespace
}  // namespace ondivex
