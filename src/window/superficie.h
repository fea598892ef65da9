// TSuperficie, the main form: four paint boxes, the data fields, the draw and stop
// buttons, the readout and information boxes, and the main menu. Its handlers are
// thin: they read the fields and call the core.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "core/global.h"
#include "window/dialogos_documento.h"
#include "window/form_link.h"
#include "window/panel_imagen.h"

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QSlider;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace ondivex {

class TSuperficie : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the form with its layout and default texts and installs its WindowLink.
  TSuperficie();
  ~TSuperficie() override;

  // ---- controls (client pixels 715 x 668) ----
  PanelImagen* BoxParametros;
  PanelImagen* BoxPerspectiva;
  PanelImagen* BoxProy;
  PanelImagen* BoxEsfera;
  QLabel *xuv, *yuv, *zuv;
  QLineEdit *elPanelTextoX, *elPanelTextoY, *elPanelTextoZ;
  QLineEdit *elPanelUMin, *elPanelUMax, *elPanelVMin, *elPanelVMax;
  QLabel *intervaloU, *intervaloV, *Label1, *Label2, *Label3, *Label4;
  QLabel *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
  QLabel *LabelK1, *LabelK2, *LabelH;  // the principal and mean curvatures under K
  QLineEdit* elPanelDensidad;
  QLineEdit *elPanelJoy1, *elPanelJoy2, *elPanelJoy3;
  QPushButton* Dibujar;
  QPushButton* Stop;
  QPlainTextEdit* PanelCoordenadas;
  QPlainTextEdit* ElPanelInformacion;

  // ---- main menu ----
  QMenu *Archivo, *Edit1, *Preferences1, *Geometry1;
  QAction *Open1, *Save, *SaveAs1, *Refresh1, *Print1, *Exit1;
  QAction *EditCut1, *EditCopy1, *EditPaste1;
  QAction *ColoredSurface1, *Wireframe1, *WireframeStereo1, *DrawCube1, *ToggleColors1, *FixMov;
  QAction* ResetView1;  // "Reset View" (Home)
  QAction* CurvatureColors1;  // the shaded view in curvature colours
  QAction *CoordinateLines1, *CurvatureLines1, *AsymptoticLines1, *GeodesicLines1;
  // Geometry › Umbilics: a check item beside the curve families, enabled whenever a
  // surface is drawn.
  QAction* Umbilics1 = nullptr;
  // Check items beside the curve family, enabled whenever a surface is drawn.
  QAction *ParabolicLines1, *ContourCusps1;

  // ---- Help menu (superficie_ayuda.cpp) ----
  QMenu* Help1 = nullptr;
  QAction* Manual1 = nullptr;  // opens the manual in the desktop's browser
  QAction* About1 = nullptr;   // the About box: version, purpose, licence
  // The manual to open: the installed HTML, the build's HTML or docs/manual.md; "" if none.
  static QString RutaManual();
  void AbreManual();
  // The About box's text, with the program's version.
  static QString TextoAcercaDe();
  // Shows the About box (window-modal, without blocking; one at a time).
  void AcercaDe();

  // ---- data and the draw command ----
  // Reads and checks every field: 0 = nothing to draw (a message is shown, or a
  // computation runs), 1 = new data committed, 2 = valid and unchanged.
  int32_t LeeDatos();
  // The "Draw It" command. True when the fields were read and the figure drawn (or
  // found unchanged); false when a message says why not.
  bool Dibujala();
  // The Stop button: asks the running curve tracer to end.
  void AlParar();
  // Runs pending window events from inside a long computation.
  void MiraAVer();
  // Recomputes enabled, checked and caption state of the menus from the flags.
  void GestionaMenus();

  // ---- panel restoration ----
  void BorraParam();
  void BorraPersp();
  void BorraProy();
  void BorraJoy();

  // ---- view commands ----
  // Refresh: the perspective panel shows the shaded picture again, with the contour and
  // the cube; the curves and the marks go (from the parameter panel too).
  void Restaura();
  // "Reset View" (Home): the camera of the drawing goes back to the framing that "Draw It"
  // gives the figure, in the shaded view and in the wireframes.
  void RestableceVista();
  // The display mode of the clicked item (ColoredSurface1, CurvatureColors1, Wireframe1
  // or WireframeStereo1); any other sender does nothing. The two shaded items share
  // ModoNormal and differ in gColoresCurvatura.
  void EnSupColor(QObject* sender);
  void OnCubeMenu();
  // Draws the cube over the perspective panel `can`, remembering the pixels it covers
  // so that Remove Cube can take it off and leave the rest of the panel as it is.
  void PintaCubo(Imagen& can);
  void ToggleColors();
  void OnFixMov();
  void OnCoordenadas();
  void OnCurvLines();
  void OnAsintotica();
  // Geometry › Umbilics: shows or hides the umbilics in the three panels (found first).
  void OnUmbilicos();
  // Finds the umbilics of the surface drawn and says in Information when whole regions
  // of it are umbilical.
  void HallaUmbilicos();
  // Geometry › Parabolic Lines and Contour Cusps and Inflections: show or hide them in
  // the three panels (traced or found first when shown).
  void OnParabolicas();
  void OnSingularidades();
  // Traces the parabolic lines of the surface drawn and says in Information when K
  // vanishes over it, or over part of it.
  void TrazaParabolicas();
  // Draws the contour and what is shown with it again in the three panels (the pointed
  // point's marks go).
  void RedibujaContornoYGeometria();
  void OnGeodesicas();
  void Fin();

  // Shows on screen what the core drew into the panels' pictures.
  void RefrescaPaneles();

  // ---- the panels' size (superficie.cpp) ----
  // Gives the panels pictures of their device size (logical size x device pixel ratio)
  // and draws everything again at it. While a trace or a drag runs it waits and is done
  // when they end; a panel under the core's minimum side shows nothing until the window
  // grows again. Runs by itself after a resize or a change of ratio.
  void AplicaTamano();
  // A size change waits for the end of a trace or a drag.
  bool TamanoPendiente() const { return tamanoPendiente_; }

  // ---- pointer: hover and click (superficie_puntero.cpp) ----
  // X, Y are panel pixels; the keys and buttons are those held during the event.
  void alPisarPerspectiva(Qt::MouseButton boton, EstadoTeclas teclas, int x, int y);
  void alMoverPersp(EstadoTeclas teclas, int x, int y);
  void alPisarParametros(Qt::MouseButton boton, EstadoTeclas teclas, int x, int y);
  void alMoverParam(EstadoTeclas teclas, int x, int y);
  // With the geodesics chosen a press in the fixed view waits for its release: a drag of
  // more than a few pixels traces the geodesic along it, a click the spray.
  void alSoltarParam(Qt::MouseButton boton, EstadoTeclas teclas, int x, int y);
  // The pointer left the perspective or the parameter panel: the readout and the marks
  // go, as over the background.
  void AlDejarPanel();
  // While a trace runs, closing the window (Exit, Ctrl+Q, the title bar) waits for it:
  // the trace is asked to end and the close follows once it has returned. True when
  // the close was put off (closeEvent then ignores it).
  bool AplazaCierre();
  bool CierrePendiente() const { return cierrePendiente_; }

  // ---- pointer: drags and the projection fields (superficie_arrastre.cpp) ----
  // One drag step in the perspective panel from primerPunto to (x, y).
  void PasoDeArrastre(EstadoTeclas teclas, int x, int y);
  void alSoltarPersp(Qt::MouseButton boton, EstadoTeclas teclas, int x, int y);
  void alPisarEnJoy(Qt::MouseButton boton, EstadoTeclas teclas, int x, int y);
  void alMoverJoy(EstadoTeclas teclas, int x, int y);
  void alSoltarEnJoy(Qt::MouseButton boton, EstadoTeclas teclas, int x, int y);
  // Key up in a projection field: a complete, non-zero vector turns the direction.
  void LeeJoyYActua(QObject* sender);
  // After the projection direction changed: marks the document changed, retraces the
  // contour and redraws it in the three panels (with the cube), clearing the marks.
  // Nothing more before a drawing. The caller refreshes the menus.
  void RetrazaContorno();
  // Traces the contour (CalculaProyecciones) and says in Information when the surface,
  // or part of it, projects onto its contour; that message goes once it no longer holds.
  void TrazaContorno();
  // What follows a new surface (Draw It, or a member of a family drawn from the
  // sliders): its parabolic lines and umbilics are forgotten and, when shown, traced and
  // found again; its contour is traced (TrazaContorno). Draws nothing.
  void GeometriaDeSuperficieNueva();

  // ---- documents (superficie_documento.cpp) ----
  QMenu* Ejemplos;  // File > Examples: one item per document of the example folder
  // "&Save", "Save As..." and "Open...".
  void Guarda();
  void GuardaComo();
  void Abrir();
  // Opens the document at `ruta` as "Open..." does once a file is chosen (a start-up
  // argument, an example): a file that is not a document changes nothing and the
  // information box says why. An example opens untitled, under the name `ejemplo`.
  // False when nothing was loaded.
  bool AbreDocumento(const QString& ruta, const QString& ejemplo = QString());
  // With unsaved changes to a drawn figure asks Save / Discard / Cancel; true when the
  // figure may be replaced or the window closed (after a successful save, if asked).
  bool PuedeDescartar();
  // A drawing, or a family whose member on the slider cannot be drawn (the panels are
  // white, the family and its changes are still being edited).
  bool HayDocumento() const { return yaDibujado || filasVisibles_ > 0; }
  // The title: the document's name, or "Untitled", marked while there are unsaved changes.
  void ActualizaTitulo();
  // Replaces the dialogs the document commands ask (tests answer them).
  void PonDialogos(std::unique_ptr<DialogosDocumento> dialogos);
  // The folder of the example documents.
  static QString CarpetaEjemplos();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreaMenuDocumentos();
  bool PideNombreYGuarda();
  bool EscribeDocumento(const QString& ruta);
  std::unique_ptr<DialogosDocumento> dialogos_;
  QString nombreEjemplo_;

 public:

  // ---- parameters: the slider panel and the animation (superficie_parametros.cpp) ----
  // One row per parameter: name, slider, value, range (two constant formulas), Play /
  // Pause, Loop and the seconds a sweep takes.
  struct FilaParametro {
    QWidget* fila = nullptr;
    QLabel* nombre = nullptr;
    QSlider* deslizador = nullptr;
    QLabel* valor = nullptr;
    QLineEdit *minimo = nullptr, *maximo = nullptr;
    QPushButton* reproducir = nullptr;
    QCheckBox* bucle = nullptr;
    QDoubleSpinBox* segundos = nullptr;
  };
  std::array<FilaParametro, 6> FilasParametro;
  QWidget* PanelParametros = nullptr;
  // Shows a row for each parameter the drawing uses (none: the panel goes and the
  // window gives back its height), with their values and ranges.
  void MuestraParametros();
  // The slider of parameter k moved to `posicion` (0..kPasosDeslizador): the value
  // follows and the figure is drawn at the preview's quality; the full picture comes
  // when the slider is released or stands still. During a trace the value waits and
  // is drawn when the trace has returned.
  void AlMoverDeslizador(int k, int posicion);
  // Enter in a range field: a range whose minimum is not below its maximum is refused
  // like a bad interval; an accepted one brings the value inside it.
  void AlCambiarRango(int k);
  // Play / Pause of parameter k: runs the value to and fro (or round, with Loop) until
  // Pause or Stop; meanwhile every other command waits, as during a trace.
  void AlReproducir(int k);
  bool Animando() const { return animado_ >= 0; }
  // Draws the member of the present values: the preview's picture, or the full one,
  // and the contour, the cube and the readout; a member that cannot be drawn leaves
  // the panels white with the reason in Information.
  void DibujaParametros(bool completo);
  // The height of the slider panel.
  int AltoPanelParametros() const;

 private:
  void CreaPanelParametros(QWidget* cliente);
  void ColocaPanelParametros(int x, int y, int ancho);
  void PonValorEnFila(int k);
  int animado_ = -1;
  bool pausa_ = false;
  bool parametroPendiente_ = false;
  QTimer* temporizadorParametro_ = nullptr;
  int filasVisibles_ = 0;

 public:
  // ---- printing and export (superficie_impresion.cpp) ----
  // File items after Print: "Export Study as PDF…" and "Save Picture As…".
  QAction *ExportStudy1 = nullptr, *SavePicture1 = nullptr;
  // Print: the contour study on the default printer, without a printer dialog; a
  // message box when there is no default printer or the job cannot start.
  void Imprimir();
  // The contour study as a PDF file the user names (A4, 600 pixels per inch).
  void ExportaEstudio();
  // The perspective panel as a PNG file the user names: as it is shown, or drawn again
  // at the width the user asks for, with smoothed edges when asked.
  void GuardaImagenComo();
  // The perspective view (picture, contour and cube, or the wireframe) drawn at `ancho`
  // pixels square into `dibujo`, with `muestras` x `muestras` samples per pixel; the
  // screen's panels, camera and stores stay as they were. "" or the reason it failed.
  QString DibujaVistaDeAncho(int ancho, int muestras, Imagen& dibujo);

  // ---- mesh export (superficie_malla.cpp) ----
  QAction* ExportMesh1 = nullptr;
  // File > Export Mesh...: asks for a file, a size and a thickness, and writes the net
  // there as OBJ, STL, PLY, glTF binary or 3MF by its extension, through a temporary
  // file; the outcome goes to the information box. Where the thickness exceeds the
  // radius of curvature it asks before writing.
  void ExportaMalla();
  // When set, answers the file question instead of the dialog (empty: cancelled); the
  // size and thickness are then those of tamanoMalla and grosorMalla.
  std::function<QString()> PideArchivoMalla;
  // When set, answers the thickness warning's question instead of a message box.
  std::function<bool(const QString&)> ConfirmaMalla;
  // The dialog's "Longest side (mm)" and "Thickness (mm)" as last given ("" for none).
  QString tamanoMalla, grosorMalla;
  // Adds the command to the File menu (from CreaMenus).
  void CreaOrdenMalla();
  // Adds the Help menu (from CreaMenus).
  void CreaMenuAyuda();
  // PideArchivoMalla's answer, or the save dialog's (which also sets tamanoMalla and grosorMalla).
  QString PreguntaArchivoMalla();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreaControles(QWidget* cliente);
  // Places every control for a client area of that size (the design's at 715 x 668).
  void ColocaControles(QSize cliente);
  // The coordinates box's width: the design's, or the widest line it has shown.
  int AnchoCoordenadas() const;
  mutable int anchoCoordenadas_ = 0;
  void CreaMenus();
  void ConectaPaneles();
  // Enter in a field acts as "Draw It"; the key goes on to the field.
  void AlEnter(QObject* sender, int key);
  void PintaBotonDibujar(bool dibujando);

  EnlaceVentana enlace_;

  // The projection vector last read from the three fields (or written into them after a
  // drag) and the vector it left in gJoyStick: while both still hold, the fields have
  // not been edited, and the vector and its frame (which a drag may have turned) stay.
  struct LecturaJoy {
    vector leido;
    vector resultado;
    bool valida = false;
  } lecturaJoy_;
  // Set by LeeDatos: the fields gave a vector other than the one in use.
  bool joyNuevo_ = true;
  bool JoySinEditar(const vector& leido) const {
    return lecturaJoy_.valida && leido == lecturaJoy_.leido && gJoyStick.vectores[1] == lecturaJoy_.resultado;
  }
  void AnotaJoy(const vector& leido) { lecturaJoy_ = {leido, gJoyStick.vectores[1], true}; }
  // Writes the projection vector into its three fields and notes what they now say.
  void EscribeCamposJoy();

  // The press point in the perspective or parameter panel, then the point of the
  // last drag step; the last pointer position on the sphere; whether a drag in the
  // perspective panel has changed the view since the button went down.
  QPoint primerPunto;
  QPoint puntoAnterior;
  bool movido = false;

  // The perspective panel just before and just after the cube was last drawn on it.
  std::vector<uint32_t> sinCubo_, conCubo_;

  // A close asked for during a trace, carried out when the trace has returned.
  bool cierrePendiente_ = false;

  // The panels' size: a new one asked for and waiting for a trace or a drag; the
  // panels too small to draw; the left button held in the perspective panel or on
  // the sphere.
  QTimer* temporizadorTamano_ = nullptr;
  bool tamanoPendiente_ = false;
  bool diminuto_ = false;
  bool arrastrando_ = false;
  // Draws every panel again after the pictures were replaced.
  void RedibujaTodo();
  // The full pass again for the present camera and size, colours toggled as they were,
  // and the cube's pixels.
  void PasadaDeNuevo();
  // The perspective view as the panel shows it after a pass (the picture with its
  // contour and cube, or the wireframe), without marks, into `persp` of the panel size.
  void PintaVista(Imagen& persp);
  // After a trace or a drag: the size change that waited.
  void TamanoTrasEspera();
  // The pointer over a picture's pixel (hover and clicks outside it are not passed on).
  static bool DentroDe(const PanelImagen* panel, int x, int y);
  // Traces through deAqui in the three panels what a click traces or, given a direction,
  // what a drag along it traces, and shows the panels.
  void TrazaPor(const vector2& deAqui, const vector2* direccion = nullptr);
  // The traced curves leave the parameter panel whenever they leave the perspective
  // panel (a refresh, a new view, other colours or mode), so both show the same curves.
  void BorraCurvasParam();
  bool curvasEnParam_ = false;
  // gUmbilicos belongs to the surface drawn.
  bool umbilicosHallados_ = false;
  // After a trace: the close or the size change that waited for it.
  void TrasTrazo();
  // A geodesic press waiting for its release: where it was (panel pixels) and, in the
  // perspective panel, the surface point under it.
  struct PresionGeodesica {
    bool activa = false;
    bool enPerspectiva = false;
    QPoint pixel;
    vector2 deAqui;
  } presion_;
  // Releases the geodesic press at (x, y): the geodesic along the drag, or the spray.
  void SueltaGeodesica(bool enPerspectiva, int x, int y);
};

// The main form of the program, while it exists.
extern TSuperficie* Superficie;

}  // namespace ondivex
