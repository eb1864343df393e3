// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Teile des Programms außer ihm selbst, etwa der Hilfebetrachter. Gebaut liegen sie neben dem
// Programm, installiert dort, wohin der relative Pfad vom Programm aus führt, wohin auch immer der
// Baum installiert ist. Nie im aktuellen Verzeichnis: dort liegen die Daten.

#include <QString>

// Der absolute Pfad des Teils, oder leer, wenn es an keinem der beiden Orte liegt.
[[nodiscard]] QString ProgrammTeilSuchen(const QString &name, const QString &relativ, bool ausfuehrbar);
