#include "persistence/datendatei.h"

#include "persistence/dateizugriff.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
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

std::string Systemfehler(const char *schritt, int fehler)
{
    return std::string(schritt) + ": " + std::strerror(fehler);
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

// Die Bytes der alten Datei hinter den 8463 Bytes, die beim Speichern erhalten bleiben.
bool AltenRestLesen(const std::string &ziel, std::vector<unsigned char> &rest, std::string &grund)
{
    const int fd = ::open(ziel.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        grund = Systemfehler("Alte Datei lesen", errno);
        return false;
    }
    bool ok = ::lseek(fd, static_cast<off_t>(DateiGroesse), SEEK_SET) >= 0;
    unsigned char puffer[65536];
    while (ok) {
        const ssize_t gelesen = ::read(fd, puffer, sizeof puffer);
        if (gelesen < 0 && errno == EINTR)
            continue;
        if (gelesen <= 0) {
            ok = gelesen == 0;
            break;
        }
        rest.insert(rest.end(), puffer, puffer + gelesen);
    }
    if (!ok)
        grund = Systemfehler("Alte Datei lesen", errno);
    ::close(fd);
    return ok;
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

std::string ZwischenName(const std::string &ziel, unsigned zahl)
{
    return Verzeichnis(ziel) + "/." + Dateiname(ziel) + ".neu-" + std::to_string(::getpid()) + "-"
        + std::to_string(zahl);
}

mode_t NeueRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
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
    std::vector<unsigned char> rest;
    struct stat alt {
    };
    const bool altVorhanden = ::stat(ziel.c_str(), &alt) == 0;
    if (altVorhanden) {
        // Nur eine normale Datei wird ersetzt; ein Gerät oder FIFO unter dem Namen bleibt unberührt.
        if (!S_ISREG(alt.st_mode))
            return scheitern(Systemfehler("Keine normale Datei", EINVAL));
        rechte = alt.st_mode & 07777;
        // Eine Datei, die sich nicht lesen ließ, hat beim Start Vorgaben ergeben: sie wird nicht
        // mit diesen überschrieben.
        if (::access(ziel.c_str(), R_OK) != 0)
            return scheitern(Systemfehler("Alte Datei lesen", errno));
        if (alt.st_size > static_cast<off_t>(DateiGroesse) && !AltenRestLesen(ziel, rest, grund))
            return scheitern(grund);
    }

    std::minstd_rand zufall(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)));
    std::string zwischen;
    int fd = -1;
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        zwischen = ZwischenName(ziel, static_cast<unsigned>(zufall()));
        fd = zugriff.Erzeugen(zwischen);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return scheitern(Systemfehler("Neue Datei anlegen", errno));

    auto aufgeben = [&](const char *schritt) {
        const int fehler = errno;
        if (fd >= 0)
            zugriff.Schliessen(fd);
        zugriff.Entfernen(zwischen);
        return scheitern(Systemfehler(schritt, fehler));
    };

    const std::array<unsigned char, DateiGroesse> bytes = DatenInBytes(daten);
    if (!AllesSchreiben(zugriff, fd, bytes.data(), bytes.size())
        || !AllesSchreiben(zugriff, fd, rest.data(), rest.size()))
        return aufgeben("Schreiben");
    if (zugriff.Synchronisieren(fd) != 0)
        return aufgeben("Auf die Platte bringen");
    if (zugriff.RechteSetzen(fd, rechte) != 0)
        return aufgeben("Rechte setzen");
    if (altVorhanden && (alt.st_uid != ::geteuid() || alt.st_gid != ::getegid()))
        (void)::fchown(fd, alt.st_uid, alt.st_gid); // gelingt nur mit dem Recht dazu; sonst gehört die Datei uns
    const int geschlossen = zugriff.Schliessen(fd);
    fd = -1;
    if (geschlossen != 0)
        return aufgeben("Schließen");
    if (zugriff.Umbenennen(zwischen, ziel) != 0)
        return aufgeben("Ersetzen");
    // Erst mit dem Verzeichnis ist das Umbenennen selbst auf der Platte.
    if (zugriff.VerzeichnisSynchronisieren(Verzeichnis(ziel)) != 0)
        return scheitern(Systemfehler("Verzeichnis auf die Platte bringen", errno));
    ergebnis.Ok = true;
    return ergebnis;
}
