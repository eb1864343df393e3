// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/kontrast.h"

#include <algorithm>
#include <cmath>

// Measures how far apart two colours are in brightness and shifts a colour until it stands out
// enough. MitKontrast relies on Kontrast for each candidate, and Kontrast on Leuchtdichte for both
// colours.
double Leuchtdichte(const QColor &farbe)
{
    const auto kanal = [](double wert) {
        return wert <= 0.04045 ? wert / 12.92 : std::pow((wert + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = farbe.toRgb();
    return 0.2126 * kanal(rgb.redF()) + 0.7152 * kanal(rgb.greenF()) + 0.0722 * kanal(rgb.blueF());
}

double Kontrast(const QColor &a, const QColor &b)
{
    const double hell = std::max(Leuchtdichte(a), Leuchtdichte(b));
    const double dunkel = std::min(Leuchtdichte(a), Leuchtdichte(b));
    // Sorting first makes the argument order irrelevant and the result at least 1; white on black
    // gives 1.05 / 0.05 = 21.
    return (hell + 0.05) / (dunkel + 0.05);
}

QColor MitKontrast(const QColor &farbe, const QColor &grund, double mindestens)
{
    if (Kontrast(farbe, grund) >= mindestens)
        return farbe;
    const QColor ziel =
        Kontrast(Qt::black, grund) >= Kontrast(Qt::white, grund) ? QColor(Qt::black) : QColor(Qt::white);
    const QColor von = farbe.toRgb();
    // Step 1 mixes in 5 percent of the target and step 20 all of it, so the first hit stays
    // closest to the original colour.
    for (int schritt = 1; schritt <= 20; ++schritt) {
        const double anteil = schritt / 20.0;
        const QColor gemischt = QColor::fromRgbF(static_cast<float>(von.redF() + (ziel.redF() - von.redF()) * anteil),
            static_cast<float>(von.greenF() + (ziel.greenF() - von.greenF()) * anteil),
            static_cast<float>(von.blueF() + (ziel.blueF() - von.blueF()) * anteil));
        if (Kontrast(gemischt, grund) >= mindestens)
            return gemischt;
    }
    // Reached when even pure black or white misses the minimum, so callers may get less contrast
    // than they asked for.
    return ziel;
}
