// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "persistence/dateizugriff.h"
#include "persistence/datendatei.h"
#include "persistence/sperre.h"

#include "tests/testumgebung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using TBytes = std::vector<unsigned char>;

// A file that cannot be opened reads as an empty vector, so a comparison with expected content
// fails instead of throwing.
TBytes DateiLesen(const fs::path &pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(datei), {});
}

// Truncates and writes through the existing file: inode, mode and other hard links survive, and a
// symbolic link is followed to its target. Tests that need a new file under the name must remove
// the old one first.
void DateiSchreiben(const fs::path &pfad, const TBytes &bytes)
{
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each call builds a fresh set of defaults, so a test can change its copy and still compare with
// an untouched one.
TGleitzeitDaten Vorgaben()
{
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    return daten;
}

// Ein Speicher, in dem jedes Byte etwas anderes hält, auch hinter den NULs.
TGleitzeitDaten Gefuellt()
{
    TGleitzeitDaten daten = Vorgaben();
    auto *roh = reinterpret_cast<unsigned char *>(&daten);
    // The factor 7 is odd, so the pattern repeats only after 256 bytes, and a record that is
    // shifted or swapped by a few bytes does not compare equal.
    for (std::size_t i = 0; i < sizeof daten; ++i)
        roh[i] = static_cast<unsigned char>(i * 7 + 3);
    daten.Jahr = -2;
    daten.AktMonat = 7;
    // Loading repairs fields without a NUL. Doing the same here first means the data can come back
    // byte for byte; without it a round trip would differ from its source. The function is
    // deterministic, so two calls give equal data.
    Ausbessern(daten);
    return daten;
}

// Failure messages show modes as they are usually read: 0640 instead of 416.
std::string Oktal(mode_t rechte)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(rechte));
    return text;
}

// Compares memory instead of texts, so leftovers behind a NUL count as a difference as well.
bool Gleich(const TGleitzeitDaten &a, const TGleitzeitDaten &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Ein eigenes Verzeichnis je Test, danach ganz entfernt.
class Datendatei : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name into this buffer, so it has to be a writable array and
        // not a string literal.
        char muster[] = "/tmp/gleitzeit-test-XXXXXX";
        ASSERT_NE(::mkdtemp(muster), nullptr);
        m_dir = muster;
        m_datei = m_dir / "quarn.dat";
    }
    void TearDown() override
    {
        // Mounts must go before the directory is emptied, or remove_all would descend into them.
        // MNT_DETACH also releases a mount that something still holds open.
        for (const fs::path &punkt : m_eingehaengt)
            EXPECT_EQ(::umount2(punkt.c_str(), MNT_DETACH), 0) << punkt;
        // The overload with an error code does not throw, so a leftover cannot end the test run
        // from within TearDown.
        std::error_code fehler;
        fs::remove_all(m_dir, fehler);
    }
    [[nodiscard]] std::vector<std::string> Eintraege(const fs::path &dir) const
    {
        std::vector<std::string> namen;
        for (const auto &eintrag : fs::directory_iterator(dir))
            namen.push_back(eintrag.path().filename().string());
        // Directory order is unspecified, so the names are sorted for comparison with fixed lists.
        // Hidden names are included, which is how leftover temporary files are noticed.
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    fs::path m_dir;
    fs::path m_datei;
    // Mount points go in here as soon as mounting succeeds, so TearDown releases them even when a
    // later assertion leaves the test early.
    std::vector<fs::path> m_eingehaengt;
};

} // namespace

TEST_F(Datendatei, VorgabenErgebenGenauDieBekanntenBytes)
{
    ASSERT_TRUE(DatenSpeichern(Vorgaben(), m_datei).Ok);

    // Aus den dokumentierten Versätzen gebaut, nicht aus dem Schreiber.
    TBytes erwartet(8463, 0);
    // A head of five bytes comes first, then the year and the month with two bytes each, low byte
    // first. Person starts at 9 and the first card at 49.
    const unsigned char anfang[] = { 0x3A, 0x00, 0x01, 0x00, 0x00, 0xCB, 0x07, 0x00, 0x00 };
    std::copy(std::begin(anfang), std::end(anfang), erwartet.begin());
    // A default card has one byte that is not zero, at 658 within its 700 bytes. For the second
    // month that is 49 + 700 + 658 = 1407.
    for (int m = 0; m < 12; ++m)
        erwartet[49 + 700 * m + 658] = 0x30;
    const unsigned char regeln[] = { 0x33, 0, 0x37, 0x2E, 0x32, 0, 0, 0x31, 0x35, 0, 0x33, 0x30, 0, 0 };
    // 49 + 12 × 700 = 8449, and 14 more bytes for the working time rules give the whole size of
    // 8463.
    std::copy(std::begin(regeln), std::end(regeln), erwartet.begin() + 8449);
    EXPECT_EQ(DateiLesen(m_datei), erwartet);
}

TEST_F(Datendatei, GeschriebenUndGelesenIstJedesByteGleich)
{
    TGleitzeitDaten daten = Gefuellt();
    daten.AktMonat = 2;
    ASSERT_TRUE(DatenSpeichern(daten, m_datei).Ok);
    const TBytes bytes = DateiLesen(m_datei);
    ASSERT_EQ(bytes.size(), 8463u);
    // Month 2 becomes 02 00. The year −2 is FFFE in 16 bits, which puts FE before FF.
    EXPECT_EQ(bytes[7], 0x02);
    EXPECT_EQ(bytes[8], 0x00);
    EXPECT_EQ(bytes[5], 0xFE); // -2, niederwertiges Byte zuerst
    EXPECT_EQ(bytes[6], 0xFF);
    EXPECT_EQ(std::memcmp(bytes.data() + 9, &daten.Person, 40), 0);
    // The second card is checked because its offset, 49 + 700 = 749, is right only if the cards
    // follow each other without gaps.
    EXPECT_EQ(std::memcmp(bytes.data() + 749, &daten.Karte[1], 700), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8449, &daten.Arbeitszeit, 14), 0);

    // The target starts with other values than the source, so a load that reports success without
    // filling everything would be noticed.
    TGleitzeitDaten gelesen = Vorgaben();
    EXPECT_EQ(DatenLaden(gelesen, m_datei), TLadeErgebnis::Gelesen);
    EXPECT_TRUE(Gleich(gelesen, daten));
}

TEST_F(Datendatei, KurzeLeereUndKopfloseDateien)
{
    // The whole record as bytes, the source for the shortened files below. Gefuellt gives the same
    // data on each call, so it can be compared with quelle.
    const TBytes voll = [] {
        const auto bytes = DatenInBytes(Gefuellt());
        return TBytes(bytes.begin(), bytes.end());
    }();
    const TGleitzeitDaten quelle = Gefuellt();
    const TGleitzeitDaten vorgaben = Vorgaben();

    // Dezember nach 300 Bytes abgeschnitten: alles bis November, nichts vom Dezember und der Arbeitszeit.
    DateiSchreiben(m_datei, TBytes(voll.begin(), voll.begin() + 7749 + 300));
    TGleitzeitDaten daten;
    ASSERT_EQ(DatenLaden(daten, m_datei), TLadeErgebnis::Gelesen);
    EXPECT_EQ(daten.Jahr, quelle.Jahr);
    EXPECT_EQ(daten.AktMonat, quelle.AktMonat);
    EXPECT_EQ(std::memcmp(&daten.Person, &quelle.Person, 40), 0);
    EXPECT_EQ(std::memcmp(&daten.Karte, &quelle.Karte, 700 * 11), 0);
    // December starts at 49 + 11 × 700 = 7749. Its 300 bytes are dropped as a whole, since a
    // half-read card would mix saved and default values.
    EXPECT_EQ(std::memcmp(&daten.Karte[11], &vorgaben.Karte[11], 700), 0);
    EXPECT_EQ(std::memcmp(&daten.Arbeitszeit, &vorgaben.Arbeitszeit, 14), 0);

    struct Fall {
        const char *name;
        TBytes bytes;
        std::int16_t jahr;
        std::int16_t monat;
    };
    // A field counts only when all its bytes are there: D0 07 is the year 2000, while a single
    // byte of the month leaves 0. Missing year and month become 0 and not their defaults, unlike
    // the person, the cards and the working time rules.
    const Fall faelle[] = {
        { "leer", {}, 0, 0 },
        { "nur-kopf", { 0x3A, 0, 1, 0, 0 }, 0, 0 },
        { "kopf-halb", { 0x3A, 0, 1 }, 0, 0 },
        { "kopf-ohne-letztes-byte", { 0x3A, 0, 1, 0 }, 0, 0 },
        { "nur-jahr", { 0x3A, 0, 1, 0, 0, 0xD0, 0x07 }, 2000, 0 },
        { "jahr-und-halber-monat", { 0x3A, 0, 1, 0, 0, 0xD0, 0x07, 0x05 }, 2000, 0 },
        { "ohne-kopf", { 0xD0, 0x07, 0x04, 0x00 }, 2000, 4 },
    };
    for (const Fall &fall : faelle) {
        DateiSchreiben(m_datei, fall.bytes);
        // Fills the memory with a value that is neither default nor file content, so a field that
        // loading leaves alone cannot pass by chance. It also wipes what the case before left.
        std::memset(&daten, 0x77, sizeof daten);
        ASSERT_EQ(DatenLaden(daten, m_datei), TLadeErgebnis::Gelesen) << fall.name;
        EXPECT_EQ(daten.Jahr, fall.jahr) << fall.name;
        EXPECT_EQ(daten.AktMonat, fall.monat) << fall.name;
        EXPECT_EQ(std::memcmp(&daten.Person, &vorgaben.Person, sizeof daten.Person), 0) << fall.name;
        EXPECT_EQ(std::memcmp(&daten.Karte, &vorgaben.Karte, sizeof daten.Karte), 0) << fall.name;
        EXPECT_EQ(std::memcmp(&daten.Arbeitszeit, &vorgaben.Arbeitszeit, 14), 0) << fall.name;
    }

    // Ohne Kopfmarke liegt jedes Feld fünf Bytes früher.
    DateiSchreiben(m_datei, TBytes(voll.begin() + 5, voll.end()));
    // The first byte is now the low byte of the year, FE, and not the 3A of the head, so the bytes
    // have to be read from the start as data.
    ASSERT_EQ(DatenLaden(daten, m_datei), TLadeErgebnis::Gelesen);
    EXPECT_EQ(std::memcmp(&daten.Karte, &quelle.Karte, sizeof daten.Karte), 0);
    EXPECT_EQ(std::memcmp(&daten.Arbeitszeit, &quelle.Arbeitszeit, 14), 0);
}

TEST_F(Datendatei, BeschaedigteWerteWerdenAusgebessert)
{
    auto bytes = DatenInBytes(Vorgaben());
    // Months run from 0 to 11, so 12 is the smallest value that is too large.
    bytes[7] = 0x0C; // AktMonat 12
    std::memset(bytes.data() + 9, 'A', 20); // Name ohne NUL
    // The last seven bytes of the sixth card: 693 + 7 = 700. A missing NUL here would let a text
    // run on into the next card.
    std::memset(bytes.data() + 49 + 700 * 5 + 693, '7', 7); // GazFolgemonat im Juni ohne NUL
    DateiSchreiben(m_datei, TBytes(bytes.begin(), bytes.end()));

    TGleitzeitDaten daten;
    ASSERT_EQ(DatenLaden(daten, m_datei), TLadeErgebnis::Gelesen);
    EXPECT_EQ(daten.AktMonat, 0);
    // The last character gives way to the NUL, the rest of the name stays. The lengths are given
    // explicitly so that the NUL takes part in the comparison.
    EXPECT_EQ(std::string(daten.Person.Name, 20), std::string(19, 'A') + '\0');
    EXPECT_EQ(std::string(daten.Karte[5].GazFolgemonat, 7), std::string("777777\0", 7));

    // Together with the 0C still in place this is FF0C, which is −244 as a signed number. A check
    // against the upper limit alone would let it through.
    bytes[8] = 0xFF; // AktMonat negativ
    DateiSchreiben(m_datei, TBytes(bytes.begin(), bytes.end()));
    ASSERT_EQ(DatenLaden(daten, m_datei), TLadeErgebnis::Gelesen);
    EXPECT_EQ(daten.AktMonat, 0);
}

TEST_F(Datendatei, NurEineFehlendeDateiGibtStillVorgaben)
{
    TGleitzeitDaten daten;
    std::memset(&daten, 0x11, sizeof daten);
    std::string grund;
    // A missing file is the normal first start, so there are defaults and no reason to show.
    // Unlesbar below yields the same defaults but must come with a reason.
    EXPECT_EQ(DatenLaden(daten, m_datei, grund), TLadeErgebnis::Vorgaben);
    EXPECT_TRUE(Gleich(daten, Vorgaben()));
    EXPECT_TRUE(grund.empty()) << grund;

    // Was es gibt, aber keine lesbare Datei ist: Vorgaben, ein Grund, und nie ersetzt.
    struct TFall {
        const char *Name;
        std::function<void()> Anlegen;
        const char *Grund;
    };
    const fs::path datei = m_datei;
    const std::vector<TFall> faelle {
        { "Verzeichnis",
            [&] {
                fs::create_directory(datei);
            },
            "ein Verzeichnis" },
        // Ein FIFO ohne Schreiber darf den Start nicht blockieren.
        { "FIFO",
            [&] {
                ASSERT_EQ(::mkfifo(datei.c_str(), 0600), 0);
            },
            "eine benannte Pipe" },
        // /dev/zero liefert endlos Bytes; es ist kein Datenbestand.
        { "Gerät",
            [&] {
                fs::create_symlink("/dev/zero", datei);
            },
            "ein Gerät" },
        { "Linkschleife",
            [&] {
                // The link points to its own name, so following it never arrives at a file.
                fs::create_symlink("quarn.dat", datei);
            },
            "Link folgen" },
    };
    for (const TFall &fall : faelle) {
        fall.Anlegen();
        std::memset(&daten, 0x11, sizeof daten);
        grund.clear();
        EXPECT_EQ(DatenLaden(daten, m_datei, grund), TLadeErgebnis::Unlesbar) << fall.Name;
        EXPECT_TRUE(Gleich(daten, Vorgaben())) << fall.Name;
        EXPECT_NE(grund.find(fall.Grund), std::string::npos) << fall.Name << ": " << grund;
        // Saving must refuse as well. Otherwise the defaults just handed out would replace
        // something that was never read.
        EXPECT_FALSE(DatenSpeichern(daten, m_datei).Ok) << fall.Name;
        EXPECT_EQ(Eintraege(m_dir), std::vector<std::string> { "quarn.dat" }) << fall.Name;
        // Removes the link and not what it points to, and the directory is still empty, so a plain
        // remove is enough for all the cases.
        fs::remove(m_datei);
    }
}

TEST_F(Datendatei, LaengereDateiBehaeltIhrenRest)
{
    // Ein kurzer Rest und einer über mehr als ein Kopierstück, mit ungeradem Ende.
    for (const std::size_t groesse : { std::size_t(9000), std::size_t(8463 + 3 * 256 * 1024 + 17) }) {
        // The pattern repeats every 251 bytes, and 256 × 1024 is not a multiple of that. A copy
        // that is off by a whole chunk therefore does not look right by accident.
        TBytes alt(groesse);
        for (std::size_t i = 0; i < alt.size(); ++i)
            alt[i] = static_cast<unsigned char>(i % 251);
        alt[0] = 0x3A;
        DateiSchreiben(m_datei, alt);

        const TGleitzeitDaten daten = Gefuellt();
        ASSERT_TRUE(DatenSpeichern(daten, m_datei).Ok) << groesse;
        const TBytes neu = DateiLesen(m_datei);
        ASSERT_EQ(neu.size(), alt.size());
        const auto erwartet = DatenInBytes(daten);
        EXPECT_TRUE(std::equal(erwartet.begin(), erwartet.end(), neu.begin())) << groesse;
        // What lies behind the first 8463 bytes is not understood by this format, but it has to
        // survive: 537 bytes for the small file, more than three chunks for the large one.
        EXPECT_TRUE(std::equal(alt.begin() + 8463, alt.end(), neu.begin() + 8463)) << groesse;
    }
}

TEST_F(Datendatei, LinkBleibtUndRechteBleiben)
{
    fs::create_directory(m_dir / "ablage");
    const fs::path echt = m_dir / "ablage" / "daten.bin";
    DateiSchreiben(echt, { 1, 2, 3 });
    ASSERT_EQ(::chmod(echt.c_str(), 0640), 0);
    // The link is relative, so it has to be resolved from its own directory and not from the
    // directory the process works in.
    fs::create_symlink("ablage/daten.bin", m_datei);

    ASSERT_TRUE(DatenSpeichern(Gefuellt(), m_datei).Ok);
    EXPECT_TRUE(fs::is_symlink(m_datei));
    // The link keeps its text, because the data is replaced at the target. Replacing the name
    // itself would leave a regular file here and an outdated one in ablage.
    EXPECT_EQ(fs::read_symlink(m_datei), "ablage/daten.bin");
    EXPECT_EQ(DateiLesen(echt).size(), 8463u);
    struct stat info {
    };
    ASSERT_EQ(::stat(echt.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The directory of the target is checked, since the temporary file has to lie beside the real
    // file to be renamed over it.
    EXPECT_EQ(Eintraege(m_dir / "ablage"), std::vector<std::string> { "daten.bin" });

    // Ein Link ins Leere: die Datei entsteht dort, wohin er zeigt.
    fs::remove(echt);
    ASSERT_TRUE(DatenSpeichern(Gefuellt(), m_datei).Ok);
    EXPECT_EQ(DateiLesen(echt).size(), 8463u);
}

namespace
{

// Lässt den n-ten Aufruf einer Operation scheitern, oder das Schreiben nach einer Zahl von Bytes.
class TScheiternderZugriff : public TDateiZugriff
{
public:
    // Each value apart from Keiner belongs to one override below, which asks for it through
    // Scheitern.
    enum class Schritt {
        Keiner,
        Status,
        Erzeugen,
        Schreiben,
        Synchronisieren,
        RechteSetzen,
        Schliessen,
        Umbenennen,
        Verzeichnis,
        Kopieren,
        Attribut
    };
    // While a step is set here, its calls fail and the other steps go through to the real file
    // system.
    Schritt Fehlschritt = Schritt::Keiner;
    // The largest size_t means no limit. A smaller value lets that many bytes through and then
    // acts like a full disk.
    std::size_t SchreibGrenze = static_cast<std::size_t>(-1);
    // Shared by Schreiben and Kopieren, so the limit covers the new record and the rest taken over
    // from the old file together.
    std::size_t Geschrieben = 0;
    // 0 also stands for not yet recorded, so the mode of the first write is kept and later writes
    // do not replace it.
    mode_t RechteBeimErstenSchreiben = 0;

    int Status(int verzeichnis, const std::string &name, struct stat &info) override
    {
        return Scheitern(Schritt::Status) ? -1 : TDateiZugriff::Status(verzeichnis, name, info);
    }
    int Erzeugen(int verzeichnis, const std::string &name) override
    {
        return Scheitern(Schritt::Erzeugen) ? -1 : TDateiZugriff::Erzeugen(verzeichnis, name);
    }
    int VerzeichnisSynchronisieren(int verzeichnis) override
    {
        return Scheitern(Schritt::Verzeichnis) ? -1 : TDateiZugriff::VerzeichnisSynchronisieren(verzeichnis);
    }
    ssize_t Schreiben(int fd, const unsigned char *daten, std::size_t anzahl) override
    {
        // The mode is read before the failure checks and before the first byte goes out, so it
        // shows what others could have opened at that moment.
        if (Geschrieben == 0 && RechteBeimErstenSchreiben == 0) {
            struct stat info {
            };
            if (::fstat(fd, &info) == 0)
                RechteBeimErstenSchreiben = info.st_mode & 07777;
        }
        if (Scheitern(Schritt::Schreiben))
            return -1;
        // Reached when the limit is used up. A write that only crosses the limit is shortened
        // first, as a real one would be, so the caller has to cope with partial writes before it
        // sees ENOSPC.
        if (Geschrieben >= SchreibGrenze) {
            errno = ENOSPC;
            return -1;
        }
        // Höchstens bis zur Grenze, wie eine Platte, die gerade voll wird.
        const std::size_t erlaubt = std::min(anzahl, SchreibGrenze - Geschrieben);
        const ssize_t n = TDateiZugriff::Schreiben(fd, daten, erlaubt);
        if (n > 0)
            Geschrieben += static_cast<std::size_t>(n);
        return n;
    }
    // Der Rest der alten Datei zählt wie Geschriebenes: auch er kann die Platte füllen.
    ssize_t Kopieren(int von, int nach, off_t pos, std::size_t anzahl) override
    {
        if (Scheitern(Schritt::Kopieren))
            return -1;
        if (Geschrieben >= SchreibGrenze) {
            errno = ENOSPC;
            return -1;
        }
        // Shortened like a write: with a limit of 8500, 8463 bytes of the record fit and 37 bytes
        // of the rest follow before the disk counts as full.
        const ssize_t n = TDateiZugriff::Kopieren(von, nach, pos, std::min(anzahl, SchreibGrenze - Geschrieben));
        if (n > 0)
            Geschrieben += static_cast<std::size_t>(n);
        return n;
    }
    int AttributSetzen(int fd, const std::string &name, const void *wert, std::size_t laenge) override
    {
        if (Scheitern(Schritt::Attribut)) {
            // EPERM replaces the EIO set by Scheitern, so the failure looks like a missing
            // permission and not like a broken disk.
            errno = EPERM;
            return -1;
        }
        return TDateiZugriff::AttributSetzen(fd, name, wert, laenge);
    }
    int Synchronisieren(int fd) override
    {
        return Scheitern(Schritt::Synchronisieren) ? -1 : TDateiZugriff::Synchronisieren(fd);
    }
    int RechteSetzen(int fd, mode_t modus) override
    {
        return Scheitern(Schritt::RechteSetzen) ? -1 : TDateiZugriff::RechteSetzen(fd, modus);
    }
    int Schliessen(int fd) override
    {
        // Closes for real before failing, otherwise each simulated failure would leave a
        // descriptor open.
        const int ergebnis = TDateiZugriff::Schliessen(fd); // der Deskriptor ist danach immer zu
        return Scheitern(Schritt::Schliessen) ? -1 : ergebnis;
    }
    int Umbenennen(int verzeichnis, const std::string &von, const std::string &nach, bool ersetzen) override
    {
        return Scheitern(Schritt::Umbenennen) ? -1 : TDateiZugriff::Umbenennen(verzeichnis, von, nach, ersetzen);
    }

private:
    // Sets errno together with the answer, because the overrides return −1 and callers read the
    // cause from errno.
    bool Scheitern(Schritt schritt)
    {
        if (schritt != Fehlschritt)
            return false;
        errno = EIO;
        return true;
    }
};

} // namespace

TEST_F(Datendatei, GescheitertesSpeichernLaesstDieAlteDateiStehen)
{
    // 137 bytes longer than the record, so saving also has to copy a rest and the Kopieren step is
    // reached.
    TBytes alt(8600);
    for (std::size_t i = 0; i < alt.size(); ++i)
        alt[i] = static_cast<unsigned char>(i * 13);
    DateiSchreiben(m_datei, alt);
    const TGleitzeitDaten daten = Gefuellt();

    // The same four demands for each failure: it is reported, it has a reason, the old bytes are
    // intact, and no temporary file is left.
    auto pruefen = [&](TScheiternderZugriff &zugriff, const std::string &fall) {
        const TSpeicherErgebnis ergebnis = DatenSpeichern(daten, m_datei, zugriff);
        EXPECT_FALSE(ergebnis.Ok) << fall;
        EXPECT_FALSE(ergebnis.Grund.empty()) << fall;
        EXPECT_EQ(DateiLesen(m_datei), alt) << fall;
        EXPECT_EQ(Eintraege(m_dir), std::vector<std::string> { "quarn.dat" }) << fall;
    };

    using S = TScheiternderZugriff::Schritt;
    // Verzeichnis and Attribut are not in this list. When they fail, saving still succeeds with a
    // hint, as the tests for them show.
    for (S schritt : { S::Status,
             S::Erzeugen,
             S::Schreiben,
             S::Kopieren,
             S::Synchronisieren,
             S::RechteSetzen,
             S::Schliessen,
             S::Umbenennen }) {
        TScheiternderZugriff zugriff;
        zugriff.Fehlschritt = schritt;
        pruefen(zugriff, "Schritt " + std::to_string(static_cast<int>(schritt)));
    }
    // Die Platte wird nach jedem einzelnen Byte voll, auch mitten im übernommenen Rest.
    for (std::size_t grenze = 0; grenze < alt.size(); ++grenze) {
        // Limits below 8463 stop within the record, those from 8463 to 8599 within the copied
        // rest.
        TScheiternderZugriff zugriff;
        zugriff.SchreibGrenze = grenze;
        pruefen(zugriff, "voll nach " + std::to_string(grenze));
        // Ends the loop at the first limit that fails, instead of repeating the same message for
        // thousands of others.
        if (HasFailure())
            break;
    }
}

// Angelegt wird nur für den Eigentümer (0600); die Rechte, die bleiben sollen, stehen schon vor
// dem ersten Byte da: die der alten Datei, sonst was die umask erlaubt.
TEST_F(Datendatei, NeueDateiHatDieRechteDerAltenVorDemErstenByte)
{
    struct Fall {
        mode_t alt; // 0: keine alte Datei
        mode_t maske;
        mode_t erwartet;
    };
    // With an old file the umask has no say: 0604 stays 0604 even under 077. Without one, 0666
    // less the umask applies, so 027 gives 0640.
    for (const Fall &fall : { Fall { 0640, 022, 0640 },
             Fall { 0604, 077, 0604 },
             Fall { 0, 022, 0644 },
             Fall { 0, 002, 0664 },
             Fall { 0, 027, 0640 },
             Fall { 0, 077, 0600 },
             Fall { 0, 0, 0666 } }) {
        // A file left by the case before would pass on its mode and turn a case without an old
        // file into one with it.
        fs::remove(m_datei);
        if (fall.alt != 0) {
            DateiSchreiben(m_datei, TBytes(8463, 1));
            ASSERT_EQ(::chmod(m_datei.c_str(), fall.alt), 0);
        }
        // The umask belongs to the process. It is put back right after saving, before an assertion
        // can leave the loop.
        const mode_t vorher = ::umask(fall.maske);
        TScheiternderZugriff zugriff;
        const TSpeicherErgebnis ergebnis = DatenSpeichern(Gefuellt(), m_datei, zugriff);
        ::umask(vorher);
        const std::string name = "alt " + Oktal(fall.alt) + ", umask " + Oktal(fall.maske);
        ASSERT_TRUE(ergebnis.Ok) << name << ": " << ergebnis.Grund;
        // Looking only at the finished file would miss a moment in which the data was already
        // there under wrong permissions.
        EXPECT_EQ(Oktal(zugriff.RechteBeimErstenSchreiben), Oktal(fall.erwartet)) << name;
        struct stat info {
        };
        ASSERT_EQ(::stat(m_datei.c_str(), &info), 0);
        EXPECT_EQ(Oktal(info.st_mode & 07777), Oktal(fall.erwartet)) << name;
    }
}

TEST_F(Datendatei, VerzeichnisNichtAufDiePlatteIstNurEinHinweis)
{
    TScheiternderZugriff zugriff;
    zugriff.Fehlschritt = TScheiternderZugriff::Schritt::Verzeichnis;
    const TSpeicherErgebnis ergebnis = DatenSpeichern(Gefuellt(), m_datei, zugriff);
    // At this point the rename is done and the new content is in place. Reporting a failure would
    // be wrong; what is uncertain is whether the name survives a power cut.
    EXPECT_TRUE(ergebnis.Ok);
    EXPECT_NE(ergebnis.Hinweis.find("Verzeichnis auf die Platte bringen"), std::string::npos) << ergebnis.Hinweis;
    EXPECT_EQ(DateiLesen(m_datei).size(), 8463u);
}

TEST_F(Datendatei, VerwaisteZwischendateienVerschwinden)
{
    // Ein Prozess, den es nicht mehr gibt.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0)
        ::_exit(0);
    // Without being waited for, the child would remain as a zombie, and its process number would
    // still count as existing.
    ASSERT_EQ(::waitpid(kind, nullptr, 0), kind);
    const std::string tot = ".quarn.dat.neu-" + std::to_string(kind) + "-12345";
    // This number belongs to the running test, so the file has to be treated as the work of a live
    // process and stay.
    const std::string lebend = ".quarn.dat.neu-" + std::to_string(::getpid()) + "-7";
    // Four names, of which one goes: the dead process. The live one, the one without a process
    // number and the foreign name remain.
    for (const std::string &name : { tot, lebend, std::string(".quarn.dat.neu-x-1"), std::string("anderes") })
        DateiSchreiben(m_dir / name, { 1 });
    DateiSchreiben(m_datei, TBytes(8463, 2));
    VerwaisteZwischendateienEntfernen(m_datei);
    std::vector<std::string> bleiben { ".quarn.dat.neu-x-1", lebend, "anderes", "quarn.dat" };
    std::sort(bleiben.begin(), bleiben.end());
    EXPECT_EQ(Eintraege(m_dir), bleiben);
}

namespace
{

// Was nur ein Benutzer ohne Sonderrechte erlebt: als root in einem Kindprozess als nobody, dem
// das Testverzeichnis gehört. pruefen liefert 0 oder die Nummer des ersten falschen Schritts.
int AlsBenutzer(const fs::path &dir, const std::function<int()> &pruefen)
{
    // Without root the process already is the ordinary user wanted here, so the check runs
    // directly and needs no child.
    if (::geteuid() != 0)
        return pruefen();
    constexpr uid_t niemand = 65534;
    // The directory has to belong to the user before the switch, otherwise that user could not
    // create files in it. Numbers from 200 on mark failures of this helper and stay clear of the
    // step numbers.
    if (::chown(dir.c_str(), niemand, niemand) != 0)
        return 200;
    const pid_t kind = ::fork();
    if (kind < 0)
        return 201;
    if (kind == 0) {
        // The order matters: after setuid the process may no longer change its groups. The
        // supplementary groups go first, or those of root would still open files to it.
        if (::setgroups(0, nullptr) != 0 || ::setgid(niemand) != 0 || ::setuid(niemand) != 0)
            ::_exit(202);
        ::_exit(pruefen());
    }
    int status = 0;
    // Assertions in a child do not reach the parent, so the result travels as the exit status.
    // That has eight bits, so step numbers must stay below 256.
    if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status))
        return 203;
    return WEXITSTATUS(status);
}

} // namespace

TEST_F(Datendatei, SchreibgeschuetzteDateiBleibtUnveraendert)
{
    const fs::path datei = m_datei;
    EXPECT_EQ(AlsBenutzer(m_dir,
                  [&datei] {
                      const TBytes alt(8463, 0x55);
                      DateiSchreiben(datei, alt);
                      // The owner could still replace the file through the directory. The missing
                      // write permission is respected all the same, as the wish to leave the file
                      // alone.
                      if (::chmod(datei.c_str(), 0444) != 0)
                          return 1;
                      const TSpeicherErgebnis ergebnis = DatenSpeichern(Gefuellt(), datei);
                      if (ergebnis.Ok)
                          return 2;
                      if (ergebnis.Grund.find("Alte Datei schreiben") == std::string::npos)
                          return 3;
                      if (DateiLesen(datei) != alt)
                          return 4;
                      struct stat info {
                      };
                      // Both content and mode must be as before; a save that lifts the protection
                      // for a moment and fails would be caught here.
                      if (::stat(datei.c_str(), &info) != 0 || (info.st_mode & 07777) != 0444)
                          return 5;
                      return 0;
                  }),
        0);
}

TEST_F(Datendatei, VerzeichnisOhneSchreibrechtSchreibtAnOrtUndStelle)
{
    const fs::path dir = m_dir;
    const fs::path datei = m_datei;
    EXPECT_EQ(AlsBenutzer(m_dir,
                  [&] {
                      TBytes alt(9000, 0x77);
                      DateiSchreiben(datei, alt);
                      struct stat vorher {
                      };
                      // Without write permission on the directory no temporary file can be
                      // created, so the usual way through a rename is closed. The inode is noted
                      // beforehand to recognise the file afterwards.
                      if (::stat(datei.c_str(), &vorher) != 0 || ::chmod(dir.c_str(), 0555) != 0)
                          return 1;
                      const TGleitzeitDaten daten = Gefuellt();
                      const TSpeicherErgebnis ergebnis = DatenSpeichern(daten, datei);
                      ::chmod(dir.c_str(), 0755);
                      if (!ergebnis.Ok)
                          return 2;
                      // In-place writing is less robust than a replacement, so success comes with
                      // a hint that it happened.
                      if (ergebnis.Hinweis.find("an Ort und Stelle") == std::string::npos)
                          return 3;
                      const TBytes neu = DateiLesen(datei);
                      const auto erwartet = DatenInBytes(daten);
                      if (neu.size() != alt.size() || !std::equal(erwartet.begin(), erwartet.end(), neu.begin())
                          || !std::equal(alt.begin() + 8463, alt.end(), neu.begin() + 8463))
                          return 4;
                      struct stat nachher {
                      };
                      // The same inode shows that the bytes went into the existing file.
                      if (::stat(datei.c_str(), &nachher) != 0 || nachher.st_ino != vorher.st_ino)
                          return 5;
                      // Auch ohne Schreibrecht auf die Datei selbst: scheitert und lässt sie stehen.
                      if (::chmod(datei.c_str(), 0444) != 0 || ::chmod(dir.c_str(), 0555) != 0)
                          return 6;
                      // The result is kept until the directory is writable again, so an early
                      // return leaves nothing behind that the cleanup could not remove.
                      const bool zweitesOk = DatenSpeichern(Vorgaben(), datei).Ok;
                      ::chmod(dir.c_str(), 0755);
                      if (zweitesOk || DateiLesen(datei) != neu)
                          return 7;
                      return 0;
                  }),
        0);
}

// Die Sperre gilt der Datei, wie auch immer sie erreicht wird, zwischen Prozessen und innerhalb
// eines, und sie legt im Verzeichnis nichts an.
TEST_F(Datendatei, SperreGiltDerDateiWieAuchImmerErreicht)
{
    fs::create_directory(m_dir / "a");
    fs::create_directory(m_dir / "b");
    fs::create_directory(m_dir / "c");
    DateiSchreiben(m_dir / "a" / "quarn.dat", TBytes(8463, 1));
    fs::create_symlink("../a/quarn.dat", m_dir / "b" / "quarn.dat");
    fs::create_directory_symlink(m_dir / "a", m_dir / "c" / "weg");
    // Held through a pointer so that the test can give the lock up at a chosen point.
    auto erste = std::make_unique<TDateiSperre>(m_dir / "a" / "quarn.dat");
    ASSERT_EQ(erste->Nehmen().Zustand, TSperrZustand::Gehalten);
    // Three paths to one file: directly, through a link to the file, and through a link to its
    // directory. Comparing the paths as text would take them for three files.
    for (const fs::path &weg :
        { m_dir / "a" / "quarn.dat", m_dir / "b" / "quarn.dat", m_dir / "c" / "weg" / "quarn.dat" }) {
        TDateiSperre zweite(weg);
        const TSperrVersuch versuch = zweite.Nehmen();
        EXPECT_EQ(versuch.Zustand, TSperrZustand::Besetzt) << weg;
        // The holder is this very process, so the lock has to tell apart two objects within one
        // process and not just two processes.
        EXPECT_EQ(versuch.Besitzer, ::getpid()) << weg;
    }
    // Ein harter Link in einem anderen Verzeichnis: dieselbe Datei, also besetzt.
    fs::create_directory(m_dir / "d");
    fs::create_hard_link(m_dir / "a" / "quarn.dat", m_dir / "d" / "quarn.dat");
    {
        TDateiSperre mitLink(m_dir / "a" / "quarn.dat");
        EXPECT_EQ(mitLink.Nehmen().Zustand, TSperrZustand::Besetzt);
        // Once the first lock is gone, the same object can try again and succeeds; a refused
        // attempt does not spoil it.
        erste.reset();
        ASSERT_EQ(mitLink.Nehmen().Zustand, TSperrZustand::Gehalten);
        TDateiSperre ueberLink(m_dir / "d" / "quarn.dat");
        const TSperrVersuch versuch = ueberLink.Nehmen();
        EXPECT_EQ(versuch.Zustand, TSperrZustand::Besetzt);
        EXPECT_EQ(versuch.Besitzer, ::getpid());
    }
    // The directory has to be empty again for the listing below, and the extra hard link must not
    // take part in the later steps.
    fs::remove(m_dir / "d" / "quarn.dat");
    erste = std::make_unique<TDateiSperre>(m_dir / "a" / "quarn.dat");
    ASSERT_EQ(erste->Nehmen().Zustand, TSperrZustand::Gehalten);
    // Eine Datei, die noch fehlt, in einem anderen Verzeichnis: eine eigene Sperre.
    TDateiSperre andere(m_dir / "c" / "quarn.dat");
    // The lock can be taken before a file exists, so a first start is covered as well. The name is
    // the same as in a, but the directory differs, so the two do not collide.
    EXPECT_EQ(andere.Nehmen().Zustand, TSperrZustand::Gehalten);
    // The three listings show that neither the lock on an existing file nor the one on a missing
    // file leaves a lock file behind.
    EXPECT_EQ(Eintraege(m_dir / "a"), std::vector<std::string> { "quarn.dat" });
    EXPECT_EQ(Eintraege(m_dir / "c"), std::vector<std::string> { "weg" });
    EXPECT_EQ(Eintraege(m_dir / "d"), std::vector<std::string> {});
    erste.reset();
    TDateiSperre dritte(m_dir / "b" / "quarn.dat");
    EXPECT_EQ(dritte.Nehmen().Zustand, TSperrZustand::Gehalten);
    EXPECT_TRUE(dritte.Gehalten());
}

TEST_F(Datendatei, SperreEinesGetoetetenProzessesHaeltNiemandenAuf)
{
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        TDateiSperre sperre(m_datei);
        const char gehalten = sperre.Nehmen().Zustand == TSperrZustand::Gehalten ? '1' : '0';
        // The child reports its result before it sleeps. From that byte on the parent knows that
        // the attempt has been made.
        if (::write(rohr[1], &gehalten, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(rohr[1]);
    char gehalten = 0;
    // Blocks until the child has tried for the lock, so the attempt below cannot come too early.
    // The parent has closed its own writing end, so a child that dies first gives 0 bytes instead
    // of an endless wait.
    ASSERT_EQ(::read(rohr[0], &gehalten, 1), 1);
    ::close(rohr[0]);
    EXPECT_EQ(gehalten, '1');
    TDateiSperre sperre(m_datei);
    const TSperrVersuch versuch = sperre.Nehmen();
    EXPECT_EQ(versuch.Zustand, TSperrZustand::Besetzt);
    EXPECT_EQ(versuch.Besitzer, kind);
    // SIGKILL runs no destructor, so it is the kernel that has to give the lock back. Waiting for
    // the child makes sure that this has happened before the next attempt.
    ASSERT_EQ(::kill(kind, SIGKILL), 0);
    ASSERT_EQ(::waitpid(kind, nullptr, 0), kind);
    EXPECT_EQ(sperre.Nehmen().Zustand, TSperrZustand::Gehalten);
}

// Was unter dem Namen der Sperrdatei älterer Gleitzeit liegt, bleibt, wie es ist; hält ein
// älteres Programm sie, ist die Datei besetzt.
TEST_F(Datendatei, AlteSperrdateiBleibtUnberuehrt)
{
    const fs::path alt = m_dir / "quarn.dat.lock";
    const fs::path fremd = m_dir / "fremd";
    // A way in which something can lie under the old lock name. Two of the cases lead to the file
    // fremd, so that writing through the name would show there.
    struct TFall {
        const char *Name;
        std::function<void()> Anlegen;
    };
    const std::vector<TFall> faelle {
        { "liegen geblieben",
            [&] {
                DateiSchreiben(alt, { '4', '2', '\n' });
            } },
        { "harter Link",
            [&] {
                fs::create_hard_link(fremd, alt);
            } },
        { "symbolischer Link",
            [&] {
                fs::create_symlink(fremd, alt);
            } },
        { "Verzeichnis",
            [&] {
                fs::create_directory(alt);
            } },
        { "FIFO",
            [&] {
                ASSERT_EQ(::mkfifo(alt.c_str(), 0600), 0);
            } },
    };
    for (const TFall &fall : faelle) {
        DateiSchreiben(fremd, { 'f', 'r', 'e', 'm', 'd' });
        fall.Anlegen();
        // Asks for the type of the entry itself. Following a link would report the type of its
        // target and hide that the link was replaced.
        const auto vorher = fs::symlink_status(alt).type();
        {
            // The lock ends with this block, before the entry is removed and the next case begins.
            TDateiSperre sperre(m_datei);
            EXPECT_EQ(sperre.Nehmen().Zustand, TSperrZustand::Gehalten) << fall.Name;
        }
        EXPECT_EQ(fs::symlink_status(alt).type(), vorher) << fall.Name;
        EXPECT_EQ(DateiLesen(fremd), (TBytes { 'f', 'r', 'e', 'm', 'd' })) << fall.Name;
        fs::remove(alt);
        fs::remove(fremd);
    }

    // Ein älteres Gleitzeit hält seine Sperrdatei mit flock.
    DateiSchreiben(alt, { '1', '\n' });
    const int aelteres = ::open(alt.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(aelteres, 0);
    // flock belongs to the open file description, so this second opening conflicts with the lock
    // just as another program would, although both live in one process.
    ASSERT_EQ(::flock(aelteres, LOCK_EX | LOCK_NB), 0);
    TDateiSperre sperre(m_datei);
    const TSperrVersuch versuch = sperre.Nehmen();
    EXPECT_EQ(versuch.Zustand, TSperrZustand::Besetzt);
    // The holder is found from the lock itself and not from the text of the file, which says 1.
    EXPECT_EQ(versuch.Besitzer, ::getpid());
    ::close(aelteres);
    ASSERT_EQ(sperre.Nehmen().Zustand, TSperrZustand::Gehalten);
    // Umgekehrt findet ein später gestartetes älteres Programm sie besetzt.
    const int spaeter = ::open(alt.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(spaeter, 0);
    // The new lock therefore also holds the old lock file while it is active. Without that, an
    // older program started later would find it free and write at the same time.
    EXPECT_NE(::flock(spaeter, LOCK_EX | LOCK_NB), 0);
    ::close(spaeter);
    EXPECT_EQ(DateiLesen(alt), (TBytes { '1', '\n' }));
}

TEST_F(Datendatei, SperreOhneSchreibrechtImVerzeichnis)
{
    const fs::path dir = m_dir;
    EXPECT_EQ(AlsBenutzer(m_dir,
                  [&] {
                      // Ohne Recht, Dateien anzulegen, sperrt sie trotzdem und legt nichts an.
                      if (::chmod(dir.c_str(), 0555) != 0)
                          return 1;
                      TDateiSperre sperre(dir / "quarn.dat");
                      const TSperrVersuch versuch = sperre.Nehmen();
                      TDateiSperre zweite(dir / "quarn.dat");
                      // Both attempts are finished before the permissions change again, and they
                      // are judged only after the directory is writable, so no early return leaves
                      // it closed.
                      const TSperrZustand zweiter = zweite.Nehmen().Zustand;
                      ::chmod(dir.c_str(), 0755);
                      if (versuch.Zustand != TSperrZustand::Gehalten || zweiter != TSperrZustand::Besetzt)
                          return 2;
                      // A default iterator is the end, so any entry at all makes the two unequal.
                      if (fs::directory_iterator(dir) != fs::directory_iterator())
                          return 3;
                      // Ein Verzeichnis, das sich nicht öffnen lässt: keine Sperre, mit Grund.
                      if (::chmod(dir.c_str(), 0311) != 0)
                          return 4;
                      // Mode 0311 lets the owner enter the directory and write to it but not open
                      // it for reading. The lock then has nothing to hold on to and says so,
                      // instead of pretending to be held.
                      TDateiSperre dritte(dir / "quarn.dat");
                      const TSperrVersuch ohne = dritte.Nehmen();
                      ::chmod(dir.c_str(), 0755);
                      if (ohne.Zustand != TSperrZustand::NichtMoeglich)
                          return 5;
                      return ohne.Grund.find("Verzeichnis der Datendatei") == std::string::npos ? 6 : 0;
                  }),
        0);
}

TEST_F(Datendatei, EigentuemerUndGruppeBleiben)
{
    // In CI the missing rights are an error, because a skipped test would go unnoticed there.
    if (::geteuid() != 0) {
        if (ImCi())
            FAIL() << "CI läuft als root";
        GTEST_SKIP() << "nur root darf den Eigentümer setzen";
    }
    DateiSchreiben(m_datei, TBytes(8463, 3));
    ASSERT_EQ(::chown(m_datei.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(m_datei.c_str(), 0640), 0);
    // root writes the new file, which would belong to root by itself. Owner and group must
    // therefore be carried over from the old one, along with the mode.
    ASSERT_TRUE(DatenSpeichern(Gefuellt(), m_datei).Ok);
    struct stat info {
    };
    ASSERT_EQ(::stat(m_datei.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

namespace
{

// Tells whether the test can run as root. ADD_FAILURE is used because it does not return, which
// FAIL would do and which needs a void function; in CI the test fails even though the caller then
// skips.
bool Root(bool &weiter)
{
    weiter = ::geteuid() == 0;
    if (!weiter && ImCi())
        ADD_FAILURE() << "CI läuft als root";
    return weiter;
}

TBytes Attribut(const fs::path &datei, const char *name)
{
    // The first call with length 0 asks for the size, the second fetches the value. A missing
    // attribute and an empty one both come back as an empty vector.
    const ssize_t laenge = ::getxattr(datei.c_str(), name, nullptr, 0);
    if (laenge < 0)
        return {};
    TBytes wert(static_cast<std::size_t>(laenge));
    if (::getxattr(datei.c_str(), name, wert.data(), wert.size()) != laenge)
        return {};
    return wert;
}

// Eine ACL, wie setfacl -m u:nobody:rw sie setzt: Kopf Version 2, dann je Eintrag Art, Rechte, Id.
TBytes AclMitNobody()
{
    TBytes acl { 2, 0, 0, 0 };
    // Numbers go out low byte first, whatever the machine, giving 8 bytes for each entry and 4 + 5
    // × 8 = 44 for the whole list.
    auto eintrag = [&](std::uint16_t art, std::uint16_t rechte, std::uint32_t id) {
        for (int i = 0; i < 2; ++i)
            acl.push_back(static_cast<unsigned char>(art >> (8 * i)));
        for (int i = 0; i < 2; ++i)
            acl.push_back(static_cast<unsigned char>(rechte >> (8 * i)));
        for (int i = 0; i < 4; ++i)
            acl.push_back(static_cast<unsigned char>(id >> (8 * i)));
    };
    // The entries have to stand in this order, or the kernel rejects the list. Only the second one
    // names a user; the others carry FFFFFFFF as an id without meaning. A named user also requires
    // the mask entry.
    eintrag(0x01, 6, 0xFFFFFFFF); // Eigentümer
    eintrag(0x02, 6, 65534); // nobody
    eintrag(0x04, 4, 0xFFFFFFFF); // Gruppe
    eintrag(0x10, 6, 0xFFFFFFFF); // Maske
    eintrag(0x20, 4, 0xFFFFFFFF); // andere
    return acl;
}

} // namespace

// Andere harte Links teilen die Datei: sie bleibt eine, an Ort und Stelle geschrieben, mit Rest.
TEST_F(Datendatei, HarterLinkBleibtEineDatei)
{
    TBytes alt(9000, 0x66);
    DateiSchreiben(m_datei, alt);
    fs::create_hard_link(m_datei, m_dir / "anderer");
    const TGleitzeitDaten daten = Gefuellt();
    const TSpeicherErgebnis ergebnis = DatenSpeichern(daten, m_datei);
    ASSERT_TRUE(ergebnis.Ok) << ergebnis.Grund;
    EXPECT_NE(ergebnis.Hinweis.find("harte Links"), std::string::npos) << ergebnis.Hinweis;
    // Both names still lead to one file. A replacement through a rename would leave the other name
    // with the old data.
    EXPECT_TRUE(fs::equivalent(m_datei, m_dir / "anderer"));
    const TBytes neu = DateiLesen(m_dir / "anderer");
    const auto erwartet = DatenInBytes(daten);
    ASSERT_EQ(neu.size(), alt.size());
    EXPECT_TRUE(std::equal(erwartet.begin(), erwartet.end(), neu.begin()));
    EXPECT_TRUE(std::equal(alt.begin() + 8463, alt.end(), neu.begin() + 8463));
    // No backup copy remains once writing in place has succeeded.
    EXPECT_EQ(Eintraege(m_dir), (std::vector<std::string> { "anderer", "quarn.dat" }));
}

// Ein Leser mit einer OFD-Lesesperre über die ganze Datei sieht beim Schreiben an Ort und Stelle
// die alten Bytes, solange er sie hält; danach die neuen.
TEST_F(Datendatei, LeserMitLesesperreSiehtAltOderNeu)
{
    const TBytes alt(8463, 0x31);
    DateiSchreiben(m_datei, alt);
    fs::create_hard_link(m_datei, m_dir / "anderer"); // erzwingt das Schreiben an Ort und Stelle
    int bereit[2];
    int gelesen[2];
    ASSERT_EQ(::pipe(bereit), 0);
    ASSERT_EQ(::pipe(gelesen), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const int fd = ::open(m_datei.c_str(), O_RDONLY);
        // The empty braces matter: start 0 and length 0 cover the file to its end, and an OFD lock
        // is refused unless l_pid is 0.
        struct flock sperre {
        };
        sperre.l_type = F_RDLCK;
        sperre.l_whence = SEEK_SET;
        // The child opens the file itself after the fork, so the lock belongs to its own open file
        // description. The byte is sent only once the lock is held.
        if (fd < 0 || ::fcntl(fd, F_OFD_SETLKW, &sperre) != 0 || ::write(bereit[1], "x", 1) != 1)
            ::_exit(1);
        ::usleep(300 * 1000); // Zeit, in der ein Schreiber ohne Sperre schriebe
        unsigned char puffer[8463];
        const bool unveraendert =
            ::pread(fd, puffer, sizeof puffer, 0) == 8463 && std::equal(puffer, puffer + sizeof puffer, alt.begin());
        ::_exit(unveraendert && ::write(gelesen[1], "x", 1) == 1 ? 0 : 2);
    }
    char zeichen = 0;
    // Saving must not start before the reader holds its lock, or the test would prove nothing
    // about waiting.
    ASSERT_EQ(::read(bereit[0], &zeichen, 1), 1);
    const TGleitzeitDaten daten = Gefuellt();
    // Has to wait for the reader for about 300 milliseconds and then succeed, so the patience for
    // readers must be longer than that.
    const TSpeicherErgebnis ergebnis = DatenSpeichern(daten, m_datei);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    // The child ends with 0 only if it read the old bytes complete and unchanged after its pause.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "der Leser sah nicht die alten Bytes";
    for (int fd : { bereit[0], bereit[1], gelesen[0], gelesen[1] })
        ::close(fd);
    ASSERT_TRUE(ergebnis.Ok) << ergebnis.Grund;
    const auto erwartet = DatenInBytes(daten);
    EXPECT_EQ(DateiLesen(m_datei), TBytes(erwartet.begin(), erwartet.end()));
}

// Ein Leser, der seine Sperre nicht freigibt, hält das Speichern nicht auf: es scheitert nach
// kurzem Warten, ohne ein Byte zu schreiben und ohne Sicherungskopie; das nächste gelingt.
TEST_F(Datendatei, HaengenderLeserHaeltDasSpeichernNichtAuf)
{
    const TBytes alt(8463, 0x32);
    DateiSchreiben(m_datei, alt);
    fs::create_hard_link(m_datei, m_dir / "anderer");
    // Its own open file description, so its OFD lock stands against the one used for saving even
    // within a single process. Classic fcntl locks belong to the process and would not conflict
    // here.
    const int leser = ::open(m_datei.c_str(), O_RDONLY);
    ASSERT_GE(leser, 0);
    struct flock sperre {
    };
    sperre.l_type = F_RDLCK;
    sperre.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(leser, F_OFD_SETLK, &sperre), 0);
    const TGleitzeitDaten daten = Gefuellt();
    const TSpeicherErgebnis ergebnis = DatenSpeichern(daten, m_datei);
    EXPECT_FALSE(ergebnis.Ok);
    // The reason speaks of a reader, so the user learns why it failed and that another attempt may
    // help.
    EXPECT_NE(ergebnis.Grund.find("liest"), std::string::npos) << ergebnis.Grund;
    EXPECT_EQ(DateiLesen(m_datei), alt);
    // The wait comes before the backup copy is made, or at least no copy may be left when not a
    // single byte was changed.
    EXPECT_EQ(Eintraege(m_dir), (std::vector<std::string> { "anderer", "quarn.dat" }));
    ::close(leser);
    ASSERT_TRUE(DatenSpeichern(daten, m_datei).Ok);
    const auto erwartet = DatenInBytes(daten);
    EXPECT_EQ(DateiLesen(m_datei), TBytes(erwartet.begin(), erwartet.end()));
}

// Scheitert das Schreiben an Ort und Stelle, liegt daneben die vollständige alte Datei, unter einem
// eigenen Namen; eine quarn.dat~, die schon da war, bleibt, wie sie ist.
TEST_F(Datendatei, AnOrtUndStelleNurMitSicherungskopie)
{
    // 237 bytes beyond the record, so a backup that holds only the record would not equal the old
    // file.
    TBytes alt(8700);
    for (std::size_t i = 0; i < alt.size(); ++i)
        alt[i] = static_cast<unsigned char>(i * 5);
    DateiSchreiben(m_datei, alt);
    fs::create_hard_link(m_datei, m_dir / "anderer");
    DateiSchreiben(m_dir / "quarn.dat~", { 'a', 'l', 't' }); // eine eigene Datei, die nur so heißt
    // Schreiben fails when the file itself is to be changed, Kopieren already while the backup
    // copy is being made. The two leave different traces in the directory.
    for (const auto schritt : { TScheiternderZugriff::Schritt::Schreiben, TScheiternderZugriff::Schritt::Kopieren }) {
        TScheiternderZugriff zugriff;
        zugriff.Fehlschritt = schritt;
        const TSpeicherErgebnis ergebnis = DatenSpeichern(Gefuellt(), m_datei, zugriff);
        EXPECT_FALSE(ergebnis.Ok);
        EXPECT_EQ(DateiLesen(m_datei), alt);
        EXPECT_EQ(DateiLesen(m_dir / "quarn.dat~"), (TBytes { 'a', 'l', 't' }));
        std::vector<std::string> eintraege = Eintraege(m_dir);
        if (schritt == TScheiternderZugriff::Schritt::Schreiben) {
            // Die Kopie stand sicher da, bevor ein Byte der Datei geändert wurde.
            ASSERT_EQ(eintraege.size(), 4u);
            // Sorted by bytes, the dot comes before the tilde, so the copy stands third, between
            // quarn.dat and quarn.dat~.
            const std::string sicherung = eintraege[2];
            EXPECT_TRUE(sicherung.starts_with("quarn.dat.sicherung-")) << sicherung;
            EXPECT_EQ(DateiLesen(m_dir / sicherung), alt);
            // The reason must name the copy, or the user would not know where the old data lies.
            EXPECT_NE(ergebnis.Grund.find(sicherung), std::string::npos) << ergebnis.Grund;
            // Cleared away so that the listing of the next round contains nothing from this one.
            fs::remove(m_dir / sicherung);
        } else {
            // Without a complete copy the file is not touched at all, and the unfinished copy must
            // not be left behind as if it were a good one.
            EXPECT_EQ(eintraege, (std::vector<std::string> { "anderer", "quarn.dat", "quarn.dat~" }));
        }
    }
    // Gelingt es, verschwindet nur die eigene Kopie.
    ASSERT_TRUE(DatenSpeichern(Gefuellt(), m_datei).Ok);
    EXPECT_EQ(Eintraege(m_dir), (std::vector<std::string> { "anderer", "quarn.dat", "quarn.dat~" }));
    EXPECT_EQ(DateiLesen(m_dir / "quarn.dat~"), (TBytes { 'a', 'l', 't' }));
}

TEST_F(Datendatei, AclUndAttributeBleiben)
{
    DateiSchreiben(m_datei, TBytes(8463, 4));
    ASSERT_EQ(::chmod(m_datei.c_str(), 0640), 0);
    const TBytes acl = AclMitNobody();
    const TBytes notiz { 'n', 'o', 't', 'i', 'z' };
    // Both attributes have to be accepted, as file systems may support one without the other.
    if (::setxattr(m_datei.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0
        || ::setxattr(m_datei.c_str(), "user.gleitzeit.notiz", notiz.data(), notiz.size(), 0) != 0) {
        if (ImCi())
            FAIL() << "Attribute setzen: " << std::strerror(errno);
        GTEST_SKIP() << "Dateisystem ohne ACL oder Attribute";
    }
    // The mode is read after the ACL is set, because setting it changes the group bits: they then
    // show the mask, so 0640 reads as 0660.
    struct stat vorher {
    };
    ASSERT_EQ(::stat(m_datei.c_str(), &vorher), 0);
    ASSERT_TRUE(DatenSpeichern(Gefuellt(), m_datei).Ok);
    struct stat nachher {
    };
    ASSERT_EQ(::stat(m_datei.c_str(), &nachher), 0);
    EXPECT_NE(nachher.st_ino, vorher.st_ino); // ersetzt, nicht an Ort und Stelle
    // A new inode starts without these attributes, so their presence proves that they were
    // transferred.
    EXPECT_EQ(Attribut(m_datei, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribut(m_datei, "user.gleitzeit.notiz"), notiz);
    EXPECT_EQ(nachher.st_mode & 07777, vorher.st_mode & 07777);

    // Lässt sich ein Attribut nicht übertragen, bleibt die Datei, wo sie ist, mit allen.
    TScheiternderZugriff zugriff;
    // Replacing the file would now lose an attribute. Saving therefore has to fall back to the
    // existing inode, which keeps them, and may not report a failure.
    zugriff.Fehlschritt = TScheiternderZugriff::Schritt::Attribut;
    const TGleitzeitDaten daten = Vorgaben();
    const TSpeicherErgebnis ergebnis = DatenSpeichern(daten, m_datei, zugriff);
    ASSERT_TRUE(ergebnis.Ok) << ergebnis.Grund;
    EXPECT_NE(ergebnis.Hinweis.find("an Ort und Stelle"), std::string::npos) << ergebnis.Hinweis;
    struct stat anOrt {
    };
    ASSERT_EQ(::stat(m_datei.c_str(), &anOrt), 0);
    // Compared with the state after the first save, since that one had already brought a new
    // inode.
    EXPECT_EQ(anOrt.st_ino, nachher.st_ino);
    EXPECT_EQ(Attribut(m_datei, "system.posix_acl_access"), acl);
    const auto erwartet = DatenInBytes(daten);
    EXPECT_EQ(DateiLesen(m_datei), TBytes(erwartet.begin(), erwartet.end()));
    EXPECT_EQ(Eintraege(m_dir), std::vector<std::string> { "quarn.dat" });
}

// Eine fremde Datei, die wir schreiben dürfen, behält ihren Eigentümer: an Ort und Stelle.
TEST_F(Datendatei, FremdeDateiBehaeltIhrenEigentuemer)
{
    bool weiter = false;
    if (!Root(weiter))
        GTEST_SKIP() << "braucht root, um eine fremde Datei anzulegen";
    DateiSchreiben(m_datei, TBytes(8463, 5));
    // Everyone may write to the file, while it still belongs to root. AlsBenutzer hands over only
    // the directory.
    ASSERT_EQ(::chmod(m_datei.c_str(), 0666), 0);
    struct stat vorher {
    };
    ASSERT_EQ(::stat(m_datei.c_str(), &vorher), 0);
    const fs::path datei = m_datei;
    EXPECT_EQ(AlsBenutzer(m_dir,
                  [&datei] {
                      const TSpeicherErgebnis ergebnis = DatenSpeichern(Gefuellt(), datei);
                      if (!ergebnis.Ok)
                          return 1;
                      // An ordinary user cannot give a new file to root, so a replacement would
                      // change the owner. The hint names this as the cause for writing in place.
                      return ergebnis.Hinweis.find("Eigentümer") == std::string::npos ? 2 : 0;
                  }),
        0);
    struct stat nachher {
    };
    ASSERT_EQ(::stat(m_datei.c_str(), &nachher), 0);
    EXPECT_EQ(nachher.st_uid, 0u);
    EXPECT_EQ(nachher.st_ino, vorher.st_ino);
    const auto erwartet = DatenInBytes(Gefuellt());
    EXPECT_EQ(DateiLesen(m_datei), TBytes(erwartet.begin(), erwartet.end()));
}

// Ohne ein Schreibrecht für irgendwen wird die Datei auch von root nicht ersetzt.
TEST_F(Datendatei, SchreibgeschuetztAuchFuerRoot)
{
    const TBytes alt(8463, 0x44);
    for (const mode_t rechte : { 0444, 0400, 0000 }) {
        DateiSchreiben(m_datei, alt);
        ASSERT_EQ(::chmod(m_datei.c_str(), rechte), 0);
        // For root the kernel does not enforce the permission bits, so the refusal has to come
        // from looking at the mode.
        const TSpeicherErgebnis ergebnis = DatenSpeichern(Gefuellt(), m_datei);
        EXPECT_FALSE(ergebnis.Ok) << rechte;
        if (::geteuid() == 0) { // ohne root scheitert schon das Lesen der 0000
            EXPECT_NE(ergebnis.Grund.find("Alte Datei schreiben"), std::string::npos) << ergebnis.Grund;
        }
        // Opens the file again, both for the comparison and for the next round, which writes to it
        // anew.
        ASSERT_EQ(::chmod(m_datei.c_str(), 0600), 0);
        EXPECT_EQ(DateiLesen(m_datei), alt) << rechte;
        EXPECT_EQ(Eintraege(m_dir), std::vector<std::string> { "quarn.dat" });
    }
}

// Nur einem Link, der uns oder root gehört, wird gefolgt: in einem Verzeichnis wie /tmp wie in
// einem Gruppenverzeichnis ohne Sticky-Bit.
TEST_F(Datendatei, FremderLinkImGemeinsamenVerzeichnis)
{
    bool weiter = false;
    if (!Root(weiter))
        GTEST_SKIP() << "braucht root, um einen fremden Link anzulegen";
    const fs::path gemeinsam = m_dir / "tmp";
    fs::create_directory(gemeinsam);
    ASSERT_EQ(::chmod(gemeinsam.c_str(), 01777), 0);
    const fs::path ziel = m_dir / "passwort";
    const TBytes geheim { 'g', 'e', 'h', 'e', 'i', 'm' };
    DateiSchreiben(ziel, geheim);
    const fs::path link = gemeinsam / "quarn.dat";
    fs::create_symlink(ziel, link);
    // lchown changes the link itself; chown would follow it and give away the target.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);

    TGleitzeitDaten daten;
    std::string grund;
    EXPECT_EQ(DatenLaden(daten, link, grund), TLadeErgebnis::Unlesbar);
    // The reason names the owner of the link, so that it is clear whom to ask.
    EXPECT_NE(grund.find("gehört nobody"), std::string::npos) << grund;
    // Following the link would let whoever placed it choose which file gets overwritten with the
    // rights of this user.
    EXPECT_FALSE(DatenSpeichern(Gefuellt(), link).Ok);
    EXPECT_EQ(DateiLesen(ziel), geheim);
    EXPECT_EQ(Eintraege(gemeinsam), std::vector<std::string> { "quarn.dat" });

    // Ein eigener Link dort gilt; ein fremder in einem Gruppenverzeichnis (2775) nicht.
    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
    EXPECT_TRUE(DatenSpeichern(Gefuellt(), link).Ok);
    // The save through the own link has changed the target, so the last comparison needs this new
    // state and not the first content.
    const TBytes jetzt = DateiLesen(ziel);
    ASSERT_EQ(::chmod(gemeinsam.c_str(), 02775), 0);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    EXPECT_EQ(DatenLaden(daten, link), TLadeErgebnis::Unlesbar);
    EXPECT_FALSE(DatenSpeichern(Vorgaben(), link).Ok);
    EXPECT_EQ(DateiLesen(ziel), jetzt);
}

// Ein langer Rest mit Löchern: kopiert, ohne dass ein Loch Platz auf der Platte bekommt.
TEST_F(Datendatei, LoecherImRestBleibenLoecher)
{
    // 64 MiB, nearly all of it a hole, with a few bytes in the middle and at the very end.
    constexpr off_t groesse = off_t(64) << 20;
    {
        const int fd = ::open(m_datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Extends the file without writing, which creates the hole.
        ASSERT_EQ(::ftruncate(fd, groesse), 0);
        ASSERT_EQ(::pwrite(fd, "mitte", 5, groesse / 2), 5);
        ASSERT_EQ(::pwrite(fd, "ende", 4, groesse - 4), 4);
        ::close(fd);
    }
    ASSERT_TRUE(DatenSpeichern(Gefuellt(), m_datei).Ok);
    struct stat info {
    };
    ASSERT_EQ(::stat(m_datei.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, groesse);
    // st_blocks counts units of 512 bytes. Real space stays far below 1 MiB although the size is
    // 64 MiB; a copy that writes out the zeros would need all of it.
    EXPECT_LT(info.st_blocks * 512, off_t(1) << 20) << "Löcher wurden gefüllt";
    const int fd = ::open(m_datei.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // One byte more than is read and all of it zero, so the text is terminated for the comparison.
    char mitte[6] {};
    char ende[5] {};
    EXPECT_EQ(::pread(fd, mitte, 5, groesse / 2), 5);
    EXPECT_EQ(::pread(fd, ende, 4, groesse - 4), 4);
    ::close(fd);
    EXPECT_STREQ(mitte, "mitte");
    EXPECT_STREQ(ende, "ende");
}

namespace
{

// Eine Datei ohne Leserecht: Laden sagt Unlesbar, Speichern scheitert, die Datei bleibt.
// Liefert die Nummer des ersten falschen Schritts, 0 wenn alles stimmt.
int UnlesbareDateiPruefen(const fs::path &datei)
{
    // Counted up by the comma operator before each check, so the number names the check that
    // failed: 1 to 5 for the file of 100 bytes, 6 to 10 for the one of 9000.
    int schritt = 0;
    for (std::size_t groesse : { std::size_t(100), std::size_t(9000) }) {
        DateiSchreiben(datei, TBytes(groesse, 1));
        // The file may be written but not read, so a save that only asks for write permission
        // would go ahead.
        if (++schritt, ::chmod(datei.c_str(), 0200) != 0)
            return schritt;
        TGleitzeitDaten daten;
        if (++schritt, DatenLaden(daten, datei) != TLadeErgebnis::Unlesbar)
            return schritt;
        // Neither the old content nor a rest behind the record could be taken over, so saving
        // would destroy what nobody has seen.
        if (++schritt, DatenSpeichern(daten, datei).Ok)
            return schritt;
        if (++schritt, ::chmod(datei.c_str(), 0600) != 0)
            return schritt;
        if (++schritt, DateiLesen(datei) != TBytes(groesse, 1))
            return schritt;
    }
    return 0;
}

} // namespace

TEST_F(Datendatei, UnlesbareAlteDateiWirdNichtUeberschrieben)
{
    const fs::path datei = m_datei;
    // root reads a file whatever its mode, so the check has to run as an ordinary user.
    const int schritt = AlsBenutzer(m_dir, [&datei] {
        return UnlesbareDateiPruefen(datei);
    });
    EXPECT_EQ(schritt, 0) << "Schritt " << schritt;
}

// Echte Fehler brauchen mount(2). In CI (als root) muss das gehen; dort wird nicht übersprungen.
TEST_F(Datendatei, VolleKleinePlatte)
{
    const fs::path platte = m_dir / "platte";
    fs::create_directory(platte);
    // Small enough to fill at once, yet large enough for the data file.
    if (::mount("tmpfs", platte.c_str(), "tmpfs", 0, "size=16k") != 0) {
        if (ImCi())
            FAIL() << "tmpfs einhängen: " << std::strerror(errno);
        GTEST_SKIP() << "tmpfs nicht einhängbar";
    }
    m_eingehaengt.push_back(platte);
    const fs::path datei = platte / "quarn.dat";
    TBytes alt(8463, 0x42);
    DateiSchreiben(datei, alt);
    // Den Rest der Platte füllen, bis nichts mehr geht.
    {
        const int fd = ::open((platte / "fuellung").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        // Whole blocks first, then single bytes, because the last block may still have had room
        // for a part.
        while (::write(fd, block.data(), block.size()) > 0) { }
        while (::write(fd, block.data(), 1) > 0) { }
        ::close(fd);
    }
    const TSpeicherErgebnis ergebnis = DatenSpeichern(Gefuellt(), datei);
    EXPECT_FALSE(ergebnis.Ok);
    // With no room for a second file, the old one has to be untouched, and the listing below shows
    // no half-written one beside it.
    EXPECT_EQ(DateiLesen(datei), alt);
    EXPECT_EQ(Eintraege(platte), (std::vector<std::string> { "fuellung", "quarn.dat" }));
}

TEST_F(Datendatei, SchreibgeschuetztEingehaengt)
{
    const fs::path quelle = m_dir / "quelle";
    const fs::path nurLesen = m_dir / "nurlesen";
    fs::create_directory(quelle);
    fs::create_directory(nurLesen);
    const TBytes alt(8463, 0x24);
    DateiSchreiben(quelle / "quarn.dat", alt);
    // A bind mount shows the same directory a second time, so the source stays writable while the
    // other view can be closed to writing.
    if (::mount(quelle.c_str(), nurLesen.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        if (ImCi())
            FAIL() << "binden: " << std::strerror(errno);
        GTEST_SKIP() << "bind mount nicht erlaubt";
    }
    // Entered before the second mount call, since the binding already exists and has to be
    // released even if that call fails.
    m_eingehaengt.push_back(nurLesen);
    // The read-only flag has no effect when the binding is first made; it takes this second call.
    // Unlike permission bits, it also stops root.
    if (::mount(nullptr, nurLesen.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        if (ImCi())
            FAIL() << "schreibgeschützt binden: " << std::strerror(errno);
        GTEST_SKIP() << "remount ro nicht erlaubt";
    }
    EXPECT_FALSE(DatenSpeichern(Gefuellt(), nurLesen / "quarn.dat").Ok);
    EXPECT_EQ(DateiLesen(nurLesen / "quarn.dat"), alt);
    // Looks at the writable side, where a leftover temporary file would show just as well.
    EXPECT_EQ(Eintraege(quelle), std::vector<std::string> { "quarn.dat" });
}

// Gespeichert wird nur in die Datei, die geladen wurde: was sich danach unter dem Namen ändert,
// wird nicht überschrieben, und das Ergebnis sagt, was sich geändert hat.
TEST_F(Datendatei, GespeichertWirdNurInDieGeladeneDatei)
{
    const fs::path andere = m_dir / "andere";
    const TBytes fremd { 'f', 'r', 'e', 'm', 'd' };
    // One change that happens to the name between two saves, with the words by which the result
    // has to describe it.
    struct TFall {
        const char *Name;
        bool LinkAmAnfang; // quarn.dat ist beim Laden ein Link auf echt
        std::function<void()> Aendern;
        const char *Beschreibung;
    };
    const fs::path echt = m_dir / "echt";
    const std::vector<TFall> faelle {
        { "eine andere Datei",
            false,
            [&] {
                DateiSchreiben(m_dir / "neu", fremd);
                // Renaming puts another inode under the name. Writing into quarn.dat would have
                // kept the inode and would be no exchange of files.
                fs::rename(m_dir / "neu", m_datei);
            },
            "steht jetzt eine Datei" },
        { "ein Link",
            false,
            [&] {
                fs::remove(m_datei);
                fs::create_symlink(andere, m_datei);
            },
            "ist jetzt ein Link auf" },
        { "ein umgebogener Link",
            true,
            [&] {
                fs::remove(m_datei);
                fs::create_symlink(andere, m_datei);
            },
            "zeigt jetzt auf" },
        { "kein Link mehr",
            true,
            [&] {
                fs::remove(m_datei);
                DateiSchreiben(m_datei, fremd);
            },
            "ist kein Link auf" },
    };
    for (const TFall &fall : faelle) {
        // Must come first: if the case before left a link, DateiSchreiben would write through it
        // into the target.
        fs::remove(m_datei);
        DateiSchreiben(andere, fremd);
        DateiSchreiben(echt, TBytes(8463, 1));
        if (fall.LinkAmAnfang)
            fs::create_symlink(echt, m_datei);
        else
            DateiSchreiben(m_datei, TBytes(8463, 1));
        // The binding lives through loading and both saves; it remembers which file was meant.
        TDateiBindung bindung(m_datei);
        TGleitzeitDaten daten;
        std::string grund;
        ASSERT_EQ(DatenLaden(daten, bindung, grund), TLadeErgebnis::Gelesen) << fall.Name << ": " << grund;
        // This save may itself bring a new inode. It must not count as a change from outside, so
        // the binding has to follow its own replacement.
        ASSERT_TRUE(DatenSpeichern(Gefuellt(), bindung).Ok) << fall.Name;
        const TBytes gespeichert = DateiLesen(m_datei);
        fall.Aendern();
        const TSpeicherErgebnis ergebnis = DatenSpeichern(Vorgaben(), bindung);
        EXPECT_FALSE(ergebnis.Ok) << fall.Name;
        // Gewechselt sets this case apart from ordinary failures such as a full disk, so that a
        // caller can react differently.
        EXPECT_TRUE(ergebnis.Gewechselt) << fall.Name;
        EXPECT_NE(ergebnis.Grund.find(fall.Beschreibung), std::string::npos) << fall.Name << ": " << ergebnis.Grund;
        EXPECT_EQ(DateiLesen(andere), fremd) << fall.Name;
        // The file that was loaded first is no longer reached through the name, and it is not
        // written behind the user's back either.
        if (fall.LinkAmAnfang) {
            EXPECT_EQ(DateiLesen(echt), gespeichert) << fall.Name;
        }
    }
    // War beim Laden keine Datei da, wird keine überschrieben, die inzwischen jemand anlegte.
    fs::remove(m_datei);
    TDateiBindung leer(m_datei);
    TGleitzeitDaten daten;
    std::string grund;
    // Vorgaben also binds: what is remembered is that there was no file, and the one that appears
    // afterwards counts as foreign.
    ASSERT_EQ(DatenLaden(daten, leer, grund), TLadeErgebnis::Vorgaben);
    DateiSchreiben(m_datei, fremd);
    const TSpeicherErgebnis ergebnis = DatenSpeichern(Gefuellt(), leer);
    EXPECT_TRUE(ergebnis.Gewechselt) << ergebnis.Grund;
    EXPECT_EQ(DateiLesen(m_datei), fremd);
}

// Eine gelöschte Datei entsteht mit Eigentümer, Gruppe und Rechten der geladenen wieder, nicht mit
// denen der umask; die Bindung hält danach die neue.
TEST_F(Datendatei, GeloeschteDateiKommtMitIhrenRechtenWieder)
{
    // Only root can give the file to another owner; without root the test still checks the mode.
    const bool root = ::geteuid() == 0;
    DateiSchreiben(m_datei, TBytes(8463, 1));
    ASSERT_EQ(::chmod(m_datei.c_str(), 0640), 0);
    if (root) {
        ASSERT_EQ(::chown(m_datei.c_str(), 65534, 65534), 0);
    }
    TDateiBindung bindung(m_datei);
    TGleitzeitDaten daten;
    std::string grund;
    ASSERT_EQ(DatenLaden(daten, bindung, grund), TLadeErgebnis::Gelesen);
    fs::remove(m_datei);
    // Under this umask a new file would get 0664. The expected 0640 can therefore only come from
    // the file that was loaded.
    const mode_t vorher = ::umask(002);
    const TSpeicherErgebnis ergebnis = DatenSpeichern(Gefuellt(), bindung);
    ::umask(vorher);
    ASSERT_TRUE(ergebnis.Ok) << ergebnis.Grund;
    // The file vanished without the program's doing, so the user is told even though saving
    // succeeded.
    EXPECT_NE(ergebnis.Hinweis.find("gelöscht"), std::string::npos) << ergebnis.Hinweis;
    struct stat info {
    };
    ASSERT_EQ(::stat(m_datei.c_str(), &info), 0);
    EXPECT_EQ(Oktal(info.st_mode & 07777), "0640");
    if (root) {
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }
    // The binding has to describe the new file, or the next save would take it for a foreign one
    // and refuse.
    EXPECT_EQ(info.st_ino, bindung.Stand.st_ino);
    ASSERT_TRUE(DatenSpeichern(Vorgaben(), bindung).Ok); // und weiter in die neue
}

// Die Sperre gilt der geladenen Datei selbst: auch ein harter Link, der erst nach dem Start
// entsteht, und einer auf die Datei, die ein Speichern an ihren Platz brachte, führt zu ihr.
TEST_F(Datendatei, SperreGiltAuchSpaeterenHartenLinks)
{
    fs::create_directory(m_dir / "a");
    fs::create_directory(m_dir / "b");
    const fs::path datei = m_dir / "a" / "quarn.dat";
    DateiSchreiben(datei, TBytes(8463, 1));
    TDateiSperre erste(datei);
    ASSERT_EQ(erste.Nehmen().Zustand, TSperrZustand::Gehalten);
    // The link appears only after the lock was taken, so a lock on the name or the directory alone
    // would not reach it.
    fs::create_hard_link(datei, m_dir / "b" / "quarn.dat");
    {
        TDateiSperre zweite(m_dir / "b" / "quarn.dat");
        EXPECT_EQ(zweite.Nehmen().Zustand, TSperrZustand::Besetzt);
    }
    // With a second hard link the save would write in place. Only without it does the file get a
    // new inode, which is checked below.
    fs::remove(m_dir / "b" / "quarn.dat");
    // Ersetzen: die neue Datei ist gesperrt, bevor sie an ihrem Platz steht.
    struct stat alt {
    };
    ASSERT_EQ(::stat(datei.c_str(), &alt), 0);
    // Saving through the lock's own binding lets the lock move on to the new file.
    ASSERT_TRUE(DatenSpeichern(Gefuellt(), erste.Bindung()).Ok);
    struct stat neu {
    };
    ASSERT_EQ(::stat(datei.c_str(), &neu), 0);
    ASSERT_NE(neu.st_ino, alt.st_ino);
    fs::create_hard_link(datei, m_dir / "b" / "quarn.dat");
    TDateiSperre dritte(m_dir / "b" / "quarn.dat");
    // The new inode never saw the first call of Nehmen, so it must have been locked in the course
    // of saving.
    const TSperrVersuch versuch = dritte.Nehmen();
    EXPECT_EQ(versuch.Zustand, TSperrZustand::Besetzt);
    EXPECT_EQ(versuch.Besitzer, ::getpid());
}

// Eine quarn.dat.lock älterer Gleitzeit, die sich nicht öffnen lässt, ist eine Lücke der Sperre:
// das Ergebnis sagt es, statt sie still zu übergehen.
TEST_F(Datendatei, UnoeffenbareAlteSperrdateiWirdGemeldet)
{
    bool weiter = false;
    if (!Root(weiter))
        GTEST_SKIP() << "braucht root, um eine fremde Sperrdatei anzulegen";
    const fs::path dir = m_dir;
    DateiSchreiben(m_dir / "quarn.dat.lock", { '1' });
    // It belongs to root and is closed to others, so the user in the child process cannot open it.
    ASSERT_EQ(::chmod((m_dir / "quarn.dat.lock").c_str(), 0600), 0);
    EXPECT_EQ(AlsBenutzer(m_dir,
                  [&dir] {
                      TDateiSperre sperre(dir / "quarn.dat");
                      const TSperrVersuch versuch = sperre.Nehmen();
                      // The lock itself is still granted, since the old file is only an additional
                      // check; the gap is reported beside it.
                      if (versuch.Zustand != TSperrZustand::Gehalten)
                          return 1;
                      return versuch.Luecke.find("quarn.dat.lock öffnen") == std::string::npos ? 2 : 0;
                  }),
        0);
}

// Neben der Datendatei liegen gebliebene Sicherungskopien: nur die eigenen und die des Eigentümers,
// nur wenn sie sich unterscheiden, die jüngste; zerrissen ist die Datei nur, wenn sie kürzer ist
// als ein Speicher.
TEST_F(Datendatei, LiegengebliebeneSicherungskopie)
{
    // Binds afresh on each call, because the data file changes between the searches. The lambda
    // returns a value, so it checks with EXPECT and not ASSERT.
    auto finden = [&] {
        TDateiBindung bindung(m_datei);
        std::string grund;
        EXPECT_TRUE(bindung.Binden(grund)) << grund;
        return SicherungFinden(bindung);
    };
    const TBytes voll(8463, 7);
    DateiSchreiben(m_datei, voll);
    EXPECT_FALSE(finden());
    // Named like the copies that saving makes, but with the same content as the data file.
    DateiSchreiben(m_dir / "quarn.dat.sicherung-1-2", voll); // gleich: nichts zu holen
    EXPECT_FALSE(finden());
    DateiSchreiben(m_dir / "quarn.dat~", TBytes(8463, 8));
    auto fund = finden();
    ASSERT_TRUE(fund);
    EXPECT_EQ(fund->Name, "quarn.dat~");
    // Alt marks the name with the tilde, in contrast to the copies called sicherung.
    EXPECT_TRUE(fund->Alt);
    EXPECT_FALSE(fund->Zerrissen);
    // Eine jüngere eigene Kopie, und die Datei ist kürzer als ein Speicher: zerrissen.
    DateiSchreiben(m_dir / "quarn.dat.sicherung-3-4", TBytes(8463, 9));
    // The second value is the modification time. Ten seconds ahead, the copy is the youngest for
    // certain, even if the file system records all the others with the same time.
    const struct timespec zeiten[2] = { { 0, UTIME_NOW }, { ::time(nullptr) + 10, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, (m_dir / "quarn.dat.sicherung-3-4").c_str(), zeiten, 0), 0);
    // 3000 bytes are less than one record of 8463, as after a write in place that broke off.
    DateiSchreiben(m_datei, TBytes(3000, 9));
    fund = finden();
    ASSERT_TRUE(fund);
    EXPECT_EQ(fund->Name, "quarn.dat.sicherung-3-4");
    EXPECT_FALSE(fund->Alt);
    EXPECT_TRUE(fund->Zerrissen);
    EXPECT_EQ(fund->Bytes, TBytes(8463, 9));
    // Eine fremde Kopie zählt nicht.
    bool weiter = false;
    // Giving files away needs root. Without it only this part is left out; in CI that counts as a
    // failure.
    if (Root(weiter)) {
        for (const char *name : { "quarn.dat~", "quarn.dat.sicherung-1-2", "quarn.dat.sicherung-3-4" })
            ASSERT_EQ(::chown((m_dir / name).c_str(), 65534, 65534), 0);
        fund = finden();
        // The message is built only if the expectation fails, and then there is a find whose name
        // can be read.
        EXPECT_FALSE(fund) << fund->Name;
    }
    // Searching deletes nothing: all the copies are still there, including those that were equal,
    // older or owned by someone else.
    EXPECT_EQ(Eintraege(m_dir),
        (std::vector<std::string> { "quarn.dat", "quarn.dat.sicherung-1-2", "quarn.dat.sicherung-3-4", "quarn.dat~" }));
}
