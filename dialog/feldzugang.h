// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Was ein Vorleser von den Feldern der Dialoge erfährt. Ein TFeldEdit nennt seinen Text mit
// Textläufen, die jedes Zeichen abdecken (Qts eigene Antwort für Edits ist ein leerer Lauf, und ein
// Vorleser, der die Läufe aneinanderfügt, verliert dann ein Zeichen); sein eigener Name gilt vor
// einer Beschriftung. Ein gebundener statischer Text (Eigenschaft "gleitzeitWert") nennt seine
// Beschriftung als Namen und seinen Wert als Text. Ein schlichtes QWidget mit der Eigenschaft
// "gleitzeitRolle" (ein QAccessible::Role) hat diese Rolle, etwa als Tabelle um ein Raster von Feldern.
// Ein Widget mit "gleitzeitText" zeigt diesen Text als schreibgeschütztes Dokument (die Zeilen einer
// gezeichneten Seite); eine Auswahlliste mit "gleitzeitBeschriftung" heißt "Beschriftung: Wahl".
//
// Solange ein Fenster noch nicht auf dem Schirm ist, gehen die Meldungen seiner Steuerelemente an
// niemanden: ein Dialog, der beim Aufbau hundert Namen setzt und Felder füllt, schickt so keine
// Flut von Ereignissen, die der Vorleser abarbeiten müsste, bevor er den Fokus nennt.

// Richtet beides einmal ein; jeder weitere Aufruf tut nichts.
void FeldZugangEinrichten();
