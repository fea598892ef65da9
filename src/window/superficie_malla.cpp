// File > Export Mesh...: the net at the current density as a triangle mesh file.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>

#include "render/mesh_files.h"
#include "render/net_mesh.h"
#include "window/escritura_segura.h"
#include "window/superficie.h"

namespace ondivex {

namespace {

constexpr const char* sFiltrosMalla =
    "Meshes (*.obj *.stl *.ply);;Wavefront OBJ (*.obj);;Binary STL (*.stl);;PLY (*.ply)";
constexpr const char* sFormatoDesconocido = "A mesh file name must end in .obj, .stl or .ply";
constexpr const char* sMallaVacia = "The net has no drawable triangle: no mesh was written";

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
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setNameFilter(QString::fromLatin1(sFiltrosMalla));
  dialogo.setDefaultSuffix(QStringLiteral("obj"));
  // Beside the document, under its name, when there is one.
  if (!gNombreArchivo.empty()) {
    const QFileInfo documento(QString::fromStdString(gNombreArchivo));
    dialogo.setDirectory(documento.absolutePath());
    dialogo.selectFile(documento.completeBaseName() + QStringLiteral(".obj"));
  }
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return QString();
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
  const MallaTriangulos malla = MallaDeLaRed();
  if (malla.triangulos.empty()) {
    ElPanelInformacion->setPlainText(QString::fromLatin1(sMallaVacia));
    return;
  }
  if (const std::string rango = RangoDeMalla(malla, formato); !rango.empty()) {
    ElPanelInformacion->setPlainText(QString::fromStdString(rango));
    return;
  }
  const std::string bytes = CodificaMalla(malla, formato, TituloDeMalla(textoF1, textoF2, textoF3));
  // A temporary file renamed into place once it is whole: a failure leaves any earlier file as it was.
  const QString error =
      EscribeArchivoEntero(nombre, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!error.isEmpty()) {
    ElPanelInformacion->setPlainText(QStringLiteral("The mesh could not be written: ") + error +
                                     QStringLiteral(". Any file already there is unchanged."));
    return;
  }
  ElPanelInformacion->setPlainText(QStringLiteral("Mesh written: %1 vertices, %2 triangles")
                                       .arg(malla.posiciones.size())
                                       .arg(malla.triangulos.size()));
}

}  // namespace ondivex
