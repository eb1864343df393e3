// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Mit LD_PRELOAD vor das Programm geladen, lässt diese Bibliothek einen Systemaufruf scheitern,
// den GZ_VERSAGEN nennt: "socketpair" (EMFILE, wie ohne freie Deskriptoren) oder "sigaction"
// (EINVAL, nur beim Setzen eines Behandlers für SIGTERM). Alles andere geht an die C-Bibliothek.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/socket.h>

namespace
{

bool Versagen(const char *aufruf)
{
    const char *wahl = std::getenv("GZ_VERSAGEN");
    return wahl && std::strcmp(wahl, aufruf) == 0;
}

template <typename T> T Echt(const char *name)
{
    return reinterpret_cast<T>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int socketpair(int bereich, int art, int protokoll, int paar[2])
{
    if (Versagen("socketpair")) {
        errno = EMFILE;
        return -1;
    }
    static const auto echt = Echt<int (*)(int, int, int, int *)>("socketpair");
    return echt(bereich, art, protokoll, paar);
}

extern "C" int sigaction(int signal, const struct sigaction *neu, struct sigaction *alt)
{
    if (Versagen("sigaction") && signal == SIGTERM && neu && neu->sa_handler != SIG_DFL && neu->sa_handler != SIG_IGN) {
        errno = EINVAL;
        return -1;
    }
    static const auto echt = Echt<int (*)(int, const struct sigaction *, struct sigaction *)>("sigaction");
    return echt(signal, neu, alt);
}
