// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die 31 Tageszeilen einer Karte im Kalender ihres Jahres und Monats: Wochentag, Wochenende,
// Feiertag, oder ein Tag, den der Monat nicht hat (ohne Qt). Die Karte selbst kennt keinen
// Kalender; was hier steht, zeigt nur die Oberfläche.

#include "timecard/kalender.h"

#include <array>
#include <string_view>

// Jahre, deren Wochentage die Karte zeigt: der gregorianische Kalender, vierstellig. Ein anderes
// Jahr kommt nur aus einer beschädigten Datei; die Karte zeigt dann keine Wochentage.
inline constexpr int ErstesKartenJahr = 1583;
inline constexpr int LetztesKartenJahr = 9999;

struct TKartenTag {
    bool Fehlt = false; // den Tag hat der Monat nicht (30. Februar)
    bool Wochenende = false;
    TWochentag Wochentag = TWochentag::Montag;
    std::string_view Feiertag; // der Name, leer an anderen Tagen
};

struct TKartenMonat {
    bool Bekannt = false; // Jahr und Monat gültig: nur dann gelten die Tage unten
    int Jahr = 0;
    int Monat = 0; // 1..12
    std::array<TKartenTag, 31> Tage {};
};

[[nodiscard]] TKartenMonat KartenMonat(int jahr, int monat, TBundesland land);
