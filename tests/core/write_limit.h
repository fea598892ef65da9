// Runs a piece of a test in a child process whose files may not grow beyond a size, as
// on a full disk: SIGXFSZ is ignored, so a write past the limit fails with EFBIG. The
// limit dies with the child, and the parent reads the files it left.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

namespace ondivex {

// Runs `accion` in a child whose file writes are limited to `bytes` per file and returns
// the text `accion` returned there (what the test must see of the child's state), or
// "the child process failed" when it did not end normally.
inline std::string ConLimiteEnHijo(rlim_t bytes, const std::function<std::string()>& accion) {
  int tubo[2];
  if (::pipe(tubo) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t hijo = ::fork();
  if (hijo < 0) return "no fork";
  if (hijo == 0) {
    ::close(tubo[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit tope{};
    ::getrlimit(RLIMIT_FSIZE, &tope);
    tope.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &tope) != 0) ::_exit(3);
    const std::string texto = accion();
    for (std::size_t hecho = 0; hecho < texto.size();) {
      const ssize_t n = ::write(tubo[1], texto.data() + hecho, texto.size() - hecho);
      if (n <= 0) ::_exit(4);
      hecho += static_cast<std::size_t>(n);
    }
    // No destructors, no buffered test output: the parent owns them.
    ::_exit(0);
  }
  ::close(tubo[1]);
  std::string texto;
  char trozo[4096];
  for (ssize_t n; (n = ::read(tubo[0], trozo, sizeof trozo)) != 0;) {
    if (n < 0) break;
    texto.append(trozo, static_cast<std::size_t>(n));
  }
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return "the child process failed";
  return texto;
}

}  // namespace ondivex
