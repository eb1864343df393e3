// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Ansagen für Vorleser: ein Text, den die Hilfstechnik sofort spricht, ohne dass der Fokus
// wandert oder am Schirm etwas erscheint. Das Fenster von bezug trägt ihn als Benachrichtigung,
// bei einem Dialog das Fenster, über dem er steht; ein Vorleser liest sie vor, sobald sie erscheint.

class QString;
class QWidget;

void Ansagen(QWidget *bezug, const QString &text);

// Ein Hinweis an einem Steuerelement: ein Tooltip darunter und dieselbe Ansage (den Tooltip liest
// kein Vorleser vor). Das Steuerelement behält ihn, bis der nächste kommt.
void Hinweisen(QWidget *wo, const QString &text);
// Der letzte Hinweis des Steuerelements, oder leer.
[[nodiscard]] QString LetzterHinweis(const QWidget *wo);
