// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Was ein Vorleser von den Feldern der Dialoge erfährt. Ein TFeldEdit nennt seinen Text mit
// Textläufen, die jedes Zeichen abdecken; sein eigener Name gilt vor einer Beschriftung. Was Qt an
// einem Steuerelement nicht sieht, setzen die Zugriffe hier, bevor es zum ersten Mal etwas meldet:
// dann fragt Qt nach seinem Zugang und behält die Antwort.
//
// Solange ein Fenster noch nicht auf dem Schirm ist, gehen die Meldungen seiner Steuerelemente an
// niemanden: ein Dialog, der beim Aufbau hundert Namen setzt und Felder füllt, schickt so keine
// Flut von Ereignissen, die der Vorleser abarbeiten müsste, bevor er den Fokus nennt.

#include <QAccessible>

class QComboBox;
class QLabel;
class QString;
class QWidget;

// Richtet beides einmal ein; jeder weitere Aufruf tut nichts. Die Zugriffe unten rufen es selbst.
void FeldZugangEinrichten();

// Ein an ein Feld gebundener statischer Text nennt seine Beschriftung als Namen und seinen Wert
// als Text.
void WertZugangSetzen(QLabel *wert);
// Der Text eines Werts, den man mit Tab erreicht. QLabel baut einem Text mit Fokus bei jedem
// setText ein Textdokument (für Auswahl und Verweise mit der Tastatur), das ein Wert nicht braucht
// und das ein Vielfaches des Zeichnens kostet; so entsteht es erst, wenn der Wert den Fokus bekommt.
void WertTextSetzen(QLabel *wert, const QString &text);
// Ein schlichtes QWidget mit dieser Rolle, etwa eine Tabelle um ein Raster von Feldern.
void RolleSetzen(QWidget *flaeche, QAccessible::Role rolle);
// Das Widget zeigt diesen Text als schreibgeschütztes, mehrzeiliges Dokument (die Zeilen einer
// gezeichneten Seite).
void LeseTextSetzen(QWidget *widget, const QString &text);
// Die Schreibmarke in diesem Text: bewegt, meldet sie sich dem Vorleser, der die Zeile, das Wort
// oder das Zeichen an ihr liest.
[[nodiscard]] int LeseCursor(const QWidget *widget);
void LeseCursorSetzen(QWidget *widget, int stelle);
// Wohin die Taste (Links, Rechts, Auf, Ab, Pos1, Ende; mit Strg wortweise, Pos1 und Ende an den
// Anfang und das Ende des Texts) die Schreibmarke bewegt, wie in einem schreibgeschützten
// Dokument; -1 für jede andere Taste.
[[nodiscard]] int LeseCursorBewegt(const QWidget *widget, int taste, bool wortweise);
// Die Auswahlliste heißt "Beschriftung: Wahl".
void AuswahlBeschriftungSetzen(QComboBox *auswahl, const QString &beschriftung);
