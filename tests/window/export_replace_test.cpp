// Save Picture As and Export Study as PDF never replace a file the user was not asked
// about: a name typed without its extension names another file than the one the save
// dialog checked, and that file is replaced only when the user agrees.
#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "form_fixture.h"
#include "window/escritorio.h"

namespace ondivex {
namespace {

// The save dialog answers with the names in `respuestas`, one a call; the replace
// question answers `reemplaza` and notes what it was asked about.
class EscritorioQueReemplaza final : public Escritorio {
 public:
  std::vector<QString> respuestas;
  std::size_t dialogos = 0;
  bool reemplaza = false;
  std::vector<QString> preguntas;
  std::vector<QString> mensajes;

  QString ArchivoParaGuardar(QWidget*, const QString&, const QString&, const QString&) override {
    const std::size_t k = dialogos++;
    return k < respuestas.size() ? respuestas[k] : QString();
  }
  bool ConfirmaReemplazo(QWidget*, const QString& ruta) override {
    preguntas.push_back(ruta);
    return reemplaza;
  }
  bool OpcionesDeImagen(QWidget*, int, int, int&, bool&) override { return true; }
  void Mensaje(QWidget*, const QString& texto) override { mensajes.push_back(texto); }
};

class ExportReplaceTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(carpeta.isValid());
    SetEscritorio(&escritorio);
  }
  void TearDown() override {
    SetEscritorio(nullptr);
    FormFixture::TearDown();
  }
  QString Ruta(const QString& nombre) const { return carpeta.filePath(nombre); }
  static QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QTemporaryDir carpeta;
  EscritorioQueReemplaza escritorio;
};

TEST_F(ExportReplaceTest, ANameWithoutItsExtensionAsksBeforeReplacingTheFileItNames) {
  PulsaDibujar();
  ASSERT_TRUE(yaDibujado);
  struct Caso {
    QAction* orden;
    const char* base;       // typed without the extension
    const char* extension;  // the one added
    const char* cabecera;   // how the written file starts
  };
  const Caso casos[] = {{forma->SavePicture1, "picture", ".png", "\x89PNG"},
                        {forma->ExportStudy1, "study", ".pdf", "%PDF"}};
  const QByteArray viejo("an older file the user keeps");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.base);
    const QString nombre = Ruta(QString::fromLatin1(c.base));
    const QString archivo = nombre + QString::fromLatin1(c.extension);
    Escribe(archivo, viejo);

    // "No": the file stays as it was and the dialog comes back (here cancelled).
    escritorio = EscritorioQueReemplaza{};
    escritorio.respuestas = {nombre};
    c.orden->trigger();
    EXPECT_EQ(escritorio.preguntas, std::vector<QString>{archivo});
    EXPECT_EQ(escritorio.dialogos, 2u) << "the save dialog comes back after a no";
    EXPECT_EQ(Lee(archivo), viejo);

    // "No", then another name: that one is written, the old file stays.
    escritorio = EscritorioQueReemplaza{};
    const QString otro = Ruta(QString::fromLatin1(c.base) + "-2" + QString::fromLatin1(c.extension));
    escritorio.respuestas = {nombre, otro};
    c.orden->trigger();
    EXPECT_EQ(escritorio.preguntas.size(), 1u);
    EXPECT_EQ(Lee(archivo), viejo);
    EXPECT_TRUE(Lee(otro).startsWith(c.cabecera));

    // "Yes": replaced.
    escritorio = EscritorioQueReemplaza{};
    escritorio.respuestas = {nombre};
    escritorio.reemplaza = true;
    c.orden->trigger();
    EXPECT_EQ(escritorio.preguntas, std::vector<QString>{archivo});
    EXPECT_TRUE(Lee(archivo).startsWith(c.cabecera));
    EXPECT_TRUE(escritorio.mensajes.empty());
  }
  // A name that does not exist yet, or one typed with its extension (the dialog asked
  // about it), is not asked about again.
  escritorio = EscritorioQueReemplaza{};
  escritorio.respuestas = {Ruta("fresh"), Ruta("picture.png")};
  forma->SavePicture1->trigger();
  forma->SavePicture1->trigger();
  EXPECT_TRUE(escritorio.preguntas.empty());
  EXPECT_TRUE(QFile::exists(Ruta("fresh.png")));
}

}  // namespace
}  // namespace ondivex
