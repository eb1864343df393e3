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
#include <pwd.h>
#include <random>
#include <signal.h>
#include <sys/file.h>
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
std::string ZwischenAnfang(const std::string &name)
{
    // Angehängt statt "." + …: GCC 12 warnt bei -O3 fälschlich vor überlappendem memcpy.
    std::string anfang(1, '.');
    anfang += name;
    anfang += ".neu-";
    return anfang;
}

std::minstd_rand &Zufall()
{
    static std::minstd_rand zufall(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)));
    return zufall;
}

std::string Zahlen()
{
    return std::to_string(::getpid()) + "-" + std::to_string(static_cast<unsigned>(Zufall()()));
}

// Legt eine neue Zwischendatei neben name an; liefert ihren Deskriptor, oder -1 mit errno.
int ZwischendateiErzeugen(TDateiZugriff &zugriff, int verzeichnis, const std::string &name, std::string &zwischen)
{
    int fd = -1;
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        zwischen = ZwischenAnfang(name) + Zahlen();
        fd = zugriff.Erzeugen(verzeichnis, zwischen);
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

std::string Benutzer(uid_t uid)
{
    passwd eintrag {};
    passwd *gefunden = nullptr;
    std::vector<char> puffer(4096);
    if (::getpwuid_r(uid, &eintrag, puffer.data(), puffer.size(), &gefunden) == 0 && gefunden)
        return gefunden->pw_name;
    return "Benutzer " + std::to_string(uid);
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
    if (S_ISLNK(modus))
        return "ein Link";
    if (S_ISREG(modus))
        return "eine Datei";
    return "keine normale Datei";
}

// Wohin der Link unter pfad zeigt; leer, wenn er sich nicht lesen lässt.
std::string Verweis(const std::string &pfad, off_t laenge)
{
    std::vector<char> puffer(static_cast<std::size_t>(laenge > 0 ? laenge : 255) + 1);
    const ssize_t gelesen = ::readlink(pfad.c_str(), puffer.data(), puffer.size());
    if (gelesen < 0 || static_cast<std::size_t>(gelesen) >= puffer.size())
        return {};
    return std::string(puffer.data(), static_cast<std::size_t>(gelesen));
}

// Legt neben der Datei eine vollständige Kopie der Bytes aus alt an, sicher auf der Platte, unter
// einem Namen, den dort noch nichts trägt: erst als Zwischendatei, dann ohne zu ersetzen umbenannt,
// so steht unter dem Namen der Sicherung nie eine halbe Kopie. Erlaubt das Verzeichnis keine neue
// Datei, gibt es keine Kopie: sicherung bleibt leer, das Ergebnis ist trotzdem true.
bool SicherungAnlegen(TDateiZugriff &zugriff,
    const TDateiBindung &bindung,
    int alt,
    off_t laenge,
    std::string &sicherung,
    struct stat &stand,
    std::string &grund)
{
    std::string zwischen;
    const int fd = ZwischendateiErzeugen(zugriff, bindung.Verzeichnis, bindung.Name, zwischen);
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
    } else if (::fstat(fd, &stand) != 0) {
        schritt = "Sicherungskopie prüfen";
        fehler = errno;
    }
    if (zugriff.Schliessen(fd) != 0 && !schritt) {
        schritt = "Sicherungskopie schließen";
        fehler = errno;
    }
    std::string name;
    if (!schritt) {
        int ergebnis = -1;
        for (int versuch = 0; versuch < 100; ++versuch) {
            name = bindung.Name + SicherungsAnfang + Zahlen();
            ergebnis = zugriff.Umbenennen(bindung.Verzeichnis, zwischen, name, false);
            if (ergebnis == 0 || errno != EEXIST)
                break;
        }
        if (ergebnis != 0) {
            schritt = "Sicherungskopie benennen";
            fehler = errno;
        }
    }
    if (schritt) {
        if (*schritt)
            grund = Systemfehler(schritt, fehler);
        zugriff.Entfernen(bindung.Verzeichnis, zwischen);
        return false;
    }
    (void)zugriff.VerzeichnisSynchronisieren(bindung.Verzeichnis);
    sicherung = name;
    return true;
}

// Schreibt die 8463 Bytes an den Platz der gehaltenen Datei, die dabei dieselbe bleibt (Inode,
// Links, Eigentümer, Attribute). Die Datei wird nie kürzer, ihr Rest bleibt stehen.
TSpeicherErgebnis AnOrtSchreiben(TDateiZugriff &zugriff,
    const TDateiBindung &bindung,
    const struct stat &alt,
    const std::array<unsigned char, DateiGroesse> &bytes,
    const std::string &warum)
{
    TSpeicherErgebnis ergebnis;
    const int fd = zugriff.Oeffnen(bindung.Verzeichnis, bindung.Name);
    if (fd < 0) {
        ergebnis.Grund = warum + "; " + Systemfehler("Alte Datei zum Schreiben öffnen", errno);
        return ergebnis;
    }
    const int lesen = bindung.Datei;
    struct stat offen {
    };
    const char *schritt = nullptr;
    int fehler = 0;
    std::string grund;
    std::string sicherung;
    struct stat sicherungStand {
    };
    if (::fstat(fd, &offen) != 0 || !Gleiche(offen, alt) || !S_ISREG(offen.st_mode)) {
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
        } else if (!SicherungAnlegen(zugriff, bindung, lesen, offen.st_size, sicherung, sicherungStand, grund)) {
            schritt = "";
        } else if (!AllesSchreiben(zugriff, fd, bytes.data(), bytes.size())) {
            schritt = "An Ort und Stelle schreiben";
            fehler = errno;
        } else if (zugriff.Synchronisieren(fd) != 0) {
            schritt = "Auf die Platte bringen";
            fehler = errno;
        }
    }
    if (zugriff.Schliessen(fd) != 0 && !schritt) {
        schritt = "Schließen";
        fehler = errno;
    }
    if (schritt) {
        // Steht eine Kopie daneben, ist die Datei vielleicht halb geschrieben: die Kopie bleibt.
        ergebnis.Grund = warum + "; " + (*schritt ? Systemfehler(schritt, fehler) : grund);
        if (!sicherung.empty())
            ergebnis.Grund += "; die alte Datei steht in " + sicherung;
        return ergebnis;
    }
    ergebnis.Ok = true;
    ergebnis.Hinweis = warum + ": an Ort und Stelle geschrieben";
    if (sicherung.empty()) {
        ergebnis.Hinweis += ", ohne Sicherungskopie";
    } else {
        // Entfernt wird nur die eigene Kopie: steht unter ihrem Namen etwas anderes, bleibt es.
        struct stat jetzt {
        };
        if (zugriff.Status(bindung.Verzeichnis, sicherung, jetzt) != 0 || !Gleiche(jetzt, sicherungStand))
            ergebnis.Hinweis += "; unter dem Namen der Sicherungskopie " + sicherung + " steht etwas anderes";
        else if (zugriff.Entfernen(bindung.Verzeichnis, sicherung) != 0)
            ergebnis.Hinweis += "; " + Systemfehler("Sicherungskopie entfernen", errno);
    }
    return ergebnis;
}

} // namespace

TDateiBindung::TDateiBindung(std::string pfad)
    : Pfad(std::move(pfad))
{
}

TDateiBindung::~TDateiBindung()
{
    Schliessen();
}

void TDateiBindung::Schliessen()
{
    for (int *offen : { &Datei, &Verzeichnis }) {
        if (*offen >= 0)
            ::close(*offen);
        *offen = -1;
    }
}

bool TDateiBindung::Binden(std::string &grund)
{
    Schliessen();
    Links.clear();
    Fehler.clear();
    VerzeichnisFehler = 0;
    DateiFehler = 0;
    Vorhanden = false;
    Stand = {};
    m_gebunden = true;
    const bool erlaubt = DateiZielFinden(Pfad, Ziel, Links, grund);
    if (!erlaubt)
        Fehler = grund;
    // Auch bei einem Link, dem nicht gefolgt wird: sein Verzeichnis, damit die Sperre es sperrt.
    Name = Dateiname(Ziel);
    Verzeichnis = ::open(::Verzeichnis(Ziel).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Verzeichnis < 0) {
        VerzeichnisFehler = errno;
        if (VerzeichnisFehler == ENOENT)
            return erlaubt; // es gibt weder Verzeichnis noch Datei: Vorgaben, Speichern scheitert
        // Ein Verzeichnis, das sich nur durchsuchen lässt, reicht zum Lesen und Schreiben der Datei.
        Verzeichnis = ::open(::Verzeichnis(Ziel).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (Verzeichnis < 0) {
            grund = Systemfehler("Verzeichnis der Datendatei öffnen", errno);
            Fehler = grund;
            return false;
        }
    }
    if (!erlaubt)
        return false;
    struct stat info {
    };
    if (::fstatat(Verzeichnis, Name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return true;
        grund = Systemfehler("Datei prüfen", errno);
        Fehler = grund;
        return false;
    }
    Vorhanden = true;
    Stand = info;
    if (!S_ISREG(info.st_mode))
        return true; // das Laden sagt, was dort steht; geöffnet wird nur eine normale Datei
    // O_NONBLOCK, damit nichts den Start aufhält; O_NOFOLLOW, damit zwischen dem Prüfen der Links
    // und dem Öffnen kein neuer dazukommt.
    Datei = ::openat(Verzeichnis, Name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (Datei < 0) {
        DateiFehler = errno;
        return true;
    }
    if (::fstat(Datei, &Stand) != 0) {
        DateiFehler = errno;
        ::close(Datei);
        Datei = -1;
    }
    return true;
}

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
    std::vector<TDateiBindung::TLink> links;
    return DateiZielFinden(pfad, ziel, links, grund);
}

bool DateiZielFinden(
    const std::string &pfad, std::string &ziel, std::vector<TDateiBindung::TLink> &links, std::string &grund)
{
    ziel = pfad;
    links.clear();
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
        if (info.st_uid != ::geteuid() && info.st_uid != 0) {
            grund = "Link " + ziel + " gehört " + Benutzer(info.st_uid)
                + ", nicht uns oder root: jeder, der in sein Verzeichnis schreiben darf, könnte ihn "
                  "gelegt haben; ihm wird nicht gefolgt";
            return false;
        }
        const std::string verweis = Verweis(ziel, info.st_size);
        if (verweis.empty()) {
            grund = Systemfehler("Link lesen", errno ? errno : ENAMETOOLONG);
            return false;
        }
        links.push_back({ ziel, info.st_dev, info.st_ino, verweis });
        ziel = verweis.front() == '/' ? verweis : Verzeichnis(ziel) + "/" + verweis;
    }
    grund = Systemfehler("Link folgen", ELOOP);
    return false;
}

TWechsel WechselPruefen(const TDateiBindung &bindung, TDateiZugriff &zugriff, std::string &beschreibung)
{
    // Der Weg über die Links: jeder noch derselbe, mit demselben Ziel, und kein neuer dazu.
    std::string ziel;
    std::vector<TDateiBindung::TLink> links;
    std::string grund;
    if (!DateiZielFinden(bindung.Pfad, ziel, links, grund)) {
        beschreibung = grund;
        return TWechsel::Anders;
    }
    for (std::size_t i = 0; i < std::max(links.size(), bindung.Links.size()); ++i) {
        if (i >= links.size()) {
            beschreibung = bindung.Links[i].Pfad + " ist kein Link auf " + bindung.Links[i].Verweis + " mehr";
            return TWechsel::Anders;
        }
        const TDateiBindung::TLink &jetzt = links[i];
        if (i >= bindung.Links.size()) {
            beschreibung = jetzt.Pfad + " ist jetzt ein Link auf " + jetzt.Verweis;
            return TWechsel::Anders;
        }
        const TDateiBindung::TLink &vorher = bindung.Links[i];
        if (jetzt.Verweis != vorher.Verweis || jetzt.Geraet != vorher.Geraet || jetzt.Inode != vorher.Inode) {
            beschreibung = jetzt.Pfad + " zeigt jetzt auf " + jetzt.Verweis + " statt auf " + vorher.Verweis;
            return TWechsel::Anders;
        }
    }
    // Und im Verzeichnis, das die Bindung hält, unter dem Namen die gehaltene Datei.
    struct stat info {
    };
    if (zugriff.Status(bindung.Verzeichnis, bindung.Name, info) != 0) {
        if (errno != ENOENT) {
            beschreibung = Systemfehler("Datei prüfen", errno);
            return TWechsel::Unpruefbar;
        }
        return bindung.Vorhanden ? TWechsel::Geloescht : TWechsel::Keiner;
    }
    const std::string wer = info.st_uid == ::geteuid() ? std::string() : ", die " + Benutzer(info.st_uid) + " gehört";
    if (!bindung.Vorhanden) {
        beschreibung = "unter dem Namen " + bindung.Ziel + " ist inzwischen " + Art(info.st_mode) + wer
            + " angelegt worden; beim Start war dort keine Datei";
        return TWechsel::Anders;
    }
    if (Gleiche(info, bindung.Stand))
        return TWechsel::Keiner;
    beschreibung = "unter dem Namen " + bindung.Ziel + " steht jetzt " + Art(info.st_mode) + wer
        + ", nicht mehr die Datei, die beim Start geladen wurde";
    return TWechsel::Anders;
}

TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad)
{
    std::string grund;
    return DatenLaden(daten, pfad, grund);
}

TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad, std::string &grund)
{
    TDateiBindung bindung(pfad);
    return DatenLaden(daten, bindung, grund);
}

TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, TDateiBindung &bindung, std::string &grund)
{
    daten.Vorbelegen();
    if (!bindung.Gebunden())
        (void)bindung.Binden(grund);
    if (!bindung.Fehler.empty()) {
        grund = bindung.Fehler;
        return TLadeErgebnis::Unlesbar;
    }
    if (!bindung.Vorhanden)
        return TLadeErgebnis::Vorgaben;
    if (!S_ISREG(bindung.Stand.st_mode)) {
        grund = std::string("Keine normale Datei, sondern ") + Art(bindung.Stand.st_mode);
        return TLadeErgebnis::Unlesbar;
    }
    if (bindung.Datei < 0) {
        grund = Systemfehler("Öffnen", bindung.DateiFehler);
        return TLadeErgebnis::Unlesbar;
    }
    std::array<unsigned char, DateiGroesse> puffer {};
    std::size_t gelesen = 0;
    // Durch den Deskriptor, den die Bindung hält: gelesen wird genau die gebundene Datei.
    if (const int fehler = DateiBytesLesen(bindung.Datei, puffer, gelesen); fehler != 0) {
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
    TDateiBindung bindung(pfad);
    return DatenSpeichern(daten, bindung, zugriff);
}

TSpeicherErgebnis DatenSpeichern(const TGleitzeitDaten &daten, TDateiBindung &bindung)
{
    TDateiZugriff posix;
    return DatenSpeichern(daten, bindung, posix);
}

TSpeicherErgebnis DatenSpeichern(const TGleitzeitDaten &daten, TDateiBindung &bindung, TDateiZugriff &zugriff)
{
    TSpeicherErgebnis ergebnis;
    auto scheitern = [&](std::string grund) {
        ergebnis.Ok = false;
        ergebnis.Grund = std::move(grund);
        return ergebnis;
    };

    std::string grund;
    if (!bindung.Gebunden())
        (void)bindung.Binden(grund);
    if (!bindung.Fehler.empty())
        return scheitern(bindung.Fehler);
    if (bindung.Verzeichnis < 0)
        return scheitern(Systemfehler("Verzeichnis der Datendatei öffnen", bindung.VerzeichnisFehler));
    const int verzeichnis = bindung.Verzeichnis;
    const std::string &name = bindung.Name;

    std::string wechsel;
    const TWechsel vorher = WechselPruefen(bindung, zugriff, wechsel);
    if (vorher == TWechsel::Unpruefbar)
        return scheitern(wechsel);
    if (vorher == TWechsel::Anders) {
        ergebnis.Gewechselt = true;
        return scheitern(wechsel);
    }
    // Steht die gehaltene Datei noch unter dem Namen, wird sie ersetzt; ist sie gelöscht, entsteht
    // sie neu mit allem, was sie hatte; war keine da, eine neue mit den Rechten der umask.
    const bool altVorhanden = bindung.Vorhanden && vorher == TWechsel::Keiner;
    struct stat alt = bindung.Stand;
    mode_t rechte = NeueRechte();
    if (bindung.Vorhanden) {
        // Eine Datei, die sich nicht lesen ließ, hat beim Start Vorgaben ergeben: sie wird nicht
        // mit diesen überschrieben.
        if (bindung.Datei < 0)
            return scheitern(Systemfehler("Alte Datei lesen", bindung.DateiFehler ? bindung.DateiFehler : EINVAL));
        // Wie sie jetzt ist: Links, Rechte und Eigentümer können sich seit dem Laden geändert haben.
        if (::fstat(bindung.Datei, &alt) != 0)
            return scheitern(Systemfehler("Alte Datei prüfen", errno));
        // Nur eine normale Datei wird ersetzt; ein Gerät oder FIFO unter dem Namen bleibt unberührt.
        if (!S_ISREG(alt.st_mode))
            return scheitern(Systemfehler("Keine normale Datei", EINVAL));
        rechte = alt.st_mode & 07777;
    }
    if (altVorhanden) {
        if (::faccessat(verzeichnis, name.c_str(), R_OK, 0) != 0)
            return scheitern(Systemfehler("Alte Datei lesen", errno));
        // Eine schreibgeschützte Datei bleibt, wie sie ist; das Umbenennen fragte nicht nach ihr,
        // und root ließe auch access durch.
        if ((alt.st_mode & 0222) == 0)
            return scheitern(Systemfehler("Alte Datei schreiben", EACCES));
        if (::faccessat(verzeichnis, name.c_str(), W_OK, 0) != 0)
            return scheitern(Systemfehler("Alte Datei schreiben", errno));
    }

    const std::array<unsigned char, DateiGroesse> bytes = DatenInBytes(daten);
    if (altVorhanden && alt.st_nlink > 1)
        return AnOrtSchreiben(zugriff, bindung, alt, bytes, "Die Datei hat weitere harte Links");

    std::string zwischen;
    int fd = ZwischendateiErzeugen(zugriff, verzeichnis, name, zwischen);
    if (fd < 0) {
        const int fehler = errno;
        const std::string warum = Systemfehler("Neue Datei anlegen", fehler);
        if (altVorhanden && (fehler == EACCES || fehler == EPERM))
            return AnOrtSchreiben(zugriff, bindung, alt, bytes, warum);
        return scheitern(warum);
    }

    int halten = -1;
    // Ein Schritt scheiterte: die neue Datei verschwindet, die alte bleibt, wie sie war.
    auto verwerfen = [&](std::string warum) {
        if (fd >= 0)
            zugriff.Schliessen(fd);
        if (halten >= 0)
            ::close(halten);
        zugriff.Entfernen(verzeichnis, zwischen);
        return scheitern(std::move(warum));
    };
    auto aufgeben = [&](const char *schritt, int fehler) {
        return verwerfen(Systemfehler(schritt, fehler));
    };
    // Was die neue Datei nicht mitbekommen kann, behält die alte an Ort und Stelle.
    auto anOrt = [&](const std::string &warum) {
        (void)verwerfen({});
        return AnOrtSchreiben(zugriff, bindung, alt, bytes, warum);
    };

    // Eigentümer, Gruppe, Rechte und Attribute der alten Datei, bevor ein Byte in der neuen steht.
    struct stat neu {
    };
    if (::fstat(fd, &neu) != 0)
        return aufgeben("Neue Datei prüfen", errno);
    if (bindung.Vorhanden && (neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid)
        && zugriff.EigentuemerSetzen(fd, alt.st_uid, alt.st_gid) != 0) {
        const std::string warum = Systemfehler("Eigentümer und Gruppe übertragen", errno);
        if (altVorhanden)
            return anOrt(warum);
        // Die gelöschte Datei gehörte einem anderen: die neue bekommt wenigstens ihre Gruppe.
        if (neu.st_gid != alt.st_gid && zugriff.EigentuemerSetzen(fd, static_cast<uid_t>(-1), alt.st_gid) != 0)
            rechte &= 0700;
        ergebnis.Hinweis = warum;
    }
    if (zugriff.RechteSetzen(fd, rechte) != 0)
        return aufgeben("Rechte setzen", errno);
    if (bindung.Vorhanden && !AttributeKopieren(zugriff, bindung.Datei, fd, grund)) {
        if (altVorhanden)
            return anOrt(grund);
        ergebnis.Hinweis += (ergebnis.Hinweis.empty() ? "" : "; ") + grund;
    }
    if (!AllesSchreiben(zugriff, fd, bytes.data(), bytes.size()))
        return aufgeben("Schreiben", errno);
    if (bindung.Vorhanden && alt.st_size > static_cast<off_t>(DateiGroesse)
        && !BereichKopieren(zugriff, bindung.Datei, fd, static_cast<off_t>(DateiGroesse), alt.st_size, grund))
        return verwerfen(grund);
    if (zugriff.Synchronisieren(fd) != 0)
        return aufgeben("Auf die Platte bringen", errno);
    // Die neue Datei ist die, die die Bindung danach hält: zum Lesen offen und, wo die Sperre der
    // Datei gilt, gesperrt, bevor sie die alte ersetzt. So gibt es keinen Augenblick, in dem unter
    // dem Namen eine ungesperrte Datei steht.
    halten = ::openat(verzeichnis, zwischen.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    struct stat gehalten {
    };
    if (halten < 0)
        return aufgeben("Neue Datei zum Lesen öffnen", errno);
    if (::fstat(halten, &gehalten) != 0 || !Gleiche(gehalten, neu))
        return aufgeben("Neue Datei prüfen", ESTALE);
    if (bindung.DateiSperren && ::flock(halten, LOCK_EX | LOCK_NB) != 0)
        return aufgeben("Neue Datei sperren", errno);
    const int geschlossen = zugriff.Schliessen(fd);
    fd = -1;
    if (geschlossen != 0)
        return aufgeben("Schließen", errno);
    // Noch einmal unmittelbar davor: führt der Name noch dorthin, wo er beim Prüfen hinführte?
    if (WechselPruefen(bindung, zugriff, wechsel) != vorher) {
        ergebnis.Gewechselt = true;
        return verwerfen(wechsel.empty() ? "quarn.dat hat sich während des Speicherns geändert" : wechsel);
    }
    if (zugriff.Umbenennen(verzeichnis, zwischen, name, altVorhanden) != 0) {
        const int fehler = errno;
        if (!altVorhanden && fehler == EEXIST) {
            ergebnis.Gewechselt = true;
            return verwerfen(
                "unter dem Namen " + bindung.Ziel + " ist während des Speicherns eine Datei angelegt worden");
        }
        return aufgeben("Ersetzen", fehler);
    }
    if (bindung.Datei >= 0)
        ::close(bindung.Datei);
    bindung.Datei = halten;
    bindung.Stand = gehalten;
    bindung.DateiFehler = 0;
    if (bindung.Vorhanden && !altVorhanden) {
        const std::string neuAngelegt =
            bindung.Ziel + " war gelöscht und ist neu angelegt, mit den Rechten der geladenen Datei";
        ergebnis.Hinweis = ergebnis.Hinweis.empty() ? neuAngelegt : neuAngelegt + "; " + ergebnis.Hinweis;
    }
    bindung.Vorhanden = true;
    ergebnis.Ok = true;
    // Die neue Datei steht schon an ihrem Platz; nur ob das Umbenennen einen Absturz des Systems
    // übersteht, ist offen. Das gehört ins Protokoll, nicht in eine Fehlermeldung.
    if (zugriff.VerzeichnisSynchronisieren(verzeichnis) != 0)
        ergebnis.Hinweis +=
            (ergebnis.Hinweis.empty() ? "" : "; ") + Systemfehler("Verzeichnis auf die Platte bringen", errno);
    return ergebnis;
}

std::optional<TSicherungsFund> SicherungFinden(const TDateiBindung &bindung)
{
    if (bindung.Verzeichnis < 0)
        return std::nullopt;
    const int liste = ::openat(bindung.Verzeichnis, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (liste < 0)
        return std::nullopt;
    DIR *dir = ::fdopendir(liste);
    if (!dir) {
        ::close(liste);
        return std::nullopt;
    }
    // Die Datendatei, wie sie jetzt ist: ihre ersten 8463 Bytes und ihre Länge.
    std::vector<unsigned char> datei;
    off_t dateiLaenge = 0;
    if (bindung.Datei >= 0) {
        struct stat info {
        };
        if (::fstat(bindung.Datei, &info) == 0)
            dateiLaenge = info.st_size;
        datei.resize(DateiGroesse);
        const ssize_t n = ::pread(bindung.Datei, datei.data(), datei.size(), 0);
        datei.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    const std::string neuerAnfang = bindung.Name + SicherungsAnfang;
    const std::string alterName = bindung.Name + AlteSicherungsEndung;
    std::optional<TSicherungsFund> juengste;
    while (const dirent *eintrag = ::readdir(dir)) {
        const std::string name(eintrag->d_name);
        const bool alt = name == alterName;
        if (!alt && !name.starts_with(neuerAnfang))
            continue;
        struct stat info {
        };
        if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Nur, was wir oder der Eigentümer der Datendatei geschrieben haben: eine Datei, die ein
        // anderer dort ablegt, wird nie zu unseren Daten.
        if (info.st_uid != ::geteuid() && !(bindung.Vorhanden && info.st_uid == bindung.Stand.st_uid))
            continue;
        const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat offen {
        };
        std::vector<unsigned char> bytes(DateiGroesse);
        const ssize_t n =
            ::fstat(fd, &offen) == 0 && Gleiche(offen, info) ? ::pread(fd, bytes.data(), bytes.size(), 0) : -1;
        ::close(fd);
        if (n < 0)
            continue;
        bytes.resize(static_cast<std::size_t>(n));
        if (bytes == datei && offen.st_size == dateiLaenge)
            continue; // nichts, was die Datendatei nicht auch hat
        if (juengste && juengste->Zeit >= offen.st_mtime)
            continue;
        TSicherungsFund fund;
        fund.Name = name;
        fund.Alt = alt;
        fund.Zerrissen = !alt && bindung.Vorhanden && dateiLaenge < static_cast<off_t>(DateiGroesse);
        fund.Zeit = offen.st_mtime;
        fund.Bytes = std::move(bytes);
        juengste = std::move(fund);
    }
    ::closedir(dir);
    return juengste;
}

void VerwaisteZwischendateienEntfernen(const std::string &pfad)
{
    std::string ziel;
    std::string grund;
    if (!DateiZielFinden(pfad, ziel, grund))
        return;
    const std::string verzeichnis = Verzeichnis(ziel);
    const std::string anfang = ZwischenAnfang(Dateiname(ziel));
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
        // Nur eigene: eine Datei, die ein anderer so genannt hat, ist nicht unsere Zwischendatei.
        struct stat info {
        };
        if (::fstatat(::dirfd(dir), eintrag->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid())
            (void)::unlinkat(::dirfd(dir), eintrag->d_name, 0);
    }
    ::closedir(dir);
}
