// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/berechnung.h"

#include "store/feldtext.h"
#include "timecard/dezimalzeit.h"

#include <cstdio>

// The start entry of each of the 31 days decides what the day is and which running sums grow:
// worked hours, target hours, leave or sickness. ClassifyDay steers the switch in KarteBerechnen,
// small readers turn texts of the card and the rules into DezimalZeit values, and StundenSchreiben
// puts results back as text that fits its field. The card is input and output at once, so its
// texts must be in place before the run. ErgebnisseVeraltet repeats the same calculation on a copy
// and compares texts.
TTagesArt ClassifyDay(std::span<char> beginn)
{
    std::size_t i = 0;
    const std::size_t laenge = FeldBytes(beginn).size();
    while (i < laenge && beginn[i] == ' ')
        ++i;
    // Capitals are written before the entry is judged, so an invalid one changes too: " s1"
    // becomes " S1".
    for (std::size_t j = i; j < laenge; ++j) {
        if (beginn[j] >= 'a' && beginn[j] <= 'z')
            beginn[j] = static_cast<char>(beginn[j] - 'a' + 'A');
    }
    // Catches an empty field as well as one with only spaces, and must come before beginn[i] is
    // read as the first character.
    if (i == laenge)
        return TTagesArt::Leer;
    const char erstes = beginn[i];
    // A digit decides before the length check below, because times are usually longer than one
    // character.
    if (erstes >= '0' && erstes <= '9')
        return TTagesArt::Stempeltag;
    // A code letter must be the last character: "S" is a code, while "SK" or "S" with a space
    // behind it is not.
    if (i + 1 != laenge)
        return TTagesArt::Ungueltig;
    switch (erstes) {
    case 'S':
        return TTagesArt::Wochenende;
    case 'F':
        return TTagesArt::Freischicht;
    case 'O':
        return TTagesArt::UnbezUrlaub;
    case 'H':
        return TTagesArt::Handeintrag;
    case 'U':
        return TTagesArt::Urlaub;
    case 'K':
        return TTagesArt::Krank;
    case 'E':
        return TTagesArt::Feiertag;
    default:
        return TTagesArt::Ungueltig;
    }
}

std::string UngueltigerTagText(int tag)
{
    char text[200];
    std::snprintf(text,
        sizeof text,
        "Fehlerhafter Eintrag am %dten! \n (nur S=Sonn/Samstag, F=Freischicht,\n O=unbez. Urlaub, "
        "H=Handeintrag, U=Urlaub, K=Krank, E=Feiertag)",
        tag);
    return text;
}

void StundenSchreiben(std::span<char> feld, const DezimalZeit &wert)
{
    // One byte stays reserved for the terminator; the field must have at least one byte, or the
    // subtraction wraps around.
    const std::size_t platz = feld.size() - 1;
    // With room for 5 characters, 123.456 fails as "123.46" and is written as "123.5".
    for (int stellen = 2; stellen >= 0; --stellen) {
        const std::string text = wert.ToText(stellen);
        if (text.size() <= platz) {
            FeldBytesSchreiben(feld, text);
            return;
        }
    }
    FeldBytesSchreiben(feld, std::string(platz, '#'));
}

DezimalZeit TaeglicheStunden(const TArbeitszeitDaten &regeln)
{
    return DezimalZeit(ZahlLesen(FeldBytes(regeln.TaeglArbeitszeit)), 2);
}

DezimalZeit HandStunden(std::string_view stunden)
{
    // Not rounded before summing: two entries of 4.125 add up to 8.25, where rounding each to 4.12
    // first would give 8.24.
    return DezimalZeit(ZahlLesen(stunden));
}

DezimalZeit VormonatStunden(std::string_view vormonat)
{
    return DezimalZeit(ZahlLesen(vormonat), 2);
}

DezimalZeit PausenStunden(const TArbeitszeitDaten &regeln)
{
    const DezimalZeit vesper(ZahlLesen(FeldBytes(regeln.Vesperpause)), 2);
    const DezimalZeit mittag(ZahlLesen(FeldBytes(regeln.Mittagspause)), 2);
    // The fields hold minutes: 15 and 30 give 45 / 60 = 0.75 hours. The quotient keeps its full
    // precision, so 40 minutes do not become 0.67.
    return (vesper + mittag) / DezimalZeit(60.0);
}

DezimalZeit StempelStunden(std::string_view beginn, std::string_view ende, const DezimalZeit &pausen)
{
    // Die Pausen gehen von jedem Stempeltag ab, gleich wie lang er ist.
    return (DezimalZeit::AusUhrzeit(ende) - DezimalZeit::AusUhrzeit(beginn)) - pausen;
}

void KarteBerechnen(TMonatsKarte &karte, const TArbeitszeitDaten &regeln, const TTagMelder &melden)
{
    const DezimalZeit taeglich = TaeglicheStunden(regeln);
    const DezimalZeit pause = PausenStunden(regeln);
    DezimalZeit arbeit(0.0);
    DezimalZeit soll(0.0);
    DezimalZeit urlaub(0.0);
    DezimalZeit krank(0.0);

    for (int tag = 0; tag < 31; ++tag) {
        switch (ClassifyDay(karte.Beginn[tag])) {
        case TTagesArt::Stempeltag: {
            const DezimalZeit h = StempelStunden(FeldBytes(karte.Beginn[tag]), FeldBytes(karte.Ende[tag]), pause);
            StundenSchreiben(karte.Stunden[tag], h);
            arbeit = arbeit + h;
            soll = soll + taeglich;
            break;
        }
        case TTagesArt::Handeintrag:
            // Here the hours field is input and is not rewritten; for a stamped day or a holiday
            // it is output.
            arbeit = arbeit + HandStunden(FeldBytes(karte.Stunden[tag]));
            soll = soll + taeglich;
            break;
        case TTagesArt::Urlaub:
            urlaub = urlaub + taeglich;
            soll = soll + taeglich;
            break;
        case TTagesArt::Krank:
            krank = krank + taeglich;
            soll = soll + taeglich;
            break;
        case TTagesArt::Feiertag:
            // A holiday counts as work, not as paid absence, so target and worked hours rise
            // equally and the balance stays unchanged.
            soll = soll + taeglich;
            arbeit = arbeit + taeglich;
            StundenSchreiben(karte.Stunden[tag], taeglich);
            break;
        case TTagesArt::Freischicht:
        case TTagesArt::UnbezUrlaub:
            // Only the target grows, so with 7.5 daily hours such a day lowers the carry-over by
            // 7.5.
            soll = soll + taeglich;
            break;
        case TTagesArt::Ungueltig:
            // An empty function means silence, which ErgebnisseVeraltet relies on. The day adds
            // nothing to any sum.
            if (melden)
                melden(tag + 1, UngueltigerTagText(tag + 1));
            break;
        case TTagesArt::Leer:
        case TTagesArt::Wochenende:
            break;
        }
    }

    StundenSchreiben(karte.Summe, arbeit);
    StundenSchreiben(karte.Sollstunden, soll);
    const DezimalZeit vormonat = VormonatStunden(FeldBytes(karte.GazVormonat));
    // Hours carried in reduce the personal target; a negative carry-over raises it.
    const DezimalZeit persSoll = soll - vormonat;
    StundenSchreiben(karte.PersSollstunden, persSoll);
    StundenSchreiben(karte.Arbeitsstunden, arbeit);
    StundenSchreiben(karte.BezFehlzeit, urlaub + krank);
    const DezimalZeit gesamt = (arbeit + urlaub) + krank;
    StundenSchreiben(karte.GesBezStunden, gesamt);
    // With target 150, carry-over 5, work 140 and leave 7.5, the personal target is 145, the paid
    // total 147.5 and the new carry-over 2.5.
    StundenSchreiben(karte.GazFolgemonat, gesamt - persSoll);
}

bool ErgebnisseVeraltet(const TMonatsKarte &karte, const TArbeitszeitDaten &regeln)
{
    TMonatsKarte neu = karte;
    KarteBerechnen(neu, regeln, {});
    const auto gleich = [](std::span<const char> a, std::span<const char> b) {
        // Texts are compared, not values: "7.5" against "7.50" counts as a difference, while a
        // change that vanishes in rounding does not.
        return FeldBytes(a) == FeldBytes(b);
    };
    for (int tag = 0; tag < 31; ++tag) {
        if (!gleich(karte.Stunden[tag], neu.Stunden[tag]))
            return true;
    }
    return !gleich(karte.Summe, neu.Summe) || !gleich(karte.Sollstunden, neu.Sollstunden)
        || !gleich(karte.PersSollstunden, neu.PersSollstunden) || !gleich(karte.Arbeitsstunden, neu.Arbeitsstunden)
        || !gleich(karte.BezFehlzeit, neu.BezFehlzeit) || !gleich(karte.GesBezStunden, neu.GesBezStunden)
        || !gleich(karte.GazFolgemonat, neu.GazFolgemonat);
}
