// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/kalender.h"

#include <algorithm>
#include <initializer_list>

namespace
{

using enum TBundesland;

// The order must match TBundesland exactly, because LandKuerzel uses the enumerator's value as an
// index. A new entry goes to the same place in both.
constexpr std::array<TLandEintrag, 17> Laender { {
    { Keins, "", "kein Land (nur bundesweite Feiertage)" },
    { BW, "BW", "Baden-Württemberg" },
    { BY, "BY", "Bayern" },
    { BE, "BE", "Berlin" },
    { BB, "BB", "Brandenburg" },
    { HB, "HB", "Bremen" },
    { HH, "HH", "Hamburg" },
    { HE, "HE", "Hessen" },
    { MV, "MV", "Mecklenburg-Vorpommern" },
    { NI, "NI", "Niedersachsen" },
    { NW, "NW", "Nordrhein-Westfalen" },
    { RP, "RP", "Rheinland-Pfalz" },
    { SL, "SL", "Saarland" },
    { SN, "SN", "Sachsen" },
    { ST, "ST", "Sachsen-Anhalt" },
    { SH, "SH", "Schleswig-Holstein" },
    { TH, "TH", "Thüringen" },
} };

bool Schaltjahr(int jahr)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

// Tage seit dem 1.1.1970 (H. Hinnants days_from_civil), für Wochentag und Abstände.
long TageSeitEpoche(int jahr, int monat, int tag)
{
    // The year is counted from March, so a leap day falls at its end and shifts no other month;
    // January and February belong to the year before.
    const long j = monat <= 2 ? jahr - 1 : jahr;
    // Division in C++ truncates towards zero; subtracting 399 first makes it round down for
    // negative years.
    const long aera = (j >= 0 ? j : j - 399) / 400;
    const long jahrDerAera = j - aera * 400;
    // Days since 1 March: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 = 306.
    const long tagDesJahres = (153L * (monat > 2 ? monat - 3 : monat + 9) + 2) / 5 + tag - 1;
    const long tagDerAera = jahrDerAera * 365 + jahrDerAera / 4 - jahrDerAera / 100 + tagDesJahres;
    // 400 years have 146097 days. For 1.1.1970 this is 4 * 146097 + 135080 - 719468 = 0.
    return aera * 146097 + tagDerAera - 719468;
}

// The inverse of TageSeitEpoche, with the same March-based year.
TDatum DatumAusTagen(long tage)
{
    tage += 719468;
    const long aera = (tage >= 0 ? tage : tage - 146096) / 146097;
    const long tagDerAera = tage - aera * 146097;
    // Takes the leap days out before dividing by 365; otherwise the last days of a cycle would
    // land in the following year.
    const long jahrDerAera = (tagDerAera - tagDerAera / 1460 + tagDerAera / 36524 - tagDerAera / 146096) / 365;
    const long tagDesJahres = tagDerAera - (365 * jahrDerAera + jahrDerAera / 4 - jahrDerAera / 100);
    const long mp = (5 * tagDesJahres + 2) / 153;
    const int tag = static_cast<int>(tagDesJahres - (153 * mp + 2) / 5 + 1);
    const int monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 were counted with the previous year, so they get it back here: day 0 gives
    // 369 + 1600 + 1 = 1970.
    const int jahr = static_cast<int>(jahrDerAera + aera * 400 + (monat <= 2 ? 1 : 0));
    return { jahr, monat, tag };
}

bool In(TBundesland land, std::initializer_list<TBundesland> laender)
{
    return std::find(laender.begin(), laender.end(), land) != laender.end();
}

} // namespace

const std::array<TLandEintrag, 17> &Bundeslaender()
{
    return Laender;
}

std::optional<TBundesland> LandAusKuerzel(std::string_view kuerzel)
{
    for (const TLandEintrag &eintrag : Laender) {
        // Keins carries an empty Kuerzel; without the first test an empty text would find it
        // instead of giving nothing.
        if (!kuerzel.empty() && eintrag.Kuerzel == kuerzel)
            return eintrag.Land;
    }
    return std::nullopt;
}

std::string_view LandKuerzel(TBundesland land)
{
    // Indexes without a range check, so land must be one of the enumerators.
    return Laender[static_cast<std::size_t>(land)].Kuerzel;
}

std::string_view WochentagName(TWochentag tag)
{
    static constexpr std::array<std::string_view, 7> namen {
        "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"
    };
    return namen[static_cast<std::size_t>(tag)];
}

std::string_view WochentagKurz(TWochentag tag)
{
    static constexpr std::array<std::string_view, 7> namen { "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So" };
    return namen[static_cast<std::size_t>(tag)];
}

int TageImMonat(int jahr, int monat)
{
    static constexpr std::array<int, 12> tage { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // Must precede the table access, which would otherwise read outside the twelve entries.
    if (monat < 1 || monat > 12)
        return 0;
    return monat == 2 && Schaltjahr(jahr) ? 29 : tage[static_cast<std::size_t>(monat - 1)];
}

TWochentag Wochentag(int jahr, int monat, int tag)
{
    // Der 1.1.1970 war ein Donnerstag.
    const long tage = TageSeitEpoche(jahr, monat, tag);
    // Day 0 is a Thursday, index 3 from Monday, hence + 3. The second + 7 is for dates before
    // 1970, where % gives negative results: day -4 gives -1, then 6, a Sunday.
    const long ab_montag = ((tage + 3) % 7 + 7) % 7;
    return static_cast<TWochentag>(ab_montag);
}

TDatum Ostersonntag(int jahr)
{
    // Die anonyme gregorianische Osterrechnung (Meeus/Jones/Butcher).
    const int a = jahr % 19;
    const int b = jahr / 100;
    const int c = jahr % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // 114 stands for 22 March (114 / 31 = 3, 114 % 31 + 1 = 22), the earliest Easter date. For
    // 2024, h = 4, l = 5 and m = 0 give 123, so month 3 and day 30 + 1: 31 March.
    const int monat = (h + l - 7 * m + 114) / 31;
    const int tag = (h + l - 7 * m + 114) % 31 + 1;
    return { jahr, monat, tag };
}

std::vector<TFeiertag> Feiertage(int jahr, TBundesland land)
{
    std::vector<TFeiertag> tage;
    if (jahr < ErstesFeiertagsJahr)
        return tage;

    const TDatum ostern = Ostersonntag(jahr);
    // As a day number, Easter can be shifted across month ends by plain addition.
    const long osterTag = TageSeitEpoche(ostern.Jahr, ostern.Monat, ostern.Tag);
    auto fest = [&](int monat, int tag, std::string_view name) {
        tage.push_back({ monat, tag, name });
    };
    // abstand counts days from Easter Sunday. With Easter on 31 March 2024, -2 gives 29 March, 1
    // gives 1 April and 39 gives 9 May.
    auto beweglich = [&](int abstand, std::string_view name) {
        const TDatum datum = DatumAusTagen(osterTag + abstand);
        tage.push_back({ datum.Monat, datum.Tag, name });
    };

    fest(1, 1, "Neujahr");
    if (In(land, { BW, BY, ST }))
        fest(1, 6, "Heilige Drei Könige");
    if ((land == BE && jahr >= 2019) || (land == MV && jahr >= 2023))
        fest(3, 8, "Internationaler Frauentag");
    beweglich(-2, "Karfreitag");
    if (land == BB)
        beweglich(0, "Ostersonntag");
    beweglich(1, "Ostermontag");
    fest(5, 1, "Tag der Arbeit");
    // Zum 75. und 80. Jahrestag des Kriegsendes, je einmal.
    if (land == BE && (jahr == 2020 || jahr == 2025))
        fest(5, 8, "Tag der Befreiung");
    beweglich(39, "Christi Himmelfahrt");
    if (land == BB)
        beweglich(49, "Pfingstsonntag");
    beweglich(50, "Pfingstmontag");
    if (In(land, { BW, BY, HE, NW, RP, SL }))
        beweglich(60, "Fronleichnam");
    if (land == SL)
        fest(8, 15, "Mariä Himmelfahrt");
    if (land == TH && jahr >= 2019)
        fest(9, 20, "Weltkindertag");
    fest(10, 3, "Tag der Deutschen Einheit");
    // 2017 zum 500. Jahrestag überall; im Norden seit 2018.
    if (In(land, { BB, MV, SN, ST, TH }) || jahr == 2017 || (In(land, { HB, HH, NI, SH }) && jahr >= 2018))
        fest(10, 31, "Reformationstag");
    if (In(land, { BW, BY, NW, RP, SL }))
        fest(11, 1, "Allerheiligen");
    // Der Mittwoch vor dem 23. November; bis 1994 in allen Ländern.
    if (land == SN || jahr <= 1994) {
        // 22 November is the latest possible date; from there it goes back to the nearest
        // Wednesday, 0 to 6 days. In 2024 it is a Friday: (4 - 2 + 7) % 7 = 2, so 20 November.
        const long tag22 = TageSeitEpoche(jahr, 11, 22);
        const int zurueck =
            (static_cast<int>(Wochentag(jahr, 11, 22)) - static_cast<int>(TWochentag::Mittwoch) + 7) % 7;
        const TDatum datum = DatumAusTagen(tag22 - zurueck);
        tage.push_back({ datum.Monat, datum.Tag, "Buß- und Bettag" });
    }
    fest(12, 25, "1. Weihnachtstag");
    fest(12, 26, "2. Weihnachtstag");

    // Stable, so two holidays on one date keep their order of insertion: on 1 May 2008 "Tag der
    // Arbeit" stays ahead of "Christi Himmelfahrt", and FeiertagAm returns the first.
    std::stable_sort(tage.begin(), tage.end(), [](const TFeiertag &a, const TFeiertag &b) {
        return a.Monat != b.Monat ? a.Monat < b.Monat : a.Tag < b.Tag;
    });
    return tage;
}

std::string_view FeiertagAm(int jahr, int monat, int tag, TBundesland land)
{
    // Builds the whole year's list on each call. The name outlives that list because it points to
    // a string literal.
    for (const TFeiertag &feiertag : Feiertage(jahr, land)) {
        if (feiertag.Monat == monat && feiertag.Tag == tag)
            return feiertag.Name;
    }
    return {};
}
