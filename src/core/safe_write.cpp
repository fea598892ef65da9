#include "core/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ondivex {

namespace {

std::string Razon(int error) { return std::strerror(error); }

// Writes every byte, over short writes and interruptions; 0 or the error number.
int EscribeTodo(int fd, std::string_view datos) {
  while (!datos.empty()) {
    const ssize_t n = ::write(fd, datos.data(), datos.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    datos.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

std::string EscribeArchivoSeguro(const std::string& ruta, std::string_view datos) {
  namespace fs = std::filesystem;
  fs::path destino(ruta);
  if (ruta.empty() || destino.filename().empty()) return "no file name given";
  std::error_code ec;
  if (fs::is_symlink(destino, ec)) {
    const fs::path real = fs::weakly_canonical(destino, ec);
    if (!ec) destino = real;
  }
  struct stat previo {};
  const bool existia = ::stat(destino.c_str(), &previo) == 0;
  if (existia && S_ISDIR(previo.st_mode)) return Razon(EISDIR);

  // A name beside the target that no file has: created exclusively, so nothing else
  // is overwritten on the way.
  fs::path temporal;
  int fd = -1;
  for (int k = 0; fd < 0; ++k) {
    if (k == 1000) return "cannot create a temporary file beside the target";
    temporal = destino;
    temporal += ".part" + std::to_string(::getpid()) + "-" + std::to_string(k);
    fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Razon(errno);
  }
  int error = 0;
  if (existia && ::fchmod(fd, previo.st_mode & 07777) != 0) error = errno;
  if (error == 0) error = EscribeTodo(fd, datos);
  // A write refused late (delayed allocation on a full disk) shows only here.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporal.c_str(), destino.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporal.c_str());
    return Razon(error);
  }
  return "";
}

}  // namespace ondivex
