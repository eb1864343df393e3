// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Was "Berechn." aus einem Eintrag liest, wo ein Mensch etwas anderes liest, und dass der Hinweis
// dieselben Zahlen nennt, die die Berechnung schreibt.

#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "timecard/berechnung.h"
#include "timecard/lesart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{

// N is deduced from the array, so the span covers exactly the field and a plain pointer is refused
// at compile time.
template <std::size_t N> void Setzen(char (&feld)[N], const char *text)
{
    FeldBytesSchreiben(std::span<char>(feld, N), text);
}

// Returns a copy of the working time part, so it outlives the local data set it was taken from.
// The 0.75 hours of breaks that the expected hints calculate with come from these presets.
TArbeitszeitDaten Vorgaben()
{
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    return daten.Arbeitszeit;
}

// Selects one of the three readings that TagLesen() returns together; Von() does the mapping.
enum class TFeld { Beginn, Ende, Stunden };

// One day as typed, with the single field that should stand out. The table fills the members by
// position.
struct TTagFall {
    const char *beginn;
    const char *ende;
    const char *stunden;
    TFeld feld; // wo der Befund steht; die beiden anderen Felder bleiben unauffällig
    TBefund befund;
    const char *hinweis; // der ganze Hinweis, oder nullptr, wenn nur der Befund zählt
};

// Returns a reference into the passed object, so that object has to live as long as the result is
// used; the test keeps it in a named variable for this reason.
const TLesart &Von(const TTagesLesart &tag, TFeld feld)
{
    switch (feld) {
    case TFeld::Beginn:
        return tag.Beginn;
    case TFeld::Ende:
        return tag.Ende;
    default:
        return tag.Stunden;
    }
}

} // namespace

// A case passes only if exactly the named field is remarkable. This also fixes which field carries
// a problem that touches several: with "7:30" and "1640" the absurd hours are mentioned in the
// hint at the end time, and the hours field stays quiet.
TEST(Lesart, EintraegeEinesTages)
{
    // Vorgaben: 0.75 Stunden Pausen je Stempeltag.
    const TTagFall faelle[] = {
        { "7,45",
            "16:00",
            "",
            TFeld::Beginn,
            TBefund::Komma,
            "„7,45“ wird als 7:00 gelesen – für 7:45 Uhr „7:45“ oder „7.45“ schreiben." },
        { "7,5",
            "16:00",
            "",
            TFeld::Beginn,
            TBefund::Komma,
            "„7,5“ wird als 7:00 gelesen – ein Komma trennt keine Minuten ab; Uhrzeiten mit Doppelpunkt oder Punkt "
            "schreiben, etwa „7:30“ oder „7.30“." },
        { "7,75", // keine Uhrzeit mit 75 Minuten vorschlagen
            "16:00",
            "",
            TFeld::Beginn,
            TBefund::Komma,
            "„7,75“ wird als 7:00 gelesen – ein Komma trennt keine Minuten ab; Uhrzeiten mit Doppelpunkt oder Punkt "
            "schreiben, etwa „7:30“ oder „7.30“." },
        { "8:00", "16,30", "", TFeld::Ende, TBefund::Komma, nullptr },
        { "7:30",
            "1640",
            "",
            TFeld::Ende,
            TBefund::OhneTrenner,
            "„1640“ wird als 1640:00 gelesen, also als 1640 Stunden – für 16:40 Uhr „16:40“ schreiben. Der Tag zählt "
            "so 1631.75 Stunden." },
        { "0730", "16:00", "", TFeld::Beginn, TBefund::OhneTrenner, nullptr },
        { "100:5", "16:00", "", TFeld::Beginn, TBefund::OhneTrenner, nullptr },
        { "8:00",
            "16:75",
            "",
            TFeld::Ende,
            TBefund::MinutenUeber59,
            "„16:75“ wird als 17:15 gelesen – Minuten gehen nur bis 59." },
        { "7.99", "16:00", "", TFeld::Beginn, TBefund::MinutenUeber59, nullptr },
        // Eine Minutenziffer zählt als Zehner, wie in der Berechnung: 16:7 ist 16:70.
        { "8:00",
            "16:7",
            "",
            TFeld::Ende,
            TBefund::MinutenUeber59,
            "„16:7“ wird als 17:10 gelesen – Minuten gehen nur bis 59." },
        { "8:00", "25:00", "", TFeld::Ende, TBefund::NachTagesende, nullptr },
        { "8:00", "24:30", "", TFeld::Ende, TBefund::NachTagesende, nullptr },
        { "8:00",
            "7:00",
            "",
            TFeld::Ende,
            TBefund::EndeVorBeginn,
            "Das Ende 7:00 liegt vor dem Beginn 8:00; der Tag zählt dann -1.75 Stunden." },
        { "7:30",
            "",
            "",
            TFeld::Ende,
            TBefund::EndeFehlt,
            "Ohne Ende wird 0:00 gelesen; der Tag zählt dann -8.25 Stunden." },
        { "8:00", "abc", "", TFeld::Ende, TBefund::KeineUhrzeit, nullptr },
        // Gleich lang ist kein Ende vor dem Beginn; nur die Pausen machen den Tag negativ.
        { "8:00",
            "8:00",
            "",
            TFeld::Stunden,
            TBefund::StundenAusserhalb,
            "„Berechn.“ ergibt für diesen Tag -0.75 Stunden: 8:00 bis 8:00 weniger 0.75 Stunden Pausen." },
        { "8:00",
            "8:30",
            "",
            TFeld::Stunden,
            TBefund::StundenAusserhalb,
            "„Berechn.“ ergibt für diesen Tag -0.25 Stunden: 8:00 bis 8:30 weniger 0.75 Stunden Pausen." },
        { "abc", "", "", TFeld::Beginn, TBefund::KeinTagescode, nullptr },
        { "U ", "", "", TFeld::Beginn, TBefund::KeinTagescode, nullptr },
        { "H",
            "",
            "7,8",
            TFeld::Stunden,
            TBefund::Komma,
            "„7,8“ wird als 7.00 Stunden gelesen – für 7,8 Stunden „7.8“ schreiben." },
        { "h",
            "",
            "4:30",
            TFeld::Stunden,
            TBefund::RestNachZahl,
            "„4:30“ wird als 4.00 Stunden gelesen; was nach der Zahl steht, zählt nicht – für 4:30 Stunden „4.50“ "
            "schreiben." },
        { "H", "", "30", TFeld::Stunden, TBefund::StundenAusserhalb, nullptr },
        { "H", "", "-2", TFeld::Stunden, TBefund::StundenAusserhalb, nullptr },
        { "H", "", "", TFeld::Stunden, TBefund::StundenFehlen, nullptr },
        { "H", "", "x", TFeld::Stunden, TBefund::KeineZahl, nullptr },
    };
    // The hours in the expected hints are end minus beginning minus 0.75. From 7:30 to 1640:00
    // that is 1640 − 7.5 − 0.75 = 1631.75, from 8:00 to 7:00 it is −1.75, and from 7:30 with the
    // missing end read as 0:00 it is −8.25. Other presets would change these texts.
    const TArbeitszeitDaten regeln = Vorgaben();
    for (const TTagFall &fall : faelle) {
        // The cases share the same assertions, so without the three entries in the trace a failure
        // would not show which day it belongs to. The leading std::string makes the + work on
        // character pointers.
        SCOPED_TRACE(std::string(fall.beginn) + " | " + fall.ende + " | " + fall.stunden);
        const TTagesLesart tag = TagLesen(fall.beginn, fall.ende, fall.stunden, regeln);
        for (const TFeld feld : { TFeld::Beginn, TFeld::Ende, TFeld::Stunden }) {
            const TLesart &lesart = Von(tag, feld);
            // The two other fields must stay unremarkable; if one does not, its hint is printed to
            // show what was found by mistake.
            if (feld != fall.feld) {
                EXPECT_FALSE(lesart.Auffaellig()) << lesart.Hinweis;
                continue;
            }
            EXPECT_EQ(lesart.Befund, fall.befund) << lesart.Hinweis;
            if (fall.hinweis) {
                EXPECT_EQ(lesart.Hinweis, fall.hinweis);
            } else {
                // Even where the wording is left open, a finding has to come with some text for
                // the user.
                EXPECT_FALSE(lesart.Hinweis.empty());
            }
        }
    }
}

// The counterpart to the previous test, close to the same limits: an end at 24:00 passes where
// 24:30 is reported, minute 59 passes where 75 is reported, and 24 hours entered by hand pass
// where 30 are reported.
TEST(Lesart, UnauffaelligeTage)
{
    // Was ein Mensch so liest, wie "Berechn." es liest, trägt keinen Hinweis.
    const char *tage[][3] = { { "7:30", "16:15", "" },
        { "7.30", "16.15", "8.00" }, // die Stunden eines Stempeltages rechnet "Berechn." neu
        { "  8:00", "17:00", "" },
        { "7:05", "16:59", "" }, // Minuten bis 59
        { "7.59", "16.50", "" },
        { "7 Uhr", "16:30h", "" }, // eine Einheit dahinter ändert nichts
        { "7:30H", "16:30 h", "" }, // "Berechn." schreibt den Beginn groß
        { "5,00", "16,00", "" }, // das Komma ändert nichts: 5:00 bis 16:00
        { "H", "", "4.5h" },
        { "H", "", "12:00" },
        { "H", "", "5,00" },
        { "07:05", "24:00", "" },
        { "0:00", "24:00", "" },
        { "u", "16,30", "7,8" }, // Ende und Stunden zählen an einem Urlaubstag nicht
        { "S", "", "" },
        { "", "", "" },
        { "E", "", "" },
        { "H", "", "4.5" },
        { "H", "", "24" },
        { "H", "", " 0" } };
    const TArbeitszeitDaten regeln = Vorgaben();
    // The three fields are read together because one decides about the others: "16,30" is reported
    // as the end of a day starting at 8:00, but not beside the code "u".
    for (const auto &tag : tage) {
        const TTagesLesart lesart = TagLesen(tag[0], tag[1], tag[2], regeln);
        EXPECT_FALSE(lesart.Beginn.Auffaellig()) << tag[0] << ": " << lesart.Beginn.Hinweis;
        EXPECT_FALSE(lesart.Ende.Auffaellig()) << tag[1] << ": " << lesart.Ende.Hinweis;
        EXPECT_FALSE(lesart.Stunden.Auffaellig()) << tag[2] << ": " << lesart.Stunden.Hinweis;
    }
}

TEST(Lesart, StundenImHinweisSindDieDerBerechnung)
{
    // Andere Pausen: der Hinweis nennt die Stunden, die "Berechn." danach in die Karte schreibt.
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    // The breaks are entered after the presets, so that a hint calculating with fixed preset
    // values would differ from the card.
    Setzen(daten.Arbeitszeit.Vesperpause, "15");
    Setzen(daten.Arbeitszeit.Mittagspause, "20");
    // Each of these days comes out negative, and a negative day makes the hint name its hours. The
    // last one runs from 7:50 to 6:00, because the single digit in "7:5" counts as tens. In the
    // third, 20 minutes of presence are less than the breaks.
    const char *tage[][2] = { { "8:00", "7:00" }, { "9:00", "" }, { "8:00", "8:20" }, { "7:5", "6" } };
    TMonatsKarte &karte = daten.Karte[0];
    // Row d of the table becomes day d of the card, counted from 0; the loop after the calculation
    // relies on the same index.
    for (std::size_t d = 0; d < std::size(tage); ++d) {
        Setzen(karte.Beginn[d], tage[d][0]);
        Setzen(karte.Ende[d], tage[d][1]);
    }
    // Must run after the entries are written and before the hours are read back, since it is the
    // step that fills karte.Stunden.
    KarteBerechnen(karte, daten.Arbeitszeit, {});
    for (std::size_t d = 0; d < std::size(tage); ++d) {
        // Gets the same raw entries as the card but no hours, so the number in the hint has to be
        // worked out by TagLesen() itself.
        const TTagesLesart tag = TagLesen(tage[d][0], tage[d][1], "", daten.Arbeitszeit);
        // Which field names the hours depends on the case: an end before the beginning reports
        // them at the end, a day shorter than its breaks in the hours field. Joining the three
        // texts spares the test that distinction.
        const std::string hinweis = tag.Beginn.Hinweis + tag.Ende.Hinweis + tag.Stunden.Hinweis;
        const std::string stunden(FeldBytes(karte.Stunden[d]));
        // The space in front belongs to the search: without it "1.75 Stunden" would also be found
        // inside "-1.75 Stunden", and a lost sign would go unnoticed.
        EXPECT_NE(hinweis.find(" " + stunden + " Stunden"), std::string::npos) << hinweis << " / " << stunden;
    }
}

TEST(Lesart, ZahlFelder)
{
    struct TFall {
        const char *text;
        // Decides the unit and whether an empty entry is acceptable, so the same text can give
        // different results in different fields.
        TZahlFeld feld;
        TBefund befund;
        // With nullptr the wording is not compared; whether a hint exists at all is still checked.
        const char *hinweis;
    };
    // An empty entry is fine for Vormonat and Pause, but is not a number for TaeglArbeitszeit.
    // "7:12" there leads to the suggestion "7.20", since 12 minutes are 12 / 60 = 0.20 hours. For
    // a break such a conversion would be wrong because the field holds minutes, so "0:30" gets no
    // suggestion. "30,0" and "7:00" pass because the part that is not read is zero.
    const TFall faelle[] = {
        { "12,5",
            TZahlFeld::Vormonat,
            TBefund::Komma,
            "„12,5“ wird als 12.00 Stunden gelesen – für 12,5 Stunden „12.5“ schreiben." },
        { "-3,5", TZahlFeld::Vormonat, TBefund::Komma, nullptr },
        { "abc", TZahlFeld::Vormonat, TBefund::KeineZahl, "„abc“ ist keine Zahl und wird als 0 Stunden gelesen." },
        { "5.5", TZahlFeld::Vormonat, TBefund::Keiner, nullptr },
        { "-12.25", TZahlFeld::Vormonat, TBefund::Keiner, nullptr },
        { "", TZahlFeld::Vormonat, TBefund::Keiner, nullptr },
        { "7,2", TZahlFeld::TaeglArbeitszeit, TBefund::Komma, nullptr },
        { "7:12",
            TZahlFeld::TaeglArbeitszeit,
            TBefund::RestNachZahl,
            "„7:12“ wird als 7.00 Stunden gelesen; was nach der Zahl steht, zählt nicht – in Dezimalstunden „7.20“ "
            "schreiben." },
        { "", TZahlFeld::TaeglArbeitszeit, TBefund::KeineZahl, nullptr },
        { "7.2", TZahlFeld::TaeglArbeitszeit, TBefund::Keiner, nullptr },
        { "7,5",
            TZahlFeld::Pause,
            TBefund::Komma,
            "„7,5“ wird als 7 Minuten gelesen – für 7,5 Minuten „7.5“ schreiben." },
        { "", TZahlFeld::Pause, TBefund::Keiner, nullptr },
        { "30", TZahlFeld::Pause, TBefund::Keiner, nullptr },
        { "1 5",
            TZahlFeld::Pause,
            TBefund::RestNachZahl,
            "„1 5“ wird als 1 Minuten gelesen; was nach der Zahl steht, zählt nicht." },
        { "0:30", // Minuten, keine Dezimalstunden vorschlagen
            TZahlFeld::Pause,
            TBefund::RestNachZahl,
            "„0:30“ wird als 0 Minuten gelesen; was nach der Zahl steht, zählt nicht." },
        { "x", TZahlFeld::Pause, TBefund::KeineZahl, "„x“ ist keine Zahl und wird als 0 Minuten gelesen." },
        { "30,0", TZahlFeld::Pause, TBefund::Keiner, nullptr },
        { "7:00", TZahlFeld::TaeglArbeitszeit, TBefund::Keiner, nullptr },
    };
    for (const TFall &fall : faelle) {
        const TLesart lesart = ZahlFeldLesen(fall.text, fall.feld);
        EXPECT_EQ(lesart.Befund, fall.befund) << '"' << fall.text << "\": " << lesart.Hinweis;
        if (fall.hinweis) {
            EXPECT_EQ(lesart.Hinweis, fall.hinweis);
        }
        // Ties text and finding together in both directions: no finding without a hint, and no
        // hint without a finding. This also covers the rows whose wording is not compared.
        EXPECT_EQ(lesart.Hinweis.empty(), !lesart.Auffaellig());
    }
}

TEST(Lesart, ZeichenAusserhalbVonAsciiKommenAlsUtf8)
{
    // The entry is a single byte above the ASCII range, as the data fields hold it, and it is no
    // known day code.
    const TTagesLesart tag = TagLesen("\xE4", "", "", Vorgaben()); // ä in Windows-1252
    EXPECT_EQ(tag.Beginn.Befund, TBefund::KeinTagescode);
    // rfind with position 0 can match only at the very start, so this is a "begins with" check
    // that leaves the rest of the sentence open. The expected ä is UTF-8 and takes two bytes; a
    // hint that passed the original byte through would not match.
    EXPECT_EQ(tag.Beginn.Hinweis.rfind("„ä“ ist weder", 0), 0u) << tag.Beginn.Hinweis;
}

// Jeder Eintrag, den "Berechn." anders liest als ein Mensch, sagt, was gelesen wird; die schlichten
// Formen und die Einträge, die beide gleich lesen, bleiben ohne Hinweis. Beginn an einem Tag bis
// 23:00, Ende an einem Tag ab 0:00; Stunden eines Handeintrags; GAZ Vormonat.
TEST(Lesart, JederEintragEineZeile)
{
    // Says where the text is entered. The first three go through TagLesen() with suitable
    // neighbours, Vormonat goes through ZahlFeldLesen().
    enum class TOrt { Beginn, Ende, Hand, Vormonat };
    struct TFall {
        TOrt ort;
        const char *text;
        TBefund befund;
        const char *hinweis; // nullptr: kein Hinweis
    };
    // The same text may be read differently by place: "1e1" is 1:00 as a time, because the hours
    // end at the "e", but 10.00 as a number. A single digit after the separator counts as tens, so
    // "7:5" is 7:50. "12.345" is rounded to 12.35 in the carry-over, whereas "4.333" entered by
    // hand keeps its full value. ":30" as an end gives 0.5 − 0 − 0.75 = −0.25 hours, which its
    // hint adds.
    const TFall faelle[] = {
        // Ein anderer Trenner: gelesen werden nur die Stunden.
        { TOrt::Beginn,
            "7;30",
            TBefund::AndererTrenner,
            "„7;30“ wird als 7:00 gelesen – nur „:“ und „.“ trennen die Minuten ab; für 7:30 Uhr „7:30“ schreiben." },
        { TOrt::Beginn,
            "7h30",
            TBefund::AndererTrenner,
            "„7h30“ wird als 7:00 gelesen – nur „:“ und „.“ trennen die Minuten ab; für 7:30 Uhr „7:30“ schreiben." },
        { TOrt::Beginn,
            "7 30",
            TBefund::AndererTrenner,
            "„7 30“ wird als 7:00 gelesen – nur „:“ und „.“ trennen die Minuten ab; für 7:30 Uhr „7:30“ schreiben." },
        { TOrt::Ende,
            "7-30",
            TBefund::AndererTrenner,
            "„7-30“ wird als 7:00 gelesen – nur „:“ und „.“ trennen die Minuten ab; für 7:30 Uhr „7:30“ schreiben." },
        { TOrt::Ende,
            "10'51",
            TBefund::AndererTrenner,
            "„10'51“ wird als 10:00 gelesen – nur „:“ und „.“ trennen die Minuten ab; für 10:51 Uhr „10:51“ "
            "schreiben." },
        // Ein Leerzeichen oder ein zweiter Trenner hinter dem ersten.
        { TOrt::Beginn,
            "7: 5",
            TBefund::AndererTrenner,
            "„7: 5“ wird als 7:00 gelesen – nur „:“ und „.“ trennen die Minuten ab, mit zwei Ziffern dahinter; "
            "Uhrzeiten als „7:30“ oder „7.30“ schreiben." },
        { TOrt::Ende,
            "7::30",
            TBefund::AndererTrenner,
            "„7::30“ wird als 7:00 gelesen – nur „:“ und „.“ trennen die Minuten ab; für 7:30 Uhr „7:30“ schreiben." },
        // Führende Nullen: ohne Trenner sind alle Ziffern Stunden.
        { TOrt::Beginn,
            "0005",
            TBefund::FuehrendeNullen,
            "„0005“ wird als 5:00 gelesen – vor dem Trenner zählen alle Ziffern als Stunden; für 0:05 Uhr „0:05“ "
            "schreiben." },
        { TOrt::Beginn,
            "0020",
            TBefund::FuehrendeNullen,
            "„0020“ wird als 20:00 gelesen – vor dem Trenner zählen alle Ziffern als Stunden; für 0:20 Uhr „0:20“ "
            "schreiben." },
        { TOrt::Ende, "0020", TBefund::FuehrendeNullen, nullptr },
        // Drei Minutenziffern, eine Minutenziffer.
        { TOrt::Beginn,
            "7:300",
            TBefund::RestNachUhrzeit,
            "„7:300“ wird als 7:30 gelesen – die Minuten haben zwei Ziffern, was dahinter steht, zählt nicht." },
        { TOrt::Beginn,
            "7:5",
            TBefund::EineMinutenziffer,
            "„7:5“ wird als 7:50 gelesen – eine Ziffer hinter dem Trenner zählt als Zehner; für 7:05 Uhr „7:05“ "
            "schreiben." },
        { TOrt::Ende, "16.5", TBefund::EineMinutenziffer, nullptr },
        // Ein Exponent: in einer Uhrzeit das Ende der Stunden, in einer Zahl zehn.
        { TOrt::Beginn,
            "1e1",
            TBefund::AndererTrenner,
            "„1e1“ wird als 1:00 gelesen – nur „:“ und „.“ trennen die Minuten ab, mit zwei Ziffern dahinter; "
            "Uhrzeiten als „7:30“ oder „7.30“ schreiben." },
        { TOrt::Hand,
            "1e1",
            TBefund::AndereZahlform,
            "„1e1“ wird als 10.00 Stunden gelesen – die Stunden als Dezimalzahl mit Punkt schreiben, etwa „4.5“." },
        { TOrt::Vormonat,
            "1e1",
            TBefund::AndereZahlform,
            "„1e1“ wird als 10.00 Stunden gelesen – die Stunden als Dezimalzahl mit Punkt schreiben, etwa „4.5“." },
        // Mehr als zwei Stellen: der Übertrag wird gerundet, der Handeintrag genau gezählt.
        { TOrt::Vormonat,
            "12.345",
            TBefund::Gerundet,
            "„12.345“ hat mehr als zwei Stellen hinter dem Punkt und wird auf zwei gerundet als 12.35 Stunden "
            "gelesen." },
        { TOrt::Vormonat,
            "99.999",
            TBefund::Gerundet,
            "„99.999“ hat mehr als zwei Stellen hinter dem Punkt und wird auf zwei gerundet als 100.00 Stunden "
            "gelesen." },
        { TOrt::Hand,
            "4.333",
            TBefund::Gerundet,
            "„4.333“ wird genau als 4.333 Stunden gelesen; die Ergebnisse zeigen zwei Stellen hinter dem Punkt." },
        // Ein Komma, das nichts ändert, eine Einheit und volle Stunden lesen beide gleich.
        { TOrt::Beginn, "5,00", TBefund::Keiner, nullptr },
        { TOrt::Ende, "16,00", TBefund::Keiner, nullptr },
        { TOrt::Hand, "5,00", TBefund::Keiner, nullptr },
        { TOrt::Vormonat, "5,00", TBefund::Keiner, nullptr },
        { TOrt::Hand, "4.5h", TBefund::Keiner, nullptr },
        { TOrt::Hand, "4.5 h", TBefund::Keiner, nullptr },
        { TOrt::Hand, "12:00", TBefund::Keiner, nullptr },
        { TOrt::Vormonat,
            "-3,43",
            TBefund::Komma,
            "„-3,43“ wird als -3.00 Stunden gelesen – für -3,43 Stunden „-3.43“ schreiben." },
        // Die schlichten Formen.
        { TOrt::Beginn, "7", TBefund::Keiner, nullptr },
        { TOrt::Beginn, "07:05", TBefund::Keiner, nullptr },
        { TOrt::Beginn, "7.30", TBefund::Keiner, nullptr },
        { TOrt::Beginn, "7:30h", TBefund::Keiner, nullptr },
        { TOrt::Beginn, "7 Uhr", TBefund::Keiner, nullptr },
        { TOrt::Ende, "24:00", TBefund::Keiner, nullptr },
        { TOrt::Ende, "24", TBefund::Keiner, nullptr },
        { TOrt::Ende,
            ":30",
            TBefund::AndererTrenner,
            "„:30“ wird als 0:30 gelesen – vor dem Trenner stehen keine Stunden; „0:30“ schreiben. Der Tag zählt so "
            "-0.25 Stunden." },
        { TOrt::Beginn,
            "7.",
            TBefund::AndererTrenner,
            "„7.“ wird als 7:00 gelesen – nur „:“ und „.“ trennen die Minuten ab, mit zwei Ziffern dahinter; "
            "Uhrzeiten als „7:30“ oder „7.30“ schreiben." },
    };
    const TArbeitszeitDaten regeln = Vorgaben();
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.text);
        // Filled by exactly one branch below; the four cases cover the whole enum, so a new place
        // needs a branch of its own, or the checks would look at an empty reading.
        TLesart lesart;
        switch (fall.ort) {
        case TOrt::Beginn:
            // The late end keeps the day positive even for the latest beginning in the table:
            // "0020" is read as 20:00 and leaves 23 − 20 − 0.75 = 2.25 hours. Otherwise a finding
            // about the end or the hours could get mixed in. The reading is copied out of the
            // temporary result.
            lesart = TagLesen(fall.text, "23:00", "", regeln).Beginn;
            break;
        case TOrt::Ende:
            // With a beginning at 0:00 no end can lie before it, so the finding concerns only how
            // the text itself is read.
            lesart = TagLesen("0:00", fall.text, "", regeln).Ende;
            break;
        case TOrt::Hand:
            // The code "H" is what makes the typed hours count; on a day with clock times they
            // would be calculated anew and not examined.
            lesart = TagLesen("H", "", fall.text, regeln).Stunden;
            break;
        case TOrt::Vormonat:
            lesart = ZahlFeldLesen(fall.text, TZahlFeld::Vormonat);
            break;
        }
        EXPECT_EQ(lesart.Befund, fall.befund) << lesart.Hinweis;
        // A null text skips only the comparison of the wording. "16.5" as an end has none and
        // still expects a finding, so the last check of the loop then requires that some hint
        // exists.
        if (fall.hinweis) {
            EXPECT_EQ(lesart.Hinweis, fall.hinweis);
        }
        EXPECT_EQ(lesart.Hinweis.empty(), !lesart.Auffaellig()) << lesart.Hinweis;
    }
}

// Was der Hinweis als gelesen nennt, ist, was die Berechnung liest: eine Uhrzeit als Beginn eines
// Tages bis 23:00, eine Zahl als GAZ Vormonat.
TEST(Lesart, HinweisNenntWasDieBerechnungLiest)
{
    // Shared by both loops, which work on different cards: the days entered in Karte[0] must not
    // flow into the carry-over read from Karte[1].
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    // Entries from the table above that are read other than they look. Here all of them serve as a
    // beginning, including those tested there as an end.
    const char *uhrzeiten[] = {
        "7;30", "7h30", "7 30", "7-30", "10'51", "7: 5", "7::30", "0005", "0020", "7:300", "7:5"
    };
    for (const char *text : uhrzeiten) {
        TMonatsKarte &karte = daten.Karte[0];
        Setzen(karte.Beginn[0], text);
        Setzen(karte.Ende[0], "23:00");
        // Recalculates the card in each round, because the hours field still holds the result of
        // the previous entry.
        KarteBerechnen(karte, daten.Arbeitszeit, {});
        // Stunden = 23:00 − Beginn − 0.75: der Beginn, den die Berechnung las, in Minuten.
        const double stunden = std::stod(std::string(FeldBytes(karte.Stunden[0])));
        // Turns the calculation round to recover the beginning. "7:5" gives 23 − 7.8333 − 0.75 =
        // 14.4167 hours, shown as 14.42; (22.25 − 14.42) · 60 = 469.8 rounds to 470 minutes, which
        // is 7:50. Two decimals are off by at most 0.005 hours or 0.3 minutes, so rounding always
        // finds the right minute.
        const long minuten = std::lround((23.0 - 0.75 - stunden) * 60.0);
        char uhr[64];
        // Hours without a leading zero and minutes with two digits, the form the hints use: 420
        // minutes become "7:00". The words around it make sure that the time found is the one read
        // and not the one suggested.
        std::snprintf(uhr, sizeof uhr, " wird als %ld:%02ld gelesen", minuten / 60, minuten % 60);
        const TLesart lesart = TagLesen(text, "23:00", "", daten.Arbeitszeit).Beginn;
        EXPECT_NE(lesart.Hinweis.find(uhr), std::string::npos) << text << ": " << lesart.Hinweis << " /" << uhr;
    }
    for (const char *text : { "12.345", "99.999", "1e1", "-3,43" }) {
        // No days are entered on this card, so nothing is added to the carry-over.
        TMonatsKarte &karte = daten.Karte[1];
        Setzen(karte.GazVormonat, text);
        KarteBerechnen(karte, daten.Arbeitszeit, {});
        // Ohne Tage ist GAZ Folgemonat der gelesene Übertrag.
        const std::string gelesen(FeldBytes(karte.GazFolgemonat));
        const TLesart lesart = ZahlFeldLesen(text, TZahlFeld::Vormonat);
        // "99.999" has to appear as 100.00 in the card and in the hint, "-3,43" as -3.00. The
        // leading space keeps "3.00" from matching inside "-3.00", and the word "gelesen" excludes
        // the number that the hint suggests writing instead.
        EXPECT_NE(lesart.Hinweis.find(" " + gelesen + " Stunden gelesen"), std::string::npos)
            << text << ": " << lesart.Hinweis << " / " << gelesen;
    }
}
