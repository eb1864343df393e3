// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Schreibt eine Datendatei für bench/ausfuhr.sh: ein Jahr, in dem jeder Werktag gestempelt und
// jeder Monat berechnet ist, wie bei jemandem, der die Karte ein Jahr lang führt.

#include "persistence/datendatei.h"
#include "store/feldtext.h"
#include "timecard/berechnung.h"
#include "timecard/kalender.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("Aufruf: ausfuhr_karte DATEI\n", stderr);
        return 2;
    }
    TGleitzeitDaten daten {};
    daten.Vorbelegen();
    daten.Jahr = 2027;
    FeldBytesSchreiben(daten.Person.Name, "J\xFCrgen M\xFC\xDFig");
    FeldBytesSchreiben(daten.Person.AbtNr, "0815");
    FeldBytesSchreiben(daten.Person.PersNr, "004711");
    for (int m = 0; m < 12; ++m) {
        TMonatsKarte &karte = daten.Karte[m];
        for (int tag = 1; tag <= TageImMonat(daten.Jahr, m + 1); ++tag) {
            const TWochentag wochentag = Wochentag(daten.Jahr, m + 1, tag);
            if (wochentag == TWochentag::Samstag || wochentag == TWochentag::Sonntag) {
                FeldBytesSchreiben(karte.Beginn[tag - 1], "S");
                continue;
            }
            FeldBytesSchreiben(karte.Beginn[tag - 1], tag % 7 == 0 ? "7:5" : "7:30");
            FeldBytesSchreiben(karte.Ende[tag - 1], tag % 5 == 0 ? "16,45" : "16:15");
        }
        KarteBerechnen(karte, daten.Arbeitszeit, {});
    }
    const auto bytes = DatenInBytes(daten);
    FILE *datei = std::fopen(argv[1], "wb");
    if (!datei || std::fwrite(bytes.data(), 1, bytes.size(), datei) != bytes.size() || std::fclose(datei) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
