// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Kontrast zweier Farben nach der relativen Leuchtdichte (1:1 bis 21:1), und eine Farbe, die
// gegen einen Grund mindestens so viel Kontrast hat: Text 4,5:1, Rahmen und Marken 3:1.

#include <QColor>

// Die relative Leuchtdichte nach WCAG 2 (sRGB, Schwelle 0,04045), 0 für Schwarz bis 1 für Weiß.
[[nodiscard]] double Leuchtdichte(const QColor &farbe);
[[nodiscard]] double Kontrast(const QColor &a, const QColor &b);
// farbe selbst, wenn sie genügt; sonst so weit zu Schwarz oder Weiß hin gezogen (wohin der Grund
// mehr Abstand hat), bis sie genügt.
[[nodiscard]] QColor MitKontrast(const QColor &farbe, const QColor &grund, double mindestens);
