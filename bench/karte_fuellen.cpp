// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Für bench/antwortzeit.sh: schreibt eine quarn.dat, deren Karte des Monats 1..12 gefüllt und
// berechnet ist, wie nach einigen Wochen Arbeit: Uhrzeiten an den Arbeitstagen, S an den
// Wochenenden, ein Urlaubs- und ein Krankentag, der Übertrag aus dem Vormonat.
// Aufruf: karte_fuellen DATEI MONAT

#include "persistence/datendatei.h"
#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "timecard/berechnung.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    const int monat = argc == 3 ? std::atoi(argv[2]) : 0;
    if (monat < 1 || monat > 12) {
        std::fputs("Aufruf: karte_fuellen DATEI MONAT\n", stderr);
        return 2;
    }
    TGleitzeitDaten daten {};
    daten.Vorbelegen();
    FeldBytesSchreiben(daten.Person.Name, "Erika Mustermann");
    FeldBytesSchreiben(daten.Person.PersNr, "4711");
    FeldBytesSchreiben(daten.Person.AbtNr, "12");
    daten.KarteVorbereiten(static_cast<std::int16_t>(monat - 1));
    TMonatsKarte &karte = daten.AktuelleKarte();
    for (int tag = 0; tag < 31; ++tag) {
        if (tag % 7 == 5 || tag % 7 == 6) {
            FeldBytesSchreiben(karte.Beginn[tag], "S");
        } else if (tag == 9 || tag == 22) {
            FeldBytesSchreiben(karte.Beginn[tag], tag == 9 ? "U" : "K");
        } else {
            const std::string beginn = "7:" + std::to_string(30 + tag % 20);
            const std::string ende = "16:" + std::to_string(10 + tag % 40);
            FeldBytesSchreiben(karte.Beginn[tag], beginn.c_str());
            FeldBytesSchreiben(karte.Ende[tag], ende.c_str());
        }
    }
    FeldBytesSchreiben(karte.GazVormonat, "3.5");
    KarteBerechnen(karte, daten.Arbeitszeit, [](int, const std::string &text) {
        std::fprintf(stderr, "%s\n", text.c_str());
    });
    const TSpeicherErgebnis ergebnis = DatenSpeichern(daten, argv[1]);
    if (!ergebnis.Ok) {
        std::fprintf(stderr, "%s: %s\n", argv[1], ergebnis.Grund.c_str());
        return 1;
    }
    return 0;
}
