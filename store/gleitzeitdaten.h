// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Speicher des Programms: ein Satz fester Größe ohne Zeiger. Feldreihenfolge und Breiten
// sind bindend für Dialoge, Berechnung, Datendatei und Druckseite.

#include <array>
#include <cstddef>
#include <cstdint>

struct TPersonDaten {
    char Name[20];
    char AbtNr[10];
    char PersNr[10];
};

struct TMonatsKarte {
    char Jahr[5];
    char Monat[10];
    char Name[20];
    char AbtNr[10];
    char PersNr[10];
    char Beginn[31][6];
    char Ende[31][6];
    char Stunden[31][7];
    char Summe[7];
    char Sollstunden[7];
    char GazVormonat[7];
    char PersSollstunden[7];
    char Arbeitsstunden[7];
    char BezFehlzeit[7];
    char GesBezStunden[7];
    char GazFolgemonat[7];
};

struct TArbeitszeitDaten {
    char Rundung[2];
    char TaeglArbeitszeit[5];
    char Vesperpause[3];
    char Mittagspause[4];
};

struct TGleitzeitDaten {
    TPersonDaten Person;
    std::int16_t Jahr;
    std::int16_t AktMonat;
    TMonatsKarte Karte[12];
    TArbeitszeitDaten Arbeitszeit;

    // Füllt den ganzen Speicher mit den Vorgaben (1995, Januar, leere Karten).
    void Vorbelegen();
    // Macht Monat m (0..11) aktuell und erneuert Jahr, Name und Nummern seiner Karte.
    void KarteVorbereiten(std::int16_t m);
    [[nodiscard]] TMonatsKarte &AktuelleKarte();
    [[nodiscard]] const TMonatsKarte &AktuelleKarte() const;
};

static_assert(sizeof(TPersonDaten) == 40);
static_assert(sizeof(TMonatsKarte) == 700);
static_assert(sizeof(TArbeitszeitDaten) == 14);
static_assert(offsetof(TMonatsKarte, Beginn) == 55);
static_assert(offsetof(TMonatsKarte, Ende) == 241);
static_assert(offsetof(TMonatsKarte, Stunden) == 427);
static_assert(offsetof(TMonatsKarte, Summe) == 644);
static_assert(offsetof(TMonatsKarte, GazVormonat) == 658);
static_assert(offsetof(TMonatsKarte, GazFolgemonat) == 693);

// Die zwölf Monatsnamen, je 15 Bytes, "Januar" bis "Dezember" (Windows-1252).
extern const char MonatsNamen[12][15];

// Die Breiten der Textfelder jedes Teilsatzes in Speicherreihenfolge, aus den Feldern selbst.
// Für die Karte ist das zugleich die Reihenfolge der 106 Transfer-Steuerelemente der Stempelkarte.
inline constexpr std::array<int, 3> PersonFeldBreiten {
    sizeof TPersonDaten::Name, sizeof TPersonDaten::AbtNr, sizeof TPersonDaten::PersNr
};
inline constexpr std::array<int, 4> ArbeitszeitFeldBreiten { sizeof TArbeitszeitDaten::Rundung,
    sizeof TArbeitszeitDaten::TaeglArbeitszeit,
    sizeof TArbeitszeitDaten::Vesperpause,
    sizeof TArbeitszeitDaten::Mittagspause };
inline constexpr int KartenFeldAnzahl = 5 + 3 * 31 + 8;
[[nodiscard]] constexpr std::array<int, KartenFeldAnzahl> KartenFeldBreitenBerechnen()
{
    using K = TMonatsKarte;
    std::array<int, KartenFeldAnzahl> breiten {};
    int i = 0;
    for (int w : { sizeof K::Jahr, sizeof K::Monat, sizeof K::Name, sizeof K::AbtNr, sizeof K::PersNr })
        breiten[i++] = w;
    for (int w : { sizeof K::Beginn[0], sizeof K::Ende[0], sizeof K::Stunden[0] }) {
        for (int tag = 0; tag < 31; ++tag)
            breiten[i++] = w;
    }
    for (int w : { sizeof K::Summe,
             sizeof K::Sollstunden,
             sizeof K::GazVormonat,
             sizeof K::PersSollstunden,
             sizeof K::Arbeitsstunden,
             sizeof K::BezFehlzeit,
             sizeof K::GesBezStunden,
             sizeof K::GazFolgemonat })
        breiten[i++] = w;
    return breiten;
}
inline constexpr std::array<int, KartenFeldAnzahl> KartenFeldBreiten = KartenFeldBreitenBerechnen();

[[nodiscard]] constexpr int BreitenSumme(const auto &breiten)
{
    int summe = 0;
    for (int w : breiten)
        summe += w;
    return summe;
}
// Jede Tabelle deckt ihren Satz ganz ab: kein Feld vergessen, keins doppelt.
static_assert(BreitenSumme(PersonFeldBreiten) == sizeof(TPersonDaten));
static_assert(BreitenSumme(ArbeitszeitFeldBreiten) == sizeof(TArbeitszeitDaten));
static_assert(BreitenSumme(KartenFeldBreiten) == sizeof(TMonatsKarte));

// Sorgt dafür, dass jedes Textfeld des Speichers ein NUL innerhalb seiner Breite hat
// (sonst das letzte Byte), und dass AktMonat in 0..11 liegt. Alle übrigen Bytes bleiben.
void Ausbessern(TGleitzeitDaten &daten);
