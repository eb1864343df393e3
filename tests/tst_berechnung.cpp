// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "timecard/berechnung.h"
#include "timecard/dezimalzeit.h"

#include "tests/testumgebung.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The field width comes from the array type, so the write is told how much room it has, and a
// pointer cannot be passed by mistake.
template <std::size_t N> void Setzen(char (&feld)[N], const char *text)
{
    FeldBytesSchreiben(std::span<char>(feld, N), text);
}

// The counterpart of Setzen: it copies the text held in a fixed-width field into a std::string, so
// that expectations compare content instead of addresses.
template <std::size_t N> std::string Text(const char (&feld)[N])
{
    return std::string(FeldBytes(std::span<const char>(feld, N)));
}

// One day as it would be typed into the card, in the order begin, end, hours; the begin text also
// carries the letter for days without clock times.
struct TTag {
    const char *beginn;
    const char *ende;
    const char *stunden;
};

class Berechnung : public ::testing::Test
{
protected:
    // Every expected number below rests on these defaults: 7.2 hours a day and 45 minutes of
    // breaks in total, unless a test overwrites them first.
    void SetUp() override
    {
        m_daten.Vorbelegen();
    }
    TMonatsKarte &Karte()
    {
        return m_daten.Karte[0];
    }
    // Fills the days from the first one on and leaves later days as they were. The list must not
    // be longer than the card's days, because no bound is checked here.
    void Tage(const std::vector<TTag> &tage)
    {
        for (std::size_t d = 0; d < tage.size(); ++d) {
            Setzen(Karte().Beginn[d], tage[d].beginn);
            Setzen(Karte().Ende[d], tage[d].ende);
            Setzen(Karte().Stunden[d], tage[d].stunden);
        }
    }
    void Rechnen()
    {
        // Messages of an earlier run must not mix with this one. m_letzterText is not reset, so it
        // tells something only after a run that reported a day.
        m_meldungen.clear();
        KarteBerechnen(Karte(), m_daten.Arbeitszeit, [this](int tag, const std::string &text) {
            m_meldungen.push_back(tag);
            m_letzterText = text;
        });
    }
    // The order is fixed, and the expected lists rely on it: sum, target, personal target, hours
    // worked, paid absence, total paid hours, balance for the next month.
    [[nodiscard]] std::vector<std::string> Ergebnisse()
    {
        const TMonatsKarte &k = Karte();
        return { Text(k.Summe),
            Text(k.Sollstunden),
            Text(k.PersSollstunden),
            Text(k.Arbeitsstunden),
            Text(k.BezFehlzeit),
            Text(k.GesBezStunden),
            Text(k.GazFolgemonat) };
    }

    TGleitzeitDaten m_daten;
    std::vector<int> m_meldungen;
    std::string m_letzterText;
};

const std::vector<TTag> Beispiel = {
    { "7:30", "16:15", "" },
    { "8:00", "17:00", "" },
    { "S", "", "" },
    { "U", "", "" },
    { "K", "", "" },
    { "E", "", "" },
    { "F", "", "" },
    { "H", "", "4.5" },
    { "O", "", "" },
    { "X", "", "" },
};

} // namespace

TEST_F(Berechnung, DasBeispielDesMonats)
{
    Tage(Beispiel);
    Rechnen();
    // Days are reported counting from 1, so the X at index 9 arrives as 10.
    EXPECT_EQ(m_meldungen, std::vector<int> { 10 });
    EXPECT_EQ(m_letzterText,
        "Fehlerhafter Eintrag am 10ten! \n (nur S=Sonn/Samstag, F=Freischicht,\n O=unbez. Urlaub, "
        "H=Handeintrag, U=Urlaub, K=Krank, E=Feiertag)");
    // 7:30 to 16:15 is 8.75 hours, less 0.75 of breaks. The next day gives 9 − 0.75 = 8.25.
    EXPECT_EQ(Text(Karte().Stunden[0]), "8.00");
    EXPECT_EQ(Text(Karte().Stunden[1]), "8.25");
    EXPECT_EQ(Text(Karte().Stunden[5]), "7.20");
    EXPECT_EQ(Text(Karte().Stunden[7]), "4.5"); // H: bleibt, wie getippt
    // The sum is 8.00 + 8.25 + 7.20 (E) + 4.5 (H) = 27.95. The target is eight days at 7.2, so two
    // of the ten entries carry none. Absence adds 2 × 7.2 = 14.40, which makes 42.35 paid and
    // 42.35 − 57.60 = −15.25 carried over.
    EXPECT_EQ(
        Ergebnisse(), (std::vector<std::string> { "27.95", "57.60", "57.60", "27.95", "14.40", "42.35", "-15.25" }));

    // The balance brought in lowers the personal target, 57.60 − 5.5 = 52.10, and so raises the
    // one carried on: 42.35 − 52.10 = −9.75.
    Setzen(Karte().GazVormonat, "5.5");
    Rechnen();
    EXPECT_EQ(Text(Karte().PersSollstunden), "52.10");
    EXPECT_EQ(Text(Karte().GazFolgemonat), "-9.75");
    EXPECT_EQ(Text(Karte().GazVormonat), "5.5"); // wird gelesen, nie geschrieben
}

TEST_F(Berechnung, UnterDeutschemLocaleGleich)
{
    DEUTSCHES_LOCALE_ODER_ENDE();
    Tage(Beispiel);
    Setzen(Karte().GazVormonat, "5.5");
    Rechnen();
    // The locale belongs to the whole process, so it goes back before the comparison and later
    // tests do not inherit it.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(
        Ergebnisse(), (std::vector<std::string> { "27.95", "57.60", "52.10", "27.95", "14.40", "42.35", "-9.75" }));
}

TEST_F(Berechnung, TagesartenUndGrossschreibung)
{
    struct Fall {
        const char *text;
        TTagesArt art;
        const char *danach;
    };
    // Leading blanks are skipped, a trailing one makes the entry invalid. A leading digit is
    // enough for a clock day, whatever follows. Upper case is written back even for invalid
    // entries, and bytes outside ASCII stay as they are.
    for (const Fall &fall : { Fall { "", TTagesArt::Leer, "" },
             Fall { "   ", TTagesArt::Leer, "   " },
             Fall { "u", TTagesArt::Urlaub, "U" },
             Fall { "  k", TTagesArt::Krank, "  K" },
             Fall { "s", TTagesArt::Wochenende, "S" },
             Fall { "f", TTagesArt::Freischicht, "F" },
             Fall { "o", TTagesArt::UnbezUrlaub, "O" },
             Fall { "h", TTagesArt::Handeintrag, "H" },
             Fall { "e", TTagesArt::Feiertag, "E" },
             Fall { "7:30", TTagesArt::Stempeltag, "7:30" },
             Fall { " 8ab", TTagesArt::Stempeltag, " 8AB" },
             Fall { "U ", TTagesArt::Ungueltig, "U " },
             Fall { "uu", TTagesArt::Ungueltig, "UU" },
             Fall { "x", TTagesArt::Ungueltig, "X" },
             Fall { "\xE4", TTagesArt::Ungueltig, "\xE4" },
             Fall { "\xB2", TTagesArt::Ungueltig, "\xB2" },
             Fall { ":30", TTagesArt::Ungueltig, ":30" } }) {
        char feld[6];
        // The longest text ends with its NUL at index 4, so the last byte shows whether the write
        // or ClassifyDay touches more than the text.
        std::memset(feld, 'z', sizeof feld);
        FeldBytesSchreiben(feld, fall.text);
        EXPECT_EQ(ClassifyDay(feld), fall.art) << '"' << fall.text << '"';
        EXPECT_EQ(std::string(FeldBytes(feld)), fall.danach);
        EXPECT_EQ(feld[5], 'z') << "hinter dem NUL bleibt alles";
    }
}

TEST_F(Berechnung, StempeltageUndHandeintraege)
{
    // Clock times do not wrap around midnight: 16:00 to 8:00 is 8 − 16 − 0.75 = −8.75, and the old
    // x in the hours field is replaced.
    Tage({ { "8:00", "9:00", "" },
        { "7:30", "", "" },
        { "h", "", "4.30" },
        { "4.30", "5.30", "" },
        { "16:00", "8:00", "x" } });
    Rechnen();
    EXPECT_TRUE(m_meldungen.empty());
    EXPECT_EQ(Text(Karte().Stunden[0]), "0.25"); // die ganze Pause geht ab
    EXPECT_EQ(Text(Karte().Stunden[1]), "-8.25"); // leeres Ende zählt als 0:00
    EXPECT_EQ(Text(Karte().Beginn[2]), "H");
    EXPECT_EQ(Text(Karte().Stunden[3]), "0.25"); // 4.30 als Uhrzeit ist 4:30
    EXPECT_EQ(Text(Karte().Stunden[4]), "-8.75");
    // 0.25 − 8.25 + 4.3 (als Zahl) + 0.25 − 8.75
    EXPECT_EQ(Text(Karte().Summe), "-12.20");
    EXPECT_EQ(Text(Karte().Sollstunden), "36.00");
}

TEST_F(Berechnung, SummeRechnetMitUngerundetenTagen)
{
    // Breaks are now 20 + 15 minutes, so a day has 8.41667 hours and shows 8.42. Three unrounded
    // days give 25.25; adding the displayed values would give 25.26.
    Setzen(m_daten.Arbeitszeit.Mittagspause, "20");
    Setzen(m_daten.Arbeitszeit.Rundung, "9"); // wird von keiner Rechnung gelesen
    Tage({ { "8:00", "17:00", "" }, { "8:00", "17:00", "" }, { "8:00", "17:00", "" } });
    Rechnen();
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(Text(Karte().Stunden[d]), "8.42");
    EXPECT_EQ(Text(Karte().Summe), "25.25");
    // Handeintrage zählen voll genau: 3 × 2.334 sind 7.00, nicht 3 × 2.33 = 6.99.
    Tage({ { "H", "", "2.334" }, { "h", "", "2.334" }, { "H", "", "2.334" } });
    Rechnen();
    EXPECT_EQ(Text(Karte().Summe), "7.00");
    EXPECT_EQ(Text(Karte().Stunden[0]), "2.334"); // der Eintrag bleibt, wie er dasteht
}

TEST_F(Berechnung, MehrereUngueltigeTageInTagesfolgeUndAlteDritteEintraege)
{
    Tage({ { "U", "", "8.00" }, { "Z", "", "" }, { "", "", "" }, { "UU", "", "" } });
    Setzen(Karte().Beginn[30], "?");
    Rechnen();
    // The blank third day is silent, and the last day of the card is reached too.
    EXPECT_EQ(m_meldungen, (std::vector<int> { 2, 4, 31 }));
    EXPECT_EQ(Text(Karte().Stunden[0]), "8.00"); // bleibt stehen, zählt aber nicht
    EXPECT_EQ(Text(Karte().Summe), "0.00");
    EXPECT_EQ(Text(Karte().BezFehlzeit), "7.20");
    // The one U day is paid 7.20 against a target of 7.20. The balance stays at zero only because
    // invalid and blank days add no target.
    EXPECT_EQ(Text(Karte().GazFolgemonat), "0.00");
}

TEST_F(Berechnung, KeineZahlZaehltAlsNull)
{
    Setzen(m_daten.Arbeitszeit.TaeglArbeitszeit, "abc");
    Setzen(m_daten.Arbeitszeit.Vesperpause, "");
    Setzen(m_daten.Arbeitszeit.Mittagspause, "x");
    Setzen(Karte().GazVormonat, "");
    // With daily hours and breaks read as zero, the clock day keeps its full hour, and neither the
    // U day nor the unreadable hand entry adds anything.
    Tage({ { "8:00", "9:00", "" }, { "H", "", "zz" }, { "U", "", "" } });
    Rechnen();
    EXPECT_EQ(Text(Karte().Stunden[0]), "1.00");
    EXPECT_EQ(Ergebnisse(), (std::vector<std::string> { "1.00", "0.00", "0.00", "1.00", "0.00", "1.00", "1.00" }));
}

TEST_F(Berechnung, ZuLangeErgebnisseSprengenKeinFeld)
{
    // 31 Tage à 40 Stunden, Vormonat 9999: Ergebnisse mit mehr als sechs Zeichen.
    for (int d = 0; d < 31; ++d) {
        Setzen(Karte().Beginn[d], "H");
        Setzen(Karte().Stunden[d], "40");
    }
    Setzen(Karte().GazVormonat, "-9999");
    TMonatsKarte nachbar;
    // The second card follows the first directly in the array, so a write past the end of the
    // first one would show up in these bytes.
    std::memset(&nachbar, 'N', sizeof nachbar);
    m_daten.Karte[1] = nachbar;
    Rechnen();
    // 31 × 40 = 1240, and with two decimals that needs seven characters. The field has room for
    // six and the NUL, so one decimal is dropped.
    EXPECT_EQ(Text(Karte().Summe), "1240.0");
    EXPECT_EQ(Text(Karte().Sollstunden), "223.20");
    EXPECT_EQ(Text(Karte().PersSollstunden), "10222"); // 10222.20
    EXPECT_EQ(Text(Karte().GazFolgemonat), "-8982"); // -8982.20 passt nur ohne Stellen
    EXPECT_EQ(std::memcmp(&m_daten.Karte[1], &nachbar, sizeof nachbar), 0);

    struct Fall {
        double wert;
        const char *text;
    };
    // Decimals go one at a time until the text fits into six characters, sign included. If even
    // the whole number is too long, the field is filled with # instead of a cut and therefore
    // wrong number.
    for (const Fall &fall : { Fall { 999.99, "999.99" },
             Fall { 1000.0, "1000.0" },
             Fall { -100.0, "-100.0" },
             Fall { -99.99, "-99.99" },
             Fall { 10000.0, "10000" },
             Fall { -99999.4, "-99999" },
             Fall { 999999.0, "999999" },
             Fall { 1000000.0, "######" },
             Fall { -100000.0, "######" } }) {
        char feld[8];
        std::memset(feld, 'z', sizeof feld);
        // The span ends one byte before the array does, which leaves the last z as a guard.
        StundenSchreiben(std::span<char>(feld, 7), DezimalZeit(fall.wert));
        EXPECT_EQ(std::string(FeldBytes(std::span<const char>(feld, 7))), fall.text) << fall.wert;
        EXPECT_EQ(feld[7], 'z');
    }
}

TEST_F(Berechnung, VormonatZaehltAufZweiStellenGerundet)
{
    // Ein Handeintrag mit drei Stellen geht ungerundet in die Summe; der Vormonat nur mit zweien.
    Tage({ { "H", "", "4.001" } });
    struct Fall {
        const char *vormonat;
        const char *persSoll;
        const char *folgemonat;
    };
    // For 1.23456 the balance counts as 1.23, so 4.001 − 5.97 = −1.969 shows as −1.97; the
    // unrounded value would show −1.96.
    for (const Fall &fall : { Fall { "0.0045", "7.20", "-3.20" }, // 0.00: nicht -3.1945
             Fall { "0.0051", "7.19", "-3.19" }, // 0.01: gerundet, nicht abgeschnitten
             Fall { "1.23456", "5.97", "-1.97" } }) {
        Setzen(Karte().GazVormonat, fall.vormonat);
        Rechnen();
        EXPECT_EQ(Text(Karte().PersSollstunden), fall.persSoll) << fall.vormonat;
        EXPECT_EQ(Text(Karte().GazFolgemonat), fall.folgemonat) << fall.vormonat;
    }
}

TEST_F(Berechnung, ErgebnisseVeraltetRechnetInEineKopie)
{
    TMonatsKarte &karte = Karte();
    EXPECT_TRUE(ErgebnisseVeraltet(karte, m_daten.Arbeitszeit)); // nie gerechnet
    Tage({ { "7:30", "16:15", "" }, { "u", "", "" } });
    Rechnen();
    // The calculation had turned this letter into a capital. Putting the small one back shows that
    // spelling alone does not make results stale.
    Setzen(karte.Beginn[1], "u"); // nur groß zu schreiben: kein Ergebnis
    const TMonatsKarte vorher = karte;
    EXPECT_FALSE(ErgebnisseVeraltet(karte, m_daten.Arbeitszeit));
    EXPECT_EQ(std::memcmp(&vorher, &karte, sizeof karte), 0); // nichts geschrieben

    Setzen(karte.Ende[0], "16:45");
    EXPECT_TRUE(ErgebnisseVeraltet(karte, m_daten.Arbeitszeit));
    // With the old end time back, the stored results fit again without a new calculation, so the
    // next expectation can only come from the changed daily hours.
    Setzen(karte.Ende[0], "16:15");
    Setzen(m_daten.Arbeitszeit.TaeglArbeitszeit, "8");
    EXPECT_TRUE(ErgebnisseVeraltet(karte, m_daten.Arbeitszeit));
    Setzen(m_daten.Arbeitszeit.TaeglArbeitszeit, "7.2");
    Setzen(m_daten.Arbeitszeit.Rundung, "5"); // rechnet nicht mit
    EXPECT_FALSE(ErgebnisseVeraltet(karte, m_daten.Arbeitszeit));
}
