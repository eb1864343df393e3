// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Kalender, in dem eine Karte steht: Wochentage, die Länge eines Monats und die gesetzlichen
// Feiertage, die neun bundesweiten und die eines Landes, aus dem Jahr gerechnet (ohne Qt). Die
// Datendatei kennt kein Land; welches der Benutzer gewählt hat, hält die Oberfläche.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

// Die Länder, mit ihren Kürzeln nach ISO 3166-2:DE. Keins: nur die bundesweiten Feiertage.
enum class TBundesland { Keins, BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, ST, SH, TH };

struct TLandEintrag {
    TBundesland Land;
    std::string_view Kuerzel; // "BY"; leer bei Keins
    std::string_view Name; // "Bayern"
};

// Alle Wahlmöglichkeiten, Keins zuerst, dann die Länder nach ihrem Namen.
[[nodiscard]] const std::array<TLandEintrag, 17> &Bundeslaender();
// Das Land zu einem Kürzel ("BY"); unbekannte und leere Kürzel geben nichts.
[[nodiscard]] std::optional<TBundesland> LandAusKuerzel(std::string_view kuerzel);
[[nodiscard]] std::string_view LandKuerzel(TBundesland land);

enum class TWochentag { Montag, Dienstag, Mittwoch, Donnerstag, Freitag, Samstag, Sonntag };

[[nodiscard]] std::string_view WochentagName(TWochentag tag); // "Samstag"
[[nodiscard]] std::string_view WochentagKurz(TWochentag tag); // "Sa"

struct TDatum {
    int Jahr = 0;
    int Monat = 0; // 1..12
    int Tag = 0; // 1..31
    friend bool operator==(const TDatum &, const TDatum &) = default;
};

// Die Tage eines Monats (1..12) im gregorianischen Kalender; 0 für einen Monat außerhalb 1..12.
[[nodiscard]] int TageImMonat(int jahr, int monat);
// Der Wochentag eines gültigen Datums (der gregorianische Kalender, auch vor 1582 fortgeschrieben).
[[nodiscard]] TWochentag Wochentag(int jahr, int monat, int tag);
// Der Ostersonntag eines Jahres nach der gregorianischen Osterrechnung.
[[nodiscard]] TDatum Ostersonntag(int jahr);

struct TFeiertag {
    int Monat = 0;
    int Tag = 0;
    std::string_view Name; // "Neujahr"
};

// Erstes Jahr, für das Feiertage gerechnet werden: seit der Einheit gelten in allen Ländern die
// heutigen Feiertagsgesetze oder ihre Vorläufer, deren Änderungen hier nachgeführt sind.
inline constexpr int ErstesFeiertagsJahr = 1991;

// Die gesetzlichen Feiertage eines Jahres, die im ganzen Land gelten, nach Datum geordnet. Feiertage
// nur einzelner Gemeinden (Fronleichnam in Teilen Sachsens und Thüringens, Mariä Himmelfahrt in
// Teilen Bayerns, das Augsburger Friedensfest) gehören nicht dazu. Vor ErstesFeiertagsJahr: keine.
[[nodiscard]] std::vector<TFeiertag> Feiertage(int jahr, TBundesland land);
// Der Name des Feiertags an diesem Tag, leer, wenn er keiner ist.
[[nodiscard]] std::string_view FeiertagAm(int jahr, int monat, int tag, TBundesland land);
