// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Druckseite einer Stempelkarte: 43 Zeilen Festbreitenschrift, 12 Punkt hoch auf jedem Gerät.
// Drucker und Vorschau geben ZeichneStempelkarte ihre eigene Fläche; die Zeilen selbst sind Text
// (Windows-1252-Bytes) und ohne Fenster prüfbar.

#include "store/gleitzeitdaten.h"

#include <string>
#include <string_view>
#include <vector>

// Was die Seite von der Schrift verlangt: Höhe ohne internen Zeilenabstand (negativ, in
// Geräteeinheiten) und normales Gewicht. Die Zeichenfläche wählt immer eine Schrift mit fester
// Teilung, ohne Schriftnamen: die Spalten der Seite stehen untereinander.
struct TSchriftWunsch {
    int Hoehe = 0;
    int Gewicht = 400;
    bool Kursiv = false;
    bool Unterstrichen = false;
    bool Durchgestrichen = false;
};

struct TTextMetrik {
    int Hoehe = 0; // Zeichenzelle
    int ExternerAbstand = 0;
};

// Die vier Dinge, die die Seite von einer Zeichenfläche braucht.
class TZeichenflaeche
{
public:
    virtual ~TZeichenflaeche() = default;
    [[nodiscard]] virtual int VertikaleAufloesung() const = 0;
    virtual void SchriftWaehlen(const TSchriftWunsch &wunsch) = 0;
    [[nodiscard]] virtual TTextMetrik Metrik() const = 0;
    // Die linke obere Ecke der ersten Zeichenzelle liegt bei (x, y).
    virtual void Text(int x, int y, std::string_view zeile) = 0;
};

// Die Schrifthöhe −(R · 12 / 72), auf die nächste ganze Zahl gerundet (Hälften aufwärts).
[[nodiscard]] int SchriftHoehe(int aufloesung);

// Die 43 Zeilen der Seite, leere Zeilen eingeschlossen.
[[nodiscard]] std::vector<std::string> SeitenZeilen(const TGleitzeitDaten &daten);

// Zeichnet die Seite der aktuellen Karte; der Kopf kommt aus daten.Person.
void ZeichneStempelkarte(const TGleitzeitDaten &daten, TZeichenflaeche &flaeche);
