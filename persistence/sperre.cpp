// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "persistence/sperre.h"

#include "persistence/dateizugriff.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace
{

// Wer hält die flock-Sperre auf der offenen Datei fd? Der Kern nennt es in /proc/locks; 0, wenn
// der Halter dort nicht zu sehen ist (etwa in einem anderen PID-Namensraum).
pid_t SperrHalter(int fd)
{
    struct stat info {
    };
    if (::fstat(fd, &info) != 0)
        return 0;
    std::FILE *locks = std::fopen("/proc/locks", "re");
    if (!locks)
        return 0;
    char zeile[256];
    pid_t halter = 0;
    while (halter == 0 && std::fgets(zeile, sizeof zeile, locks)) {
        char art[16] {};
        int pid = 0;
        unsigned major = 0;
        unsigned minor = 0;
        unsigned long inode = 0;
        // "1: FLOCK  ADVISORY  WRITE 4711 fd:01:131090 0 EOF"; Wartende tragen "->" davor.
        if (std::sscanf(zeile, "%*d: %15s %*s %*s %d %x:%x:%lu", art, &pid, &major, &minor, &inode) == 5
            && std::string_view(art) == "FLOCK" && major == ::major(info.st_dev) && minor == ::minor(info.st_dev)
            && inode == info.st_ino && pid > 0)
            halter = pid;
    }
    std::fclose(locks);
    return halter;
}

} // namespace

TDateiSperre::TDateiSperre(std::string datei)
    : m_datei(std::move(datei))
{
}

TDateiSperre::~TDateiSperre()
{
    Freigeben();
}

TSperrVersuch TDateiSperre::Nehmen()
{
    if (m_fd >= 0)
        return { TSperrZustand::Gehalten, 0, {} };
    // Ein Link, dem nicht gefolgt werden darf: dann das Verzeichnis, in dem er liegt; das Laden
    // meldet den Link.
    std::string ziel;
    std::string grund;
    if (!DateiZielFinden(m_datei, ziel, grund))
        ziel = m_datei;
    const int fd = ::open(Verzeichnis(ziel).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return { TSperrZustand::NichtMoeglich, 0, Systemfehler("Verzeichnis der Datendatei öffnen", errno) };
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int fehler = errno;
        const pid_t halter = fehler == EWOULDBLOCK ? SperrHalter(fd) : 0;
        ::close(fd);
        if (fehler == EWOULDBLOCK)
            return { TSperrZustand::Besetzt, halter, {} };
        return { TSperrZustand::NichtMoeglich, 0, Systemfehler("Verzeichnis der Datendatei sperren", fehler) };
    }

    // Eine Datei mit weiteren harten Links lässt sich auch aus anderen Verzeichnissen erreichen:
    // dann wird auch sie selbst gesperrt. Sie wird an Ort und Stelle geschrieben und bleibt
    // dieselbe, solange sie die Links hat. Und die Sperrdatei älterer Gleitzeit, wo diese sie
    // anlegten: neben dem Namen quarn.dat.
    const std::string weiterePfade[2] = { ziel, Verzeichnis(m_datei) + "/" + AlteSperrDateiName };
    for (const std::string &pfad : weiterePfade) {
        const bool datei = &pfad == &weiterePfade[0];
        struct stat info {
        };
        if (::lstat(pfad.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (datei && info.st_nlink < 2))
            continue;
        const int weitere = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (weitere < 0)
            continue;
        if (::flock(weitere, LOCK_EX | LOCK_NB) == 0) {
            (datei ? m_dateiFd : m_alteFd) = weitere;
            continue;
        }
        const int fehler = errno;
        const pid_t halter = fehler == EWOULDBLOCK ? SperrHalter(weitere) : 0;
        ::close(weitere);
        if (fehler == EWOULDBLOCK) {
            Freigeben();
            ::close(fd);
            return { TSperrZustand::Besetzt, halter, {} };
        }
    }
    m_fd = fd;
    return { TSperrZustand::Gehalten, 0, {} };
}

void TDateiSperre::Freigeben()
{
    for (int *offen : { &m_dateiFd, &m_alteFd, &m_fd }) {
        if (*offen >= 0)
            ::close(*offen);
        *offen = -1;
    }
}
