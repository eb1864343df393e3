// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "persistence/lesen.h"

#include "persistence/dateizugriff.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

void Leer(int)
{
}

// Setzt die Lesesperre und wartet höchstens sekunden auf sie: SIGALRM ohne SA_RESTART beendet
// das Warten in fcntl mit EINTR. Der Wecker läuft, bevor fcntl blockiert; sonst wartete ein Leser
// auf einen hängenden Schreiber für immer. Kennt das Dateisystem keine solchen Sperren, wird ohne
// gelesen; das Ersetzen über eine neue Datei bleibt für diesen Leser trotzdem ganz oder gar nicht.
int LesesperreNehmen(int fd, unsigned sekunden)
{
    struct sigaction leer {
    };
    leer.sa_handler = Leer;
    sigemptyset(&leer.sa_mask);
    struct sigaction vorher {
    };
    // Ohne eigenen Empfänger beendete der Wecker den Prozess.
    if (::sigaction(SIGALRM, &leer, &vorher) != 0)
        return errno;
    ::alarm(sekunden);
    struct flock sperre {
    };
    sperre.l_type = F_RDLCK;
    sperre.l_whence = SEEK_SET;
    const int ergebnis = ::fcntl(fd, F_OFD_SETLKW, &sperre);
    const int fehler = errno;
    ::alarm(0);
    ::sigaction(SIGALRM, &vorher, nullptr);
    if (ergebnis == 0 || fehler == EINVAL || fehler == ENOLCK || fehler == EOPNOTSUPP)
        return 0;
    return fehler;
}

std::string Zitiert(const std::string &pfad)
{
    return "„" + pfad + "“";
}

} // namespace

int DateiBytesLesen(int fd, std::span<unsigned char> puffer, std::size_t &gelesen)
{
    gelesen = 0;
    while (gelesen < puffer.size()) {
        const ssize_t stueck =
            ::pread(fd, puffer.data() + gelesen, puffer.size() - gelesen, static_cast<off_t>(gelesen));
        if (stueck < 0 && errno == EINTR)
            continue;
        if (stueck < 0)
            return errno;
        if (stueck == 0)
            break;
        gelesen += static_cast<std::size_t>(stueck);
    }
    return 0;
}

bool DatenSchnappschuss(const std::string &pfad, TGleitzeitDaten &daten, std::string &fehler, unsigned warteSekunden)
{
    // O_NONBLOCK: eine FIFO an der Stelle der Datei hält das Öffnen nicht auf.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int grund = errno;
        fehler = grund == ENOENT
            ? "Die Datendatei " + Zitiert(pfad) + " gibt es nicht."
            : Systemfehler(("Die Datendatei " + Zitiert(pfad) + " lässt sich nicht öffnen").c_str(), grund);
        return false;
    }
    struct stat info {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fehler = Zitiert(pfad) + " ist keine gewöhnliche Datei und damit keine Datendatei.";
        return false;
    }
    warteSekunden = std::max(warteSekunden, 1u); // 0 hieße: kein Wecker
    if (const int grund = LesesperreNehmen(fd, warteSekunden); grund != 0) {
        ::close(fd);
        fehler = grund == EINTR
            ? Zitiert(pfad) + " wird gerade geschrieben und war nach " + std::to_string(warteSekunden)
                + " Sekunden noch gesperrt; bitte noch einmal versuchen."
            : Systemfehler(("Die Datendatei " + Zitiert(pfad) + " lässt sich nicht sperren").c_str(), grund);
        return false;
    }
    // Die ganze Datei in einem Zug, solange die Sperre hält; mehr als 8463 Bytes liest Gleitzeit nie.
    std::array<unsigned char, DateiGroesse> puffer {};
    std::size_t gelesen = 0;
    const int grund = DateiBytesLesen(fd, puffer, gelesen);
    ::close(fd); // gibt die Sperre frei
    if (grund != 0) {
        fehler = Systemfehler(("Die Datendatei " + Zitiert(pfad) + " lässt sich nicht lesen").c_str(), grund);
        return false;
    }
    const std::span<const unsigned char> bytes(puffer.data(), gelesen);
    // Ohne Kopf beginnen die Felder bei Byte 0, und die Datei braucht fünf Bytes weniger.
    const std::size_t noetig = KopfLaenge(bytes) > 0 ? DateiGroesse : DateiGroesse - DateiKopfGroesse;
    if (gelesen < noetig) {
        fehler = "Die Datendatei " + Zitiert(pfad) + " ist zu kurz: " + std::to_string(gelesen)
            + " Bytes, eine vollständige hat " + std::to_string(DateiGroesse) + ".";
        return false;
    }
    DatenAusBytes(daten, bytes);
    return true;
}
