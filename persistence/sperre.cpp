// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "persistence/sperre.h"

#include "persistence/dateizugriff.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{

pid_t BesitzerLesen(int fd)
{
    char text[32] {};
    const ssize_t gelesen = ::pread(fd, text, sizeof text - 1, 0);
    if (gelesen <= 0)
        return 0;
    pid_t pid = 0;
    const auto [ende, fehler] = std::from_chars(text, text + gelesen, pid);
    return fehler == std::errc() && ende != text && pid > 0 ? pid : 0;
}

bool BesitzerSchreiben(int fd)
{
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0)
        return false;
    return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

// Steht die offene Datei noch unter diesem Namen?
bool NameZeigtAuf(const std::string &pfad, int fd)
{
    struct stat offen {
    };
    struct stat benannt {
    };
    return ::fstat(fd, &offen) == 0 && ::lstat(pfad.c_str(), &benannt) == 0 && offen.st_dev == benannt.st_dev
        && offen.st_ino == benannt.st_ino;
}

} // namespace

TDateiSperre::TDateiSperre(std::string pfad)
    : m_pfad(std::move(pfad))
{
}

TDateiSperre::~TDateiSperre()
{
    if (m_fd < 0)
        return;
    // Erst entfernen, dann loslassen: wer die alte Datei noch offen hat, sieht danach, dass sie
    // nicht mehr unter dem Namen steht, und versucht es mit einer neuen. Nur die eigene Datei: steht
    // unter dem Namen eine andere, gehört sie einem anderen.
    if (NameZeigtAuf(m_pfad, m_fd))
        ::unlink(m_pfad.c_str());
    ::close(m_fd);
}

TSperrVersuch TDateiSperre::Nehmen()
{
    if (m_fd >= 0)
        return { TSperrZustand::Gehalten, 0, {} };
    // Wenige Runden genügen: eine neue gibt es nur, wenn der Halter gerade freigab.
    for (int runde = 0; runde < 8; ++runde) {
        const int fd = ::open(m_pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd < 0)
            return { TSperrZustand::NichtMoeglich, 0, Systemfehler("Sperrdatei öffnen", errno) };
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int grund = errno;
            if (grund == EWOULDBLOCK) {
                const pid_t besitzer = BesitzerLesen(fd);
                ::close(fd);
                return { TSperrZustand::Besetzt, besitzer, {} };
            }
            ::close(fd);
            return { TSperrZustand::NichtMoeglich, 0, Systemfehler("Sperren", grund) };
        }
        if (NameZeigtAuf(m_pfad, fd)) {
            // Ohne die Nummer bleibt die Sperre wirksam; sie fehlt dann nur in der Meldung.
            (void)BesitzerSchreiben(fd);
            m_fd = fd;
            return { TSperrZustand::Gehalten, 0, {} };
        }
        ::close(fd); // der vorige Halter hat sie eben entfernt
    }
    return { TSperrZustand::NichtMoeglich, 0, "Sperrdatei wechselt ständig" };
}
