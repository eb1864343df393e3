// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/jahr.h"

#include "timecard/berechnung.h"
#include "timecard/dezimalzeit.h"

#include <cstring>
#include <string_view>

namespace
{

// Ein Feld ohne sichtbares Zeichen zählt als leer.
bool FeldLeer(const char *feld, std::size_t breite)
{
    // Stops at the terminator or at the field width, so a field filled to its last byte without a
    // terminator is read no further.
    for (std::size_t i = 0; i < breite && feld[i]; ++i) {
        if (feld[i] != ' ')
            return false;
    }
    return true;
}

// N comes from the array type, so the width cannot drift from the field; a plain pointer does not
// compile here.
template <std::size_t N> bool Leer(const char (&feld)[N])
{
    return FeldLeer(feld, N);
}

template <std::size_t N> std::string_view Text(const char (&feld)[N])
{
    return { feld, ::strnlen(feld, N) };
}

// Looks only at Beginn, Ende and Stunden: a month holding nothing but a GAZ Vormonat still counts
// as empty.
bool EintraegeLeer(const TMonatsKarte &karte)
{
    for (int tag = 0; tag < 31; ++tag) {
        if (!Leer(karte.Beginn[tag]) || !Leer(karte.Ende[tag]) || !Leer(karte.Stunden[tag]))
            return false;
    }
    return true;
}

} // namespace

TMonatsStand MonatsStand(const TMonatsKarte &karte, const TArbeitszeitDaten &regeln)
{
    // GazFolgemonat is the mark of a calculated month; without it the results are not compared at
    // all.
    if (Leer(karte.GazFolgemonat))
        return EintraegeLeer(karte) ? TMonatsStand::Leer : TMonatsStand::NichtBerechnet;
    return ErgebnisseVeraltet(karte, regeln) ? TMonatsStand::Veraltet : TMonatsStand::Berechnet;
}

bool KetteBricht(const TGleitzeitDaten &daten, int monat)
{
    const TMonatsKarte &karte = daten.Karte[monat];
    // Wraps around: January (0) gives 11, December of the same data; March (2) gives 1.
    const TMonatsKarte &vorher = daten.Karte[(monat + 11) % 12];
    if (Leer(vorher.GazFolgemonat))
        return false;
    if (EintraegeLeer(karte) && Leer(karte.GazFolgemonat))
        return false; // ein Monat, der noch nicht begonnen ist
    if (Leer(karte.GazVormonat))
        return true;
    // Wie "Berechn." beide liest: "3,5" und "3.50" sind derselbe Übertrag.
    return VormonatStunden(Text(karte.GazVormonat)).ToText(2) != VormonatStunden(Text(vorher.GazFolgemonat)).ToText(2);
}

int LetzterBerechneterMonat(const TGleitzeitDaten &daten)
{
    // Runs backwards, so the first hit is the latest month, even if earlier ones have gaps.
    for (int monat = 11; monat >= 0; --monat) {
        if (!Leer(daten.Karte[monat].GazFolgemonat))
            return monat;
    }
    return -1;
}

bool NeuesJahrBeginnen(TGleitzeitDaten &daten, std::int16_t jahr)
{
    const TMonatsKarte &dezember = daten.Karte[11];
    // The state and the carry-over must be taken before the cards are zeroed, because dezember
    // refers into daten itself.
    const bool uebertragen = MonatsStand(dezember, daten.Arbeitszeit) == TMonatsStand::Berechnet;
    // Starts zeroed, so January's GAZ Vormonat ends up empty when nothing is carried over.
    char uebertrag[sizeof dezember.GazFolgemonat] {};
    if (uebertragen)
        std::memcpy(uebertrag, dezember.GazFolgemonat, sizeof uebertrag);
    for (TMonatsKarte &karte : daten.Karte)
        std::memset(&karte, 0, sizeof karte);
    std::memcpy(daten.Karte[0].GazVormonat, uebertrag, sizeof uebertrag);
    daten.Jahr = jahr;
    daten.KarteVorbereiten(daten.AktMonat);
    return uebertragen;
}
