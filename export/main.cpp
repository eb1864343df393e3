// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// gleitzeit-export: gibt die Monatskarten aus einer oder mehreren Datendateien als CSV, JSON oder
// Arbeitsmappe aus, ohne eine davon je zu schreiben.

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
#include <vector>

namespace
{

// Also the exit status when only some of the inputs fail: the rest is still written, and main
// returns this value at the end.
constexpr int StatusDatei = 1; // Datendatei oder Ausgabe gescheitert
// Also returned when the output turns out to be one of the input files, since that is a mistake in
// the call and not a failed write.
constexpr int StatusAufruf = 2; // falsche Argumente

// Plain text for fputs, not a format string. The defaults it names are set separately in main, so
// both places have to change together.
constexpr const char *Hilfe =
    "Aufruf: gleitzeit-export [OPTION]... [DATEI]...\n"
    "Gibt die Stempelkarten aus jeder DATEI (Vorgabe: quarn.dat im aktuellen Verzeichnis) aus:\n"
    "je Person und Monat Jahr, Zustand und die acht Ergebnisse, für jeden Tag Datum,\n"
    "Wochentag, Beginn, Ende und Stunden. Die Dateien werden nur gelesen; auf sie schreibt es\n"
    "auch nicht, wenn die Standardausgabe auf eine von ihnen umgeleitet ist.\n"
    "\n"
    "  -m, --monat=N      nur Monat N (1 bis 12); ohne: alle zwölf\n"
    "  -f, --format=ART   csv (Vorgabe), json oder xlsx\n"
    "  -o, --ausgabe=ZIEL in die Datei ZIEL statt auf die Standardausgabe\n"
    "  -h, --help         diese Hilfe\n"
    "  -V, --version      die Version\n"
    "\n"
    "CSV ist für eine deutsche Tabellenkalkulation gemacht: UTF-8, Semikolon als Trenner,\n"
    "Texte in Anführungszeichen, Stunden mit Dezimalkomma, eine Zeile je Person und Monat; ein\n"
    "Text, der mit =, +, -, @, Tabulator oder Wagenrücklauf beginnt, bekommt einen Apostroph\n"
    "davor, damit er Text bleibt.\n"
    "JSON gibt Zahlen als Zahlen und die gespeicherten Texte daneben, wo sie anders dastehen.\n"
    "xlsx schreibt eine Arbeitsmappe mit einem Blatt je Monat und dem Blatt „Jahr“.\n"
    "Eine Datei, die sich nicht lesen lässt, wird auf stderr genannt; die anderen werden ausgegeben.\n"
    "\n"
    "Rückgabewert: 0 gelungen, 1 eine Datendatei oder die Ausgabe gescheitert,\n"
    "2 falscher Aufruf.\n";

// Hands status back unchanged, so that a caller can report and leave in one statement: return
// Fehler(...).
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

// Accepts one or two digits, so "7" and "07" both give 7, while "0", "13", "+5" and "1a" are
// refused. monat may already be overwritten when the result is false; main then exits without
// using it.
bool MonatLesen(const char *text, int &monat)
{
    // Two digits at most also keep the sum below at 99 or less, so it cannot overflow.
    if (std::strlen(text) == 0 || std::strlen(text) > 2)
        return false;
    monat = 0;
    for (const char *zeichen = text; *zeichen; ++zeichen) {
        if (*zeichen < '0' || *zeichen > '9')
            return false;
        // For "12": 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
        monat = monat * 10 + (*zeichen - '0');
    }
    return monat >= 1 && monat <= 12;
}

// Returns true once every byte has been handed to write; an empty text succeeds without a call.
// grund is set only on failure.
bool AllesSchreiben(int fd, const std::string &text, int &grund)
{
    std::size_t geschrieben = 0;
    while (geschrieben < text.size()) {
        const ssize_t stueck = ::write(fd, text.data() + geschrieben, text.size() - geschrieben);
        // A signal arrived before anything was written, so the same piece is tried again.
        if (stueck < 0 && errno == EINTR)
            continue;
        if (stueck < 0) {
            grund = errno;
            return false;
        }
        // write may take fewer bytes than asked, for example on a pipe; the next round goes on
        // behind them.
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
    // Device and inode together identify a file whatever its path, and stat follows symbolic
    // links. If either query fails the answer is false, so an input that does not exist never
    // matches.
    return ::fstat(fd, &aus) == 0 && ::stat(eingabe.c_str(), &ein) == 0 && aus.st_dev == ein.st_dev
        && aus.st_ino == ein.st_ino;
}

// Schreibt in ziel; ist ziel eine der Datendateien (auch über einen Link), bleibt sie unberührt.
int InDateiSchreiben(const std::string &ziel, const std::vector<std::string> &eingaben, const std::string &text)
{
    // No O_TRUNC here: it would empty the file before the loop below can find out that it is one
    // of the inputs. The comparison uses the open descriptor, so it concerns the very file that is
    // written later.
    const int fd = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return Fehler(
            Systemfehler(("Die Ausgabe „" + ziel + "“ lässt sich nicht anlegen").c_str(), errno), StatusDatei);
    for (const std::string &eingabe : eingaben) {
        if (IstDieDatendatei(fd, eingabe)) {
            ::close(fd);
            return Fehler(
                "Die Ausgabe „" + ziel + "“ ist die Datendatei selbst; sie bleibt, wie sie ist.", StatusAufruf);
        }
    }
    struct stat aus {
    };
    (void)::fstat(fd, &aus); // ohne Angaben: nur schreiben, nicht kürzen
    int grund = 0;
    // Only a regular file is shortened, because ftruncate fails on a pipe or a device such as
    // /dev/null. Without it, the tail of a longer earlier output would remain behind the new text.
    if ((S_ISREG(aus.st_mode) && ::ftruncate(fd, 0) != 0) || !AllesSchreiben(fd, text, grund)) {
        // grund is still 0 if ftruncate failed, and then errno holds the reason. It must be picked
        // up before close, which may change errno.
        grund = grund ? grund : errno;
        ::close(fd);
        return Fehler(Systemfehler(("In „" + ziel + "“ schreiben").c_str(), grund), StatusDatei);
    }
    // Some file systems, such as NFS, report a failed write only on close.
    if (::close(fd) != 0)
        return Fehler(Systemfehler(("In „" + ziel + "“ schreiben").c_str(), errno), StatusDatei);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // This also sets the decimal character that printf and strtod use in this process.
    std::setlocale(LC_ALL, ""); // Systemmeldungen in der Sprache des Benutzers
    int monat = 0; // 1..12, 0 alle
    enum class TFormat { Csv, Json, Xlsx } format = TFormat::Csv;
    std::string ausgabe;
    // Each long option returns its short letter, so one case below serves both spellings. The
    // all-zero entry ends the table.
    const option optionen[] = { { "monat", required_argument, nullptr, 'm' },
        { "format", required_argument, nullptr, 'f' },
        { "ausgabe", required_argument, nullptr, 'o' },
        { "help", no_argument, nullptr, 'h' },
        { "version", no_argument, nullptr, 'V' },
        { nullptr, 0, nullptr, 0 } };
    // getopt_long stays silent; the messages come from the cases below.
    opterr = 0;
    for (;;) {
        // The leading colon makes a missing value return ':' instead of '?', which gives it a
        // message of its own.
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
                format = TFormat::Csv;
            else if (std::strcmp(optarg, "json") == 0)
                format = TFormat::Json;
            else if (std::strcmp(optarg, "xlsx") == 0)
                format = TFormat::Xlsx;
            else
                return AufrufFehler(std::string("Das Format ist csv, json oder xlsx, nicht „") + optarg + "“.");
            break;
        case 'o':
            ausgabe = optarg;
            break;
        case 'h':
            std::fputs(Hilfe, stdout);
            // stdout is buffered, so a full disk or closed output may only show up when it is
            // flushed.
            return std::fflush(stdout) == 0 ? 0 : StatusDatei;
        case 'V':
            std::printf("gleitzeit-export %s\n", GLEITZEIT_VERSION);
            return 0;
        case ':':
            return AufrufFehler(std::string("Der Option „") + argv[optind - 1] + "“ fehlt ihr Wert.");
        // For an unknown long option optopt is 0, and the whole word is quoted instead.
        default:
            // Eine kurze Option mitten in "-xV" nennt nur optopt: optind zeigt noch auf ihr Wort.
            return AufrufFehler(std::string("Die Option „")
                + (optopt ? std::string { '-', static_cast<char>(optopt) } : std::string(argv[optind - 1]))
                + "“ gibt es nicht.");
        }
    }
    // getopt_long of glibc normally moves the file names behind the options, so they start at
    // optind even if options followed them.
    std::vector<std::string> eingaben(argv + optind, argv + argc);
    if (eingaben.empty())
        eingaben.emplace_back(DateiName);
    const bool aufStandardausgabe = ausgabe.empty() || ausgabe == "-";
    if (format == TFormat::Xlsx && aufStandardausgabe && ::isatty(STDOUT_FILENO))
        return AufrufFehler("Eine Arbeitsmappe gehört nicht auf das Terminal; mit „-o DATEI.xlsx“ in eine Datei.");
    // Eine Umleitung auf eine Datendatei (1<>quarn.dat, >>quarn.dat) schriebe über sie oder an sie an.
    for (const std::string &eingabe : eingaben) {
        // Checked before any input is read, and a single match stops the whole run.
        if (aufStandardausgabe && IstDieDatendatei(STDOUT_FILENO, eingabe))
            return Fehler("Die Standardausgabe ist die Datendatei „" + eingabe
                    + "“ selbst; sie bleibt, wie sie ist. Bitte die Ausgabe woandershin umleiten oder mit -o "
                      "eine andere Datei nennen.",
                StatusAufruf);
    }

    // Jede Datei für sich unter ihrer Lesesperre; wer sich nicht lesen lässt, fehlt nur selbst.
    std::vector<TAusfuhrDatei> dateien;
    dateien.reserve(eingaben.size());
    int status = 0;
    for (const std::string &eingabe : eingaben) {
        TAusfuhrDatei datei { eingabe, {} };
        std::string fehler;
        if (!DatenSchnappschuss(eingabe, datei.Daten, fehler)) {
            status = Fehler(fehler, StatusDatei);
            continue;
        }
        dateien.push_back(std::move(datei));
    }
    // eingaben is never empty, so no loaded file means that each one failed and status is already
    // StatusDatei.
    if (dateien.empty())
        return status;
    std::string text;
    switch (format) {
    case TFormat::Csv:
        // The output functions count months from 0: 3 becomes 2, and 0 for all months becomes -1.
        text = AlsCsv(dateien, monat - 1);
        break;
    case TFormat::Json:
        text = AlsJson(dateien, monat - 1);
        break;
    case TFormat::Xlsx: {
        std::string fehler;
        if (!AlsXlsx(dateien, monat - 1, text, fehler))
            return Fehler(fehler, StatusDatei);
        break;
    }
    }

    if (!aufStandardausgabe) {
        // Gets all inputs, including those that could not be read, so that these are not
        // overwritten either.
        const int geschrieben = InDateiSchreiben(ausgabe, eingaben, text);
        // A failed output outranks the read status; otherwise an unreadable input still gives 1
        // although the output was written.
        return geschrieben != 0 ? geschrieben : status;
    }
    int grund = 0;
    // Writes past the stdio buffer, which is empty here: only --help and --version print to
    // stdout, and both return earlier.
    if (!AllesSchreiben(STDOUT_FILENO, text, grund))
        return Fehler(Systemfehler("Auf die Standardausgabe schreiben", grund), StatusDatei);
    return status;
}
