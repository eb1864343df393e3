// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/kalender.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using enum TBundesland;

// The dates sit at the edges where weekday arithmetic tends to slip: a 29 February, the 1 March
// after one in a century year, and the step from 31 December 1969 to 1 January 1970, which must
// move from Wednesday to Thursday although the day count from 1970 turns negative.
TEST(Kalender, WochentageUndMonatslaengen)
{
    EXPECT_EQ(Wochentag(2027, 1, 1), TWochentag::Freitag);
    EXPECT_EQ(Wochentag(2028, 2, 29), TWochentag::Dienstag);
    EXPECT_EQ(Wochentag(1995, 1, 1), TWochentag::Sonntag);
    EXPECT_EQ(Wochentag(2000, 3, 1), TWochentag::Mittwoch);
    EXPECT_EQ(Wochentag(1970, 1, 1), TWochentag::Donnerstag);
    EXPECT_EQ(Wochentag(1969, 12, 31), TWochentag::Mittwoch);
    EXPECT_EQ(WochentagName(TWochentag::Samstag), "Samstag");
    EXPECT_EQ(WochentagKurz(TWochentag::Sonntag), "So");

    // February carries the leap year rule: 2028 divides by 4, 2100 divides by 100 but not by 400
    // and so keeps 28 days, 2000 divides by 400 and gets 29. Months 0 and 13 must yield 0 days
    // rather than the length of a neighbouring month.
    const std::vector<std::tuple<int, int, int>> laengen { { 2027, 1, 31 },
        { 2027, 2, 28 },
        { 2028, 2, 29 },
        { 2000, 2, 29 },
        { 2100, 2, 28 },
        { 2027, 4, 30 },
        { 2027, 12, 31 },
        { 2027, 0, 0 },
        { 2027, 13, 0 } };
    for (const auto &[jahr, monat, tage] : laengen)
        EXPECT_EQ(TageImMonat(jahr, monat), tage) << jahr << "-" << monat;
}

TEST(Kalender, Ostersonntag)
{
    // Darunter der früheste (22. März) und der späteste (25. April) mögliche Ostertermin.
    const std::vector<TDatum> ostern { { 2000, 4, 23 },
        { 2008, 3, 23 },
        { 2011, 4, 24 },
        { 2024, 3, 31 },
        { 2025, 4, 20 },
        { 2026, 4, 5 },
        { 2027, 3, 28 },
        { 2028, 4, 16 },
        { 2029, 4, 1 },
        { 2030, 4, 21 },
        { 2038, 4, 25 },
        { 2285, 3, 22 } };
    // The year of the expected date is also the input, so a new row needs only the date itself.
    for (const TDatum &datum : ostern)
        EXPECT_EQ(Ostersonntag(datum.Jahr), datum) << datum.Jahr;
}

// Die beweglichen Feiertage 2024–2030, aus den veröffentlichten Osterterminen (Physikalisch-
// Technische Bundesanstalt, "Osterdaten") und dem Buß- und Bettag als Mittwoch vor dem 23. November.
struct TBeweglich {
    // Goes into Feiertage() as the year to calculate and also switches the year-dependent entries
    // in Erwartet().
    int Jahr;
    // The table fills these by position and they share one type, so a swapped pair would compile
    // unnoticed. The distances from Ostersonntag are fixed: −2, 0, +1, +39, +49, +50 and +60 days
    // for the first seven. In 2024, 31 March plus 39 days is 9 May.
    TDatum Karfreitag, Ostersonntag, Ostermontag, Himmelfahrt, Pfingstsonntag, Pfingstmontag, Fronleichnam,
        BussUndBettag;
};

const std::vector<TBeweglich> &BeweglicheFeiertage()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that loop over it.
    static const std::vector<TBeweglich> tabelle {
        { 2024,
            { 2024, 3, 29 },
            { 2024, 3, 31 },
            { 2024, 4, 1 },
            { 2024, 5, 9 },
            { 2024, 5, 19 },
            { 2024, 5, 20 },
            { 2024, 5, 30 },
            { 2024, 11, 20 } },
        { 2025,
            { 2025, 4, 18 },
            { 2025, 4, 20 },
            { 2025, 4, 21 },
            { 2025, 5, 29 },
            { 2025, 6, 8 },
            { 2025, 6, 9 },
            { 2025, 6, 19 },
            { 2025, 11, 19 } },
        { 2026,
            { 2026, 4, 3 },
            { 2026, 4, 5 },
            { 2026, 4, 6 },
            { 2026, 5, 14 },
            { 2026, 5, 24 },
            { 2026, 5, 25 },
            { 2026, 6, 4 },
            { 2026, 11, 18 } },
        { 2027,
            { 2027, 3, 26 },
            { 2027, 3, 28 },
            { 2027, 3, 29 },
            { 2027, 5, 6 },
            { 2027, 5, 16 },
            { 2027, 5, 17 },
            { 2027, 5, 27 },
            { 2027, 11, 17 } },
        { 2028,
            { 2028, 4, 14 },
            { 2028, 4, 16 },
            { 2028, 4, 17 },
            { 2028, 5, 25 },
            { 2028, 6, 4 },
            { 2028, 6, 5 },
            { 2028, 6, 15 },
            { 2028, 11, 22 } },
        { 2029,
            { 2029, 3, 30 },
            { 2029, 4, 1 },
            { 2029, 4, 2 },
            { 2029, 5, 10 },
            { 2029, 5, 20 },
            { 2029, 5, 21 },
            { 2029, 5, 31 },
            { 2029, 11, 21 } },
        { 2030,
            { 2030, 4, 19 },
            { 2030, 4, 21 },
            { 2030, 4, 22 },
            { 2030, 5, 30 },
            { 2030, 6, 9 },
            { 2030, 6, 10 },
            { 2030, 6, 20 },
            { 2030, 11, 20 } },
    };
    return tabelle;
}

using TErwartet = std::set<std::tuple<int, int, std::string>>;

// Die landesweiten gesetzlichen Feiertage jedes Landes nach den Feiertagsgesetzen der Länder, wie
// sie die Übersicht "Gesetzliche Feiertage in Deutschland" (Wikipedia, Stand 2026) zusammenfasst.
TErwartet Erwartet(const TBeweglich &b, TBundesland land)
{
    // These nine entries apply to any land, Keins included. The name is part of the key, so two
    // holidays on one date would remain two entries, while the test below demands strictly rising
    // dates from Feiertage(). That happens with Easter on 23 March, when Christi Himmelfahrt falls
    // on 1 May; none of the years in the table has it.
    TErwartet tage { { 1, 1, "Neujahr" },
        { b.Karfreitag.Monat, b.Karfreitag.Tag, "Karfreitag" },
        { b.Ostermontag.Monat, b.Ostermontag.Tag, "Ostermontag" },
        { 5, 1, "Tag der Arbeit" },
        { b.Himmelfahrt.Monat, b.Himmelfahrt.Tag, "Christi Himmelfahrt" },
        { b.Pfingstmontag.Monat, b.Pfingstmontag.Tag, "Pfingstmontag" },
        { 10, 3, "Tag der Deutschen Einheit" },
        { 12, 25, "1. Weihnachtstag" },
        { 12, 26, "2. Weihnachtstag" } };
    // Adds the holiday only if the requested land is in the list, so each call below reads as one
    // holiday with its lands. Keins is in none of the lists and keeps the nine common entries.
    auto dazu = [&](std::initializer_list<TBundesland> laender, int monat, int tag, const char *name) {
        for (TBundesland l : laender) {
            if (l == land)
                tage.insert({ monat, tag, name });
        }
    };
    dazu({ BW, BY, ST }, 1, 6, "Heilige Drei Könige");
    dazu({ BE }, 3, 8, "Internationaler Frauentag");
    // True for every row, because the table starts in 2024. The year before the change is checked
    // in FeiertagAmTag.
    if (b.Jahr >= 2023)
        dazu({ MV }, 3, 8, "Internationaler Frauentag");
    dazu({ BB }, b.Ostersonntag.Monat, b.Ostersonntag.Tag, "Ostersonntag");
    // A holiday of a single year: in the other six years the set lacks it, so a calculation that
    // repeated it would fail the comparison.
    if (b.Jahr == 2025)
        dazu({ BE }, 5, 8, "Tag der Befreiung");
    dazu({ BB }, b.Pfingstsonntag.Monat, b.Pfingstsonntag.Tag, "Pfingstsonntag");
    dazu({ BW, BY, HE, NW, RP, SL }, b.Fronleichnam.Monat, b.Fronleichnam.Tag, "Fronleichnam");
    dazu({ SL }, 8, 15, "Mariä Himmelfahrt");
    dazu({ TH }, 9, 20, "Weltkindertag");
    dazu({ BB, HB, HH, MV, NI, SN, ST, SH, TH }, 10, 31, "Reformationstag");
    dazu({ BW, BY, NW, RP, SL }, 11, 1, "Allerheiligen");
    dazu({ SN }, b.BussUndBettag.Monat, b.BussUndBettag.Tag, "Buß- und Bettag");
    return tage;
}

TEST(Kalender, FeiertageJedesLandes2024Bis2030)
{
    for (const TBeweglich &jahr : BeweglicheFeiertage()) {
        for (const TLandEintrag &eintrag : Bundeslaender()) {
            const std::vector<TFeiertag> tage = Feiertage(jahr.Jahr, eintrag.Land);
            // A set forgets order and repetition, which is why the list is checked for both
            // separately while it is being copied.
            TErwartet gerechnet;
            for (std::size_t i = 0; i < tage.size(); ++i) {
                gerechnet.insert({ tage[i].Monat, tage[i].Tag, std::string(tage[i].Name) });
                if (i > 0) {
                    // std::tie compares the month first and then the day. The strict "less than"
                    // rejects a repeated date as well as a wrong order.
                    EXPECT_LT(std::tie(tage[i - 1].Monat, tage[i - 1].Tag), std::tie(tage[i].Monat, tage[i].Tag))
                        << jahr.Jahr << " " << eintrag.Name << ": nach Datum geordnet, jeder Tag einmal";
                }
            }
            // Equality of the sets catches a missing holiday, a surplus one and a wrong name or
            // date alike.
            EXPECT_EQ(gerechnet, Erwartet(jahr, eintrag.Land)) << jahr.Jahr << " " << eintrag.Name;
        }
    }
}

TEST(Kalender, FeiertagAmTag)
{
    // Without a land the nationwide holidays still count.
    EXPECT_EQ(FeiertagAm(2027, 1, 1, Keins), "Neujahr");
    EXPECT_EQ(FeiertagAm(2027, 1, 6, BY), "Heilige Drei Könige");
    // The same date as in the line before, so only the land can make the difference.
    EXPECT_EQ(FeiertagAm(2027, 1, 6, NW), "");
    EXPECT_EQ(FeiertagAm(2027, 11, 17, SN), "Buß- und Bettag");
    EXPECT_EQ(FeiertagAm(2027, 1, 4, BY), "");
    // Geänderte Gesetze: der Frauentag in Mecklenburg-Vorpommern erst seit 2023, der
    // Reformationstag 2017 überall und im Norden erst seit 2018, der Buß- und Bettag bis 1994 überall.
    EXPECT_EQ(FeiertagAm(2022, 3, 8, MV), "");
    // BY does not otherwise have this day; in Erwartet() it is missing from the list for 31
    // October.
    EXPECT_EQ(FeiertagAm(2017, 10, 31, BY), "Reformationstag");
    EXPECT_EQ(FeiertagAm(2016, 10, 31, NI), "");
    EXPECT_EQ(FeiertagAm(2018, 10, 31, NI), "Reformationstag");
    // The 23rd was itself a Wednesday in 1994, so the Wednesday before it is the 16th. In 1995 the
    // same rule gives the 22nd, the date tested next.
    EXPECT_EQ(FeiertagAm(1994, 11, 16, HE), "Buß- und Bettag");
    EXPECT_EQ(FeiertagAm(1995, 11, 22, HE), "");
    // Ein Jahr aus einer alten oder beschädigten Datei hat keine Feiertage, aber Wochentage.
    EXPECT_TRUE(Feiertage(0, BY).empty());
    EXPECT_TRUE(Feiertage(-32768, BY).empty());
    // The leap year rule holds for negative years too: −32768 divides by 4 but not by 100, hence
    // 29 days.
    EXPECT_EQ(TageImMonat(-32768, 2), 29);
}

TEST(Kalender, Laender)
{
    // Pins the position of the entry for no land at the head of the list.
    EXPECT_EQ(Bundeslaender().front().Land, Keins);
    for (const TLandEintrag &eintrag : Bundeslaender()) {
        EXPECT_EQ(LandKuerzel(eintrag.Land), eintrag.Kuerzel);
        // Only real lands must survive the way from abbreviation back to land; for Keins just the
        // forward direction is checked.
        if (eintrag.Land != Keins) {
            EXPECT_EQ(LandAusKuerzel(eintrag.Kuerzel), eintrag.Land);
        }
    }
    EXPECT_EQ(LandAusKuerzel(""), std::nullopt);
    EXPECT_EQ(LandAusKuerzel("XX"), std::nullopt);
    // The lookup distinguishes case: "BY" is found, "by" is not.
    EXPECT_EQ(LandAusKuerzel("by"), std::nullopt);
}

} // namespace
