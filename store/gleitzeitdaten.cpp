// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "store/gleitzeitdaten.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

// "März" mit dem Windows-1252-Byte 0xE4; die übrigen Bytes jedes Eintrags sind NUL.
const char MonatsNamen[12][15] = { "Januar",
    "Februar",
    "M\xE4rz",
    "April",
    "Mai",
    "Juni",
    "Juli",
    "August",
    "September",
    "Oktober",
    "November",
    "Dezember" };

namespace
{

template <std::size_t N> void TextSetzen(char (&feld)[N], const char *text)
{
    std::memset(feld, 0, N);
    std::memcpy(feld, text, std::min(std::strlen(text), N - 1));
}

// Kopiert wie strncpy mit Grenze N: der Text, sein NUL und NUL-Bytes bis zum Feldende.
template <std::size_t N> void FeldKopieren(char (&ziel)[N], const char (&quelle)[N])
{
    const std::size_t laenge = std::min(strnlen(quelle, N), N - 1); // eine Quelle ohne NUL gibt kein Ziel ohne NUL
    std::memset(ziel, 0, N);
    std::memcpy(ziel, quelle, laenge);
}

void NulSichern(std::span<char> feld)
{
    if (std::memchr(feld.data(), '\0', feld.size()) == nullptr)
        feld.back() = '\0';
}

template <std::size_t N> void FelderAusbessern(char *anfang, const std::array<int, N> &breiten)
{
    for (int breite : breiten) {
        NulSichern({ anfang, static_cast<std::size_t>(breite) });
        anfang += breite;
    }
}

} // namespace

void TGleitzeitDaten::Vorbelegen()
{
    Jahr = 1995;
    AktMonat = 0;
    std::memset(&Person, 0, sizeof Person);
    for (TMonatsKarte &karte : Karte) {
        std::memset(&karte, 0, sizeof karte);
        TextSetzen(karte.GazVormonat, "0");
    }
    std::memset(&Arbeitszeit, 0, sizeof Arbeitszeit);
    TextSetzen(Arbeitszeit.Rundung, "3");
    TextSetzen(Arbeitszeit.TaeglArbeitszeit, "7.2");
    TextSetzen(Arbeitszeit.Vesperpause, "15");
    TextSetzen(Arbeitszeit.Mittagspause, "30");
}

void TGleitzeitDaten::KarteVorbereiten(std::int16_t m)
{
    AktMonat = m;
    TMonatsKarte &karte = Karte[m];
    char jahr[16];
    std::snprintf(jahr, sizeof jahr, "%4d", static_cast<int>(Jahr));
    // Ein Jahr mit mehr als vier Zeichen kann nur aus einer beschädigten Datei kommen;
    // abgeschnitten wäre es eine falsche Zahl, also ein deutliches Zeichen statt dessen.
    TextSetzen(karte.Jahr, std::strlen(jahr) < sizeof karte.Jahr ? jahr : "####");
    FeldKopieren(karte.Name, Person.Name);
    FeldKopieren(karte.PersNr, Person.PersNr);
    FeldKopieren(karte.AbtNr, Person.AbtNr);
}

TMonatsKarte &TGleitzeitDaten::AktuelleKarte()
{
    return Karte[AktMonat];
}

const TMonatsKarte &TGleitzeitDaten::AktuelleKarte() const
{
    return Karte[AktMonat];
}

void Ausbessern(TGleitzeitDaten &daten)
{
    if (daten.AktMonat < 0 || daten.AktMonat > 11)
        daten.AktMonat = 0;
    FelderAusbessern(reinterpret_cast<char *>(&daten.Person), PersonFeldBreiten);
    for (TMonatsKarte &karte : daten.Karte)
        FelderAusbessern(reinterpret_cast<char *>(&karte), KartenFeldBreiten);
    FelderAusbessern(reinterpret_cast<char *>(&daten.Arbeitszeit), ArbeitszeitFeldBreiten);
}
