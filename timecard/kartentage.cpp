// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/kartentage.h"

TKartenMonat KartenMonat(int jahr, int monat, TBundesland land)
{
    TKartenMonat karte;
    // An invalid year or month gives the default card, with Bekannt still false.
    if (jahr < ErstesKartenJahr || jahr > LetztesKartenJahr || monat < 1 || monat > 12)
        return karte;
    karte.Bekannt = true;
    karte.Jahr = jahr;
    karte.Monat = monat;
    const int tage = TageImMonat(jahr, monat);
    for (int tag = 0; tag < 31; ++tag) {
        TKartenTag &t = karte.Tage[static_cast<std::size_t>(tag)];
        // tag counts from 0: in a February of 28 days, the entries 28 to 30 are missing.
        t.Fehlt = tag >= tage;
        // Wochentag needs a valid date, so a missing day keeps its defaults; check Fehlt before
        // reading its Wochentag.
        if (t.Fehlt)
            continue;
        t.Wochentag = Wochentag(jahr, monat, tag + 1);
        t.Wochenende = t.Wochentag == TWochentag::Samstag || t.Wochentag == TWochentag::Sonntag;
    }
    // Einmal alle Feiertage des Jahres, nicht je Tag.
    for (const TFeiertag &feiertag : Feiertage(jahr, land)) {
        if (feiertag.Monat == monat && feiertag.Tag >= 1 && feiertag.Tag <= tage)
            karte.Tage[static_cast<std::size_t>(feiertag.Tag - 1)].Feiertag = feiertag.Name;
    }
    return karte;
}
