// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Befehlsnummern der Menüs und der Werkzeugleiste. Eine Aktion trägt ihre Nummer als data();
// die Monate folgen lückenlos aufeinander, Januar zuerst.

enum class TBefehlsNummer : int {
    Drucken = 1,
    Info = 1020,
    Ende = 1030,
    Seitenansicht = 1040,
    Druckereinrichtung = 1050,
    NeuesJahr = 1060,
    Januar = 100,
    Dezember = 111,
    Stempelkarte = 2010,
    Jahresuebersicht = 2020,
    Kommen = 2030,
    Gehen = 2031,
    Person = 3000,
    Arbeitszeit = 3001,
    Hilfe = 5000,
};

// Der Befehl des Monats 0 (Januar) bis 11 (Dezember).
[[nodiscard]] constexpr TBefehlsNummer MonatsBefehl(int monat)
{
    return static_cast<TBefehlsNummer>(static_cast<int>(TBefehlsNummer::Januar) + monat);
}

// Der Monat 0 bis 11 eines Monatsbefehls, sonst -1.
[[nodiscard]] constexpr int BefehlsMonat(TBefehlsNummer nummer)
{
    const int monat = static_cast<int>(nummer) - static_cast<int>(TBefehlsNummer::Januar);
    return monat >= 0 && nummer <= TBefehlsNummer::Dezember ? monat : -1;
}
