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
    : m_datei(datei)
    , m_bindung(std::move(datei))
{
}

TDateiSperre::~TDateiSperre()
{
    Freigeben();
}

TSperrVersuch TDateiSperre::Nehmen()
{
    if (m_gehalten)
        return { TSperrZustand::Gehalten, 0, {}, {} };
    Freigeben();
    // Jeder Versuch bindet neu: was seit einem vergeblichen Versuch geschah, zählt. Ein Link, dem
    // nicht gefolgt werden darf, lässt das Verzeichnis gebunden, in dem er liegt; das Laden meldet ihn.
    std::string grund;
    (void)m_bindung.Binden(grund);
    const int verzeichnis = m_bindung.Verzeichnis;
    const int datei = m_bindung.Datei;

    // Hält ein anderer eine der Sperren, gibt dieser Versuch alle frei, die er schon nahm.
    auto besetzt = [&](int fd) {
        const pid_t halter = SperrHalter(fd);
        Freigeben();
        return TSperrVersuch { TSperrZustand::Besetzt, halter, {}, {} };
    };
    std::string unmoeglich;
    auto dazu = [](std::string &text, const std::string &teil) {
        if (!teil.empty())
            text += (text.empty() ? "" : "; ") + teil;
    };
    bool verzeichnisGesperrt = false;
    if (verzeichnis < 0 || m_bindung.VerzeichnisFehler != 0) {
        // Nicht zu lesen (nur ein O_PATH-Deskriptor) oder gar nicht da: flock braucht ein offenes Verzeichnis.
        dazu(unmoeglich,
            Systemfehler("Verzeichnis der Datendatei öffnen",
                m_bindung.VerzeichnisFehler ? m_bindung.VerzeichnisFehler : EBADF));
    } else if (::flock(verzeichnis, LOCK_EX | LOCK_NB) == 0) {
        verzeichnisGesperrt = true;
    } else if (errno == EWOULDBLOCK) {
        return besetzt(verzeichnis);
    } else {
        dazu(unmoeglich, Systemfehler("Verzeichnis der Datendatei sperren", errno));
    }

    // Die Datei selbst, gleich wie viele Links sie jetzt hat: auch einer, der erst später entsteht,
    // führt zu dieser Sperre. Eine Datei, die sich nicht öffnen lässt, lässt sich auch nicht laden:
    // das Laden meldet sie, und das Programm endet, ohne zu schreiben.
    bool dateiGesperrt = false;
    if (datei >= 0) {
        if (::flock(datei, LOCK_EX | LOCK_NB) == 0)
            dateiGesperrt = true;
        else if (errno == EWOULDBLOCK)
            return besetzt(datei);
        else
            dazu(unmoeglich, Systemfehler("Datendatei sperren", errno));
    }

    // Die Sperrdatei älterer Gleitzeit, wo diese sie anlegten: neben dem Namen quarn.dat. Nur eine
    // normale Datei ist eine; lässt sie sich nicht öffnen oder sperren, ist ein älteres Programm,
    // das sie hält, nicht zu erkennen: das wird gesagt.
    std::string luecke;
    const std::string alt = Verzeichnis(m_datei) + "/" + AlteSperrDateiName;
    struct stat info {
    };
    if (::lstat(alt.c_str(), &info) != 0) {
        if (errno != ENOENT)
            dazu(luecke, Systemfehler((std::string(AlteSperrDateiName) + " prüfen").c_str(), errno));
    } else if (S_ISREG(info.st_mode)) {
        const int fd = ::open(alt.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            dazu(luecke, Systemfehler((std::string(AlteSperrDateiName) + " öffnen").c_str(), errno));
        } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_alteFd = fd;
        } else if (errno == EWOULDBLOCK) {
            const TSperrVersuch versuch = besetzt(fd);
            ::close(fd);
            return versuch;
        } else {
            dazu(luecke, Systemfehler((std::string(AlteSperrDateiName) + " sperren").c_str(), errno));
            ::close(fd);
        }
    }

    m_bindung.DateiSperren = verzeichnisGesperrt || dateiGesperrt;
    if (!unmoeglich.empty()) {
        dazu(unmoeglich, luecke);
        return { TSperrZustand::NichtMoeglich, 0, unmoeglich, {} };
    }
    m_gehalten = true;
    return { TSperrZustand::Gehalten, 0, {}, luecke };
}

void TDateiSperre::Freigeben()
{
    // Die Sperren auf Verzeichnis und Datei gehören zu den Deskriptoren der Bindung, die offen
    // bleiben: freigeben, nicht schließen.
    for (const int fd : { m_bindung.Verzeichnis, m_bindung.Datei }) {
        if (fd >= 0)
            (void)::flock(fd, LOCK_UN);
    }
    m_bindung.DateiSperren = false;
    m_gehalten = false;
    if (m_alteFd >= 0)
        ::close(m_alteFd);
    m_alteFd = -1;
}
