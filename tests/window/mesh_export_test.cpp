#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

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
  EXPECT_EQ(Informacion(), "A mesh file name must end in .obj, .stl or .ply");
  EXPECT_FALSE(QFile::exists(ruta));

  Exporta("no/such/folder/toro.ply");
  EXPECT_EQ(Informacion().rfind("The mesh could not be written: ", 0), 0u) << Informacion();

  forma->ElPanelInformacion->setPlainText("kept");
  forma->PideArchivoMalla = [] { return QString(); };  // cancelled
  forma->ExportMesh1->trigger();
  EXPECT_EQ(Informacion(), "kept");
}

}  // namespace
}  // namespace ondivex
