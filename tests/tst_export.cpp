// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// gleitzeit-export als echtes Programm über echten Dateien: was es ausgibt, was es meldet, dass
// es die Datendatei nie anfasst und einen ganzen Stand liest, während Gleitzeit an ihrem Platz
// schreibt; und dass LibreOffice Calc die CSV-Ausgabe unter de_DE.UTF-8 mit Zahlen liest.

#include "persistence/datendatei.h"
#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "tests/testumgebung.h"

#include <gtest/gtest.h>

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
#include <vector>

extern char **environ;

namespace
{

namespace fs = std::filesystem;

const std::string Programm = GLEITZEIT_BIN_DIR "/gleitzeit-export";

struct TLauf {
    int Status = -1;
    std::string Aus;
    std::string Fehler;
};

std::string Lesen(const fs::path &pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

void Schreiben(const fs::path &pfad, const std::string &inhalt)
{
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei << inhalt;
}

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
    posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str());
    posix_spawn_file_actions_addopen(&aktionen, 1, (ordner / ".aus").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&aktionen, 2, (ordner / ".fehler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char *> argumente;
    for (const std::string &wort : befehl)
        argumente.push_back(const_cast<char *>(wort.c_str()));
    argumente.push_back(nullptr);
    // Was umgebung setzt, ersetzt das Geerbte: ein zweites LC_ALL dahinter sähe das Kind nie.
    std::vector<std::string> werte;
    for (char **eintrag = environ; *eintrag; ++eintrag) {
        const std::string_view geerbt(*eintrag);
        const bool ersetzt = std::any_of(umgebung.begin(), umgebung.end(), [&](const std::string &wert) {
            return geerbt.substr(0, geerbt.find('=') + 1) == std::string_view(wert).substr(0, wert.find('=') + 1);
        });
        if (!ersetzt)
            werte.emplace_back(geerbt);
    }
    werte.insert(werte.end(), umgebung.begin(), umgebung.end());
    std::vector<char *> env;
    for (std::string &wert : werte)
        env.push_back(wert.data());
    env.push_back(nullptr);
    pid_t pid = -1;
    const int fehler = posix_spawnp(&pid, argumente[0], &aktionen, nullptr, argumente.data(), env.data());
    posix_spawn_file_actions_destroy(&aktionen);
    EXPECT_EQ(fehler, 0) << befehl[0];
    return pid;
}

TLauf Warten(const fs::path &ordner, pid_t pid)
{
    TLauf lauf;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        lauf.Status = WEXITSTATUS(status);
    lauf.Aus = Lesen(ordner / ".aus");
    lauf.Fehler = Lesen(ordner / ".fehler");
    return lauf;
}

TLauf Ausfuehren(const fs::path &ordner, std::vector<std::string> argumente, const std::vector<std::string> &davor = {})
{
    argumente.insert(argumente.begin(), Programm);
    argumente.insert(argumente.begin(), davor.begin(), davor.end());
    return Warten(ordner, Starten(ordner, argumente));
}

// Ein ganzes Jahr: jede Karte mit Einträgen, Ergebnissen und Umlauten.
TGleitzeitDaten Jahr()
{
    TGleitzeitDaten daten {};
    daten.Vorbelegen();
    FeldBytesSchreiben(daten.Person.Name, "J\xFCrgen M\xFC\xDFig"); // Windows-1252
    FeldBytesSchreiben(daten.Person.AbtNr, "\x80-B\xFCro");
    FeldBytesSchreiben(daten.Person.PersNr, "4711");
    for (int m = 0; m < 12; ++m) {
        TMonatsKarte &karte = daten.Karte[m];
        FeldBytesSchreiben(karte.Beginn[0], "7:30");
        FeldBytesSchreiben(karte.Ende[0], "16:15");
        FeldBytesSchreiben(karte.Stunden[0], "8.25");
        FeldBytesSchreiben(karte.Beginn[1], "U");
        FeldBytesSchreiben(karte.Stunden[1], "7.20");
        FeldBytesSchreiben(karte.Beginn[30], "S");
        FeldBytesSchreiben(karte.GazVormonat, m == 0 ? "-1.5" : "0");
        FeldBytesSchreiben(karte.Arbeitsstunden, std::to_string(100 + m) + ".50");
        FeldBytesSchreiben(karte.GazFolgemonat, "12.75");
        FeldBytesSchreiben(karte.BezFehlzeit, "7.20");
        FeldBytesSchreiben(karte.GesBezStunden, "-3");
    }
    daten.Karte[4].Summe[0] = '9'; // nicht auf der Seite, also nicht in der Ausgabe
    return daten;
}

enum class TDatei { Jahr, Sonderzeichen, Kurz, Leer, Fehlt, Verzeichnis };

struct TFall {
    const char *Name;
    TDatei Datei;
    std::vector<std::string> Argumente;
    int Status;
    std::vector<std::string> Aus; // kommt in der Ausgabe vor
    std::vector<std::string> NichtAus; // kommt nicht vor
    std::string Fehler; // kommt in der Fehlerausgabe vor
};

std::ostream &operator<<(std::ostream &strom, const TFall &fall)
{
    return strom << fall.Name;
}

class Ausfuhr : public ::testing::TestWithParam<TFall>
{
protected:
    void SetUp() override
    {
        char muster[] = "/tmp/gleitzeit-export-XXXXXX";
        ASSERT_NE(mkdtemp(muster), nullptr);
        m_ordner = muster;
        fs::permissions(m_ordner, fs::perms(0755));
    }
    void TearDown() override
    {
        fs::remove_all(m_ordner);
    }
    fs::path m_ordner;
};

TEST_P(Ausfuhr, Fall)
{
    const TFall &fall = GetParam();
    const fs::path datei = m_ordner / "quarn.dat";
    std::string vorher;
    switch (fall.Datei) {
    case TDatei::Jahr:
        vorher = Bytes(Jahr());
        break;
    case TDatei::Sonderzeichen: {
        TGleitzeitDaten daten = Jahr();
        FeldBytesSchreiben(daten.Person.Name, "a\"b\\c;d\x01");
        FeldBytesSchreiben(daten.Karte[2].Beginn[3], "1;2\"");
        vorher = Bytes(daten);
        break;
    }
    case TDatei::Kurz:
        vorher = Bytes(Jahr()).substr(0, 8000);
        break;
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
        EXPECT_NE(lauf.Aus.find(teil), std::string::npos) << teil << "\n" << lauf.Aus.substr(0, 2000);
    }
    for (const std::string &teil : fall.NichtAus) {
        EXPECT_EQ(lauf.Aus.find(teil), std::string::npos) << teil;
    }
    if (fall.Fehler.empty()) {
        EXPECT_EQ(lauf.Fehler, "");
    } else {
        EXPECT_EQ(lauf.Fehler.rfind("gleitzeit-export: ", 0), 0u) << lauf.Fehler;
        EXPECT_NE(lauf.Fehler.find(fall.Fehler), std::string::npos) << lauf.Fehler;
        EXPECT_EQ(lauf.Aus, "");
    }
    if (fall.Datei != TDatei::Fehlt && fall.Datei != TDatei::Verzeichnis) {
        EXPECT_EQ(Lesen(datei), vorher) << "die Datendatei ist verändert";
    }
}

// Die Zeilen eines Tages und der Ergebnisse, wie eine deutsche Tabellenkalkulation sie braucht.
const std::string CsvKopf =
    "\xEF\xBB\xBFName:;J\xC3\xBCrgen M\xC3\xBC\xC3\x9Fig\r\nAbt. Nr:;\xE2\x82\xAC-B\xC3\xBCro\r\n"
    "Pers. Nr:;4711\r\n";
const std::string CsvMaerz =
    "\r\nMonat:;3\r\nTag;Beginn;Ende;Stunden\r\n1;7:30;16:15;\"8,25\"\r\n2;U;;\"7,20\"\r\n3;;;\r\n";
const std::string CsvMaerzEnde = "31;S;;\r\nGleitzeit Vormonat:;0\r\nges. Arbeitsstunden:;\"102,50\"\r\n"
                                 "Folgemonat:;\"12,75\"\r\nbez. Fehlzeit:;\"7,20\"\r\nges. bez. Stunden:;-3\r\n";

INSTANTIATE_TEST_SUITE_P(Dateien,
    Ausfuhr,
    ::testing::Values(TFall { "jahr_csv",
                          TDatei::Jahr,
                          {},
                          0,
                          { CsvKopf + "\r\nMonat:;1\r\n",
                              CsvMaerz,
                              CsvMaerzEnde,
                              "Monat:;12\r\n",
                              "Gleitzeit Vormonat:;\"-1,5\"\r\n" },
                          { "\r\n\r\n\r\n", "Monat:;13" },
                          "" },
        TFall { "ein_monat_csv_in_datei", TDatei::Jahr, { "--monat=3", "-o", "maerz.csv" }, 0, {}, {}, "" },
        TFall { "ein_monat_csv",
            TDatei::Jahr,
            { "-m", "3", "quarn.dat" },
            0,
            { CsvKopf + CsvMaerz, CsvMaerzEnde },
            { "Monat:;2\r\n", "Monat:;4\r\n" },
            "" },
        TFall { "ein_monat_json",
            TDatei::Jahr,
            { "-f", "json", "-m", "12" },
            0,
            { "{\n  \"Name\": \"J\xC3\xBCrgen M\xC3\xBC\xC3\x9Fig\",\n  \"AbtNr\": \"\xE2\x82\xAC-B\xC3\xBCro\",\n  "
              "\"PersNr\": \"4711\",\n"
              "  \"Monate\": [\n    {\n      \"Monat\": 12,\n      \"Tage\": [\n"
              "        { \"Tag\": 1, \"Beginn\": \"7:30\", \"Ende\": \"16:15\", \"Stunden\": \"8.25\" },\n",
                "        { \"Tag\": 31, \"Beginn\": \"S\", \"Ende\": \"\", \"Stunden\": \"\" }\n      ],\n"
                "      \"GazVormonat\": \"0\",\n      \"Arbeitsstunden\": \"111.50\",\n      \"GazFolgemonat\": "
                "\"12.75\",\n"
                "      \"BezFehlzeit\": \"7.20\",\n      \"GesBezStunden\": \"-3\"\n    }\n  ]\n}\n" },
            { "\"Monat\": 11", "Summe" },
            "" },
        TFall { "sonderzeichen",
            TDatei::Sonderzeichen,
            { "--format", "json" },
            0,
            { "\"Name\": \"a\\\"b\\\\c;d\\u0001\"", "\"Beginn\": \"1;2\\\"\"", "\"Monat\": 1,", "\"Monat\": 12," },
            {},
            "" },
        TFall { "sonderzeichen_csv",
            TDatei::Sonderzeichen,
            { "-m3" },
            0,
            { "Name:;\"a\"\"b\\c;d\x01\"\r\n", "\r\n4;\"1;2\"\"\";;\r\n" },
            {},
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
        TFall { "format", TDatei::Jahr, { "-f", "xml" }, 2, {}, {}, "Das Format ist csv oder json" },
        TFall { "ausgabe_ist_die_datei", TDatei::Jahr, { "-o", "quarn.dat" }, 2, {}, {}, "ist die Datendatei selbst" }),
    [](const ::testing::TestParamInfo<TFall> &fall) {
        return std::string(fall.param.Name);
    });

TEST(AusfuhrDatei, OptionOSchreibtWasDieStandardausgabeZeigt)
{
    char muster[] = "/tmp/gleitzeit-export-XXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    const fs::path ordner = muster;
    Schreiben(ordner / "quarn.dat", Bytes(Jahr()));
    Schreiben(ordner / "alt.csv", std::string(20000, 'x')); // wird ganz ersetzt
    const TLauf datei = Ausfuehren(ordner, { "-m", "5", "-o", "alt.csv" });
    const TLauf aus = Ausfuehren(ordner, { "-m", "5" });
    EXPECT_EQ(datei.Status, 0);
    EXPECT_EQ(datei.Aus, "");
    EXPECT_EQ(Lesen(ordner / "alt.csv"), aus.Aus);
    const TLauf voll = Ausfuehren(ordner, { "-m", "5", "-o", "/dev/full" });
    EXPECT_EQ(voll.Status, 1);
    EXPECT_NE(voll.Fehler.find("\xE2\x80\x9E/dev/full\xE2\x80\x9C schreiben"), std::string::npos) << voll.Fehler;
    fs::remove_all(ordner);
}

// Nicht lesbar für den, der fragt: als root über nobody, sonst über die Rechte.
TEST(AusfuhrDatei, UnlesbareDatei)
{
    char muster[] = "/tmp/gleitzeit-export-XXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    const fs::path ordner = muster;
    fs::permissions(ordner, fs::perms(0755));
    // Eine Kopie des Programms, die nobody ausführen darf, auch wenn der Bau unter /root liegt.
    fs::copy_file(Programm, ordner / "gleitzeit-export");
    fs::permissions(ordner / "gleitzeit-export", fs::perms(0755));
    const std::string vorher = Bytes(Jahr());
    Schreiben(ordner / "quarn.dat", vorher);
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
    fs::permissions(ordner / "quarn.dat", fs::perms(0600));
    EXPECT_EQ(Lesen(ordner / "quarn.dat"), vorher);
    fs::remove_all(ordner);
}

// Gleitzeit schreibt an Ort und Stelle unter einer Schreibsperre (F_OFD_SETLKW, F_WRLCK): die
// Ausfuhr wartet, bis die Sperre fällt, und sieht dann den neuen Stand ganz, nie halb.
TEST(AusfuhrDatei, WartetAufDieSchreibsperreUndSiehtEinenGanzenStand)
{
    char muster[] = "/tmp/gleitzeit-export-XXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    const fs::path ordner = muster;
    Schreiben(ordner / "quarn.dat", Bytes(Jahr()));
    TGleitzeitDaten neu = Jahr();
    FeldBytesSchreiben(neu.Person.Name, "Erika Neu");
    FeldBytesSchreiben(neu.Karte[11].GazFolgemonat, "99.99");
    const std::string neueBytes = Bytes(neu);

    const int fd = open((ordner / "quarn.dat").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock sperre {
    };
    sperre.l_type = F_WRLCK;
    sperre.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(fd, F_OFD_SETLKW, &sperre), 0);
    ASSERT_EQ(pwrite(fd, neueBytes.data(), 100, 0), 100); // der Kopf mit dem neuen Namen ist schon da
    const pid_t pid = Starten(ordner, { Programm, "-f", "json" });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "die Ausfuhr hat nicht auf die Sperre gewartet";
    ASSERT_EQ(
        pwrite(fd, neueBytes.data() + 100, neueBytes.size() - 100, 100), static_cast<ssize_t>(neueBytes.size() - 100));
    close(fd); // gibt die Sperre frei
    const TLauf lauf = Warten(ordner, pid);
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    EXPECT_NE(lauf.Aus.find("\"Name\": \"Erika Neu\""), std::string::npos);
    EXPECT_NE(lauf.Aus.find("\"GazFolgemonat\": \"99.99\""), std::string::npos);
    fs::remove_all(ordner);
}

// Die Zellen einer Tabelle im flachen ODF-Format: "z:8.25" für eine Zahl, "u:PT07H30M00S" für eine
// Uhrzeit, "t:Text" für Text.
std::vector<std::vector<std::string>> Zellen(const std::string &fods)
{
    std::vector<std::vector<std::string>> zeilen;
    const std::regex zeile("<table:table-row[^>]*>([\\s\\S]*?)</table:table-row>");
    const std::regex zelle("<table:table-cell([^>]*?)(/>|>([\\s\\S]*?)</table:table-cell>)");
    const std::regex zahl("office:value-type=\"float\" office:value=\"([^\"]*)\"");
    const std::regex uhrzeit("office:value-type=\"time\" office:time-value=\"([^\"]*)\"");
    const std::regex wiederholt("table:number-columns-repeated=\"([0-9]+)\"");
    const std::regex absatz("<text:p>([^<]*)</text:p>");
    for (auto z = std::sregex_iterator(fods.begin(), fods.end(), zeile); z != std::sregex_iterator(); ++z) {
        const std::string inhalt = (*z)[1];
        std::vector<std::string> werte;
        for (auto c = std::sregex_iterator(inhalt.begin(), inhalt.end(), zelle); c != std::sregex_iterator(); ++c) {
            const std::string merkmale = (*c)[1];
            const std::string innen = (*c)[3];
            std::smatch treffer;
            std::string wert;
            if (std::regex_search(merkmale, treffer, zahl))
                wert = "z:" + treffer[1].str();
            else if (std::regex_search(merkmale, treffer, uhrzeit))
                wert = "u:" + treffer[1].str();
            else if (std::regex_search(innen, treffer, absatz))
                wert = "t:" + treffer[1].str();
            int anzahl = 1;
            if (std::regex_search(merkmale, treffer, wiederholt))
                anzahl = std::min(std::stoi(treffer[1]), 8);
            for (int i = 0; i < anzahl; ++i)
                werte.push_back(wert);
        }
        while (!werte.empty() && werte.back().empty())
            werte.pop_back();
        if (!werte.empty())
            zeilen.push_back(werte);
    }
    return zeilen;
}

std::string SofficeFinden()
{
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

// LibreOffice Calc liest die CSV-Ausgabe unter de_DE.UTF-8: Stunden als Zahlen, Uhrzeiten als
// Uhrzeiten, Umlaute ganz.
// Der Filter nennt, was man im Importdialog wählt: Semikolon, Anführungszeichen, UTF-8.
TEST(AusfuhrCalc, StundenKommenAlsZahlenAn)
{
    const std::string soffice = SofficeFinden();
    if (soffice.empty()) {
        if (ImCi())
            FAIL() << "LibreOffice (soffice) fehlt; tools/einrichten installiert es";
        GTEST_SKIP() << "LibreOffice (soffice) ist nicht installiert";
    }
    char muster[] = "/tmp/gleitzeit-export-XXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    const fs::path ordner = muster;
    Schreiben(ordner / "quarn.dat", Bytes(Jahr()));
    ASSERT_EQ(Ausfuehren(ordner, { "-o", "karte.csv" }).Status, 0);
    const TLauf calc = Warten(ordner,
        Starten(ordner,
            { soffice,
                "-env:UserInstallation=file://" + (ordner / "profil").string(),
                "--headless",
                "--infilter=Text - txt - csv (StarCalc):59,34,76,1",
                "--convert-to",
                "fods",
                "--outdir",
                ordner.string(),
                (ordner / "karte.csv").string() },
            { "LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8", "HOME=" + ordner.string() }));
    ASSERT_EQ(calc.Status, 0) << calc.Fehler;
    const auto zeilen = Zellen(Lesen(ordner / "karte.fods"));
    ASSERT_GE(zeilen.size(), 3u);
    using Z = std::vector<std::string>;
    EXPECT_EQ(zeilen[0], Z({ "t:Name:", "t:J\xC3\xBCrgen M\xC3\xBC\xC3\x9Fig" }));
    EXPECT_EQ(zeilen[1], Z({ "t:Abt. Nr:", "t:\xE2\x82\xAC-B\xC3\xBCro" }));
    int tage = 0;
    int monate = 0;
    for (const Z &zeile : zeilen) {
        if (zeile[0] == "t:Monat:") {
            EXPECT_EQ(zeile, Z({ "t:Monat:", "z:" + std::to_string(++monate) }));
        }
        if (zeile[0] == "z:1") {
            ++tage;
            EXPECT_EQ(zeile, Z({ "z:1", "u:PT07H30M00S", "u:PT16H15M00S", "z:8.25" }));
        }
        if (zeile[0] == "z:2") {
            EXPECT_EQ(zeile, Z({ "z:2", "t:U", "", "z:7.2" }));
        }
        if (zeile[0] == "t:Gleitzeit Vormonat:") {
            EXPECT_EQ(zeile, Z({ zeile[0], monate == 1 ? "z:-1.5" : "z:0" }));
        }
        if (zeile[0] == "t:ges. Arbeitsstunden:") {
            EXPECT_EQ(zeile, Z({ zeile[0], "z:" + std::to_string(99 + monate) + ".5" }));
        }
        if (zeile[0] == "t:Folgemonat:") {
            EXPECT_EQ(zeile, Z({ zeile[0], "z:12.75" }));
        }
    }
    EXPECT_EQ(monate, 12);
    EXPECT_EQ(tage, 12);
    fs::remove_all(ordner);
}

} // namespace
