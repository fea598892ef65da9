// The Help menu: Manual opens the manual through the desktop, About Ondivex shows the
// version, what the program does and its licence.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "form_fixture.h"
#include "window/escritorio.h"

namespace ondivex {
namespace {

// Records each URL it is asked to open and each message shown, and answers every open request with
// navegadorResponde.
class EscritorioDeAyuda final : public Escritorio {
 public:
  std::vector<QUrl> abiertas;
  std::vector<QString> mensajes;
  // Set to false to make opening in the browser fail.
  bool navegadorResponde = true;

  bool AbreEnNavegador(const QUrl& url) override {
    abiertas.push_back(url);
    return navegadorResponde;
  }
  void Mensaje(QWidget*, const QString& texto) override { mensajes.push_back(texto); }
};

class HelpMenuTest : public FormFixture {
 protected:
  // SetEscritorio routes the form's desktop calls (opening URLs, showing messages) to this test's
  // escritorio member.
  void SetUp() override {
    FormFixture::SetUp();
    SetEscritorio(&escritorio);
  }
  void TearDown() override {
    // The global is cleared before the form is torn down, so nothing keeps referring to this
    // member once the test object is destroyed.
    SetEscritorio(nullptr);
    FormFixture::TearDown();
  }
  // The item of the Help menu with that text, as the menu bar shows it.
  QAction* Item(const QString& texto) {
    for (QAction* menu : forma->menuBar()->actions()) {
      if (menu->text() != "Help" || menu->menu() == nullptr) continue;
      for (QAction* a : menu->menu()->actions()) {
        if (a->text() == texto) return a;
      }
    }
    return nullptr;
  }
  // The About box is found by its object name, so this returns nullptr once the box has been
  // deleted.
  QMessageBox* Caja() { return forma->findChild<QMessageBox*>("acercaDe"); }
  EscritorioDeAyuda escritorio;
};

TEST_F(HelpMenuTest, TheMenuHasManualAndAboutEnabledBeforeAnyDrawing) {
  for (const char* texto : {"Manual", "About Ondivex"}) {
    QAction* a = Item(texto);
    ASSERT_NE(a, nullptr) << texto;
    EXPECT_TRUE(a->isEnabled()) << texto;
  }
}

TEST_F(HelpMenuTest, AboutShowsTheVersionWhatItDoesAndTheLicenceOnce) {
  Item("About Ondivex")->trigger();
  QMessageBox* caja = Caja();
  ASSERT_NE(caja, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(caja));
  const QString texto = caja->text();
  // The expected version macro is a string literal, joined at compile time after "Ondivex ".
  EXPECT_TRUE(texto.contains(QStringLiteral("Ondivex " ONDIVEX_EXPECTED_VERSION))) << texto.toStdString();
  for (const char* parte : {"parametric surfaces", "GNU General Public License", "version 3",
                            "any later version", "no warranty"}) {
    EXPECT_TRUE(texto.contains(QString::fromLatin1(parte))) << parte << " in " << texto.toStdString();
  }
  EXPECT_EQ(caja->windowTitle(), "About Ondivex");
  // A second click brings the same box forward.
  Item("About Ondivex")->trigger();
  // The count is of boxes with that object name, so a second box would make it 2.
  EXPECT_EQ(forma->findChildren<QMessageBox*>("acercaDe").size(), 1);
  // OK closes it, and the box is gone.
  QTest::mouseClick(caja->button(QMessageBox::Ok), Qt::LeftButton);
  // The box may be deleted only after events are processed, so QTRY_VERIFY keeps polling until it
  // is gone or times out.
  QTRY_VERIFY(Caja() == nullptr);
}

TEST_F(HelpMenuTest, ManualOpensTheManualFileInTheBrowser) {
  Item("Manual")->trigger();
  ASSERT_EQ(escritorio.abiertas.size(), 1u);
  const QUrl url = escritorio.abiertas[0];
  ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
  const QFileInfo manual(url.toLocalFile());
  EXPECT_TRUE(manual.isFile()) << url.toString().toStdString();
  // Either form of the manual is accepted, but it must be an existing local file.
  EXPECT_TRUE(manual.fileName() == "manual.html" || manual.fileName() == "manual.md") << manual.fileName().toStdString();
  EXPECT_TRUE(escritorio.mensajes.empty());
}

TEST_F(HelpMenuTest, ABrowserThatFailsIsReportedWithTheManualsPath) {
  escritorio.navegadorResponde = false;
  Item("Manual")->trigger();
  // A browser that fails leads to exactly one message.
  ASSERT_EQ(escritorio.mensajes.size(), 1u);
  EXPECT_TRUE(escritorio.mensajes[0].contains(TSuperficie::RutaManual())) << escritorio.mensajes[0].toStdString();
  // The path must not be empty; otherwise the contains check above would pass for any message.
  EXPECT_FALSE(TSuperficie::RutaManual().isEmpty());
}

}  // namespace
}  // namespace ondivex
