// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "persistence/archiv.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Copies the data file held by a binding under an archive name into the same directory. ArchivName
// builds the name, FreierArchivName tries numbered variants of it, and ArchivAnlegen makes the
// copy. The bytes go into a file that does not yet carry the final name; it is synced first and
// linked to that name afterwards. The helpers leave errno intact on failure, so the caller can
// turn it into text with Systemtext.
std::string Systemtext(const char *schritt, int fehler)
{
    return std::string(schritt) + ": " + std::strerror(fehler);
}

// Schließt den Deskriptor, wie der Block auch endet.
struct TFd {
    // Negative means nothing is open; the destructor then closes nothing.
    int Fd = -1;
    ~TFd()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
};

bool GanzSchreiben(int fd, const unsigned char *daten, std::size_t laenge)
{
    // write may take only part: of 65536 bytes it accepts 40000, and the next round offers the
    // remaining 25536.
    while (laenge > 0) {
        const ssize_t geschrieben = ::write(fd, daten, laenge);
        if (geschrieben < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        daten += geschrieben;
        laenge -= static_cast<std::size_t>(geschrieben);
    }
    return true;
}

// Kopiert alles, was in der Quelle steht, vom ersten Byte an.
bool Kopieren(int quelle, int ziel, std::string &grund)
{
    std::array<unsigned char, 65536> puffer {};
    off_t stelle = 0;
    for (;;) {
        // pread takes its own position, so the offset of the binding's descriptor neither matters
        // nor moves.
        const ssize_t gelesen = ::pread(quelle, puffer.data(), puffer.size(), stelle);
        if (gelesen < 0) {
            if (errno == EINTR)
                continue;
            grund = Systemtext("Datendatei lesen", errno);
            return false;
        }
        if (gelesen == 0)
            return true;
        if (!GanzSchreiben(ziel, puffer.data(), static_cast<std::size_t>(gelesen))) {
            grund = Systemtext("Kopie schreiben", errno);
            return false;
        }
        stelle += gelesen;
    }
}

} // namespace

std::string ArchivName(const TDateiBindung &bindung, int jahr, int zahl)
{
    const std::string name = bindung.Name.empty() ? std::string(DateiName) : bindung.Name;
    const std::size_t punkt = name.rfind('.');
    const std::string jahrText = "-" + std::to_string(jahr) + (zahl > 1 ? "-" + std::to_string(zahl) : std::string());
    // Without a dot, or with only a leading one, there is no extension: ".quarn" gives
    // ".quarn-2026". Otherwise the last dot counts: "a.b.dat" gives "a.b-2026.dat".
    if (punkt == std::string::npos || punkt == 0)
        return name + jahrText;
    return name.substr(0, punkt) + jahrText + name.substr(punkt);
}

std::string FreierArchivName(const TDateiBindung &bindung, int jahr)
{
    for (int zahl = 1; zahl < 1000; ++zahl) {
        const std::string name = ArchivName(bindung, jahr, zahl);
        struct stat vorhanden {
        };
        if (::fstatat(bindung.Verzeichnis, name.c_str(), &vorhanden, AT_SYMLINK_NOFOLLOW) != 0)
            return name;
    }
    // This last name is returned unchecked; if it is taken, ArchivAnlegen reports Vorhanden.
    return ArchivName(bindung, jahr, 1000);
}

TArchivErgebnis ArchivAnlegen(const TDateiBindung &bindung, const std::string &name, std::string &grund)
{
    grund.clear();
    // A slash would lead out of the directory, and the data file's own name can never be its
    // archive.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos || name == bindung.Name)
        return TArchivErgebnis::Ungueltig;
    if (bindung.Verzeichnis < 0 || bindung.Datei < 0) {
        grund = "Die Datendatei ist nicht geöffnet";
        return TArchivErgebnis::Fehler;
    }
    struct stat vorhanden {
    };
    if (::fstatat(bindung.Verzeichnis, name.c_str(), &vorhanden, AT_SYMLINK_NOFOLLOW) == 0)
        return TArchivErgebnis::Vorhanden;
    // 0664 becomes 0644 and 0440 becomes 0640: group and others never get write permission, the
    // owner always reads and writes.
    const mode_t rechte = (bindung.Stand.st_mode & 0644) | 0600;
    // Ohne Namen angelegt, erscheint die Kopie erst vollständig. Wo das Dateisystem das nicht
    // kann, unter einem eigenen Zwischennamen, der danach wieder verschwindet.
    TFd kopie;
    std::string zwischenname;
    kopie.Fd = ::openat(bindung.Verzeichnis, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, rechte);
    if (kopie.Fd < 0) {
        zwischenname = "." + name + ".neu-" + std::to_string(::getpid());
        kopie.Fd = ::openat(
            bindung.Verzeichnis, zwischenname.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, rechte);
        if (kopie.Fd < 0) {
            grund = Systemtext("Kopie anlegen", errno);
            return TArchivErgebnis::Fehler;
        }
    }
    // Shared exit for failures once the copy is open: it removes the intermediate name if there is
    // one. An unnamed copy vanishes when TFd closes it.
    const auto aufgeben = [&](const std::string &warum) {
        grund = warum;
        if (!zwischenname.empty())
            ::unlinkat(bindung.Verzeichnis, zwischenname.c_str(), 0);
        return TArchivErgebnis::Fehler;
    };
    if (!Kopieren(bindung.Datei, kopie.Fd, grund))
        return aufgeben(grund);
    // openat filtered the mode through the umask; with 077, 0644 would have become 0600.
    if (::fchmod(kopie.Fd, rechte) != 0)
        return aufgeben(Systemtext("Rechte der Kopie setzen", errno));
    // Contents must be on disk before the name appears, or a crash could leave the name on an
    // incomplete file.
    if (::fsync(kopie.Fd) != 0)
        return aufgeben(Systemtext("Kopie auf die Platte bringen", errno));
    // linkat ersetzt nie, was unter dem Namen steht: EEXIST, wenn inzwischen etwas dort ist.
    int ergebnis = 0;
    if (zwischenname.empty()) {
        // The unnamed file is reachable only through its descriptor; AT_SYMLINK_FOLLOW makes
        // linkat link the file behind the /proc entry, not the entry itself.
        const std::string pfad = "/proc/self/fd/" + std::to_string(kopie.Fd);
        ergebnis = ::linkat(AT_FDCWD, pfad.c_str(), bindung.Verzeichnis, name.c_str(), AT_SYMLINK_FOLLOW);
    } else {
        ergebnis = ::linkat(bindung.Verzeichnis, zwischenname.c_str(), bindung.Verzeichnis, name.c_str(), 0);
    }
    if (ergebnis != 0) {
        // Kept at once, because later calls such as unlinkat may overwrite errno.
        const int fehler = errno;
        if (fehler == EEXIST) {
            aufgeben({});
            return TArchivErgebnis::Vorhanden;
        }
        return aufgeben(Systemtext("Kopie benennen", fehler));
    }
    // The file has two names after linkat; dropping this one leaves the archive name.
    if (!zwischenname.empty())
        ::unlinkat(bindung.Verzeichnis, zwischenname.c_str(), 0);
    // The new entry needs its own sync. EBADF comes from a directory held only with O_PATH, as
    // Binden does without read permission; it does not count as failure.
    if (::fsync(bindung.Verzeichnis) != 0 && errno != EINVAL && errno != EBADF) {
        grund = Systemtext("Verzeichnis auf die Platte bringen", errno);
        return TArchivErgebnis::Fehler; // die Kopie steht da, ist aber vielleicht nicht dauerhaft
    }
    return TArchivErgebnis::Angelegt;
}
