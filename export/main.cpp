// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// gleitzeit-export: gibt die Monatskarten aus quarn.dat als CSV oder JSON aus, ohne die Datei
// je zu schreiben.

#include "export/ausfuhr.h"
#include "persistence/dateizugriff.h"
#include "persistence/datendatei.h"
#include "persistence/lesen.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <getopt.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr int StatusDatei = 1; // Datendatei oder Ausgabe gescheitert
constexpr int StatusAufruf = 2; // falsche Argumente

constexpr const char *Hilfe = "Aufruf: gleitzeit-export [OPTION]... [DATEI]\n"
                              "Gibt die Stempelkarten aus DATEI (Vorgabe: quarn.dat im aktuellen Verzeichnis) aus:\n"
                              "Person, Monat, Beginn, Ende und Stunden jedes Tages und die Ergebnisse der Druckseite.\n"
                              "Die Datei wird nur gelesen; auf sie schreibt es auch nicht, wenn die\n"
                              "Standardausgabe auf sie umgeleitet ist.\n"
                              "\n"
                              "  -m, --monat=N      nur Monat N (1 bis 12); ohne: alle zwölf\n"
                              "  -f, --format=ART   csv (Vorgabe) oder json\n"
                              "  -o, --ausgabe=ZIEL in die Datei ZIEL statt auf die Standardausgabe\n"
                              "  -h, --help         diese Hilfe\n"
                              "  -V, --version      die Version\n"
                              "\n"
                              "CSV ist für eine deutsche Tabellenkalkulation gemacht: UTF-8, Semikolon als Trenner,\n"
                              "Stunden mit Dezimalkomma; ein Text, der mit =, +, -, @, Tabulator oder\n"
                              "Wagenrücklauf beginnt, bekommt einen Apostroph davor, damit er Text bleibt.\n"
                              "JSON gibt jeden Text, wie er gespeichert ist.\n"
                              "\n"
                              "Rückgabewert: 0 gelungen, 1 Datendatei oder Ausgabe gescheitert, 2 falscher Aufruf.\n";

int Fehler(const std::string &text, int status)
{
    std::fprintf(stderr, "gleitzeit-export: %s\n", text.c_str());
    return status;
}

int AufrufFehler(const std::string &text)
{
    Fehler(text, StatusAufruf);
    std::fputs("„gleitzeit-export --help“ zeigt, wie es geht.\n", stderr);
    return StatusAufruf;
}

bool MonatLesen(const char *text, int &monat)
{
    if (std::strlen(text) == 0 || std::strlen(text) > 2)
        return false;
    monat = 0;
    for (const char *zeichen = text; *zeichen; ++zeichen) {
        if (*zeichen < '0' || *zeichen > '9')
            return false;
        monat = monat * 10 + (*zeichen - '0');
    }
    return monat >= 1 && monat <= 12;
}

bool AllesSchreiben(int fd, const std::string &text, int &grund)
{
    std::size_t geschrieben = 0;
    while (geschrieben < text.size()) {
        const ssize_t stueck = ::write(fd, text.data() + geschrieben, text.size() - geschrieben);
        if (stueck < 0 && errno == EINTR)
            continue;
        if (stueck < 0) {
            grund = errno;
            return false;
        }
        geschrieben += static_cast<std::size_t>(stueck);
    }
    return true;
}

// Ist der offene Deskriptor fd die Datendatei eingabe (dieselbe Datei, auch über einen Link)?
bool IstDieDatendatei(int fd, const std::string &eingabe)
{
    struct stat aus {
    };
    struct stat ein {
    };
    return ::fstat(fd, &aus) == 0 && ::stat(eingabe.c_str(), &ein) == 0 && aus.st_dev == ein.st_dev
        && aus.st_ino == ein.st_ino;
}

// Schreibt in ziel; ist ziel die Datendatei selbst (auch über einen Link), bleibt sie unberührt.
int InDateiSchreiben(const std::string &ziel, const std::string &eingabe, const std::string &text)
{
    const int fd = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return Fehler(
            Systemfehler(("Die Ausgabe „" + ziel + "“ lässt sich nicht anlegen").c_str(), errno), StatusDatei);
    struct stat aus {
    };
    struct stat ein {
    };
    if (::fstat(fd, &aus) == 0 && ::stat(eingabe.c_str(), &ein) == 0 && aus.st_dev == ein.st_dev
        && aus.st_ino == ein.st_ino) {
        ::close(fd);
        return Fehler("Die Ausgabe „" + ziel + "“ ist die Datendatei selbst; sie bleibt, wie sie ist.", StatusAufruf);
    }
    int grund = 0;
    if ((S_ISREG(aus.st_mode) && ::ftruncate(fd, 0) != 0) || !AllesSchreiben(fd, text, grund)) {
        grund = grund ? grund : errno;
        ::close(fd);
        return Fehler(Systemfehler(("In „" + ziel + "“ schreiben").c_str(), grund), StatusDatei);
    }
    if (::close(fd) != 0)
        return Fehler(Systemfehler(("In „" + ziel + "“ schreiben").c_str(), errno), StatusDatei);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::setlocale(LC_ALL, ""); // Systemmeldungen in der Sprache des Benutzers
    int monat = 0; // 1..12, 0 alle
    bool json = false;
    std::string ausgabe;
    const option optionen[] = { { "monat", required_argument, nullptr, 'm' },
        { "format", required_argument, nullptr, 'f' },
        { "ausgabe", required_argument, nullptr, 'o' },
        { "help", no_argument, nullptr, 'h' },
        { "version", no_argument, nullptr, 'V' },
        { nullptr, 0, nullptr, 0 } };
    opterr = 0;
    for (;;) {
        const int option = ::getopt_long(argc, argv, ":m:f:o:hV", optionen, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 'm':
            if (!MonatLesen(optarg, monat))
                return AufrufFehler(std::string("Der Monat muss eine Zahl von 1 bis 12 sein, nicht „") + optarg + "“.");
            break;
        case 'f':
            if (std::strcmp(optarg, "csv") == 0)
                json = false;
            else if (std::strcmp(optarg, "json") == 0)
                json = true;
            else
                return AufrufFehler(std::string("Das Format ist csv oder json, nicht „") + optarg + "“.");
            break;
        case 'o':
            ausgabe = optarg;
            break;
        case 'h':
            std::fputs(Hilfe, stdout);
            return std::fflush(stdout) == 0 ? 0 : StatusDatei;
        case 'V':
            std::printf("gleitzeit-export %s\n", GLEITZEIT_VERSION);
            return 0;
        case ':':
            return AufrufFehler(std::string("Der Option „") + argv[optind - 1] + "“ fehlt ihr Wert.");
        default:
            // Eine kurze Option mitten in "-xV" nennt nur optopt: optind zeigt noch auf ihr Wort.
            return AufrufFehler(std::string("Die Option „")
                + (optopt ? std::string { '-', static_cast<char>(optopt) } : std::string(argv[optind - 1]))
                + "“ gibt es nicht.");
        }
    }
    if (argc - optind > 1)
        return AufrufFehler("Nur eine Datendatei, bitte.");
    const std::string eingabe = optind < argc ? argv[optind] : DateiName;
    // Eine Umleitung auf die Datendatei (1<>quarn.dat, >>quarn.dat) schriebe über sie oder an sie an.
    const bool aufDieStandardausgabe = ausgabe.empty() || ausgabe == "-";
    if (aufDieStandardausgabe && IstDieDatendatei(STDOUT_FILENO, eingabe))
        return Fehler("Die Standardausgabe ist die Datendatei „" + eingabe
                + "“ selbst; sie bleibt, wie sie ist. Bitte die Ausgabe woandershin umleiten oder mit -o "
                  "eine andere Datei nennen.",
            StatusAufruf);

    TGleitzeitDaten daten {};
    std::string fehler;
    if (!DatenSchnappschuss(eingabe, daten, fehler))
        return Fehler(fehler, StatusDatei);
    const std::string text = json ? AlsJson(daten, monat - 1) : AlsCsv(daten, monat - 1);

    if (!aufDieStandardausgabe)
        return InDateiSchreiben(ausgabe, eingabe, text);
    int grund = 0;
    if (!AllesSchreiben(STDOUT_FILENO, text, grund))
        return Fehler(Systemfehler("Auf die Standardausgabe schreiben", grund), StatusDatei);
    return 0;
}
