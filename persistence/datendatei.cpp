// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "persistence/datendatei.h"

#include "persistence/dateizugriff.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr unsigned char KopfMarke = 0x3A;
constexpr unsigned char Kopf[DateiKopfGroesse] = { KopfMarke, 0x00, 0x01, 0x00, 0x00 };

// Liest aus den Bytes der Datei; jede Entnahme gelingt nur ganz.
class TLeser
{
public:
    explicit TLeser(std::span<const unsigned char> bytes)
        : m_bytes(bytes)
    {
    }
    [[nodiscard]] bool Uebrig(std::size_t anzahl) const
    {
        return m_bytes.size() - m_pos >= anzahl;
    }
    [[nodiscard]] unsigned char Erstes() const
    {
        return m_bytes[m_pos];
    }
    void Ueberspringen(std::size_t anzahl)
    {
        m_pos += anzahl;
    }
    bool Zahl(std::int16_t &wert)
    {
        if (!Uebrig(2))
            return false;
        const auto roh = static_cast<std::uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
        wert = static_cast<std::int16_t>(roh);
        m_pos += 2;
        return true;
    }
    template <typename T> bool Block(T &block)
    {
        if (!Uebrig(sizeof block))
            return false;
        std::memcpy(&block, m_bytes.data() + m_pos, sizeof block);
        m_pos += sizeof block;
        return true;
    }

private:
    std::span<const unsigned char> m_bytes;
    std::size_t m_pos = 0;
};

class TSchreiber
{
public:
    explicit TSchreiber(std::array<unsigned char, DateiGroesse> &ziel)
        : m_ziel(ziel)
    {
    }
    void Bytes(const void *quelle, std::size_t anzahl)
    {
        std::memcpy(m_ziel.data() + m_pos, quelle, anzahl);
        m_pos += anzahl;
    }
    void Zahl(std::int16_t wert)
    {
        const auto roh = static_cast<std::uint16_t>(wert);
        const unsigned char bytes[2] = { static_cast<unsigned char>(roh & 0xFF), static_cast<unsigned char>(roh >> 8) };
        Bytes(bytes, 2);
    }
    [[nodiscard]] std::size_t Position() const
    {
        return m_pos;
    }

private:
    std::array<unsigned char, DateiGroesse> &m_ziel;
    std::size_t m_pos = 0;
};

void Einlesen(TGleitzeitDaten &daten, TLeser &leser)
{
    if (!leser.Zahl(daten.Jahr)) {
        daten.Jahr = 0;
        daten.AktMonat = 0;
        return;
    }
    if (!leser.Zahl(daten.AktMonat)) {
        daten.AktMonat = 0;
        return;
    }
    if (!leser.Block(daten.Person))
        return;
    for (TMonatsKarte &karte : daten.Karte) {
        if (!leser.Block(karte))
            return;
    }
    (void)leser.Block(daten.Arbeitszeit);
}

std::string Verzeichnis(const std::string &pfad)
{
    const std::size_t schraeg = pfad.rfind('/');
    if (schraeg == std::string::npos)
        return ".";
    if (schraeg == 0)
        return "/";
    return pfad.substr(0, schraeg);
}

std::string Dateiname(const std::string &pfad)
{
    const std::size_t schraeg = pfad.rfind('/');
    return schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
}

// Folgt symbolischen Links bis zur Datei, die ersetzt werden soll (auch wenn sie noch fehlt).
bool ZielFinden(const std::string &pfad, std::string &ziel, std::string &grund)
{
    ziel = pfad;
    for (int schritte = 0; schritte < 40; ++schritte) {
        struct stat info {
        };
        if (::lstat(ziel.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return true;
            grund = Systemfehler("Datei prüfen", errno);
            return false;
        }
        if (!S_ISLNK(info.st_mode))
            return true;
        std::vector<char> puffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t laenge = ::readlink(ziel.c_str(), puffer.data(), puffer.size());
        if (laenge < 0 || static_cast<std::size_t>(laenge) >= puffer.size()) {
            grund = Systemfehler("Link lesen", laenge < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        const std::string verweis(puffer.data(), static_cast<std::size_t>(laenge));
        ziel = (!verweis.empty() && verweis.front() == '/') ? verweis : Verzeichnis(ziel) + "/" + verweis;
    }
    grund = Systemfehler("Link folgen", ELOOP);
    return false;
}

bool AllesSchreiben(TDateiZugriff &zugriff, int fd, const unsigned char *daten, std::size_t anzahl)
{
    while (anzahl > 0) {
        const ssize_t geschrieben = zugriff.Schreiben(fd, daten, anzahl);
        if (geschrieben < 0 && errno == EINTR)
            continue;
        if (geschrieben <= 0) {
            if (geschrieben == 0)
                errno = ENOSPC;
            return false;
        }
        daten += geschrieben;
        anzahl -= static_cast<std::size_t>(geschrieben);
    }
    return true;
}

// Zwischendateien heißen .quarn.dat.neu-PID-ZAHL; am Anfang erkennt sie auch das Aufräumen.
std::string ZwischenAnfang(const std::string &ziel)
{
    // Angehängt statt "." + …: GCC 12 warnt bei -O3 fälschlich vor überlappendem memcpy.
    std::string anfang(1, '.');
    anfang += Dateiname(ziel);
    anfang += ".neu-";
    return anfang;
}

std::string ZwischenName(const std::string &ziel, unsigned zahl)
{
    return Verzeichnis(ziel) + "/" + ZwischenAnfang(ziel) + std::to_string(::getpid()) + "-" + std::to_string(zahl);
}

mode_t NeueRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

// Kopiert die Bytes der alten Datei hinter den 8463 Bytes in Stücken, nie die ganze Datei auf
// einmal: sie kann beliebig groß sein.
bool RestKopieren(TDateiZugriff &zugriff, const std::string &alt, int ziel, std::string &grund)
{
    const int fd = ::open(alt.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        grund = Systemfehler("Alte Datei lesen", errno);
        return false;
    }
    bool ok = ::lseek(fd, static_cast<off_t>(DateiGroesse), SEEK_SET) >= 0;
    if (!ok)
        grund = Systemfehler("Alte Datei lesen", errno);
    std::vector<unsigned char> stueck(256 * 1024);
    while (ok) {
        const ssize_t gelesen = ::read(fd, stueck.data(), stueck.size());
        if (gelesen < 0 && errno == EINTR)
            continue;
        if (gelesen < 0) {
            grund = Systemfehler("Alte Datei lesen", errno);
            ok = false;
        } else if (gelesen == 0) {
            break;
        } else if (!AllesSchreiben(zugriff, ziel, stueck.data(), static_cast<std::size_t>(gelesen))) {
            grund = Systemfehler("Schreiben", errno);
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

// Wenn das Verzeichnis keine neue Datei erlaubt, die alte aber beschreibbar ist: die 8463 Bytes
// an ihren Platz schreiben. Die Datei wird dabei nie kürzer, ihr Rest bleibt stehen.
TSpeicherErgebnis AnOrtSchreiben(TDateiZugriff &zugriff,
    const std::string &ziel,
    const std::array<unsigned char, DateiGroesse> &bytes,
    const std::string &warumNichtNeu)
{
    TSpeicherErgebnis ergebnis;
    const int fd = zugriff.Oeffnen(ziel);
    if (fd < 0) {
        ergebnis.Grund = warumNichtNeu + "; " + Systemfehler("Alte Datei zum Schreiben öffnen", errno);
        return ergebnis;
    }
    const char *schritt = nullptr;
    int fehler = 0;
    if (!AllesSchreiben(zugriff, fd, bytes.data(), bytes.size())) {
        schritt = "An Ort und Stelle schreiben";
        fehler = errno;
    } else if (zugriff.Synchronisieren(fd) != 0) {
        schritt = "Auf die Platte bringen";
        fehler = errno;
    }
    if (zugriff.Schliessen(fd) != 0 && !schritt) {
        schritt = "Schließen";
        fehler = errno;
    }
    if (schritt) {
        ergebnis.Grund = warumNichtNeu + "; " + Systemfehler(schritt, fehler);
        return ergebnis;
    }
    ergebnis.Ok = true;
    ergebnis.Hinweis = warumNichtNeu + ": an Ort und Stelle geschrieben";
    return ergebnis;
}

} // namespace

void DatenAusBytes(TGleitzeitDaten &daten, std::span<const unsigned char> bytes)
{
    daten.Vorbelegen();
    TLeser leser(bytes);
    // Ohne Kopfmarke beginnen die Felder bei Byte 0.
    if (leser.Uebrig(1) && leser.Erstes() == KopfMarke) {
        if (leser.Uebrig(DateiKopfGroesse))
            leser.Ueberspringen(DateiKopfGroesse);
        else
            leser.Ueberspringen(bytes.size());
    }
    Einlesen(daten, leser);
    Ausbessern(daten);
}

std::array<unsigned char, DateiGroesse> DatenInBytes(const TGleitzeitDaten &daten)
{
    std::array<unsigned char, DateiGroesse> bytes {};
    TSchreiber schreiber(bytes);
    schreiber.Bytes(Kopf, sizeof Kopf);
    schreiber.Zahl(daten.Jahr);
    schreiber.Zahl(daten.AktMonat);
    schreiber.Bytes(&daten.Person, sizeof daten.Person);
    for (const TMonatsKarte &karte : daten.Karte)
        schreiber.Bytes(&karte, sizeof karte);
    schreiber.Bytes(&daten.Arbeitszeit, sizeof daten.Arbeitszeit);
    return bytes;
}

TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad)
{
    // O_NONBLOCK, damit ein FIFO unter dem Namen den Start nicht aufhält.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        daten.Vorbelegen();
        return TLadeErgebnis::Vorgaben;
    }
    struct stat info {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        daten.Vorbelegen();
        return TLadeErgebnis::Vorgaben;
    }
    std::array<unsigned char, DateiGroesse> puffer {};
    std::size_t gelesen = 0;
    while (gelesen < puffer.size()) {
        const ssize_t n = ::read(fd, puffer.data() + gelesen, puffer.size() - gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // ein Lesefehler beendet das Lesen wie das Dateiende
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    DatenAusBytes(daten, std::span(puffer.data(), gelesen));
    return TLadeErgebnis::Gelesen;
}

TSpeicherErgebnis DatenSpeichern(const TGleitzeitDaten &daten, const std::string &pfad)
{
    TDateiZugriff posix;
    return DatenSpeichern(daten, pfad, posix);
}

TSpeicherErgebnis DatenSpeichern(const TGleitzeitDaten &daten, const std::string &pfad, TDateiZugriff &zugriff)
{
    TSpeicherErgebnis ergebnis;
    auto scheitern = [&](std::string grund) {
        ergebnis.Ok = false;
        ergebnis.Grund = std::move(grund);
        return ergebnis;
    };

    std::string ziel;
    std::string grund;
    if (!ZielFinden(pfad, ziel, grund))
        return scheitern(grund);

    mode_t rechte = NeueRechte();
    struct stat alt {
    };
    bool altVorhanden = true;
    if (zugriff.Status(ziel, alt) != 0) {
        // Nur eine Datei, die es wirklich nicht gibt, darf neu entstehen; jeder andere Fehler hieße,
        // Rechte und Lesbarkeit der alten Datei ungeprüft zu lassen.
        if (errno != ENOENT)
            return scheitern(Systemfehler("Alte Datei prüfen", errno));
        altVorhanden = false;
    }
    if (altVorhanden) {
        // Nur eine normale Datei wird ersetzt; ein Gerät oder FIFO unter dem Namen bleibt unberührt.
        if (!S_ISREG(alt.st_mode))
            return scheitern(Systemfehler("Keine normale Datei", EINVAL));
        rechte = alt.st_mode & 07777;
        // Eine Datei, die sich nicht lesen ließ, hat beim Start Vorgaben ergeben: sie wird nicht
        // mit diesen überschrieben.
        if (::access(ziel.c_str(), R_OK) != 0)
            return scheitern(Systemfehler("Alte Datei lesen", errno));
        // Eine schreibgeschützte Datei bleibt, wie sie ist; das Umbenennen fragte nicht nach ihr.
        if (::access(ziel.c_str(), W_OK) != 0)
            return scheitern(Systemfehler("Alte Datei schreiben", errno));
    }

    const std::array<unsigned char, DateiGroesse> bytes = DatenInBytes(daten);
    std::minstd_rand zufall(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)));
    std::string zwischen;
    int fd = -1;
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        zwischen = ZwischenName(ziel, static_cast<unsigned>(zufall()));
        fd = zugriff.Erzeugen(zwischen);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int fehler = errno;
        const std::string warum = Systemfehler("Neue Datei anlegen", fehler);
        if (altVorhanden && (fehler == EACCES || fehler == EPERM))
            return AnOrtSchreiben(zugriff, ziel, bytes, warum);
        return scheitern(warum);
    }

    // Ein Schritt scheiterte: die neue Datei verschwindet, die alte bleibt, wie sie war.
    auto verwerfen = [&](std::string warum) {
        if (fd >= 0)
            zugriff.Schliessen(fd);
        zugriff.Entfernen(zwischen);
        return scheitern(std::move(warum));
    };
    auto aufgeben = [&](const char *schritt, int fehler) {
        return verwerfen(Systemfehler(schritt, fehler));
    };

    // Eigentümer, Gruppe und Rechte der alten Datei, bevor ein Byte in der neuen steht. Den
    // Eigentümer zu setzen gelingt nur mit dem Recht dazu; sonst gehört die Datei uns.
    if (altVorhanden && (alt.st_uid != ::geteuid() || alt.st_gid != ::getegid()))
        (void)zugriff.EigentuemerSetzen(fd, alt.st_uid, alt.st_gid);
    if (zugriff.RechteSetzen(fd, rechte) != 0)
        return aufgeben("Rechte setzen", errno);
    if (!AllesSchreiben(zugriff, fd, bytes.data(), bytes.size()))
        return aufgeben("Schreiben", errno);
    if (altVorhanden && alt.st_size > static_cast<off_t>(DateiGroesse) && !RestKopieren(zugriff, ziel, fd, grund))
        return verwerfen(grund);
    if (zugriff.Synchronisieren(fd) != 0)
        return aufgeben("Auf die Platte bringen", errno);
    const int geschlossen = zugriff.Schliessen(fd);
    fd = -1;
    if (geschlossen != 0)
        return aufgeben("Schließen", errno);
    if (zugriff.Umbenennen(zwischen, ziel) != 0)
        return aufgeben("Ersetzen", errno);
    ergebnis.Ok = true;
    // Die neue Datei steht schon an ihrem Platz; nur ob das Umbenennen einen Absturz des Systems
    // übersteht, ist offen. Das gehört ins Protokoll, nicht in eine Fehlermeldung.
    if (zugriff.VerzeichnisSynchronisieren(Verzeichnis(ziel)) != 0)
        ergebnis.Hinweis = Systemfehler("Verzeichnis auf die Platte bringen", errno);
    return ergebnis;
}

void VerwaisteZwischendateienEntfernen(const std::string &pfad)
{
    std::string ziel;
    std::string grund;
    if (!ZielFinden(pfad, ziel, grund))
        return;
    const std::string verzeichnis = Verzeichnis(ziel);
    const std::string anfang = ZwischenAnfang(ziel);
    DIR *dir = ::opendir(verzeichnis.c_str());
    if (!dir)
        return;
    while (const dirent *eintrag = ::readdir(dir)) {
        const std::string_view name(eintrag->d_name);
        if (!name.starts_with(anfang))
            continue;
        // .quarn.dat.neu-PID-ZAHL: nur die Dateien von Prozessen, die es nicht mehr gibt.
        const std::string_view rest = name.substr(anfang.size());
        const std::size_t strich = rest.find('-');
        if (strich == 0 || strich == std::string_view::npos || strich + 1 == rest.size())
            continue;
        const auto nurZiffern = [](std::string_view text) {
            return text.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (!nurZiffern(rest.substr(0, strich)) || !nurZiffern(rest.substr(strich + 1)) || strich > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, strich))));
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        struct stat info {
        };
        if (::fstatat(::dirfd(dir), eintrag->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            (void)::unlinkat(::dirfd(dir), eintrag->d_name, 0);
    }
    ::closedir(dir);
}
