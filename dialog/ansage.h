// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Ansagen für Vorleser: ein Text, den die Hilfstechnik sofort spricht, ohne dass der Fokus
// wandert oder am Schirm etwas erscheint. Das Fenster von bezug trägt ihn als Benachrichtigung,
// bei einem Dialog das Fenster, über dem er steht; ein Vorleser liest sie vor, sobald sie erscheint.

class QString;
class QWidget;

void Ansagen(QWidget *bezug, const QString &text);
