// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Beliebige Texte als Uhrzeit, als Zahl und als Tagescode, und ihre Lesart in jedem Feld: nichts
// liest über das Textende.

#include "store/feldtext.h"
#include "timecard/berechnung.h"
#include "timecard/dezimalzeit.h"
#include "timecard/lesart.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t groesse)
{
    // Eine genau passende Kopie, damit AddressSanitizer jedes Lesen dahinter meldet.
    const std::vector<char> text(daten, daten + groesse);
    const std::string_view ansicht(text.data(), text.size());

    const DezimalZeit uhrzeit = DezimalZeit::AusUhrzeit(ansicht);
    if (uhrzeit.Stellen() > 2)
        std::abort();
    char feld[7];
    StundenSchreiben(feld, uhrzeit - DezimalZeit(ZahlLesen(ansicht)));
    if (std::memchr(feld, '\0', sizeof feld) == nullptr)
        std::abort();

    std::vector<char> beginn(text);
    (void)ClassifyDay(beginn);

    TGleitzeitDaten vorgaben {};
    vorgaben.Vorbelegen();
    (void)TagLesen(ansicht, ansicht, ansicht, vorgaben.Arbeitszeit);
    (void)TagLesen("0:00", ansicht, "", vorgaben.Arbeitszeit);
    (void)TagLesen("H", "", ansicht, vorgaben.Arbeitszeit);
    for (const TZahlFeld art : { TZahlFeld::Vormonat, TZahlFeld::TaeglArbeitszeit, TZahlFeld::Pause })
        (void)ZahlFeldLesen(ansicht, art);
    return 0;
}
