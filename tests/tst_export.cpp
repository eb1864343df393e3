// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// gleitzeit-export als echtes Programm über echten Dateien: was es ausgibt, was es meldet, dass
// es die Datendatei nie anfasst und einen ganzen Stand liest, während Gleitzeit an ihrem Platz
// schreibt; und dass LibreOffice Calc die CSV-Ausgabe unter de_DE.UTF-8 mit Zahlen liest.

#include "persistence/datendatei.h"
#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "tests/testumgebung.h"
#include "timecard/berechnung.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// POSIX leaves the declaration of this variable to the program. Starten walks through it to build
// the environment of a child process.
extern char **environ;

namespace
{

namespace fs = std::filesystem;

// The path comes from the build as a string literal, which the compiler joins with the name. Most
// tests run the program from here; those that may have to switch to another user run the copy made
// by OrdnerMitProgramm.
const std::string Programm = GLEITZEIT_BIN_DIR "/gleitzeit-export";

// Ein eigenes Verzeichnis unter /tmp, das mit allem darin verschwindet, wenn der Test endet, auch
// wenn ein ASSERT ihn vorher abbricht; leer, wenn es sich nicht anlegen ließ.
class TOrdner
{
public:
    // mkdtemp replaces the six X in muster with a free name and creates the directory with mode
    // 0700. If that fails, m_pfad stays empty, so a test checks Pfad() before it uses the
    // directory.
    TOrdner()
    {
        char muster[] = "/tmp/gleitzeit-export-XXXXXX";
        if (mkdtemp(muster))
            m_pfad = muster;
    }
    // Empties the source, so that just one of the two objects removes the directory.
    // OrdnerMitProgramm needs the move to return its directory by value; a copy would delete the
    // files while the other object still used them, which is why copying is ruled out below.
    TOrdner(TOrdner &&anderer) noexcept
        : m_pfad(std::exchange(anderer.m_pfad, {}))
    {
    }
    TOrdner(const TOrdner &) = delete;
    TOrdner &operator=(const TOrdner &) = delete;
    TOrdner &operator=(TOrdner &&) = delete;
    // An exception must not leave a destructor, so remove_all gets an error_code and a failure to
    // delete is passed over. An empty path belongs to an object that was moved from or never got a
    // directory.
    ~TOrdner()
    {
        std::error_code fehler;
        if (!m_pfad.empty())
            fs::remove_all(m_pfad, fehler);
    }
    // Returns a reference into the object. The tests keep the TOrdner in a local variable for as
    // long as they use the path.
    [[nodiscard]] const fs::path &Pfad() const
    {
        return m_pfad;
    }

private:
    fs::path m_pfad;
};

// The result of a finished child process. Status stays -1 if the child did not start or was ended
// by a signal, so it can be confused with none of the exit codes 0, 1 and 2 that the tests expect.
struct TLauf {
    int Status = -1;
    std::string Aus;
    std::string Fehler;
};

// Reads in binary, because the tests compare data files byte for byte and check the line ends of
// the CSV. A file that cannot be opened gives an empty string and no error.
std::string Lesen(const fs::path &pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

// Overwrites an existing file in place. An empty text creates a file of zero bytes, which the case
// "leer" needs.
void Schreiben(const fs::path &pfad, const std::string &inhalt)
{
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei << inhalt;
}

// Gives the bytes as they stand in a data file, header included. This makes it possible to write a
// file, to cut off its header or its end, and to compare it with what is on disk afterwards.
std::string Bytes(const TGleitzeitDaten &daten)
{
    const auto bytes = DatenInBytes(daten);
    return { reinterpret_cast<const char *>(bytes.data()), bytes.size() };
}

// Ein Kind in ordner mit befehl; Ausgabe und Fehler in Dateien, damit nichts volläuft.
pid_t Starten(
    const fs::path &ordner, const std::vector<std::string> &befehl, const std::vector<std::string> &umgebung = {})
{
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // The actions run in the child in the order in which they were added, before the program
    // starts. The change of directory lets commands use bare names such as "quarn.dat", and the
    // export then finds its default file there.
    posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str());
    // Both files are emptied at every start and have fixed names. Two children in the same
    // directory would overwrite each other's output, so a run has to be collected with Warten
    // before the next one starts there.
    posix_spawn_file_actions_addopen(&aktionen, 1, (ordner / ".aus").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&aktionen, 2, (ordner / ".fehler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv wants pointers to char that are not const. They point into the strings of befehl, which
    // live until posix_spawnp has returned, and a null pointer marks the end of the list.
    std::vector<char *> argumente;
    for (const std::string &wort : befehl)
        argumente.push_back(const_cast<char *>(wort.c_str()));
    argumente.push_back(nullptr);
    // Was umgebung setzt, ersetzt das Geerbte: ein zweites LC_ALL dahinter sähe das Kind nie.
    std::vector<std::string> werte;
    // Takes over the inherited variables except those that umgebung sets itself. The comparison
    // covers the name and the equals sign: "LC_ALL=C" displaces "LC_ALL=de_DE.UTF-8", but not a
    // variable whose name merely begins with LC_ALL.
    for (char **eintrag = environ; *eintrag; ++eintrag) {
        const std::string_view geerbt(*eintrag);
        const bool ersetzt = std::any_of(umgebung.begin(), umgebung.end(), [&](const std::string &wert) {
            return geerbt.substr(0, geerbt.find('=') + 1) == std::string_view(wert).substr(0, wert.find('=') + 1);
        });
        if (!ersetzt)
            werte.emplace_back(geerbt);
    }
    werte.insert(werte.end(), umgebung.begin(), umgebung.end());
    // The pointers are collected only once werte is complete. Adding another string could move the
    // earlier ones in memory and leave pointers to the old place.
    std::vector<char *> env;
    for (std::string &wert : werte)
        env.push_back(wert.data());
    env.push_back(nullptr);
    pid_t pid = -1;
    // Looks up a name without a slash in PATH, as "python3" and "setpriv" need, and uses a path as
    // it stands. The call returns the error number itself instead of setting errno.
    const int fehler = posix_spawnp(&pid, argumente[0], &aktionen, nullptr, argumente.data(), env.data());
    posix_spawn_file_actions_destroy(&aktionen);
    EXPECT_EQ(fehler, 0) << befehl[0];
    return pid;
}

TLauf Warten(const fs::path &ordner, pid_t pid)
{
    TLauf lauf;
    int status = 0;
    // Waits for the end of the child and collects its status. Both output files are read only
    // after that, when the child can add nothing more. A child ended by a signal has no exit code,
    // so Status keeps its -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        lauf.Status = WEXITSTATUS(status);
    lauf.Aus = Lesen(ordner / ".aus");
    lauf.Fehler = Lesen(ordner / ".fehler");
    return lauf;
}

TLauf Ausfuehren(const fs::path &ordner, std::vector<std::string> argumente, const std::vector<std::string> &davor = {})
{
    // Inserts at the front twice, so the order becomes davor, program, arguments. From { "-m", "5"
    // } and an empty davor comes the command "gleitzeit-export -m 5".
    argumente.insert(argumente.begin(), Programm);
    argumente.insert(argumente.begin(), davor.begin(), davor.end());
    return Warten(ordner, Starten(ordner, argumente));
}

// Ein ganzes Jahr: jede Karte mit Einträgen, Ergebnissen und Umlauten. Die Ergebnisse sind nicht
// die berechneten: alle Monate sind veraltet, bis auf den Februar, der berechnet ist, und den
// Juni, der leer ist. Der 3. Februar beginnt mit einem Eintrag, den "Berechn." als 7:00 liest.
TGleitzeitDaten Jahr()
{
    // Starts from zeroed memory, so the bytes behind the texts are the same in each call. Two
    // calls of Jahr() therefore give the same file, which the tests use when they build a second
    // file or the expected one.
    TGleitzeitDaten daten {};
    daten.Vorbelegen();
    daten.Jahr = 2027;
    FeldBytesSchreiben(daten.Person.Name, "J\xFCrgen M\xFC\xDFig"); // Windows-1252
    FeldBytesSchreiben(daten.Person.AbtNr, "\x80-B\xFCro");
    FeldBytesSchreiben(daten.Person.PersNr, "004711");
    // The stored hours of the first day, 8.25, are deliberately not what a calculation gives: 7:30
    // to 16:15 is 8.75 hours, and with 15 and 30 minutes of break taken off, 8.00 remain. This is
    // how a test can tell stored results from calculated ones.
    for (int m = 0; m < 12; ++m) {
        TMonatsKarte &karte = daten.Karte[m];
        FeldBytesSchreiben(karte.Beginn[0], "7:30");
        FeldBytesSchreiben(karte.Ende[0], "16:15");
        FeldBytesSchreiben(karte.Stunden[0], "8.25");
        FeldBytesSchreiben(karte.Beginn[1], "U");
        FeldBytesSchreiben(karte.Stunden[1], "7.20");
        FeldBytesSchreiben(karte.Beginn[30], "S");
        FeldBytesSchreiben(karte.GazVormonat, m == 0 ? "-1.5" : "0");
        // Gives each month a different value, so that mixed-up months are noticed: January has
        // 100.50, March 102.50 and December 111.50.
        FeldBytesSchreiben(karte.Arbeitsstunden, std::to_string(100 + m) + ".50");
        FeldBytesSchreiben(karte.GazFolgemonat, "12.75");
        FeldBytesSchreiben(karte.BezFehlzeit, "7.20");
        FeldBytesSchreiben(karte.GesBezStunden, "-3");
    }
    TMonatsKarte &februar = daten.Karte[1];
    // Read as 7:00 to 16:00, this is 9 hours, less 0.75 for the breaks, so 8.25. With 8.00 from
    // the first day and 4.50 entered by hand on the fourth, the total for February is 20.75, the
    // number on which several tests below rely.
    FeldBytesSchreiben(februar.Beginn[2], "7,45");
    FeldBytesSchreiben(februar.Ende[2], "16:00");
    FeldBytesSchreiben(februar.Beginn[3], "h");
    FeldBytesSchreiben(februar.Stunden[3], "4.5");
    // Has to follow the entries above, because it calculates the card from them. A later change to
    // the card would make its results outdated again. The small "h" of the fourth day comes out as
    // "H" in the expected output.
    KarteBerechnen(februar, daten.Arbeitszeit, {});
    // Replaces the filled June by an empty card and then sets the carry-over to "0". The month
    // still counts as empty with that, and its 0,00 appears in the output.
    daten.Karte[5] = TMonatsKarte {};
    FeldBytesSchreiben(daten.Karte[5].GazVormonat, "0");
    return daten;
}

// Texte, die eine Tabellenkalkulation als Formel läse, neben Zahlen, die Zahlen bleiben.
TGleitzeitDaten Formeln()
{
    // Changes the person and the card for March, so the tests that use it export month 3. "-3.43"
    // and "+2" begin with the same characters as the formulas but are numbers, and must not become
    // text. A lone "-" and "+49 30" are not numbers.
    TGleitzeitDaten daten = Jahr();
    FeldBytesSchreiben(daten.Person.Name, "=HYPERLINK(\"x\";\"k\")");
    FeldBytesSchreiben(daten.Person.AbtNr, "@A1;2");
    FeldBytesSchreiben(daten.Person.PersNr, "+49 30");
    TMonatsKarte &karte = daten.Karte[2];
    FeldBytesSchreiben(karte.Beginn[0], "=1+1");
    FeldBytesSchreiben(karte.Ende[0], "-1+1");
    FeldBytesSchreiben(karte.Stunden[0], "=2*3");
    FeldBytesSchreiben(karte.Beginn[1], "\t=1+1");
    FeldBytesSchreiben(karte.Ende[1], "\r=1+1");
    FeldBytesSchreiben(karte.Stunden[1], "-");
    FeldBytesSchreiben(karte.GazVormonat, "-3.43");
    FeldBytesSchreiben(karte.GazFolgemonat, "+2");
    return daten;
}

// Says what is put in place of quarn.dat before the program runs. In the last two cases there is
// no file whose contents could be compared afterwards.
enum class TDatei { Jahr, OhneKopf, Sonderzeichen, Formeln, Kurz, Leer, Fehlt, Verzeichnis };

// One row of the table below. Aus and NichtAus hold pieces of text, not the whole output. An empty
// Fehler demands an empty error output; any other text also demands that standard output stays
// empty.
struct TFall {
    const char *Name;
    TDatei Datei;
    std::vector<std::string> Argumente;
    int Status;
    std::vector<std::string> Aus; // kommt in der Ausgabe vor
    std::vector<std::string> NichtAus; // kommt nicht vor
    std::string Fehler; // kommt in der Fehlerausgabe vor
};

// GoogleTest uses this operator to print the parameter of a failed test. It has to stand in the
// same namespace as TFall to be found.
std::ostream &operator<<(std::ostream &strom, const TFall &fall)
{
    return strom << fall.Name;
}

// GoogleTest creates a new object for each case, so each case has a directory of its own, which
// disappears with the object. m_ordner is a copy of its path for shorter access.
class Ausfuhr : public ::testing::TestWithParam<TFall>
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running. Without a directory the
        // relative paths would otherwise lead into the current one.
        ASSERT_FALSE(m_arbeit.Pfad().empty());
        m_ordner = m_arbeit.Pfad();
        fs::permissions(m_ordner, fs::perms(0755));
    }
    TOrdner m_arbeit;
    fs::path m_ordner;
};

TEST_P(Ausfuhr, Fall)
{
    const TFall &fall = GetParam();
    // Many cases name no file in their arguments. The program then takes quarn.dat from its
    // working directory, and that is this file.
    const fs::path datei = m_ordner / "quarn.dat";
    std::string vorher;
    switch (fall.Datei) {
    case TDatei::Jahr:
        vorher = Bytes(Jahr());
        break;
    case TDatei::OhneKopf: // vollständig, nur ohne die fünf Bytes Kopf
        // Cuts off just the header. The output must be the same as with it, which the case
        // "ohne_kopf_csv" checks with the same expected texts as "jahr_csv".
        vorher = Bytes(Jahr()).substr(DateiKopfGroesse);
        break;
    case TDatei::Sonderzeichen: {
        TGleitzeitDaten daten = Jahr();
        // Quotation mark, backslash, semicolon and a control character in one name: JSON has to
        // escape the first two and the last, while CSV doubles the quotation mark and leaves the
        // rest as it is.
        FeldBytesSchreiben(daten.Person.Name, "a\"b\\c;d\x01");
        FeldBytesSchreiben(daten.Karte[2].Beginn[3], "1;2\"");
        FeldBytesSchreiben(daten.Karte[2].Ende[3], "\x8A\x8C\x9E\x83\x98"); // über U+00FF
        vorher = Bytes(daten);
        break;
    }
    case TDatei::Formeln:
        vorher = Bytes(Formeln());
        break;
    case TDatei::Kurz:
        vorher = Bytes(Jahr()).substr(0, 8000);
        break;
    // vorher stays empty, and the common code below then writes a file of zero bytes. This differs
    // from Fehlt, where no file is created.
    case TDatei::Leer:
        break;
    case TDatei::Fehlt:
        break;
    case TDatei::Verzeichnis:
        fs::create_directory(datei);
        break;
    }
    if (fall.Datei != TDatei::Fehlt && fall.Datei != TDatei::Verzeichnis)
        Schreiben(datei, vorher);

    const TLauf lauf = Ausfuehren(m_ordner, fall.Argumente);
    EXPECT_EQ(lauf.Status, fall.Status) << lauf.Fehler;
    for (const std::string &teil : fall.Aus) {
        // A large output is cut to 2000 characters in the message; the search itself covers the
        // whole text.
        EXPECT_NE(lauf.Aus.find(teil), std::string::npos) << teil << "\n" << lauf.Aus.substr(0, 2000);
    }
    for (const std::string &teil : fall.NichtAus) {
        EXPECT_EQ(lauf.Aus.find(teil), std::string::npos) << teil;
    }
    if (fall.Fehler.empty()) {
        EXPECT_EQ(lauf.Fehler, "");
    } else {
        // rfind with position 0 can match only at the very beginning, so this checks the prefix.
        // Errors must name the program and leave standard output empty, so that nobody takes a
        // partial output for a complete one.
        EXPECT_EQ(lauf.Fehler.rfind("gleitzeit-export: ", 0), 0u) << lauf.Fehler;
        EXPECT_NE(lauf.Fehler.find(fall.Fehler), std::string::npos) << lauf.Fehler;
        EXPECT_EQ(lauf.Aus, "");
    }
    // Runs for failures as well as for successes: whatever the arguments were, the data file must
    // be the same byte for byte. The case with "-o quarn.dat" depends on this check in particular.
    if (fall.Datei != TDatei::Fehlt && fall.Datei != TDatei::Verzeichnis) {
        EXPECT_EQ(Lesen(datei), vorher) << "die Datendatei ist verändert";
    }
}

// Eine Zeile je Datei und Monat: Person, Jahr, Monat, Zustand, die acht Ergebnisse, die Hinweise,
// dann je Tag Datum, Wochentag, Beginn, Ende und Stunden.
const std::string CsvKopf = "\xEF\xBB\xBF\"Datei\";\"Name\";\"Abt. Nr\";\"Pers. Nr\";\"Jahr\";\"Monat\";\"Zustand\";"
                            "\"Summe\";\"Sollstunden\";\"GAZ Vormonat\";\"pers. Sollstd.\";\"Arbeitsstd.\";"
                            "\"bez. Fehlzeit\";\"ges. bez. Std.\";\"GAZ Folgemonat\";\"Hinweise\";\"1 Datum\";"
                            "\"1 Wochentag\";\"1 Beginn\";\"1 Ende\";\"1 Stunden\";\"2 Datum\";";
// The stored Windows-1252 bytes appear as UTF-8: 0x80 becomes E2 82 AC, the euro sign. The
// personnel number is in quotation marks, so its leading zeros count as text, while the year
// stands there as a bare number. The later constants build on this one and have to follow it.
const std::string CsvPerson =
    "\"quarn.dat\";\"J\xC3\xBCrgen M\xC3\xBC\xC3\x9Fig\";\"\xE2\x82\xAC-B\xC3\xBCro\";\"004711\";2027;";
// März: veraltet, Ergebnisse, wie sie gespeichert sind, der 1. ein Montag.
const std::string CsvMaerz = CsvPerson
    + "3;\"veraltet\";;;0,00;;102,50;7,20;-3,00;12,75;\"\";2027-03-01;\"Montag\";7:30;16:15;8,25;2027-03-02;"
      "\"Dienstag\";\"U\";;\"7.20\";2027-03-03;\"Mittwoch\";;;;";
// The end of a line: the 31st is marked "S" and has neither an end nor hours. The line break
// belongs to the check, because it shows that nothing follows the last day.
const std::string CsvMaerzEnde = ";2027-03-31;\"Mittwoch\";\"S\";;\r\n";

// In this table 0 means success, 1 a data file that cannot be read, and 2 wrong arguments. Some
// literals are split after \x9E because the digits that follow, as in "7,45", would otherwise be
// read as part of the hexadecimal number. Anyone who changes Jahr() or Formeln() has to adjust the
// expected texts here.
INSTANTIATE_TEST_SUITE_P(Dateien,
    Ausfuhr,
    ::testing::Values(TFall { "jahr_csv",
                          TDatei::Jahr,
                          {},
                          0,
                          { CsvKopf,
                              CsvMaerz,
                              CsvMaerzEnde,
                              CsvPerson + "1;\"veraltet\";;;-1,50;",
                              CsvPerson + "2;\"berechnet\";",
                              CsvPerson + "6;\"leer\";;;0,00;;;;;;\"\";2027-06-01;\"Dienstag\";;;;",
                              CsvPerson + "12;\"veraltet\";",
                              // Hinter dem Monatsende: kein Datum, kein Wochentag.
                              ";2027-02-28;\"Sonntag\";;;;;;;;;;;;;;;;\"S\";;\r\n" },
                          { "\r\n\r\n", ";13;" },
                          "" },
        TFall { "ohne_kopf_csv", TDatei::OhneKopf, {}, 0, { CsvKopf, CsvMaerz, CsvMaerzEnde }, {}, "" },
        TFall { "ein_monat_csv_in_datei", TDatei::Jahr, { "--monat=3", "-o", "maerz.csv" }, 0, {}, {}, "" },
        TFall { "ein_monat_csv",
            TDatei::Jahr,
            { "-m", "3", "quarn.dat" },
            0,
            { CsvKopf, CsvMaerz, CsvMaerzEnde },
            { ";2;\"", ";4;\"" },
            "" },
        TFall { "ein_monat_json",
            TDatei::Jahr,
            { "-f", "json", "-m", "2" },
            0,
            { "{\n  \"Format\": \"gleitzeit-export\",\n  \"Version\": 2,\n  \"Monate\": [\n    {\n      \"Datei\": "
              "\"quarn.dat\",\n      \"Name\": \"J\xC3\xBCrgen M\xC3\xBC\xC3\x9Fig\",\n      \"AbtNr\": "
              "\"\xE2\x82\xAC-B\xC3\xBCro\",\n      \"PersNr\": \"004711\",\n      \"Jahr\": 2027,\n      \"Monat\": "
              "2,\n      \"Zustand\": \"berechnet\",\n      \"Tage\": [\n"
              "        { \"Tag\": 1, \"Datum\": \"2027-02-01\", \"Wochentag\": \"Montag\", \"Art\": \"Stempeltag\", "
              "\"Beginn\": \"7:30\", \"Ende\": \"16:15\", \"Stunden\": 8.00 },\n"
              "        { \"Tag\": 2, \"Datum\": \"2027-02-02\", \"Wochentag\": \"Dienstag\", \"Art\": \"Urlaub\", "
              "\"Beginn\": null, \"BeginnText\": \"U\", \"Ende\": null, \"Stunden\": null, \"StundenText\": \"7.20\" "
              "},\n",
                "        { \"Tag\": 3, \"Datum\": \"2027-02-03\", \"Wochentag\": \"Mittwoch\", \"Art\": "
                "\"Stempeltag\", "
                "\"Beginn\": \"7:00\", \"BeginnText\": \"7,45\", \"BeginnHinweis\": \"\xE2\x80\x9E"
                "7,45\xE2\x80\x9C wird "
                "als 7:00 gelesen",
                "\"Art\": \"Handeintrag\", \"Beginn\": null, \"BeginnText\": \"H\", \"Ende\": null, \"Stunden\": 4.50 "
                "}",
                "        { \"Tag\": 31, \"Datum\": null, \"Wochentag\": null, \"Art\": \"Wochenende\", \"Beginn\": "
                "null, "
                "\"BeginnText\": \"S\", \"Ende\": null, \"Stunden\": null }\n      ],\n      \"Ergebnisse\": {\n"
                "        \"Summe\": 20.75,\n        \"Sollstunden\": 28.80,\n" },
            { "\"Monat\": 3", "\"Summe\": \"" },
            "" },
        TFall { "sonderzeichen",
            TDatei::Sonderzeichen,
            { "--format", "json" },
            0,
            { "\"Name\": \"a\\\"b\\\\c;d\\u0001\"",
                "\"Beginn\": \"1:00\", \"BeginnText\": \"1;2\\\"\"",
                "\"Ende\": \"0:00\", \"EndeText\": \"\xC5\xA0\xC5\x92\xC5\xBE\xC6\x92\xCB\x9C\"", // Š Œ ž ƒ ˜
                "\"Monat\": 1,",
                "\"Monat\": 12," },
            {},
            "" },
        TFall { "sonderzeichen_csv",
            TDatei::Sonderzeichen,
            { "-m3" },
            0,
            { "\"a\"\"b\\c;d\x01\";",
                ";2027-03-04;\"Donnerstag\";1:00;0:00;;",
                "Tag 4, Ende: \xE2\x80\x9E\xC5\xA0\xC5\x92\xC5\xBE\xC6\x92\xCB\x9C\xE2\x80\x9C ist keine Uhrzeit" },
            {},
            "" },
        TFall { "formeln_als_text_csv",
            TDatei::Formeln,
            { "-m", "3" },
            0,
            { "\r\n\"quarn.dat\";\"'=HYPERLINK(\"\"x\"\";\"\"k\"\")\";\"'@A1;2\";\"'+49 "
              "30\";2027;3;\"veraltet\";;;-3,43;;"
              "102,50;7,20;-3,00;2,00;",
                ";2027-03-01;\"Montag\";\"'=1+1\";\"'-1+1\";\"'=2*3\";2027-03-02;\"Dienstag\";\"'\t=1+1\";\"'\r=1+1\";"
                "\"'-\";" },
            {},
            "" },
        TFall { "formeln_json_wie_gespeichert",
            TDatei::Formeln,
            { "-m", "3", "-f", "json" },
            0,
            { "\"Name\": \"=HYPERLINK(\\\"x\\\";\\\"k\\\")\"",
                "\"Ende\": null, \"EndeText\": \"-1+1\"",
                "\"GazVormonat\": -3.43,",
                "\"GazFolgemonat\": 2.00\n" },
            { "'" },
            "" },
        TFall { "kurz",
            TDatei::Kurz,
            {},
            1,
            {},
            {},
            "Die Datendatei \xE2\x80\x9Equarn.dat\xE2\x80\x9C ist zu kurz: 8000 Bytes" },
        TFall { "leer", TDatei::Leer, { "-f", "json" }, 1, {}, {}, "ist zu kurz: 0 Bytes" },
        TFall {
            "fehlt", TDatei::Fehlt, {}, 1, {}, {}, "Die Datendatei \xE2\x80\x9Equarn.dat\xE2\x80\x9C gibt es nicht." },
        TFall { "anderswo_fehlt",
            TDatei::Jahr,
            { "woanders/quarn.dat" },
            1,
            {},
            {},
            "\xE2\x80\x9Ewoanders/quarn.dat\xE2\x80\x9C gibt es nicht." },
        TFall { "verzeichnis", TDatei::Verzeichnis, {}, 1, {}, {}, "ist keine gew\xC3\xB6hnliche Datei" },
        TFall { "monat_13",
            TDatei::Jahr,
            { "-m", "13" },
            2,
            {},
            {},
            "Der Monat muss eine Zahl von 1 bis 12 sein, nicht \xE2\x80\x9E"
            "13" },
        TFall { "monat_0", TDatei::Jahr, { "--monat=0" }, 2, {}, {}, "von 1 bis 12 sein" },
        TFall { "monat_text", TDatei::Jahr, { "-m", "3a" }, 2, {}, {}, "von 1 bis 12 sein" },
        TFall { "format", TDatei::Jahr, { "-f", "xml" }, 2, {}, {}, "Das Format ist csv, json oder xlsx" },
        TFall { "option_unbekannt",
            TDatei::Jahr,
            { "--gibts-nicht" },
            2,
            {},
            {},
            "Die Option \xE2\x80\x9E--gibts-nicht\xE2\x80\x9C gibt es nicht.\n"
            "\xE2\x80\x9Egleitzeit-export --help\xE2\x80\x9C zeigt, wie es geht.\n" },
        TFall { "kurze_option_unbekannt",
            TDatei::Jahr,
            { "-xV" },
            2,
            {},
            {},
            "Die Option \xE2\x80\x9E-x\xE2\x80\x9C gibt es nicht.\n"
            "\xE2\x80\x9Egleitzeit-export --help\xE2\x80\x9C zeigt, wie es geht.\n" },
        TFall { "ausgabe_ist_die_datei", TDatei::Jahr, { "-o", "quarn.dat" }, 2, {}, {}, "ist die Datendatei selbst" }),
    [](const ::testing::TestParamInfo<TFall> &fall) {
        // Turns the Name of the row into the last part of the test name. GoogleTest allows only
        // letters, digits and underscores there, and two rows must not have the same name.
        return std::string(fall.param.Name);
    });

// Ein eigenes Verzeichnis mit einer Kopie des Programms, die auch nobody lesen und ausführen darf,
// wenn der Bau unter /root liegt; leer, wenn es sich nicht anlegen ließ.
TOrdner OrdnerMitProgramm()
{
    TOrdner ordner;
    if (ordner.Pfad().empty())
        return ordner;
    // mkdtemp creates the directory for its owner alone. With 0755 another user can enter it, and
    // the copied program gets the same mode so that this user can run it.
    fs::permissions(ordner.Pfad(), fs::perms(0755));
    fs::copy_file(Programm, ordner.Pfad() / "gleitzeit-export");
    fs::permissions(ordner.Pfad() / "gleitzeit-export", fs::perms(0755));
    return ordner;
}

TEST(AusfuhrDatei, OptionOSchreibtWasDieStandardausgabeZeigt)
{
    const TOrdner arbeit;
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    Schreiben(ordner / "quarn.dat", Bytes(Jahr()));
    // The old content is meant to be longer than the new one. If the program did not shorten the
    // file, some of the x would remain behind the new text and the comparison below would fail.
    Schreiben(ordner / "alt.csv", std::string(20000, 'x')); // wird ganz ersetzt
    const TLauf datei = Ausfuehren(ordner, { "-m", "5", "-o", "alt.csv" });
    const TLauf aus = Ausfuehren(ordner, { "-m", "5" });
    EXPECT_EQ(datei.Status, 0);
    EXPECT_EQ(datei.Aus, "");
    EXPECT_EQ(Lesen(ordner / "alt.csv"), aus.Aus);
    // On /dev/full every write fails as on a full disk. The program must notice this, even if the
    // error shows up only when a buffer is flushed, and report it with status 1.
    const TLauf voll = Ausfuehren(ordner, { "-m", "5", "-o", "/dev/full" });
    EXPECT_EQ(voll.Status, 1);
    EXPECT_NE(voll.Fehler.find("\xE2\x80\x9E/dev/full\xE2\x80\x9C schreiben"), std::string::npos) << voll.Fehler;
    // Dasselbe auf der Standardausgabe: eine volle Platte ist kein Erfolg.
    const TLauf standard =
        Warten(ordner, Starten(ordner, { "/bin/sh", "-c", "exec \"$0\" -m 5 >/dev/full", Programm }));
    EXPECT_EQ(standard.Status, 1);
    EXPECT_NE(standard.Fehler.find("Auf die Standardausgabe schreiben"), std::string::npos) << standard.Fehler;
}

// Das JSON aller zwölf Monate liest ein strenger Leser ganz: zwölf Monate zu 31 Tagen, die Texte
// wie gespeichert, auch mit Zeichen, die in JSON maskiert werden müssen.
TEST(AusfuhrDatei, JsonAllerZwoelfMonateIstGueltig)
{
    const TOrdner arbeit;
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    TGleitzeitDaten daten = Jahr();
    // Quotation mark, backslash and tab have to be escaped in JSON; 0x7F may stand as it is. They
    // sit on the last day of the last month, so the reader has to get through the whole document
    // to reach them.
    FeldBytesSchreiben(daten.Karte[11].Ende[30], "\"\\\t\x7F");
    Schreiben(ordner / "quarn.dat", Bytes(daten));
    const TLauf lauf = Ausfuehren(ordner, { "--format=json" });
    ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
    QJsonParseError fehler {};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(lauf.Aus), &fehler);
    // ASSERT, because nothing below makes sense without a parsed document. On failure the message
    // shows 80 characters starting shortly before the error; max keeps the start from becoming
    // negative.
    ASSERT_EQ(fehler.error, QJsonParseError::NoError)
        << fehler.errorString().toStdString() << " bei " << fehler.offset << ": "
        << lauf.Aus.substr(static_cast<std::size_t>(std::max(0, fehler.offset - 40)), 80);
    EXPECT_EQ(json.object().value(QStringLiteral("Version")).toInt(), 2);
    const QJsonArray monate = json.object().value(QStringLiteral("Monate")).toArray();
    ASSERT_EQ(monate.size(), 12);
    for (int m = 0; m < 12; ++m) {
        const QJsonObject monat = monate.at(m).toObject();
        EXPECT_EQ(monat.value(QStringLiteral("Name")).toString(), QStringLiteral("J\u00FCrgen M\u00FC\u00DFig"));
        EXPECT_EQ(monat.value(QStringLiteral("PersNr")).toString(), QStringLiteral("004711"));
        EXPECT_EQ(monat.value(QStringLiteral("Jahr")).toInt(), 2027);
        EXPECT_EQ(monat.value(QStringLiteral("Monat")).toInt(), m + 1);
        EXPECT_EQ(monat.value(QStringLiteral("Tage")).toArray().size(), 31);
        // Counts from 0: index 1 is February, the one calculated month, and index 5 the empty
        // June. The other ten are outdated.
        const QString zustand = m == 1 ? QStringLiteral("berechnet")
            : m == 5                   ? QStringLiteral("leer")
                                       : QStringLiteral("veraltet");
        EXPECT_EQ(monat.value(QStringLiteral("Zustand")).toString(), zustand) << m;
        const QJsonObject ergebnisse = monat.value(QStringLiteral("Ergebnisse")).toObject();
        EXPECT_EQ(ergebnisse.size(), 8);
        // In an outdated month the stored carry-over of 12.75 is passed on, while Summe is null
        // because it would have to be calculated first.
        if (m != 1 && m != 5) {
            EXPECT_EQ(ergebnisse.value(QStringLiteral("GazFolgemonat")), QJsonValue(12.75));
            EXPECT_TRUE(ergebnisse.value(QStringLiteral("Summe")).isNull());
        }
    }
    // Ein Skript zählt die Stunden der Tage zusammen: im berechneten Februar ist das die Summe.
    const QJsonObject februar = monate.at(1).toObject();
    double stunden = 0;
    for (const QJsonValue tag : februar.value(QStringLiteral("Tage")).toArray()) {
        const QJsonValue wert = tag.toObject().value(QStringLiteral("Stunden"));
        EXPECT_TRUE(wert.isNull() || wert.isDouble());
        stunden += wert.toDouble();
    }
    EXPECT_DOUBLE_EQ(stunden, 20.75);
    EXPECT_EQ(februar.value(QStringLiteral("Ergebnisse")).toObject().value(QStringLiteral("Summe")), QJsonValue(20.75));
    const QJsonObject dritter = februar.value(QStringLiteral("Tage")).toArray().at(2).toObject();
    EXPECT_EQ(dritter.value(QStringLiteral("Beginn")).toString(), QStringLiteral("7:00"));
    EXPECT_EQ(dritter.value(QStringLiteral("BeginnText")).toString(), QStringLiteral("7,45"));
    EXPECT_TRUE(dritter.value(QStringLiteral("BeginnHinweis"))
                    .toString()
                    .startsWith(QStringLiteral("\u201E7,45\u201C wird als 7:00 gelesen")));
    EXPECT_EQ(monate.at(11)
                  .toObject()
                  .value(QStringLiteral("Tage"))
                  .toArray()
                  .at(30)
                  .toObject()
                  .value(QStringLiteral("EndeText")),
        QStringLiteral("\"\\\t\x7F"));
}

// Dasselbe JSON lesen python3 -m json.tool und ein kurzes Skript, das die Stunden jedes Monats
// zusammenzählt: im berechneten Februar ergibt das die Summe, ohne einen Text zu deuten.
TEST(AusfuhrDatei, PythonLiestDasJsonUndZaehltDieStunden)
{
    // The exit code of "command -v" tells whether python3 is in PATH. On a developer's machine the
    // test is then skipped, but in CI a missing tool counts as a failure, so that the check cannot
    // quietly drop out.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) {
        if (ImCi())
            FAIL() << "python3 fehlt; tools/einrichten installiert es";
        GTEST_SKIP() << "python3 ist nicht installiert";
    }
    const TOrdner arbeit;
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    Schreiben(ordner / "quarn.dat", Bytes(Jahr()));
    ASSERT_EQ(Ausfuehren(ordner, { "-f", "json", "-o", "karte.json" }).Status, 0);
    const TLauf werkzeug = Warten(ordner, Starten(ordner, { "python3", "-m", "json.tool", "karte.json" }));
    EXPECT_EQ(werkzeug.Status, 0) << werkzeug.Fehler;
    // The script adds up Stunden without converting any text. If the export wrote hours as
    // strings, sum would stop with a TypeError and the status would not be 0.
    Schreiben(ordner / "stunden.py",
        "import json, sys\n"
        "daten = json.load(open(sys.argv[1], encoding='utf-8'))\n"
        "assert daten['Version'] == 2\n"
        "for monat in daten['Monate']:\n"
        "    summe = sum(tag['Stunden'] for tag in monat['Tage'] if tag['Stunden'] is not None)\n"
        "    print(monat['Monat'], monat['Zustand'], '%.2f' % summe, monat['Ergebnisse']['Summe'], monat['PersNr'])\n");
    const TLauf skript = Warten(ordner, Starten(ordner, { "python3", "stunden.py", "karte.json" }));
    EXPECT_EQ(skript.Status, 0) << skript.Fehler;
    // The line break in front ties the search to the start of a line; without it, "2 ..." could
    // also match the line of month 12. Python prints null as None, and March has 8.25 because just
    // its first day has a number in Stunden.
    EXPECT_NE(skript.Aus.find("\n2 berechnet 20.75 20.75 004711\n"), std::string::npos) << skript.Aus;
    EXPECT_NE(skript.Aus.find("\n3 veraltet 8.25 None 004711\n"), std::string::npos) << skript.Aus;
    EXPECT_NE(skript.Aus.find("\n6 leer 0.00 None 004711\n"), std::string::npos) << skript.Aus;
}

// Drei Dateien, eine Person je Datei; die mittlere lässt sich nicht lesen. Sie wird genannt, die
// beiden anderen werden ausgegeben, der Rückgabewert sagt 1.
TEST(AusfuhrDatei, VieleDateienEineUnlesbar)
{
    const TOrdner arbeit = OrdnerMitProgramm();
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    TGleitzeitDaten erika = Jahr();
    FeldBytesSchreiben(erika.Person.Name, "Erika");
    FeldBytesSchreiben(erika.Person.PersNr, "0042");
    Schreiben(ordner / "juergen.dat", Bytes(Jahr()));
    Schreiben(ordner / "gesperrt.dat", Bytes(Jahr()));
    Schreiben(ordner / "erika.dat", Bytes(erika));
    std::vector<std::string> davor;
    // File permissions do not stop root, so as root the export runs through setpriv as the user
    // nobody, who may not read a file with mode 0600. For an ordinary user it is enough to remove
    // the permissions. The output files are opened before setpriv runs, so nobody needs no right
    // to write in the directory.
    if (geteuid() == 0) {
        fs::permissions(ordner / "gesperrt.dat", fs::perms(0600));
        davor = { "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups" };
    } else {
        fs::permissions(ordner / "gesperrt.dat", fs::perms::none);
    }
    for (const char *format : { "csv", "json", "xlsx" }) {
        SCOPED_TRACE(format);
        std::vector<std::string> befehl = davor;
        befehl.insert(befehl.end(),
            { (ordner / "gleitzeit-export").string(),
                "-m",
                "2",
                "-f",
                format,
                "juergen.dat",
                "gesperrt.dat",
                "erika.dat" });
        // With LC_ALL=C the system reports "Permission denied" in English, and the message can be
        // compared as a whole. The text written by the program itself stays German and in UTF-8.
        const TLauf lauf = Warten(ordner, Starten(ordner, befehl, { "LC_ALL=C" }));
        EXPECT_EQ(lauf.Status, 1);
        EXPECT_EQ(lauf.Fehler,
            "gleitzeit-export: Die Datendatei \xE2\x80\x9Egesperrt.dat\xE2\x80\x9C l\xC3\xA4sst sich nicht \xC3\xB6"
            "ffnen: Permission denied\n");
        if (std::string(format) == "csv") {
            EXPECT_NE(lauf.Aus.find("\r\n\"juergen.dat\";\"J\xC3\xBCrgen M\xC3\xBC\xC3\x9Fig\";"), std::string::npos);
            EXPECT_NE(lauf.Aus.find("\r\n\"erika.dat\";\"Erika\";\"\xE2\x82\xAC-B\xC3\xBCro\";\"0042\";2027;2;"),
                std::string::npos);
            EXPECT_EQ(lauf.Aus.find("gesperrt"), std::string::npos);
            // Counts line ends: the heading and one line each for the two readable files. The
            // heading must not appear again for the second file.
            EXPECT_EQ(std::count(lauf.Aus.begin(), lauf.Aus.end(), '\n'), 3); // Kopf und zwei Zeilen
        } else if (std::string(format) == "json") {
            const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(lauf.Aus));
            const QJsonArray monate = json.object().value(QStringLiteral("Monate")).toArray();
            ASSERT_EQ(monate.size(), 2);
            EXPECT_EQ(monate.at(0).toObject().value(QStringLiteral("Datei")).toString(), QStringLiteral("juergen.dat"));
            EXPECT_EQ(monate.at(1).toObject().value(QStringLiteral("PersNr")).toString(), QStringLiteral("0042"));
        } else {
            // An xlsx file is a ZIP archive and begins with these four bytes. This shows that a
            // workbook is still produced after the unreadable file; its contents are checked by
            // ArbeitsmappeKommtMitTypenAn.
            EXPECT_EQ(lauf.Aus.rfind("PK\x03\x04", 0), 0u) << "keine Arbeitsmappe";
        }
    }
    fs::permissions(ordner / "gesperrt.dat", fs::perms(0600));
}

// Die Standardausgabe auf die Datendatei umgeleitet, wie in einer Shell: über sie geschrieben
// (1<>), an sie angehängt (>>), über einen zweiten harten Link. Die Ausfuhr weigert sich, und die
// Datei bleibt Byte für Byte; auf eine andere Datei schreibt sie wie immer.
TEST(AusfuhrDatei, StandardausgabeAufDieDatendatei)
{
    const TOrdner arbeit;
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    const std::string vorher = Bytes(Jahr());
    Schreiben(ordner / "quarn.dat", vorher);
    // A second name for the same file. The export cannot recognise the data file by its name here,
    // but only by the fact that both names lead to the same file.
    fs::create_hard_link(ordner / "quarn.dat", ordner / "zweiter-link.dat");
    // A plain ">" onto the data file is not in the list, because the shell would empty the file
    // before the program even starts. "1<>" and ">>" open it without shortening it, so the program
    // still has the chance to refuse.
    const struct {
        const char *Umleitung;
        int Status;
    } faelle[] = { { "1<>quarn.dat", 2 }, { ">>quarn.dat", 2 }, { "1<>zweiter-link.dat", 2 }, { ">anders.csv", 0 } };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.Umleitung);
        const TLauf lauf = Warten(
            ordner, Starten(ordner, { "/bin/sh", "-c", std::string("exec \"$0\" -m 1 ") + fall.Umleitung, Programm }));
        EXPECT_EQ(lauf.Status, fall.Status) << lauf.Fehler;
        EXPECT_EQ(Lesen(ordner / "quarn.dat"), vorher) << "die Datendatei ist verändert";
        // A refusal counts as wrong usage, hence status 2. The message names the data file by the
        // name under which it is read, even where the output goes through the second link.
        if (fall.Status == 2) {
            EXPECT_EQ(lauf.Fehler,
                "gleitzeit-export: Die Standardausgabe ist die Datendatei \xE2\x80\x9Equarn.dat\xE2\x80\x9C selbst; "
                "sie bleibt, wie sie ist. Bitte die Ausgabe woandershin umleiten oder mit -o eine andere Datei "
                "nennen.\n");
        } else {
            EXPECT_EQ(lauf.Fehler, "");
            EXPECT_NE(Lesen(ordner / "anders.csv").find("\r\n\"quarn.dat\";"), std::string::npos);
        }
    }
}

// Nicht lesbar für den, der fragt: als root über nobody, sonst über die Rechte.
TEST(AusfuhrDatei, UnlesbareDatei)
{
    const TOrdner arbeit = OrdnerMitProgramm();
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    const std::string vorher = Bytes(Jahr());
    Schreiben(ordner / "quarn.dat", vorher);
    // Names no file, so the export takes quarn.dat from the directory. As root, the words for
    // setpriv are put in front; the rest of the command stays the same.
    std::vector<std::string> befehl { (ordner / "gleitzeit-export").string() };
    if (geteuid() == 0) {
        fs::permissions(ordner / "quarn.dat", fs::perms(0600));
        befehl.insert(befehl.begin(), { "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups" });
    } else {
        fs::permissions(ordner / "quarn.dat", fs::perms::none);
    }
    const TLauf lauf = Warten(ordner, Starten(ordner, befehl, { "LC_ALL=C" }));
    EXPECT_EQ(lauf.Status, 1);
    EXPECT_EQ(lauf.Aus, "");
    EXPECT_EQ(lauf.Fehler,
        "gleitzeit-export: Die Datendatei \xE2\x80\x9Equarn.dat\xE2\x80\x9C l\xC3\xA4sst sich nicht \xC3\xB6"
        "ffnen: Permission denied\n");
    // Gives back the right to read before the file is compared. Without this, Lesen would return
    // an empty string for an ordinary user and the comparison would fail.
    fs::permissions(ordner / "quarn.dat", fs::perms(0600));
    EXPECT_EQ(Lesen(ordner / "quarn.dat"), vorher);
}

// Gleitzeit schreibt an Ort und Stelle unter einer Schreibsperre (F_OFD_SETLKW, F_WRLCK): die
// Ausfuhr wartet, bis die Sperre fällt, und sieht dann den neuen Stand ganz, nie halb.
TEST(AusfuhrDatei, WartetAufDieSchreibsperreUndSiehtEinenGanzenStand)
{
    const TOrdner arbeit;
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    Schreiben(ordner / "quarn.dat", Bytes(Jahr()));
    // The new version differs at both ends: the name stands at the front, the carry-over in the
    // last card. Output that mixed the two versions would lack one of the two values.
    TGleitzeitDaten neu = Jahr();
    FeldBytesSchreiben(neu.Person.Name, "Erika Neu");
    FeldBytesSchreiben(neu.Karte[11].GazFolgemonat, "99.99");
    const std::string neueBytes = Bytes(neu);

    // O_CLOEXEC keeps the descriptor out of the child. An F_OFD lock belongs to the open file and
    // not to the process, so an inherited copy would hold the lock even after the close below, and
    // the export would wait for itself.
    const int fd = open((ordner / "quarn.dat").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The empty braces set the rest to zero: a length of 0 locks through to the end of the file,
    // and F_OFD_SETLKW requires l_pid to be 0.
    struct flock sperre {
    };
    sperre.l_type = F_WRLCK;
    sperre.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(fd, F_OFD_SETLKW, &sperre), 0);
    // Leaves the file half written on purpose: the first 100 bytes are new, the rest is old. An
    // export that ignored the lock would now read the new name together with the old carry-over.
    ASSERT_EQ(pwrite(fd, neueBytes.data(), 100, 0), 100); // der Kopf mit dem neuen Namen ist schon da
    const pid_t pid = Starten(ordner, { Programm, "-f", "json" });
    // Gives the export time to reach the lock. With WNOHANG, waitpid then returns 0 if the child
    // is still running, and its process number if it has already ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "die Ausfuhr hat nicht auf die Sperre gewartet";
    ASSERT_EQ(
        pwrite(fd, neueBytes.data() + 100, neueBytes.size() - 100, 100), static_cast<ssize_t>(neueBytes.size() - 100));
    close(fd); // gibt die Sperre frei
    const TLauf lauf = Warten(ordner, pid);
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    EXPECT_NE(lauf.Aus.find("\"Name\": \"Erika Neu\""), std::string::npos);
    EXPECT_NE(lauf.Aus.find("\"GazFolgemonat\": 99.99"), std::string::npos);
}

// Die Zellen einer Tabelle im flachen ODF-Format: "z:8.25" für eine Zahl, "u:PT07H30M00S" für eine
// Uhrzeit, "d:2027-03-01" für ein Datum, "t:Text" für Text (die erste Zeile eines Absatzes).
std::vector<std::vector<std::string>> Zellen(const std::string &fods)
{
    std::vector<std::vector<std::string>> zeilen;
    // The patterns expect the value type and the value next to each other in this order, as in the
    // flat file that LibreOffice writes. They are applied just to the opening tag of a cell, which
    // is short.
    const std::regex zahl("office:value-type=\"float\" office:value=\"([^\"]*)\"");
    const std::regex uhrzeit("office:value-type=\"time\" office:time-value=\"([^\"]*)\"");
    const std::regex datum("office:value-type=\"date\" office:date-value=\"([^\"]*)\"");
    const std::regex wiederholt("table:number-columns-repeated=\"([0-9]+)\"");
    // Zeilen und Zellen mit find: std::regex geht über lange Texte rekursiv und sprengt den Stapel.
    const std::string zeilenEnde = "</table:table-row>";
    const std::string zellenEnde = "</table:table-cell>";
    for (std::size_t z = fods.find("<table:table-row"); z != std::string::npos; z = fods.find("<table:table-row", z)) {
        // "<table:table-row" is 16 characters long. The character behind it tells whether this is
        // really a row: a space or ">" belongs to one, anything else to a longer element name,
        // over which the search moves on.
        const char danach = z + 16 < fods.size() ? fods[z + 16] : '\0';
        const std::size_t ende = fods.find(zeilenEnde, z);
        if (ende == std::string::npos)
            break;
        if (danach != ' ' && danach != '>') { // <table:table-rows> und Verwandte
            z += 16;
            continue;
        }
        const std::string inhalt = fods.substr(z, ende - z);
        // Moves past the end of the row before the cells are read. The loop header searches from
        // z, so without this step it would find the same row again.
        z = ende + zeilenEnde.size();
        std::vector<std::string> werte;
        for (std::size_t c = inhalt.find("<table:table-cell"); c != std::string::npos;
             c = inhalt.find("<table:table-cell", c)) {
            const std::size_t tagEnde = inhalt.find('>', c);
            if (tagEnde == std::string::npos)
                break;
            // An empty cell closes itself with "/>" and has no closing tag of its own. Searching
            // for one would find that of a later cell and swallow the cells in between.
            const bool leer = inhalt[tagEnde - 1] == '/';
            const std::string merkmale = inhalt.substr(c, tagEnde - c);
            std::string innen;
            c = tagEnde + 1;
            if (!leer) {
                const std::size_t schluss = inhalt.find(zellenEnde, c);
                innen = inhalt.substr(c, schluss == std::string::npos ? std::string::npos : schluss - c);
                c = schluss == std::string::npos ? inhalt.size() : schluss + zellenEnde.size();
            }
            std::smatch treffer;
            std::string wert;
            // The typed value comes before the visible text, because a number cell also contains a
            // paragraph with the number in German notation. The paragraph is used only where no
            // type matches. Entities such as &apos; stay as they stand in the XML.
            if (std::regex_search(merkmale, treffer, zahl))
                wert = "z:" + treffer[1].str();
            else if (std::regex_search(merkmale, treffer, uhrzeit))
                wert = "u:" + treffer[1].str();
            else if (std::regex_search(merkmale, treffer, datum))
                wert = "d:" + treffer[1].str();
            else if (const std::size_t p = innen.find("<text:p>"); p != std::string::npos)
                wert = "t:" + innen.substr(p + 8, innen.find('<', p + 8) - p - 8);
            int anzahl = 1;
            // LibreOffice combines equal neighbouring cells into one with a count. They have to be
            // unfolded for the column numbers in the tests to fit; the limit of 8 keeps the long
            // empty rest of a row small. A gap of more than eight cells would shift what follows;
            // the longest one checked here, columns 10 to 15 in June, has six.
            if (std::regex_search(merkmale, treffer, wiederholt))
                anzahl = std::min(std::stoi(treffer[1]), 8);
            for (int i = 0; i < anzahl; ++i)
                werte.push_back(wert);
        }
        // Removes the empty cells at the end, and then rows without content. A row in the result
        // therefore ends with its last filled cell, and its index is not the row number in the
        // sheet.
        while (!werte.empty() && werte.back().empty())
            werte.pop_back();
        if (!werte.empty())
            zeilen.push_back(werte);
    }
    return zeilen;
}

std::string SofficeFinden()
{
    // getenv returns a null pointer if PATH is not set, and a stringstream must not be built from
    // that. Empty parts of the list are passed over, and the first executable match wins.
    const char *pfad = std::getenv("PATH");
    std::stringstream teile(pfad ? pfad : "");
    std::string ordner;
    while (std::getline(teile, ordner, ':')) {
        const std::string kandidat = ordner + "/soffice";
        if (!ordner.empty() && access(kandidat.c_str(), X_OK) == 0)
            return kandidat;
    }
    return {};
}

// Das Blatt name aus einem flachen ODF-Dokument.
std::string Blatt(const std::string &fods, const std::string &name)
{
    // The closing quotation mark is part of the search, so a sheet whose name merely begins the
    // same way is not taken. If the sheet is missing, the empty text gives no rows, and the
    // comparison in the test fails there.
    const std::size_t anfang = fods.find("<table:table table:name=\"" + name + "\"");
    if (anfang == std::string::npos)
        return {};
    return fods.substr(anfang, fods.find("</table:table>", anfang) - anfang);
}

// Die Zeile, deren erste Zelle erstes ist.
std::vector<std::string> ZeileMit(const std::vector<std::vector<std::string>> &zeilen, const std::string &erstes)
{
    // Expects the type prefix as well, as in "t:Summe" or "z:3". The first match counts; if there
    // is none, the row is empty, which Anfang and Zelle can deal with.
    for (const auto &zeile : zeilen) {
        if (!zeile.empty() && zeile[0] == erstes)
            return zeile;
    }
    return {};
}

// Lässt LibreOffice Calc unter de_DE.UTF-8 die Datei datei lesen und als flaches ODF schreiben.
std::string InCalc(const fs::path &ordner, const fs::path &datei, const std::string &filter)
{
    const std::string soffice = SofficeFinden();
    // A profile of its own in the test directory keeps the settings of the user out of the result
    // and does not collide with a LibreOffice that is already open.
    std::vector<std::string> befehl {
        soffice, "-env:UserInstallation=file://" + (ordner / "profil").string(), "--headless"
    };
    // The filter is given for CSV, where the separators and types have to be chosen. The workbook
    // is opened without it, because it brings its types along.
    if (!filter.empty())
        befehl.push_back("--infilter=" + filter);
    befehl.insert(befehl.end(), { "--convert-to", "fods", "--outdir", (ordner / "calc").string(), datei.string() });
    const TLauf calc = Warten(
        ordner, Starten(ordner, befehl, { "LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8", "HOME=" + ordner.string() }));
    EXPECT_EQ(calc.Status, 0) << calc.Fehler;
    // LibreOffice names the result after the input: karte.csv becomes calc/karte.fods. If the
    // conversion failed, the file is missing and the text is empty.
    return Lesen(ordner / "calc" / datei.stem().concat(".fods"));
}

// Has to be a macro: FAIL and GTEST_SKIP leave the function in which they stand, and in a helper
// function the test would simply go on. It belongs at the start of a test, before any work is
// done.
#define OHNE_CALC_UEBERSPRINGEN()                                                                                      \
    if (SofficeFinden().empty()) {                                                                                     \
        if (ImCi())                                                                                                    \
            FAIL() << "LibreOffice (soffice) fehlt; tools/einrichten installiert es";                                  \
        GTEST_SKIP() << "LibreOffice (soffice) ist nicht installiert";                                                 \
    }

using Z = std::vector<std::string>;

// Die Zelle i einer Zeile, leer, wo die Zeile kürzer ist.
std::string Zelle(const Z &zeile, std::size_t i)
{
    // Zellen cuts off empty cells at the end of a row, so a valid column can lie beyond its end.
    // This returns the empty text for it instead of reading past the vector.
    return i < zeile.size() ? zeile[i] : std::string();
}

// Die ersten n Zellen einer Zeile (oder alle, wenn sie kürzer ist).
Z Anfang(const Z &zeile, std::size_t n)
{
    return Z(zeile.begin(), zeile.begin() + static_cast<std::ptrdiff_t>(std::min(n, zeile.size())));
}

// LibreOffice Calc liest die CSV-Ausgabe unter de_DE.UTF-8 mit den Wahlen, die die Handbuchseite
// nennt (Semikolon, Anführungszeichen, UTF-8, Deutsch, Felder in Hochkomma als Text, besondere
// Zahlen erkennen): Stunden als Zahlen, Uhrzeiten als Uhrzeiten, Daten als Daten, die
// Personalnummer als Text mit ihren Nullen, Umlaute ganz, der Zustand jedes Monats.
TEST(AusfuhrCalc, CsvKommtMitTypenAn)
{
    OHNE_CALC_UEBERSPRINGEN();
    const TOrdner arbeit;
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    Schreiben(ordner / "quarn.dat", Bytes(Jahr()));
    ASSERT_EQ(Ausfuehren(ordner, { "-o", "karte.csv" }).Status, 0);
    const auto zeilen =
        Zellen(InCalc(ordner, ordner / "karte.csv", "Text - txt - csv (StarCalc):59,34,76,1,,1031,true,true"));
    // The heading and twelve months. With ASSERT, because the indices below would otherwise reach
    // past the end; the same holds for the 21 cells of each row, of which the last is the hours of
    // the first day.
    ASSERT_EQ(zeilen.size(), 13u);
    EXPECT_EQ(Z(zeilen[0].begin(), zeilen[0].begin() + 7),
        Z({ "t:Datei", "t:Name", "t:Abt. Nr", "t:Pers. Nr", "t:Jahr", "t:Monat", "t:Zustand" }));
    for (int m = 1; m <= 12; ++m) {
        const Z &zeile = zeilen[static_cast<std::size_t>(m)];
        ASSERT_GE(zeile.size(), 21u);
        EXPECT_EQ(Z(zeile.begin(), zeile.begin() + 6),
            Z({ "t:quarn.dat",
                "t:J\xC3\xBCrgen M\xC3\xBC\xC3\x9Fig",
                "t:\xE2\x82\xAC-B\xC3\xBCro",
                "t:004711",
                "z:2027",
                "z:" + std::to_string(m) }));
        EXPECT_EQ(zeile[6], m == 2 ? "t:berechnet" : m == 6 ? "t:leer" : "t:veraltet");
        // Column 16 is the date of the first day, written with two digits for the month, so
        // "d:2027-03-01" for March. It comes after the gap in the June row and thus also shows
        // that the columns are still in step.
        EXPECT_EQ(zeile[16], "d:2027-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-01");
        if (m != 2 && m != 6) {
            // For March this is 99 + 3 = 102, so "z:102.5". The CSV contains "102,50"; the decimal
            // comma has been read as such under the German setting, and not as text.
            EXPECT_EQ(zeile[11], "z:" + std::to_string(99 + m) + ".5"); // Arbeitsstd.
            EXPECT_EQ(Z(zeile.begin() + 18, zeile.begin() + 21), Z({ "u:PT07H30M00S", "u:PT16H15M00S", "z:8.25" }));
        }
    }
    EXPECT_EQ(zeilen[3][17], "t:Montag"); // der 1. März 2027
    EXPECT_EQ(zeilen[2][7], "z:20.75"); // Summe des Februars
    EXPECT_EQ(zeilen[2][15].rfind("t:Tag 3, Beginn: \xE2\x80\x9E"
                                  "7,45\xE2\x80\x9C wird als 7:00 gelesen",
                  0),
        0u)
        << zeilen[2][15];
}

// LibreOffice Calc öffnet die Arbeitsmappe ohne jede Wahl: Zahlen, Uhrzeiten, Daten und Texte
// haben ihren Typ, die Personalnummer bleibt 004711, ein Text wie "=1+1" bleibt Text.
TEST(AusfuhrCalc, ArbeitsmappeKommtMitTypenAn)
{
    OHNE_CALC_UEBERSPRINGEN();
    const TOrdner arbeit;
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    TGleitzeitDaten daten = Jahr();
    // Index 4 is the 5th of March. This entry is checked further down on the March sheet, where it
    // has to arrive as the text "=1+1" and without an apostrophe in front.
    FeldBytesSchreiben(daten.Karte[2].Beginn[4], "=1+1");
    Schreiben(ordner / "quarn.dat", Bytes(daten));
    TGleitzeitDaten erika = Jahr();
    FeldBytesSchreiben(erika.Person.Name, "Erika");
    Schreiben(ordner / "erika.dat", Bytes(erika));
    const TLauf lauf = Ausfuehren(ordner, { "-f", "xlsx", "-o", "karte.xlsx", "quarn.dat", "erika.dat" });
    ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
    const std::string fods = InCalc(ordner, ordner / "karte.xlsx", "");
    // The month sheets put the persons side by side. Column 0 has the label or the day, the first
    // person takes columns 1 to 5 and the second starts at column 6, hence the four empty cells
    // between the two names.
    const auto februar = Zellen(Blatt(fods, "Februar"));
    EXPECT_EQ(
        ZeileMit(februar, "t:Name"), Z({ "t:Name", "t:J\xC3\xBCrgen M\xC3\xBC\xC3\x9Fig", "", "", "", "", "t:Erika" }));
    EXPECT_EQ(ZeileMit(februar, "t:Pers. Nr"), Z({ "t:Pers. Nr", "t:004711", "", "", "", "", "t:004711" }));
    EXPECT_EQ(ZeileMit(februar, "t:Jahr"), Z({ "t:Jahr", "z:2027", "", "", "", "", "z:2027" }));
    EXPECT_EQ(ZeileMit(februar, "t:Zustand"), Z({ "t:Zustand", "t:berechnet", "", "", "", "", "t:berechnet" }));
    EXPECT_EQ(Anfang(ZeileMit(februar, "z:1"), 6),
        Z({ "z:1", "d:2027-02-01", "t:Montag", "u:PT07H30M00S", "u:PT16H15M00S", "z:8" }));
    EXPECT_EQ(Anfang(ZeileMit(februar, "z:3"), 6),
        Z({ "z:3", "d:2027-02-03", "t:Mittwoch", "u:PT07H00M00S", "u:PT16H00M00S", "z:8.25" }));
    // The days go up to 31 on every sheet, but behind the end of the month just the number
    // remains. The empty cells after it were cut off by Zellen.
    EXPECT_EQ(ZeileMit(februar, "z:29"), Z({ "z:29" })); // kein 29. Februar 2027
    // The total stands in the hours column of each person, that is in columns 5 and 10, and not
    // next to the label.
    EXPECT_EQ(ZeileMit(februar, "t:Summe"), Z({ "t:Summe", "", "", "", "", "z:20.75", "", "", "", "", "z:20.75" }));
    EXPECT_EQ(Anfang(ZeileMit(februar, "t:Hinweise"), 2)
                  .back()
                  .rfind("t:Tag 3, Beginn: \xE2\x80\x9E"
                         "7,45",
                      0),
        0u);
    const auto maerz = Zellen(Blatt(fods, "M\xC3\xA4rz"));
    EXPECT_EQ(Zelle(ZeileMit(maerz, "t:Zustand"), 1), "t:veraltet");
    EXPECT_EQ(Anfang(ZeileMit(maerz, "z:5"), 4), Z({ "z:5", "d:2027-03-05", "t:Freitag", "t:=1+1" }));
    const auto jahr = Zellen(Blatt(fods, "Jahr"));
    const Z maerzImJahr = ZeileMit(jahr, "t:M\xC3\xA4rz");
    // The empty cells are results that an outdated month does not have, such as Summe in column 2.
    // The stored ones follow with their own type: 0, 102.5, 7.2, -3 and 12.75.
    EXPECT_EQ(Anfang(maerzImJahr, 10),
        Z({ "t:M\xC3\xA4rz", "t:veraltet", "", "", "z:0", "", "z:102.5", "z:7.2", "z:-3", "z:12.75" }));
    EXPECT_EQ(Zelle(ZeileMit(jahr, "t:Juni"), 1), "t:leer");
}

// Was wie eine Formel beginnt, liest Calc als Text, mit den Einstellungen der Handbuchseite; ein
// negativer Übertrag bleibt eine Zahl.
TEST(AusfuhrCalc, FormelnKommenAlsTextAn)
{
    OHNE_CALC_UEBERSPRINGEN();
    const TOrdner arbeit;
    ASSERT_FALSE(arbeit.Pfad().empty());
    const fs::path &ordner = arbeit.Pfad();
    Schreiben(ordner / "quarn.dat", Bytes(Formeln()));
    ASSERT_EQ(Ausfuehren(ordner, { "-m", "3", "-o", "karte.csv" }).Status, 0);
    const std::string fods =
        InCalc(ordner, ordner / "karte.csv", "Text - txt - csv (StarCalc):59,34,76,1,,1031,true,true");
    // Searches the whole document and not just the checked cells. LibreOffice marks each formula
    // cell with this attribute, so a single formula in some later column would be found as well.
    EXPECT_EQ(fods.find("table:formula"), std::string::npos) << "Calc hat eine Formel gelesen";
    const auto zeilen = Zellen(fods);
    ASSERT_EQ(zeilen.size(), 2u);
    const Z &maerz = zeilen[1];
    // The export puts an apostrophe in front of such texts, and with these import settings Calc
    // keeps it as part of the text. It appears here as &apos; because Zellen does not resolve
    // entities.
    EXPECT_EQ(Anfang(maerz, 4),
        Z({ "t:quarn.dat", "t:&apos;=HYPERLINK(&quot;x&quot;;&quot;k&quot;)", "t:&apos;@A1;2", "t:&apos;+49 30" }));
    // "-3.43" and "+2" were written without an apostrophe and arrive as numbers. If they had been
    // treated like formulas, the cells would begin with "t:".
    EXPECT_EQ(Zelle(maerz, 9), "z:-3.43"); // GAZ Vormonat
    EXPECT_EQ(Zelle(maerz, 14), "z:2"); // GAZ Folgemonat
    EXPECT_EQ(Z({ Zelle(maerz, 16), Zelle(maerz, 17), Zelle(maerz, 18), Zelle(maerz, 19), Zelle(maerz, 20) }),
        Z({ "d:2027-03-01", "t:Montag", "t:&apos;=1+1", "t:&apos;-1+1", "t:&apos;=2*3" }));
}

} // namespace
