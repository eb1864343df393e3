// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "printing/seite.h"

#include "store/feldtext.h"

#include <cstdint>
#include <cstdio>

namespace
{

// "%.ns": höchstens n Zeichen.
std::string Hoechstens(std::string_view text, std::size_t n)
{
    return std::string(text.substr(0, n));
}

// "%5s": rechtsbündig in mindestens fünf Zeichen, nie gekürzt.
std::string Fuenf(std::string_view text)
{
    std::string ergebnis;
    // The check comes first because the unsigned subtraction would wrap for longer texts. "7:30"
    // gets one leading space.
    if (text.size() < 5)
        ergebnis.assign(5 - text.size(), ' ');
    ergebnis.append(text);
    return ergebnis;
}

} // namespace

int SchriftHoehe(int aufloesung)
{
    // Wie MulDiv(R, 12, 72): das Produkt in 64 Bit, gerundet zur nächsten ganzen Zahl.
    const std::int64_t produkt = static_cast<std::int64_t>(aufloesung) * 12;
    // Adding 36, half the divisor, rounds the truncating division: 600 dpi gives 7236 / 72 = 100,
    // and 75 dpi gives 936 / 72 = 13 for 12.5. Negative products are mirrored, since integer
    // division truncates towards zero.
    const std::int64_t gerundet = produkt >= 0 ? (produkt + 36) / 72 : -((-produkt + 36) / 72);
    return -static_cast<int>(gerundet);
}

std::vector<std::string> SeitenZeilen(const TGleitzeitDaten &daten)
{
    // A month outside 0 to 11 falls back to 0, which keeps the index into Karte in range; the page
    // then shows month 1.
    const int monat = daten.AktMonat >= 0 && daten.AktMonat < 12 ? daten.AktMonat : 0;
    const TMonatsKarte &karte = daten.Karte[monat];
    std::vector<std::string> zeilen;
    // 7 lines of heading, 31 days and 5 lines of totals, blank lines included.
    zeilen.reserve(43);
    zeilen.push_back("                          Stempelkarte");
    zeilen.push_back("Name:      " + Hoechstens(FeldBytes(daten.Person.Name), 20));
    zeilen.push_back("Abt. Nr:   " + Hoechstens(FeldBytes(daten.Person.AbtNr), 10));
    zeilen.push_back("Pers. Nr:  " + Hoechstens(FeldBytes(daten.Person.PersNr), 10));
    zeilen.push_back("Monat:     " + std::to_string(monat + 1));
    zeilen.emplace_back();
    zeilen.emplace_back();
    for (int tag = 0; tag < 31; ++tag) {
        char nummer[8];
        std::snprintf(nummer, sizeof nummer, "%2d", tag + 1);
        // With fields of up to five bytes the columns start at offsets 5, 13 and 21; a longer
        // field pushes the rest of its line to the right.
        zeilen.push_back(std::string(nummer) + "   " + Fuenf(FeldBytes(karte.Beginn[tag])) + "   "
            + Fuenf(FeldBytes(karte.Ende[tag])) + "   " + Fuenf(FeldBytes(karte.Stunden[tag])));
    }
    zeilen.emplace_back();
    zeilen.emplace_back();
    zeilen.push_back("Gleitzeit Vormonat: " + Fuenf(FeldBytes(karte.GazVormonat))
        + "         ges. Arbeitsstunden: " + Fuenf(FeldBytes(karte.Arbeitsstunden)));
    zeilen.push_back("        Folgemonat: " + Fuenf(FeldBytes(karte.GazFolgemonat))
        + "         bez. Fehlzeit:       " + Fuenf(FeldBytes(karte.BezFehlzeit)));
    zeilen.push_back("                                ges. bez. Stunden:     " + Fuenf(FeldBytes(karte.GesBezStunden)));
    return zeilen;
}

void ZeichneStempelkarte(const TGleitzeitDaten &daten, TZeichenflaeche &flaeche)
{
    TSchriftWunsch wunsch;
    wunsch.Hoehe = SchriftHoehe(flaeche.VertikaleAufloesung());
    flaeche.SchriftWaehlen(wunsch);
    // The metrics belong to the font selected just before, so this order matters.
    const TTextMetrik metrik = flaeche.Metrik();
    const int abstand = metrik.Hoehe + metrik.ExternerAbstand;
    const std::vector<std::string> zeilen = SeitenZeilen(daten);
    for (std::size_t zeile = 0; zeile < zeilen.size(); ++zeile) {
        // Blank lines are not drawn but still count. With a height of 110 and a leading of 10, the
        // first day, index 7, lies at 10 + 7 * 120 = 850.
        if (!zeilen[zeile].empty())
            flaeche.Text(10, 10 + static_cast<int>(zeile) * abstand, zeilen[zeile]);
    }
}
