#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs check in a child process under an ordinary user's identity when the
// tests run as root (as they do in CI), so that file permissions apply; as an
// ordinary user it runs in a child as that user. Returns what check returned.
inline bool RunAsUnprivilegedUser(const std::function<bool()>& check) {
  constexpr uid_t NobodyUser = 65534;
  constexpr gid_t NogroupGroup = 65534;
  const pid_t child = ::fork();
  if (child < 0)
    return false;
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(NogroupGroup) != 0 || ::setuid(NobodyUser) != 0))
      ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child)
    return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
