// The document commands on the real form, with the dialogs answered by the test.
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <deque>

#include "core/document.h"
#include "formula/evaluator.h"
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
// byte for byte, with ".ovx" added; a second Save does nothing until the data change.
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
  EXPECT_EQ(Bytes(ruta), Bytes(Fixture("torus.ovx")));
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
  EXPECT_EQ(Bytes(En("kept.ovx")), Bytes(Fixture("torus.ovx")));
  EXPECT_EQ(r.preguntasCambios, 3);

  forma->show();
  Escribe(forma->elPanelDensidad, "20");
  r.cambios = Respuesta::Descartar;
  EXPECT_TRUE(forma->close());
  EXPECT_TRUE(Bytes(En("kept.ovx")).contains("\r\n50\r\n"));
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
