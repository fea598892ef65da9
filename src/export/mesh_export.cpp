/*
 * Routes a mesh to its format's encoder: glb and 3MF go to the library encoders, other known
 * formats to the core's encoders, and an unknown format is refused.
 */
#include "export/mesh_export.h"

namespace ondivex {

std::string CodificaMallaEnFormato(const MallaTriangulos& malla, FormatoMalla formato, const std::string& titulo,
                                   const std::vector<uint32_t>& colores, std::string& error) {
  // Cleared first, so a success leaves no stale reason from an earlier call.
  error.clear();
  switch (formato) {
    case FormatoMalla::Glb:
      return CodificaGlb(malla, titulo, colores, error);
    case FormatoMalla::Tmf:
      return Codifica3mf(malla, titulo, error);
    case FormatoMalla::Desconocido:
      error = "unknown mesh format";
      return "";
    default:
      return CodificaMalla(malla, formato, titulo);
  }
}

}  // namespace ondivex
