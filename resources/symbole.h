// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Bilder der Werkzeugleiste und das Programmsymbol, als PNG eingebaut (Qt-Ressource
// :/symbole/, beim Bauen aus den SVG-Zeichnungen gerastert).

class QIcon;
class QString;

// Das Bild eines Befehls der Werkzeugleiste, für 20 × 20 Punkte; auf einem feineren Schirm aus dem
// doppelt so feinen Bild verkleinert.
[[nodiscard]] QIcon LeistenBild(const QString &name);
// Das Symbol für die Fenster des Programms.
[[nodiscard]] QIcon ProgrammSymbol();
