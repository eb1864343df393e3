// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Hilfe: die Datei QUARN.HLP an einem Thema öffnen. Der Betrachter gleitzeit-hilfe ist ein
// eigenes Programm; die Anfrage startet ihn losgelöst und kehrt sofort zurück.

#include <QString>

#include "dialog/naht.h"

class QWidget;

inline constexpr int HilfeHauptfenster = 1;
inline constexpr int HilfeMonatsauswahl = 3;
inline constexpr int HilfeStempelkarte = 5;
inline constexpr int HilfeArbeitszeit = 6;
inline constexpr int HilfePerson = 7;
inline constexpr int HilfeJahresuebersicht = 8;

inline const QString HilfeDatei = QStringLiteral("QUARN.HLP");

void HilfeAnfordern(QWidget *besitzer, int thema);

// Der Pfad des Betrachters: neben dem Programm, unter ../libexec/gleitzeit, sonst über PATH.
[[nodiscard]] QString HilfeProgramm();

// Für Tests: statt den Betrachter zu starten, wird die Anfrage hierhin gegeben.
using THilfeNaht = TNaht<struct THilfeMarke, void(QWidget *besitzer, const QString &datei, int thema)>;
inline void HilfeNahtSetzen(THilfeNaht::Funktion naht)
{
    THilfeNaht::Setzen(std::move(naht));
}
