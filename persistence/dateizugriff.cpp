// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "persistence/dateizugriff.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

// Passes each step of loading and saving straight to one system call and leaves errno as the call
// set it, since DatenSpeichern and its helpers read it right after a failure. No state is kept
// between calls; descriptors belong to the caller, who must close them. Two steps do more:
// Kopieren falls back to copying through memory, and VerzeichnisSynchronisieren counts an
// unreadable directory as success.
int TDateiZugriff::Status(const std::string &pfad, struct stat &info)
{
    return ::stat(pfad.c_str(), &info);
}

int TDateiZugriff::Erzeugen(const std::string &pfad)
{
    // Erst nur für uns: die Rechte der alten Datei kommen, bevor ein Byte geschrieben ist.
    return ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
}

int TDateiZugriff::Oeffnen(const std::string &pfad)
{
    // Without O_TRUNC the old bytes survive until AnOrtSchreiben has copied them; O_NONBLOCK keeps
    // a FIFO from blocking the open.
    return ::open(pfad.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

int TDateiZugriff::EigentuemerSetzen(int fd, uid_t eigentuemer, gid_t gruppe)
{
    return ::fchown(fd, eigentuemer, gruppe);
}

ssize_t TDateiZugriff::Schreiben(int fd, const unsigned char *daten, std::size_t anzahl)
{
    // May write fewer bytes than asked; AllesSchreiben loops over the rest.
    return ::write(fd, daten, anzahl);
}

ssize_t TDateiZugriff::Kopieren(int von, int nach, off_t pos, std::size_t anzahl)
{
    // The call advances these copies, so pos stays valid for the fallback and neither descriptor's
    // own position moves.
    loff_t lesen = pos;
    loff_t schreiben = pos;
    const ssize_t kopiert = ::copy_file_range(von, &lesen, nach, &schreiben, anzahl, 0);
    if (kopiert >= 0 || (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP))
        return kopiert;
    // Ein Dateisystem, das nicht im Kern kopiert: in einem Stück über den Prozess.
    std::vector<unsigned char> stueck(std::min<std::size_t>(anzahl, 256 * 1024));
    // At most 256 KiB per call: BereichKopieren needs at least three calls for 600 KiB.
    const ssize_t gelesen = ::pread(von, stueck.data(), stueck.size(), pos);
    if (gelesen <= 0)
        return gelesen;
    return ::pwrite(nach, stueck.data(), static_cast<std::size_t>(gelesen), pos);
}

int TDateiZugriff::AttributSetzen(int fd, const std::string &name, const void *wert, std::size_t laenge)
{
    return ::fsetxattr(fd, name.c_str(), wert, laenge, 0);
}

int TDateiZugriff::Synchronisieren(int fd)
{
    return ::fsync(fd);
}

int TDateiZugriff::RechteSetzen(int fd, mode_t modus)
{
    return ::fchmod(fd, modus);
}

int TDateiZugriff::Schliessen(int fd)
{
    return ::close(fd);
}

int TDateiZugriff::Umbenennen(const std::string &von, const std::string &nach)
{
    // Replaces an existing target atomically, which requires both names on one file system.
    return std::rename(von.c_str(), nach.c_str());
}

int TDateiZugriff::Entfernen(const std::string &pfad)
{
    return ::unlink(pfad.c_str());
}

int TDateiZugriff::VerzeichnisSynchronisieren(const std::string &verzeichnis)
{
    const int fd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Ein Verzeichnis ohne Leserecht lässt sich nicht öffnen; die Datei ist dann trotzdem ersetzt.
    if (fd < 0)
        return errno == EACCES ? 0 : -1;
    const int ergebnis = ::fsync(fd);
    ::close(fd);
    return ergebnis;
}

std::string Systemfehler(const char *schritt, int fehler)
{
    return std::string(schritt) + ": " + std::strerror(fehler);
}
