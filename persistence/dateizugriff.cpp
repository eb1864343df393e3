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

int TDateiZugriff::Status(int verzeichnis, const std::string &name, struct stat &info)
{
    return ::fstatat(verzeichnis, name.c_str(), &info, AT_SYMLINK_NOFOLLOW);
}

int TDateiZugriff::Erzeugen(int verzeichnis, const std::string &name)
{
    // Erst nur für uns: die Rechte der alten Datei kommen, bevor ein Byte geschrieben ist.
    return ::openat(verzeichnis, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
}

int TDateiZugriff::Oeffnen(int verzeichnis, const std::string &name)
{
    return ::openat(verzeichnis, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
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

int TDateiZugriff::Umbenennen(int verzeichnis, const std::string &von, const std::string &nach, bool ersetzen)
{
    if (ersetzen)
        return ::renameat(verzeichnis, von.c_str(), verzeichnis, nach.c_str());
    if (::renameat2(verzeichnis, von.c_str(), verzeichnis, nach.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // Ein Dateisystem ohne RENAME_NOREPLACE: ein harter Link ersetzt ebenso nie etwas.
    if (::linkat(verzeichnis, von.c_str(), verzeichnis, nach.c_str(), 0) != 0)
        return -1;
    (void)::unlinkat(verzeichnis, von.c_str(), 0);
    return 0;
}

int TDateiZugriff::Entfernen(int verzeichnis, const std::string &name)
{
    return ::unlinkat(verzeichnis, name.c_str(), 0);
}

int TDateiZugriff::VerzeichnisSynchronisieren(int verzeichnis)
{
    // Ein Verzeichnis ohne Leserecht hält nur einen O_PATH-Deskriptor, der sich nicht
    // synchronisieren lässt; die Datei ist dann trotzdem ersetzt.
    if (::fsync(verzeichnis) == 0 || errno == EBADF)
        return 0;
    return -1;
}

std::string Systemfehler(const char *schritt, int fehler)
{
    return std::string(schritt) + ": " + std::strerror(fehler);
}
