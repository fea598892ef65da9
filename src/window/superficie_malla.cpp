// File > Export Mesh...: the net at the current density as a triangle mesh file,
// optionally scaled to a size in millimetres and thickened into a solid.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "export/mesh_export.h"
#include "render/mesh_files.h"
#include "render/mesh_solid.h"
#include "render/net_mesh.h"
#include "window/escritura_segura.h"
#include "window/superficie.h"

namespace ondivex {

namespace {

constexpr const char* sFiltrosMalla =
    "Meshes (*.obj *.stl *.ply *.glb *.3mf);;Wavefront OBJ (*.obj);;Binary STL (*.stl);;PLY (*.ply);;"
    "glTF 2.0 binary (*.glb);;3D Manufacturing Format (*.3mf)";
constexpr const char* sFormatoDesconocido = "A mesh file name must end in .obj, .stl, .ply, .glb or .3mf";

// A field for millimetres below the file dialog's own rows.
QLineEdit* AgregaCampo(QFileDialog& dialogo, const QString& titulo, const QString& nombre, const QString& texto,
                       const QString& ayuda) {
  auto* rejilla = qobject_cast<QGridLayout*>(dialogo.layout());
  auto* campo = new QLineEdit(texto, &dialogo);
  campo->setObjectName(nombre);
  campo->setPlaceholderText(ayuda);
  if (rejilla != nullptr) {
    const int fila = rejilla->rowCount();
    rejilla->addWidget(new QLabel(titulo, &dialogo), fila, 0);
    rejilla->addWidget(campo, fila, 1);
  }
  return campo;
}

// The extension a filter of the dialog names first ("glb" for "glTF 2.0 binary (*.glb)");
// "obj" for the filter of all meshes.
QString ExtensionDeFiltro(const QString& filtro) {
  const qsizetype desde = filtro.indexOf(QStringLiteral("(*."));
  if (desde < 0) return QStringLiteral("obj");
  const qsizetype hasta = filtro.indexOf(QRegularExpression(QStringLiteral("[ )]")), desde + 3);
  return hasta < 0 ? QStringLiteral("obj") : filtro.mid(desde + 3, hasta - desde - 3);
}

// A chosen format is the one written: a name typed without an extension takes the
// filter's, and a name that ends in another mesh extension has it replaced.
void SigueAlFiltro(QFileDialog& dialogo) {
  QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo](const QString& filtro) {
    const QString extension = ExtensionDeFiltro(filtro);
    dialogo.setDefaultSuffix(extension);
    auto* campo = dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (campo == nullptr) return;
    const QString nombre = campo->text();
    const qsizetype punto = nombre.lastIndexOf('.');
    if (punto <= 0 || FormatoMallaDeNombre(nombre.toStdString()) == FormatoMalla::Desconocido) return;
    if (filtro.startsWith(QStringLiteral("Meshes"))) return;  // every extension fits that filter
    campo->setText(nombre.left(punto + 1) + extension);
  });
}

}  // namespace

void TSuperficie::CreaOrdenMalla() {
  ExportMesh1 = new QAction(QStringLiteral("Export Mesh..."), this);
  // Last of the file commands, above the separator before Exit.
  const QList<QAction*> items = Archivo->actions();
  const qsizetype k = items.indexOf(Exit1);
  Archivo->insertAction(k > 0 && items[k - 1]->isSeparator() ? items[k - 1] : Exit1, ExportMesh1);
  connect(ExportMesh1, &QAction::triggered, this, [this] { ExportaMalla(); });
}

QString TSuperficie::PreguntaArchivoMalla() {
  if (PideArchivoMalla) return PideArchivoMalla();
  QFileDialog dialogo(this, QStringLiteral("Export Mesh"));
  // Qt's own dialog, which takes the two fields below its rows.
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setNameFilter(QString::fromLatin1(sFiltrosMalla));
  dialogo.setDefaultSuffix(QStringLiteral("obj"));
  SigueAlFiltro(dialogo);
  // Beside the document, under its name, when there is one.
  if (!gNombreArchivo.empty()) {
    const QFileInfo documento(QString::fromStdString(gNombreArchivo));
    dialogo.setDirectory(documento.absolutePath());
    dialogo.selectFile(documento.completeBaseName() + QStringLiteral(".obj"));
  }
  QLineEdit* tamano = AgregaCampo(dialogo, QStringLiteral("Longest side (mm):"), QStringLiteral("tamanoMalla"),
                                  tamanoMalla, QStringLiteral("the figure's own units"));
  QLineEdit* grosor = AgregaCampo(dialogo, QStringLiteral("Thickness (mm):"), QStringLiteral("grosorMalla"),
                                  grosorMalla, QStringLiteral("none: the surface as it is"));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return QString();
  tamanoMalla = tamano->text().trimmed();
  grosorMalla = grosor->text().trimmed();
  return dialogo.selectedFiles().constFirst();
}

void TSuperficie::ExportaMalla() {
  if (gCalculando || !yaDibujado) return;
  const QString nombre = PreguntaArchivoMalla();
  if (nombre.isEmpty()) return;
  const FormatoMalla formato = FormatoMallaDeNombre(QFileInfo(nombre).fileName().toStdString());
  if (formato == FormatoMalla::Desconocido) {
    ElPanelInformacion->setPlainText(QString::fromLatin1(sFormatoDesconocido));
    return;
  }
  PedidoDeMalla pedido;
  std::string error;
  if (!LeeMilimetros(tamanoMalla.toStdString(), "The longest side", pedido.tamano, error) ||
      !LeeMilimetros(grosorMalla.toStdString(), "The thickness", pedido.grosor, error)) {
    ElPanelInformacion->setPlainText(QString::fromStdString(error));
    return;
  }
  const MallaPreparada preparada = PreparaMalla(pedido);
  if (!preparada.error.empty()) {
    ElPanelInformacion->setPlainText(QString::fromStdString(preparada.error));
    return;
  }
  // Information keeps what was found of the surface below the outcome.
  QString notas;
  if (!preparada.aviso.empty()) notas += QStringLiteral("\n") + QString::fromStdString(preparada.aviso);
  if (!preparada.nota.empty()) notas += QStringLiteral("\n") + QString::fromStdString(preparada.nota);
  if (!preparada.aviso.empty()) {
    const QString aviso = QString::fromStdString(preparada.aviso);
    ElPanelInformacion->setPlainText(aviso);
    const bool sigue =
        ConfirmaMalla ? ConfirmaMalla(aviso)
                      : QMessageBox::question(this, QStringLiteral("Export Mesh"),
                                              aviso + QStringLiteral(".\n\nWrite the mesh anyway?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    if (!sigue) {
      ElPanelInformacion->setPlainText(QStringLiteral("No mesh was written.") + notas);
      return;
    }
  }
  const MallaTriangulos& malla = preparada.malla;
  if (const std::string rango = RangoDeMalla(malla, formato); !rango.empty()) {
    ElPanelInformacion->setPlainText(QString::fromStdString(rango));
    return;
  }
  const std::vector<uint32_t> colores = gColoresCurvatura ? ColoresDeCurvaturaDeMalla(malla) : std::vector<uint32_t>();
  const std::string bytes =
      CodificaMallaEnFormato(malla, formato, TituloDeMalla(textoF1, textoF2, textoF3), colores, error);
  if (!error.empty()) {
    ElPanelInformacion->setPlainText(QStringLiteral("The mesh could not be written: ") + QString::fromStdString(error));
    return;
  }
  // A temporary file renamed into place once it is whole: a failure leaves any earlier file as it was.
  const QString fallo =
      EscribeArchivoEntero(nombre, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!fallo.isEmpty()) {
    ElPanelInformacion->setPlainText(QStringLiteral("The mesh could not be written: ") + fallo +
                                     QStringLiteral(". Any file already there is unchanged."));
    return;
  }
  ElPanelInformacion->setPlainText(QStringLiteral("Mesh written: %1 vertices, %2 triangles")
                                       .arg(malla.posiciones.size())
                                       .arg(malla.triangulos.size()) +
                                   notas);
}

}  // namespace ondivex
