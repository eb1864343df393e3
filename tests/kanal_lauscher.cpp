// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Ein fremder Teilnehmer an einem lokalen Socket, für Tests des Hilfekanals:
//   kanal_lauscher lauschen PFAD DATEI  bindet PFAD mit den Rechten 0777 und hängt alles, was
//                                       ankommt, an DATEI an, bis es beendet wird
//   kanal_lauscher fragen PFAD TEXT     schickt TEXT und eine Zeilenende und gibt aus, was binnen
//                                       zwei Sekunden zurückkommt; Status 0 mit Antwort, 1 ohne,
//                                       2 ohne Verbindung

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

bool Adresse(const char *pfad, sockaddr_un &adresse)
{
    adresse = {};
    adresse.sun_family = AF_UNIX;
    if (std::strlen(pfad) >= sizeof adresse.sun_path)
        return false;
    std::strcpy(adresse.sun_path, pfad);
    return true;
}

int Lauschen(const char *pfad, const char *datei)
{
    sockaddr_un adresse {};
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || !Adresse(pfad, adresse)
        || ::bind(fd, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) != 0 || ::chmod(pfad, 0777) != 0
        || ::listen(fd, 8) != 0) {
        std::fprintf(stderr, "kanal_lauscher: %s: %s\n", pfad, std::strerror(errno));
        return 2;
    }
    const int aus = ::open(datei, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (aus < 0) {
        std::fprintf(stderr, "kanal_lauscher: %s: %s\n", datei, std::strerror(errno));
        return 2;
    }
    for (;;) {
        const int verbindung = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (verbindung < 0)
            continue;
        char puffer[4096];
        ssize_t gelesen = 0;
        while ((gelesen = ::read(verbindung, puffer, sizeof puffer)) > 0) {
            if (::write(aus, puffer, static_cast<size_t>(gelesen)) != gelesen)
                break;
        }
        ::close(verbindung);
    }
}

int Fragen(const char *pfad, const char *text)
{
    sockaddr_un adresse {};
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || !Adresse(pfad, adresse)
        || ::connect(fd, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) != 0) {
        std::fprintf(stderr, "kanal_lauscher: %s: %s\n", pfad, std::strerror(errno));
        return 2;
    }
    const std::string zeile = std::string(text) + "\n";
    if (::write(fd, zeile.data(), zeile.size()) != static_cast<ssize_t>(zeile.size()))
        return 1;
    pollfd warten { fd, POLLIN, 0 };
    char puffer[4096];
    if (::poll(&warten, 1, 2000) != 1)
        return 1;
    const ssize_t gelesen = ::read(fd, puffer, sizeof puffer);
    if (gelesen <= 0)
        return 1;
    std::fwrite(puffer, 1, static_cast<size_t>(gelesen), stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "lauschen") == 0)
        return Lauschen(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "fragen") == 0)
        return Fragen(argv[2], argv[3]);
    std::fputs("Aufruf: kanal_lauscher lauschen PFAD DATEI | fragen PFAD TEXT\n", stderr);
    return 2;
}
