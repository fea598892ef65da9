#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include "form_fixture.h"

namespace ondivex {
namespace {

class MeshExportTest : public FormFixture {
 protected:
  // Answers the file question with `nombre` inside a fresh folder and runs the command.
  void Exporta(const QString& nombre) {
    ruta = carpeta.filePath(nombre);
    forma->PideArchivoMalla = [this] { return ruta; };
    forma->ExportMesh1->trigger();
  }
  // Runs the command through its own dialog: `rellena` gets the dialog and its file name
  // field, types into them and accepts. A dialog without that field is rejected.
  void ExportaPorElDialogo(const std::function<void(QFileDialog&, QLineEdit&)>& rellena) {
    bool visto = false;
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialogo, nullptr);
      visto = true;
      auto* archivo = dialogo->findChild<QLineEdit*>("fileNameEdit");
      if (archivo == nullptr) {
        dialogo->reject();
        FAIL() << "the dialog's file name field";
      }
      rellena(*dialogo, *archivo);
      if (dialogo->isVisible()) dialogo->reject();  // a check in `rellena` failed
    });
    forma->ExportMesh1->trigger();
    ASSERT_TRUE(visto);
  }
  QTemporaryDir carpeta;
  QString ruta;
};

TEST_F(MeshExportTest, WaitsForAFigure) {
  EXPECT_FALSE(forma->ExportMesh1->isEnabled());
  forma->ExportMesh1->trigger();  // even when triggered through the action itself
  EXPECT_EQ(Informacion(), "");
  PulsaDibujar();
  EXPECT_TRUE(forma->ExportMesh1->isEnabled());
}

TEST_F(MeshExportTest, WritesTheNetByExtensionAndChangesNoPicture) {
  forma->elPanelDensidad->setText("20");
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  const std::vector<uint32_t> persp = Pixeles(forma->BoxPerspectiva);
  const std::vector<uint32_t> mundo = gMundoGrafico->Pixels();

  Exporta("toro.STL");
  QFile stl(ruta);
  ASSERT_TRUE(stl.open(QIODevice::ReadOnly));
  EXPECT_EQ(stl.size(), 84 + 50 * 800);
  EXPECT_EQ(Informacion(), "Mesh written: 400 vertices, 800 triangles");
  EXPECT_EQ(Pixeles(forma->BoxPerspectiva), persp);
  EXPECT_EQ(gMundoGrafico->Pixels(), mundo);

  Exporta("toro.obj");
  QFile obj(ruta);
  ASSERT_TRUE(obj.open(QIODevice::ReadOnly));
  EXPECT_TRUE(obj.readLine().startsWith("# x = cos(u)(2+sin(v)), y = sin(u)(2-sin(v)), z = cos(v)"));
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

// A write cut short at the disk (here a file size limit; a full disk does the same) is
// reported as a failure and leaves the older file whole.
TEST_F(MeshExportTest, AWriteCutShortKeepsTheOlderFile) {
  forma->elPanelDensidad->setText("20");
  PulsaDibujar();
  ruta = carpeta.filePath("old.stl");
  const QByteArray viejo(20000, 'o');
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(viejo);
  }
  forma->PideArchivoMalla = [this] { return ruta; };
  const std::string hijo = ConLimiteDeEscritura(4096, [&] {
    forma->ExportMesh1->trigger();
    return Informacion();
  });
  EXPECT_EQ(hijo.rfind("The mesh could not be written: File too large", 0), 0u) << hijo;
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), viejo);
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
}

// STL holds 32-bit floats: a figure beyond their range is refused with a message that
// names its largest coordinate, and nothing is written.
TEST_F(MeshExportTest, CoordinatesBeyondFloatsAreRefusedForStl) {
  forma->elPanelTextoX->setText("10^50*u");
  forma->elPanelDensidad->setText("20");
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado) << Informacion();
  Exporta("big.stl");
  EXPECT_NE(Informacion().find("largest coordinate, 6.2832e+50"), std::string::npos) << Informacion();
  EXPECT_FALSE(QFile::exists(ruta));
  Exporta("big.obj");
  EXPECT_EQ(Informacion().rfind("Mesh written", 0), 0u) << Informacion();
}

TEST_F(MeshExportTest, RefusesUnknownExtensionsAndUnwritablePlaces) {
  PulsaDibujar();
  Exporta("toro.txt");
  EXPECT_EQ(Informacion(), "A mesh file name must end in .obj, .stl, .ply, .glb or .3mf");
  EXPECT_FALSE(QFile::exists(ruta));

  Exporta("no/such/folder/toro.ply");
  EXPECT_EQ(Informacion().rfind("The mesh could not be written: ", 0), 0u) << Informacion();

  forma->ElPanelInformacion->setPlainText("kept");
  forma->PideArchivoMalla = [] { return QString(); };  // cancelled
  forma->ExportMesh1->trigger();
  EXPECT_EQ(Informacion(), "kept");
}

// The round torus: tube of radius 1 around a circle of radius 2.
void PonToroRedondo(TSuperficie* forma) {
  forma->elPanelTextoX->setText("cos(u)(2+cos(v))");
  forma->elPanelTextoY->setText("sin(u)(2+cos(v))");
  forma->elPanelTextoZ->setText("sin(v)");
  forma->elPanelDensidad->setText("30");
}

// The dialog itself: a file name, a size and a thickness typed into its fields.
TEST_F(MeshExportTest, TheDialogTakesASizeAndAThickness) {
  PonToroRedondo(forma.get());
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  ruta = carpeta.filePath("solid.3mf");
  ExportaPorElDialogo([this](QFileDialog& dialogo, QLineEdit& archivo) {
    auto* tamano = dialogo.findChild<QLineEdit*>("tamanoMalla");
    auto* grosor = dialogo.findChild<QLineEdit*>("grosorMalla");
    ASSERT_NE(tamano, nullptr);
    ASSERT_NE(grosor, nullptr);
    QTest::keyClicks(tamano, "80");
    QTest::keyClicks(grosor, "1.5");
    archivo.setText(ruta);
    QTest::keyClick(&archivo, Qt::Key_Return);
  });
  EXPECT_EQ(Informacion().rfind("Mesh written: ", 0), 0u) << Informacion();
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(2) == "PK");
  EXPECT_EQ(forma->tamanoMalla, "80");
  EXPECT_EQ(forma->grosorMalla, "1.5");
}

// The format chosen in the dialog is the one written: a name typed without an extension
// takes the chosen filter's, and a name that ends in another mesh extension has it
// replaced when the filter changes; the filter of all meshes keeps what was typed.
TEST_F(MeshExportTest, TheChosenFormatIsTheOneWritten) {
  forma->elPanelDensidad->setText("20");
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  const struct {
    const char* nombre;  // typed before the filter is chosen
    const char* filtro;
    const char* escrito;
  } tabla[] = {
      {"solid", "glTF 2.0 binary (*.glb)", "solid.glb"},
      {"solid", "Binary STL (*.stl)", "solid.stl"},
      {"solid.obj", "PLY (*.ply)", "solid.ply"},
      {"solid.stl", "Meshes (*.obj *.stl *.ply *.glb *.3mf)", "solid.stl"},
      {"solid", "Meshes (*.obj *.stl *.ply *.glb *.3mf)", "solid.obj"},
  };
  for (const auto& c : tabla) {
    SCOPED_TRACE(std::string(c.nombre) + " with " + c.filtro);
    QTemporaryDir aqui;
    ExportaPorElDialogo([&](QFileDialog& dialogo, QLineEdit& archivo) {
      auto* tipos = dialogo.findChild<QComboBox*>("fileTypeCombo");
      ASSERT_NE(tipos, nullptr);
      dialogo.setDirectory(aqui.path());
      archivo.setText(c.nombre);
      // As the user picks it: the list's own keys.
      const int k = tipos->findText(c.filtro);
      ASSERT_GE(k, 0);
      tipos->setFocus();
      QTest::keyClick(tipos, Qt::Key_Home);
      for (int i = 0; i < k; ++i) QTest::keyClick(tipos, Qt::Key_Down);
      ASSERT_EQ(tipos->currentText(), c.filtro);
      QTest::keyClick(&archivo, Qt::Key_Return);
    });
    EXPECT_EQ(Informacion().rfind("Mesh written: ", 0), 0u) << Informacion();
    EXPECT_EQ(QDir(aqui.path()).entryList(QDir::Files), QStringList{c.escrito});
  }
}

// Half the thickness beyond the tube's radius: Information says where, and nothing is
// written unless the user says so.
TEST_F(MeshExportTest, TheThicknessWarningAsksBeforeWriting) {
  PonToroRedondo(forma.get());
  PulsaDibujar();
  forma->grosorMalla = "2.5";
  for (const bool si : {false, true}) {
    SCOPED_TRACE(si ? "confirmed" : "declined");
    QString preguntado;
    forma->ConfirmaMalla = [&](const QString& aviso) {
      preguntado = aviso;
      EXPECT_EQ(forma->ElPanelInformacion->toPlainText(), aviso) << "Information shows the warning as it asks";
      return si;
    };
    Exporta(si ? "yes.glb" : "no.glb");
    EXPECT_TRUE(preguntado.startsWith("The thickness exceeds the radius of curvature near u = ")) << preguntado.toStdString();
    EXPECT_EQ(QFile::exists(ruta), si);
    const std::string esperado = (si ? "Mesh written: " : "No mesh was written.\n");
    EXPECT_EQ(Informacion().rfind(esperado, 0), 0u) << Informacion();
    EXPECT_NE(Informacion().find(preguntado.toStdString()), std::string::npos);
  }
  // A thinner solid asks nothing.
  forma->grosorMalla = "1.5";
  forma->ConfirmaMalla = [](const QString&) -> bool { ADD_FAILURE() << "asked"; return false; };
  Exporta("thin.glb");
  EXPECT_TRUE(QFile::exists(ruta));
}

TEST_F(MeshExportTest, SaysWhatTheSurfaceIs) {
  const struct {
    const char* x;
    const char* y;
    const char* z;
    const char* vMin;
    const char* grosor;
    const char* nota;
  } tabla[] = {
      {"(1+v/2*cos(u/2))cos(u)", "(1+v/2*cos(u/2))sin(u)", "v/2*sin(u/2)", "-1", "",
       "\nThe surface is one-sided: the mesh is written as it is, with no inside or outside"},
      {"(1+v/2*cos(u/2))cos(u)", "(1+v/2*cos(u/2))sin(u)", "v/2*sin(u/2)", "-1", "0.05",
       "\nThe surface is one-sided: its thickened solid is one closed shell"},
      {"(2+cos(u/2)sin(v)-sin(u/2)sin(2v))cos(u)", "(2+cos(u/2)sin(v)-sin(u/2)sin(2v))sin(u)",
       "sin(u/2)sin(v)+cos(u/2)sin(2v)", "0", "", "\nThe surface passes through itself: it cannot become a valid solid"},
  };
  for (const auto& c : tabla) {
    SCOPED_TRACE(c.x);
    forma->elPanelTextoX->setText(c.x);
    forma->elPanelTextoY->setText(c.y);
    forma->elPanelTextoZ->setText(c.z);
    forma->elPanelVMin->setText(c.vMin);
    forma->elPanelVMax->setText(std::string(c.vMin) == "0" ? "2 pi" : "1");
    forma->elPanelDensidad->setText("40");
    PulsaDibujar();
    ASSERT_TRUE(yaDibujado) << Informacion();
    forma->grosorMalla = c.grosor;
    Exporta("m.obj");
    EXPECT_EQ(Informacion().rfind("Mesh written: ", 0), 0u) << Informacion();
    const std::string info = Informacion();
    EXPECT_EQ(info.substr(info.find('\n')), c.nota);
  }
}

TEST_F(MeshExportTest, RefusesMalformedMillimetres) {
  PulsaDibujar();
  const struct {
    const char* tamano;
    const char* grosor;
    const char* mensaje;
  } tabla[] = {{"abc", "", "The longest side must be"}, {"", "2,5", "The thickness must be"},
               {"-3", "", "The longest side must be"}};
  for (const auto& c : tabla) {
    forma->tamanoMalla = c.tamano;
    forma->grosorMalla = c.grosor;
    Exporta("bad.3mf");
    EXPECT_EQ(Informacion().rfind(c.mensaje, 0), 0u) << Informacion();
    EXPECT_FALSE(QFile::exists(ruta));
  }
}

}  // namespace
}  // namespace ondivex
