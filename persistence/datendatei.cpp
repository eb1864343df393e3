// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "persistence/datendatei.h"

#include "persistence/dateizugriff.h"
#include "persistence/lesen.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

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

std::string Dateiname(const std::string &pfad)
{
    const std::size_t schraeg = pfad.rfind('/');
    return schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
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

// Legt eine neue Zwischendatei neben ziel an; liefert ihren Deskriptor, oder -1 mit errno.
int ZwischendateiErzeugen(TDateiZugriff &zugriff, const std::string &ziel, std::string &zwischen)
{
    static std::minstd_rand zufall(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)));
    int fd = -1;
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        zwischen = ZwischenName(ziel, static_cast<unsigned>(zufall()));
        fd = zugriff.Erzeugen(zwischen);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

mode_t NeueRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

// Kopiert die Bytes [von, bis) der Datei alt an dieselbe Stelle in ziel, ohne sie durch den Prozess
// zu lesen, wo der Kern es kann, und nur die Bereiche mit Daten: ein Loch bleibt ein Loch. Danach
// hat ziel die Länge bis.
bool BereichKopieren(TDateiZugriff &zugriff, int alt, int ziel, off_t von, off_t bis, std::string &grund)
{
    off_t pos = von;
    while (pos < bis) {
        off_t anfang = ::lseek(alt, pos, SEEK_DATA);
        if (anfang < 0 && errno == ENXIO)
            break; // hinter pos nur noch ein Loch
        off_t ende = anfang >= 0 ? ::lseek(alt, anfang, SEEK_HOLE) : -1;
        if (anfang < 0 || ende < 0) {
            // Ein Dateisystem ohne SEEK_DATA: alles als Daten.
            if (errno != EINVAL && errno != EOPNOTSUPP) {
                grund = Systemfehler("Alte Datei lesen", errno);
                return false;
            }
            anfang = pos;
            ende = bis;
        }
        ende = std::min(ende, bis);
        while (anfang < ende) {
            const ssize_t kopiert = zugriff.Kopieren(alt, ziel, anfang, static_cast<std::size_t>(ende - anfang));
            if (kopiert < 0 && errno == EINTR)
                continue;
            if (kopiert <= 0) {
                // 0: die alte Datei ist unterwegs kürzer geworden; ihr Rest fehlte der Kopie.
                grund = Systemfehler("Rest übernehmen", kopiert == 0 ? EIO : errno);
                return false;
            }
            anfang += kopiert;
        }
        pos = ende;
    }
    if (::ftruncate(ziel, bis) != 0) {
        grund = Systemfehler("Länge setzen", errno);
        return false;
    }
    return true;
}

// Überträgt alle erweiterten Attribute (und damit auch die ACL) von alt auf neu. false, wenn eines
// sich nicht lesen oder setzen lässt; grund sagt welches.
bool AttributeKopieren(TDateiZugriff &zugriff, int alt, int neu, std::string &grund)
{
    ssize_t laenge = ::flistxattr(alt, nullptr, 0);
    if (laenge < 0) {
        if (errno == ENOTSUP)
            return true; // ein Dateisystem ohne Attribute hat keine zu übertragen
        grund = Systemfehler("Attribute lesen", errno);
        return false;
    }
    std::vector<char> namen(static_cast<std::size_t>(laenge));
    laenge = laenge > 0 ? ::flistxattr(alt, namen.data(), namen.size()) : 0;
    if (laenge < 0) {
        grund = Systemfehler("Attribute lesen", errno);
        return false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(laenge);) {
        const std::string name(namen.data() + i);
        i += name.size() + 1;
        const ssize_t groesse = ::fgetxattr(alt, name.c_str(), nullptr, 0);
        std::vector<char> wert(static_cast<std::size_t>(std::max<ssize_t>(groesse, 0)));
        const ssize_t gelesen = groesse > 0 ? ::fgetxattr(alt, name.c_str(), wert.data(), wert.size()) : groesse;
        if (gelesen < 0) {
            grund = Systemfehler(("Attribut " + name + " lesen").c_str(), errno);
            return false;
        }
        if (zugriff.AttributSetzen(neu, name, wert.data(), static_cast<std::size_t>(gelesen)) != 0) {
            grund = Systemfehler(("Attribut " + name + " übertragen").c_str(), errno);
            return false;
        }
    }
    return true;
}

bool Gleiche(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Legt neben ziel eine vollständige Kopie der alten Datei an (ziel + "~"), sicher auf der Platte.
// Erlaubt das Verzeichnis keine neue Datei, gibt es keine Kopie: sicherung bleibt leer, das
// Ergebnis ist trotzdem true.
// Ein Leser hält seine Lesesperre nur, solange er einmal liest. Hängt einer, hängt das Fenster
// nicht mit: nach SperrGeduld scheitert das Speichern (errno EAGAIN), und die nächste Änderung
// oder das Schließen versucht es wieder.
constexpr auto SperrGeduld = std::chrono::seconds(2);

int SchreibsperreNehmen(int fd, struct flock &sperre)
{
    const auto ende = std::chrono::steady_clock::now() + SperrGeduld;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &sperre) == 0)
            return 0;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= ende) {
            errno = EAGAIN;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool SicherungAnlegen(
    TDateiZugriff &zugriff, const std::string &ziel, int alt, off_t laenge, std::string &sicherung, std::string &grund)
{
    std::string zwischen;
    const int fd = ZwischendateiErzeugen(zugriff, ziel, zwischen);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return true;
        grund = Systemfehler("Sicherungskopie anlegen", errno);
        return false;
    }
    const char *schritt = nullptr;
    int fehler = 0;
    if (!BereichKopieren(zugriff, alt, fd, 0, laenge, grund)) {
        schritt = "";
    } else if (zugriff.Synchronisieren(fd) != 0) {
        schritt = "Sicherungskopie auf die Platte bringen";
        fehler = errno;
    }
    if (zugriff.Schliessen(fd) != 0 && !schritt) {
        schritt = "Sicherungskopie schließen";
        fehler = errno;
    }
    const std::string name = ziel + SicherungsEndung;
    if (!schritt && zugriff.Umbenennen(zwischen, name) != 0) {
        schritt = "Sicherungskopie benennen";
        fehler = errno;
    }
    if (schritt) {
        if (*schritt)
            grund = Systemfehler(schritt, fehler);
        zugriff.Entfernen(zwischen);
        return false;
    }
    (void)zugriff.VerzeichnisSynchronisieren(Verzeichnis(ziel));
    sicherung = name;
    return true;
}

// Schreibt die 8463 Bytes an den Platz der alten Datei, die dabei dieselbe bleibt (Inode, Links,
// Eigentümer, Attribute). Die Datei wird nie kürzer, ihr Rest bleibt stehen.
TSpeicherErgebnis AnOrtSchreiben(TDateiZugriff &zugriff,
    const std::string &ziel,
    const struct stat &alt,
    const std::array<unsigned char, DateiGroesse> &bytes,
    const std::string &warum)
{
    TSpeicherErgebnis ergebnis;
    const int fd = zugriff.Oeffnen(ziel);
    if (fd < 0) {
        ergebnis.Grund = warum + "; " + Systemfehler("Alte Datei zum Schreiben öffnen", errno);
        return ergebnis;
    }
    const int lesen = ::open(ziel.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    struct stat offen {
    };
    struct stat gelesen {
    };
    const char *schritt = nullptr;
    int fehler = 0;
    std::string grund;
    std::string sicherung;
    if (lesen < 0) {
        schritt = "Alte Datei lesen";
        fehler = errno;
    } else if (::fstat(fd, &offen) != 0 || ::fstat(lesen, &gelesen) != 0 || !Gleiche(offen, alt)
        || !Gleiche(gelesen, alt) || !S_ISREG(offen.st_mode)) {
        // Unter dem Namen steht inzwischen eine andere Datei; sie bleibt unberührt.
        schritt = "Alte Datei prüfen";
        fehler = ESTALE;
    } else {
        // Solange die Bytes geschrieben werden, wartet ein Leser mit Lesesperre; ohne Sperren im
        // Dateisystem gibt es auch die Lesesperre nicht. Die Sperre kommt vor der Sicherungskopie:
        // wartet das Speichern vergeblich auf einen Leser, bleibt keine Kopie zurück.
        struct flock sperre {
        };
        sperre.l_type = F_WRLCK;
        sperre.l_whence = SEEK_SET;
        if (SchreibsperreNehmen(fd, sperre) != 0 && errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP) {
            schritt = errno == EAGAIN ? "Warten auf ein Programm, das die Datei liest" : "Sperren";
            fehler = errno;
        } else if (!SicherungAnlegen(zugriff, ziel, lesen, gelesen.st_size, sicherung, grund)) {
            schritt = "";
        } else if (!AllesSchreiben(zugriff, fd, bytes.data(), bytes.size())) {
            schritt = "An Ort und Stelle schreiben";
            fehler = errno;
        } else if (zugriff.Synchronisieren(fd) != 0) {
            schritt = "Auf die Platte bringen";
            fehler = errno;
        }
    }
    if (lesen >= 0)
        ::close(lesen);
    if (zugriff.Schliessen(fd) != 0 && !schritt) {
        schritt = "Schließen";
        fehler = errno;
    }
    if (schritt) {
        // Steht eine Kopie daneben, ist die Datei vielleicht halb geschrieben: die Kopie bleibt.
        ergebnis.Grund = warum + "; " + (*schritt ? Systemfehler(schritt, fehler) : grund);
        if (!sicherung.empty())
            ergebnis.Grund += "; die alte Datei steht in " + Dateiname(sicherung);
        return ergebnis;
    }
    ergebnis.Ok = true;
    ergebnis.Hinweis = warum + ": an Ort und Stelle geschrieben";
    if (sicherung.empty())
        ergebnis.Hinweis += ", ohne Sicherungskopie";
    else if (zugriff.Entfernen(sicherung) != 0)
        ergebnis.Hinweis += "; " + Systemfehler("Sicherungskopie entfernen", errno);
    return ergebnis;
}

const char *Art(mode_t modus)
{
    if (S_ISDIR(modus))
        return "ein Verzeichnis";
    if (S_ISFIFO(modus))
        return "eine benannte Pipe";
    if (S_ISCHR(modus) || S_ISBLK(modus))
        return "ein Gerät";
    if (S_ISSOCK(modus))
        return "ein Socket";
    return "keine normale Datei";
}

} // namespace

void DatenAusBytes(TGleitzeitDaten &daten, std::span<const unsigned char> bytes)
{
    daten.Vorbelegen();
    TLeser leser(bytes);
    leser.Ueberspringen(KopfLaenge(bytes));
    Einlesen(daten, leser);
    Ausbessern(daten);
}

std::size_t KopfLaenge(std::span<const unsigned char> bytes)
{
    if (bytes.empty() || bytes[0] != KopfMarke)
        return 0;
    return std::min(bytes.size(), DateiKopfGroesse);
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

bool DateiZielFinden(const std::string &pfad, std::string &ziel, std::string &grund)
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
        struct stat verzeichnis {
        };
        if (::stat(Verzeichnis(ziel).c_str(), &verzeichnis) != 0) {
            grund = Systemfehler("Verzeichnis prüfen", errno);
            return false;
        }
        const bool gemeinsam = (verzeichnis.st_mode & S_ISVTX) && (verzeichnis.st_mode & S_IWOTH);
        if (gemeinsam && info.st_uid != ::geteuid() && info.st_uid != 0) {
            grund = "Link " + ziel
                + " gehört einem anderen Benutzer und liegt in einem Verzeichnis, in das jeder "
                  "schreiben darf; ihm wird nicht gefolgt";
            return false;
        }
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

TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad)
{
    std::string grund;
    return DatenLaden(daten, pfad, grund);
}

TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad, std::string &grund)
{
    daten.Vorbelegen();
    std::string ziel;
    if (!DateiZielFinden(pfad, ziel, grund))
        return TLadeErgebnis::Unlesbar;
    // O_NONBLOCK, damit ein FIFO unter dem Namen den Start nicht aufhält; O_NOFOLLOW, damit
    // zwischen dem Prüfen der Links und dem Öffnen kein neuer dazukommt.
    const int fd = ::open(ziel.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT)
            return TLadeErgebnis::Vorgaben;
        grund = Systemfehler("Öffnen", errno);
        return TLadeErgebnis::Unlesbar;
    }
    struct stat info {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        grund = info.st_mode ? std::string("Keine normale Datei, sondern ") + Art(info.st_mode)
                             : Systemfehler("Prüfen", errno);
        ::close(fd);
        return TLadeErgebnis::Unlesbar;
    }
    std::array<unsigned char, DateiGroesse> puffer {};
    std::size_t gelesen = 0;
    const int fehler = DateiBytesLesen(fd, puffer, gelesen);
    ::close(fd);
    if (fehler != 0) {
        grund = Systemfehler("Lesen", fehler);
        return TLadeErgebnis::Unlesbar;
    }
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
    if (!DateiZielFinden(pfad, ziel, grund))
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
        // Eine schreibgeschützte Datei bleibt, wie sie ist; das Umbenennen fragte nicht nach ihr,
        // und root ließe auch access durch.
        if ((alt.st_mode & 0222) == 0)
            return scheitern(Systemfehler("Alte Datei schreiben", EACCES));
        if (::access(ziel.c_str(), W_OK) != 0)
            return scheitern(Systemfehler("Alte Datei schreiben", errno));
    }

    const std::array<unsigned char, DateiGroesse> bytes = DatenInBytes(daten);
    if (altVorhanden && alt.st_nlink > 1)
        return AnOrtSchreiben(zugriff, ziel, alt, bytes, "Die Datei hat weitere harte Links");

    std::string zwischen;
    int fd = ZwischendateiErzeugen(zugriff, ziel, zwischen);
    if (fd < 0) {
        const int fehler = errno;
        const std::string warum = Systemfehler("Neue Datei anlegen", fehler);
        if (altVorhanden && (fehler == EACCES || fehler == EPERM))
            return AnOrtSchreiben(zugriff, ziel, alt, bytes, warum);
        return scheitern(warum);
    }

    int altFd = -1;
    // Ein Schritt scheiterte: die neue Datei verschwindet, die alte bleibt, wie sie war.
    auto verwerfen = [&](std::string warum) {
        if (fd >= 0)
            zugriff.Schliessen(fd);
        if (altFd >= 0)
            ::close(altFd);
        zugriff.Entfernen(zwischen);
        return scheitern(std::move(warum));
    };
    auto aufgeben = [&](const char *schritt, int fehler) {
        return verwerfen(Systemfehler(schritt, fehler));
    };
    // Was die neue Datei nicht mitbekommen kann, behält die alte an Ort und Stelle.
    auto anOrt = [&](const std::string &warum) {
        (void)verwerfen({});
        return AnOrtSchreiben(zugriff, ziel, alt, bytes, warum);
    };

    // Eigentümer, Gruppe, Rechte und Attribute der alten Datei, bevor ein Byte in der neuen steht.
    if (altVorhanden) {
        altFd = ::open(ziel.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (altFd < 0)
            return aufgeben("Alte Datei lesen", errno);
        struct stat offen {
        };
        if (::fstat(altFd, &offen) != 0 || !Gleiche(offen, alt))
            return aufgeben("Alte Datei prüfen", ESTALE);
        struct stat neu {
        };
        if (::fstat(fd, &neu) != 0)
            return aufgeben("Neue Datei prüfen", errno);
        if ((neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid)
            && zugriff.EigentuemerSetzen(fd, alt.st_uid, alt.st_gid) != 0)
            return anOrt(Systemfehler("Eigentümer und Gruppe übertragen", errno));
    }
    if (zugriff.RechteSetzen(fd, rechte) != 0)
        return aufgeben("Rechte setzen", errno);
    if (altVorhanden && !AttributeKopieren(zugriff, altFd, fd, grund))
        return anOrt(grund);
    if (!AllesSchreiben(zugriff, fd, bytes.data(), bytes.size()))
        return aufgeben("Schreiben", errno);
    if (altVorhanden && alt.st_size > static_cast<off_t>(DateiGroesse)
        && !BereichKopieren(zugriff, altFd, fd, static_cast<off_t>(DateiGroesse), alt.st_size, grund))
        return verwerfen(grund);
    if (altFd >= 0) {
        ::close(altFd);
        altFd = -1;
    }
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
    if (!DateiZielFinden(pfad, ziel, grund))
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
