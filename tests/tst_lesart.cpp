// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Was "Berechn." aus einem Eintrag liest, wo ein Mensch etwas anderes liest, und dass der Hinweis
// dieselben Zahlen nennt, die die Berechnung schreibt.

#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "timecard/berechnung.h"
#include "timecard/lesart.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

template <std::size_t N> void Setzen(char (&feld)[N], const char *text)
{
    FeldBytesSchreiben(std::span<char>(feld, N), text);
}

TArbeitszeitDaten Vorgaben()
{
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    return daten.Arbeitszeit;
}

enum class TFeld { Beginn, Ende, Stunden };

struct TTagFall {
    const char *beginn;
    const char *ende;
    const char *stunden;
    TFeld feld; // wo der Befund steht; die beiden anderen Felder bleiben unauffällig
    TBefund befund;
    const char *hinweis; // der ganze Hinweis, oder nullptr, wenn nur der Befund zählt
};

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
    const TArbeitszeitDaten regeln = Vorgaben();
    for (const TTagFall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.beginn) + " | " + fall.ende + " | " + fall.stunden);
        const TTagesLesart tag = TagLesen(fall.beginn, fall.ende, fall.stunden, regeln);
        for (const TFeld feld : { TFeld::Beginn, TFeld::Ende, TFeld::Stunden }) {
            const TLesart &lesart = Von(tag, feld);
            if (feld != fall.feld) {
                EXPECT_FALSE(lesart.Auffaellig()) << lesart.Hinweis;
                continue;
            }
            EXPECT_EQ(lesart.Befund, fall.befund) << lesart.Hinweis;
            if (fall.hinweis) {
                EXPECT_EQ(lesart.Hinweis, fall.hinweis);
            } else {
                EXPECT_FALSE(lesart.Hinweis.empty());
            }
        }
    }
}

TEST(Lesart, UnauffaelligeTage)
{
    // Was ein Mensch so liest, wie "Berechn." es liest, trägt keinen Hinweis.
    const char *tage[][3] = { { "7:30", "16:15", "" },
        { "7.30", "16.15", "8.00" }, // die Stunden eines Stempeltages rechnet "Berechn." neu
        { "  8:00", "17:00", "" },
        { "7:5", "16:59", "" }, // 7:50 bis 16:59: Minuten bis 59
        { "7.59", "16.5", "" },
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
    Setzen(daten.Arbeitszeit.Vesperpause, "15");
    Setzen(daten.Arbeitszeit.Mittagspause, "20");
    const char *tage[][2] = { { "8:00", "7:00" }, { "9:00", "" }, { "8:00", "8:20" }, { "7:5", "6" } };
    TMonatsKarte &karte = daten.Karte[0];
    for (std::size_t d = 0; d < std::size(tage); ++d) {
        Setzen(karte.Beginn[d], tage[d][0]);
        Setzen(karte.Ende[d], tage[d][1]);
    }
    KarteBerechnen(karte, daten.Arbeitszeit, {});
    for (std::size_t d = 0; d < std::size(tage); ++d) {
        const TTagesLesart tag = TagLesen(tage[d][0], tage[d][1], "", daten.Arbeitszeit);
        const std::string hinweis = tag.Ende.Hinweis + tag.Stunden.Hinweis;
        const std::string stunden(FeldBytes(karte.Stunden[d]));
        EXPECT_NE(hinweis.find(" " + stunden + " Stunden"), std::string::npos) << hinweis << " / " << stunden;
    }
}

TEST(Lesart, ZahlFelder)
{
    struct TFall {
        const char *text;
        TZahlFeld feld;
        TBefund befund;
        const char *hinweis;
    };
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
    };
    for (const TFall &fall : faelle) {
        const TLesart lesart = ZahlFeldLesen(fall.text, fall.feld);
        EXPECT_EQ(lesart.Befund, fall.befund) << '"' << fall.text << "\": " << lesart.Hinweis;
        if (fall.hinweis) {
            EXPECT_EQ(lesart.Hinweis, fall.hinweis);
        }
        EXPECT_EQ(lesart.Hinweis.empty(), !lesart.Auffaellig());
    }
}

TEST(Lesart, ZeichenAusserhalbVonAsciiKommenAlsUtf8)
{
    const TTagesLesart tag = TagLesen("\xE4", "", "", Vorgaben()); // ä in Windows-1252
    EXPECT_EQ(tag.Beginn.Befund, TBefund::KeinTagescode);
    EXPECT_EQ(tag.Beginn.Hinweis.rfind("„ä“ ist weder", 0), 0u) << tag.Beginn.Hinweis;
}
