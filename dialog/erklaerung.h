// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Was ein Steuerelement über sich sagt, im Tooltip und als Beschreibung für Vorleser, aus drei
// Teilen, die jeder für sich gesetzt werden: wie sein Eintrag gelesen wird (nur wenn anders, als er
// dasteht), ob sein Wert veraltet ist, und was es ist. Ein Feld mit Lesehinweis trägt dazu eine
// Marke: einen kräftigen Rahmen mit einer Ecke oben rechts, mindestens 3:1 gegen das Feld und das
// Fenster. Die Marke nimmt keine Maus und keinen Fokus und ändert keinen Text.

#include <QString>

class QWidget;

// Was das Steuerelement ist: Bedeutung, Einheit, Tasten.
void ErklaerungSetzen(QWidget *steuerelement, const QString &text);
// Dazu eine kurze Fassung, die ein Vorleser als Beschreibung bekommt, mit dem Zustand in wenigen
// Wörtern ("anders gelesen", was VeraltetSetzen setzte); die lange bleibt im Tooltip und in der Hilfe.
void ErklaerungSetzen(QWidget *steuerelement, const QString &text, const QString &kurz);
// Leer: der Wert gilt.
void VeraltetSetzen(QWidget *steuerelement, const QString &text);
// Was VeraltetSetzen zuletzt setzte; leer, solange der Wert gilt.
[[nodiscard]] QString Veraltet(const QWidget *steuerelement);
// Leer: keine Marke. true, wenn die Marke dabei erst erscheint.
bool LesehinweisSetzen(QWidget *feld, const QString &hinweis);
[[nodiscard]] QString Lesehinweis(const QWidget *feld);
// Die Marke des Feldes, oder nullptr, solange es keine trägt.
[[nodiscard]] QWidget *LeseMarke(const QWidget *feld);

// Wann ein Eintrag geprüft wird: beim Tippen verschwindet oder ändert sich nur eine Marke, die schon
// da ist (ein halb getippter Eintrag wird nicht gemeldet); beim Verlassen des Feldes erscheint eine
// neue und wird angesagt, außer für einen Eintrag, der nur fehlt; beim Öffnen und nach "Berechn."
// gilt alles, und der Dialog sagt es als Ganzes an.
enum class TPruefAnlass { Tippen, Verlassen, Voll };
struct TLesehinweis {
    QString Text; // leer: unauffällig
    bool Fehlt = false;
};
// true, wenn die Marke dabei erscheint.
bool LesehinweisPruefen(QWidget *feld, const TLesehinweis &hinweis, TPruefAnlass anlass);
