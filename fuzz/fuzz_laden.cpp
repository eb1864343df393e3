// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Beliebige Dateiinhalte laden: kein Lesen über Puffer oder Felder hinaus, und was geladen ist,
// kommt über Speichern und Laden unverändert zurück. Danach rechnet jede Karte einmal.

#include "persistence/datendatei.h"
#include "store/feldtext.h"
#include "timecard/berechnung.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t groesse)
{
    TGleitzeitDaten geladen;
    DatenAusBytes(geladen, { daten, groesse });
    if (geladen.AktMonat < 0 || geladen.AktMonat > 11)
        std::abort();

    const auto bytes = DatenInBytes(geladen);
    TGleitzeitDaten wieder;
    DatenAusBytes(wieder, bytes);
    if (std::memcmp(&geladen, &wieder, sizeof geladen) != 0)
        std::abort();

    geladen.KarteVorbereiten(geladen.AktMonat);
    for (TMonatsKarte &karte : geladen.Karte)
        KarteBerechnen(karte, geladen.Arbeitszeit, {});
    // Auch nach dem Rechnen hat jedes Feld sein NUL.
    TGleitzeitDaten geprueft = geladen;
    Ausbessern(geprueft);
    if (std::memcmp(&geladen, &geprueft, sizeof geladen) != 0)
        std::abort();
    return 0;
}
