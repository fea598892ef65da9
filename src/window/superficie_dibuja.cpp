// The draw command: reading and checking the fields, "Draw It", Enter, Stop and the event pump.
#include "window/superficie.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "contour/contour_singularities.h"
#include "contour/display.h"
#include "contour/parabolic_lines.h"
#include "contour/tracer.h"
#include "core/numeric.h"
#include "core/palette.h"
#include "core/raster_picture.h"
#include "core/resource_texts.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/parameters.h"
#include "geometry/cube.h"
#include "geometry/umbilics.h"
#include "geometry/readout.h"
#include "orient/joystick.h"
#include "render/drawing_pass.h"
#include "view/framing.h"
#include "wire/wireframe.h"

namespace ondivex {

namespace {

// A message about one field, after the field's name.
std::string DelCampo(const char* campo, const std::string& texto) { return std::string(campo) + ": " + texto; }

// Everything the draw command may have to take back when the framing refuses the
// figure that LeeDatos has just committed. The marks are not among it: LeeDatos has
// erased them, and the kept figure shows none.
struct Instantanea {
  std::string t1, t2, t3;
  FunctionAsArray op1, op2, op3;
  std::array<Parametro, kNumParametros> parametros;
  std::array<std::string, 4> textosLimite;
  std::array<uint32_t, 4> limiteLee;
  DatosSuperficie datos;
  DatosJoyStick joy;
  bool dibujado, alambre, mueve, cambiada, cubo, colores;
  Opciones opcion;
  Modos modo;

  static Instantanea Toma() {
    return Instantanea{textoF1,   textoF2,   textoF3, gOperador1, gOperador2, gOperador3, gParametros, gTextosLimite, gLimiteLee, gDatos,
                       gJoyStick, yaDibujado, yaAlambre, movible, sucia, ponerCubo, tipoDeColor,
                       gOpcion, elModo};
  }
  void Restituye() const {
    textoF1 = t1;
    textoF2 = t2;
    textoF3 = t3;
    gOperador1 = op1;
    gOperador2 = op2;
    gOperador3 = op3;
    gParametros = parametros;
    gTextosLimite = textosLimite;
    gLimiteLee = limiteLee;
    gDatos = datos;
    gJoyStick = joy;
    yaDibujado = dibujado;
    yaAlambre = alambre;
    movible = mueve;
    sucia = cambiada;
    ponerCubo = cubo;
    tipoDeColor = colores;
    gOpcion = opcion;
    elModo = modo;
  }
};

}  // namespace

// ---- data ---------------------------------------------------------------------------

int32_t TSuperficie::LeeDatos() {
  if (gCalculando) return 0;
  ElPanelInformacion->clear();
  int32_t result = 2;
  auto avisa = [this](const std::string& texto) {
    ElPanelInformacion->setPlainText(QString::fromStdString(texto));
    return 0;
  };

  // Formulas, on working copies: the stored ones change only at the commit.
  std::string textos[3] = {textoF1, textoF2, textoF3};
  FunctionAsArray operadores[3] = {gOperador1, gOperador2, gOperador3};
  QLineEdit* camposFormula[3] = {elPanelTextoX, elPanelTextoY, elPanelTextoZ};
  const char* nombresFormula[3] = {sCampoX, sCampoY, sCampoZ};
  for (int k = 0; k < 3; ++k) {
    const std::string t = camposFormula[k]->text().toStdString();
    if (t.empty()) return avisa(DelCampo(nombresFormula[k], sFormulaVacia));
    if (yaDibujado && t == textos[k]) continue;
    const std::string mensaje = CompilaFormulaSuperficie(t, operadores[k]);
    result = 1;
    if (!mensaje.empty()) return avisa(DelCampo(nombresFormula[k], mensaje));
    textos[k] = t;
  }

  // A constant field; false (after the message) when it does not give a number.
  auto leeNumero = [&](QLineEdit* campo, const char* nombre, extended& valor) {
    const std::string aviso = LeeCampoConstante(campo->text().toStdString(), valor);
    if (!aviso.empty() || !EsFinito(valor)) {
      avisa(DelCampo(nombre, sNumeroMal));
      return false;
    }
    return true;
  };

  extended limites[4] = {gDatos.uMin, gDatos.uMax, gDatos.vMin, gDatos.vMax};
  QLineEdit* camposLimite[4] = {elPanelUMin, elPanelUMax, elPanelVMin, elPanelVMax};
  const char* nombresLimite[4] = {sCampoUMin, sCampoUMax, sCampoVMin, sCampoVMax};
  std::array<std::string, 4> textosLimite;
  std::array<uint32_t, 4> limiteLee{};
  for (int k = 0; k < 4; ++k) {
    extended valor = 0;
    // A bound may read the parameters, at their present values.
    textosLimite[k] = camposLimite[k]->text().toStdString();
    const std::string aviso = LeeLimite(textosLimite[k], valor, &limiteLee[k]);
    if (!aviso.empty() || !EsFinito(valor)) return avisa(DelCampo(nombresLimite[k], sNumeroMal));
    if (!yaDibujado || valor != limites[k] || limiteLee[k] != gLimiteLee[k]) result = 1;
    limites[k] = valor;
    if (k == 1 && !(limites[0] < limites[1])) return avisa(sMinimoU);
    if (k == 3 && !(limites[2] < limites[3])) return avisa(sMinimoV);
  }
  // Intervals so wide that their length overflows cannot be mapped to the panels.
  if (!EsFinito(limites[1] - limites[0])) return avisa(DelCampo(sIntervaloU, sNumeroMal));
  if (!EsFinito(limites[3] - limites[2])) return avisa(DelCampo(sIntervaloV, sNumeroMal));

  extended densidad = 0;
  if (!leeNumero(elPanelDensidad, sCampoDensidad, densidad)) return 0;
  // The comparison is with the integer part before it is brought into range: a
  // density typed out of range draws again.
  if (!yaDibujado || Trunca(densidad) != gDatos.nMalla) result = 1;
  const int32_t n = DensidadUsada(densidad);

  vector proyeccion;
  QLineEdit* camposJoy[3] = {elPanelJoy1, elPanelJoy2, elPanelJoy3};
  const char* nombresJoy[3] = {sCampoJoy1, sCampoJoy2, sCampoJoy3};
  for (int k = 0; k < 3; ++k) {
    if (!leeNumero(camposJoy[k], nombresJoy[k], proyeccion[k + 1])) return 0;
  }
  if (proyeccion[1] == 0 && proyeccion[2] == 0 && proyeccion[3] == 0) return avisa(sVectorNulo);

  if (result == 1) {
    // The marks of the figure shown go while its formulas and bounds still place them;
    // the new figure starts with an empty readout and no marks.
    DejaElPuntero(BoxParametros->Lienzo(), BoxPerspectiva->Lienzo(), BoxProy->Lienzo());
    textoF1 = textos[0];
    textoF2 = textos[1];
    textoF3 = textos[2];
    gOperador1 = operadores[0];
    gOperador2 = operadores[1];
    gOperador3 = operadores[2];
    gTextosLimite = textosLimite;
    gLimiteLee = limiteLee;

    yaDibujado = false;
    yaAlambre = false;
    movible = true;
    ElPanelInformacion->clear();
    sucia = true;
    ponerCubo = false;
    tipoDeColor = false;
    OnCoordenadas();
    elModo = ModoNormal;

    DatosSuperficie& g = gDatos;
    g.uMin = limites[0];
    g.uMax = limites[1];
    g.vMin = limites[2];
    g.vMax = limites[3];
    g.nMalla = n;
    DerivaMedidasParametricas(g);
  }

  // Fields not edited since they were last read or written keep the vector in use,
  // with the frame a drag on the sphere may have turned.
  joyNuevo_ = !JoySinEditar(proyeccion);
  if (joyNuevo_) {
    gJoyStick.vectores[1] = proyeccion;
    if (AjustaCamaraAJoyStick()) {
      PintaJoyStick(BoxEsfera->Lienzo(), BoxEsfera->Ratio());
      BoxEsfera->update();
    }
    AnotaJoy(proyeccion);
  }
  return result;
}

void TSuperficie::PintaBotonDibujar(bool dibujando) {
  QPalette p = Dibujar->palette();
  p.setColor(QPalette::ButtonText, dibujando ? Qt::red : Qt::black);
  Dibujar->setPalette(p);
  Dibujar->setText(QString::fromLatin1(dibujando ? sDibujando : sDibujala));
}

void TSuperficie::GeometriaDeSuperficieNueva() {
  // A new surface has new parabolic lines and new umbilics. The umbilics come last: their
  // message joins what Information already says of the lines and the contour.
  OlvidaLineasParabolicas();
  if (gVerParabolicas) TrazaParabolicas();
  TrazaContorno();
  OlvidaUmbilicos();
  umbilicosHallados_ = false;
  if (gVerUmbilicos) HallaUmbilicos();
}

void TSuperficie::TrazaContorno() {
  CalculaProyecciones();
  // The cusps and inflections follow the contour.
  if (gVerSingularidades) {
    CalculaSingularidades();
  } else {
    OlvidaSingularidades();
  }
  const QString aviso = QString::fromLatin1(AvisoDeProyeccionEnContorno());
  const QString ahora = ElPanelInformacion->toPlainText();
  if (!aviso.isEmpty()) {
    if (ahora != aviso) ElPanelInformacion->setPlainText(aviso);
  } else if (ahora == QLatin1String(sTodaEnContorno) || ahora == QLatin1String(sParteEnContorno)) {
    ElPanelInformacion->clear();
  }
}

bool TSuperficie::Dibujala() {
  if (gCalculando) return false;
  const Instantanea antes = Instantanea::Toma();
  const LecturaJoy lecturaAntes = lecturaJoy_;
  const int32_t leidos = gAlmacenesListos ? LeeDatos() : 0;
  bool dibujada = leidos == 2;
  if (leidos == 2 && gJoyStick.vectores[1] != antes.joy.vectores[1]) {
    // Only the projection vector changed: the figure stays, its contour follows.
    RetrazaContorno();
  } else if (leidos == 1) {
    Dibujar->setChecked(true);
    PintaBotonDibujar(true);
    Dibujar->repaint();
    const std::string rechazo = DibujaPerspectiva(false);
    if (!rechazo.empty()) {
      // The framing refused the figure: the previous figure and data stay, but the
      // projection vector just read is kept, as for unchanged data.
      const vector proyeccion = gJoyStick.vectores[1];
      antes.Restituye();
      lecturaJoy_ = lecturaAntes;
      if (joyNuevo_) {
        gJoyStick.vectores[1] = proyeccion;
        AjustaCamaraAJoyStick();
        AnotaJoy(proyeccion);
      }
      ElPanelInformacion->setPlainText(QString::fromStdString(rechazo));
      BorraJoy();
      if (gJoyStick.vectores[1] != antes.joy.vectores[1]) RetrazaContorno();
    } else {
      CalculaCubo();
      BoxPerspectiva->Lienzo().Draw(0, 0, *gMundoGrafico);
      yaDibujado = true;
      if (joyNuevo_) {
        if (AjustaCamaraAJoyStick()) PintaJoyStick(BoxEsfera->Lienzo(), BoxEsfera->Ratio());
      } else {
        // The frame in use, fitted to the new figure.
        FijaMarco();
        PintaJoyStick(BoxEsfera->Lienzo(), BoxEsfera->Ratio());
      }
      GeometriaDeSuperficieNueva();
      ProyectaContornoEn2D(BoxParametros->Lienzo(), BoxProy->Lienzo(), true);
      curvasEnParam_ = false;
      CalculaYProyectaContornoPersp(BoxPerspectiva->Lienzo(), true);
      dibujada = true;
    }
  }
  // The density field shows the density of the figure drawn from the data just read
  // ("5" becomes "10", "1000" becomes "126").
  if (dibujada) {
    const QString usada = QString::number(gDatos.nMalla);
    if (elPanelDensidad->text() != usada) elPanelDensidad->setText(usada);
  }
  Dibujar->setChecked(false);
  PintaBotonDibujar(false);
  if (dibujada) MuestraParametros();
  GestionaMenus();
  RefrescaPaneles();
  return dibujada;
}

void TSuperficie::AlEnter(QObject*, int key) {
  if (gCalculando) return;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) Dibujala();
}

void TSuperficie::AlParar() {
  Stop->setText(QString());
  parar = true;
}

void TSuperficie::MiraAVer() { enlace_.MiraAVer(); }

void TSuperficie::RefrescaPaneles() {
  for (PanelImagen* p : {BoxParametros, BoxPerspectiva, BoxProy, BoxEsfera}) p->update();
}

}  // namespace ondivex
