// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Dezimale Stunden für die Monatsberechnung: eine 64-Bit-Mantisse m und eine Stellenzahl k,
// der Wert ist m / 10^k. Uhrzeit-Texte und Werte aus Einstellungen werden auf zwei Stellen
// gerundet, Rechenergebnisse behalten volle Genauigkeit; erst der Text zeigt zwei Stellen.
// Nichts hier hängt vom Locale des Prozesses ab.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DezimalZeit
{
public:
    DezimalZeit() = default;
    // Volle Genauigkeit.
    explicit DezimalZeit(double wert);
    // Höchstens stellen Nachkommastellen (zwei für Einstellungen und Übertrag).
    DezimalZeit(double wert, int stellen);
    // Uhrzeit-Text "H:MM" oder "H.MM" (auch "7:5" = 7:50), auf zwei Stellen gerundet.
    [[nodiscard]] static DezimalZeit AusUhrzeit(std::string_view text);

    [[nodiscard]] DezimalZeit operator+(const DezimalZeit &rechts) const;
    [[nodiscard]] DezimalZeit operator-(const DezimalZeit &rechts) const;
    [[nodiscard]] DezimalZeit operator/(const DezimalZeit &rechts) const;

    // Der Wert mit zwei Nachkommastellen und Punkt, wie "%-.2Lf" im C-Locale: "7.50", "-0.75".
    [[nodiscard]] std::string ToText() const;
    // Dasselbe mit stellen Nachkommastellen (für Felder, in die zwei Stellen nicht passen).
    [[nodiscard]] std::string ToText(int stellen) const;

    [[nodiscard]] std::int64_t Mantisse() const
    {
        return m_mantisse;
    }
    [[nodiscard]] int Stellen() const
    {
        return m_stellen;
    }
    [[nodiscard]] long double Wert() const;

private:
    static DezimalZeit AusLangerZahl(long double wert, int grenze);

    std::int64_t m_mantisse = 0;
    int m_stellen = 0;
};

// Liest eine Zahl wie "%lf": Leerraum, Vorzeichen, Ziffern mit Punkt, Exponent; das erste
// unpassende Zeichen beendet sie ("7,5" gibt 7). Kein Zahlentext (auch "inf", "nan" oder eine
// Zahl außerhalb von double) gibt 0.
[[nodiscard]] double ZahlLesen(std::string_view text);
// Dasselbe; gelesen erfährt, wie viele Zeichen des Textes zur Zahl gehörten (0 ohne Zahl).
[[nodiscard]] double ZahlLesen(std::string_view text, std::size_t &gelesen);
