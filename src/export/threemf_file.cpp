// 3MF through lib3mf's C interface: a model in millimetres with one mesh object and one
// build item, written into memory (the caller writes the file safely).
#include <Model/COM/NMR_DLLInterfaces.h>

#include <memory>

#include "export/mesh_export.h"

namespace ondivex {

namespace {

// A handle of the library's C interface, released when it goes out of scope.
using Mano = NMR::PLib3MFBase*;
// Deleter for library handles; a null handle is not passed to lib3mf_release.
struct Suelta {
  void operator()(Mano p) const {
    if (p != nullptr) NMR::lib3mf_release(p);
  }
};
using Instancia = std::unique_ptr<NMR::PLib3MFBase, Suelta>;

// The library's last error on `instancia`, or `que` when it gives none.
std::string Error(Mano instancia, const char* que) {
  // The library's text is appended only when the query succeeds and gives a non-empty string.
  DWORD codigo = 0;
  LPCSTR texto = nullptr;
  if (instancia != nullptr && NMR::lib3mf_getlasterror(instancia, &codigo, &texto) == LIB3MF_OK && texto != nullptr &&
      texto[0] != '\0') {
    return std::string(que) + ": " + texto;
  }
  return que;
}

}  // namespace

std::string Codifica3mf(const MallaTriangulos& malla, const std::string& titulo, std::string& error) {
  Mano crudo = nullptr;
  if (NMR::lib3mf_createmodel(&crudo) != LIB3MF_OK) {
    error = "lib3mf could not make a model";
    return "";
  }
  // Ownership is taken as soon as the call succeeds, so every early return below releases the
  // model.
  Instancia modelo(crudo);
  if (NMR::lib3mf_model_setunit(modelo.get(), NMR::MODELUNIT_MILLIMETER) != LIB3MF_OK) {
    error = Error(modelo.get(), "lib3mf refused the unit");
    return "";
  }
  Mano malla3 = nullptr;
  if (NMR::lib3mf_model_addmeshobject(modelo.get(), &malla3) != LIB3MF_OK) {
    error = Error(modelo.get(), "lib3mf could not add the mesh");
    return "";
  }
  Instancia objeto(malla3);
  // The vertices are copied in the same order as malla.posiciones, so triangles reuse the mesh's
  // vertex indices unchanged. Texture entries are ignored, so a seam is not split here as it is in
  // the glTF file. Components 1 to 3 go to position slots 0 to 2.
  std::vector<NMR::MODELMESHVERTEX> vertices(malla.posiciones.size());
  for (size_t k = 0; k < vertices.size(); ++k) {
    for (int c = 0; c < 3; ++c) vertices[k].m_fPosition[c] = static_cast<float>(malla.posiciones[k][c + 1]);
  }
  std::vector<NMR::MODELMESHTRIANGLE> triangulos(malla.triangulos.size());
  for (size_t k = 0; k < triangulos.size(); ++k) {
    for (int c = 0; c < 3; ++c) triangulos[k].m_nIndices[c] = static_cast<DWORD>(malla.triangulos[k].v[c]);
  }
  if (NMR::lib3mf_meshobject_setgeometry(objeto.get(), vertices.data(), static_cast<DWORD>(vertices.size()),
                                         triangulos.data(), static_cast<DWORD>(triangulos.size())) != LIB3MF_OK) {
    error = Error(objeto.get(), "lib3mf refused the mesh");
    return "";
  }
  // The results of naming and of adding metadata are not checked, so a refusal here does not stop
  // the export.
  NMR::lib3mf_object_setnameutf8(objeto.get(), "Ondivex surface");
  if (!titulo.empty()) NMR::lib3mf_model_addmetadatautf8(modelo.get(), "Title", titulo.c_str());
  NMR::lib3mf_model_addmetadatautf8(modelo.get(), "Application", "Ondivex");
  Mano elemento = nullptr;
  if (NMR::lib3mf_model_addbuilditem(modelo.get(), objeto.get(), nullptr, &elemento) != LIB3MF_OK) {
    error = Error(modelo.get(), "lib3mf could not place the mesh");
    return "";
  }
  // The build item handle is held only so it is released on return.
  Instancia item(elemento);
  Mano crudoEscritor = nullptr;
  if (NMR::lib3mf_model_querywriter(modelo.get(), "3mf", &crudoEscritor) != LIB3MF_OK) {
    error = Error(modelo.get(), "lib3mf has no 3MF writer");
    return "";
  }
  Instancia escritor(crudoEscritor);
  ULONG64 tamano = 0;
  // The size is asked first so the string can be allocated exactly, then the writer fills it in a
  // second pass.
  if (NMR::lib3mf_writer_getstreamsize(escritor.get(), &tamano) != LIB3MF_OK) {
    error = Error(escritor.get(), "lib3mf could not write the file");
    return "";
  }
  std::string bytes(static_cast<size_t>(tamano), '\0');
  if (NMR::lib3mf_writer_writetobuffer(escritor.get(), reinterpret_cast<BYTE*>(bytes.data()), tamano) != LIB3MF_OK) {
    error = Error(escritor.get(), "lib3mf could not write the file");
    return "";
  }
  return bytes;
}

}  // namespace ondivex
