// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Bilder der Werkzeugleiste und das Programmsymbol. Beim Bauen aus den SVG-Zeichnungen
// gerastert und als Pixel eingebaut: kein Bild wird zur Laufzeit gelesen oder gerastert.

class QIcon;
class QString;

struct TRohbild {
    const char *Name; // "januar@2x", "gleitzeit-32"
    int Breite;
    int Hoehe;
    const unsigned char *Pixel; // ARGB32, vormultipliziert, Zeile für Zeile
};

extern const TRohbild RohBilder[];
extern const int RohBilderAnzahl;

// Das Bild eines Befehls der Werkzeugleiste, für 20 × 20 Punkte und doppelt so fein.
[[nodiscard]] QIcon LeistenBild(const QString &name);
// Das Symbol für die Fenster des Programms.
[[nodiscard]] QIcon ProgrammSymbol();
