// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Monatsberechnung der Stempelkarte, ohne Fenster: Tagesarten erkennen, Tagesstunden
// abzüglich der Pausen, Arbeits-, Soll- und bezahlte Fehlstunden und der Übertrag in den
// Folgemonat. Der Dialog bringt vorher die Texte in die Karte und zeigt sie danach wieder.

#include "store/gleitzeitdaten.h"

#include <functional>
#include <span>
#include <string>

class DezimalZeit;

enum class TTagesArt {
    Leer,
    Stempeltag, // Beginn mit einer Ziffer: Uhrzeiten
    Wochenende, // S
    Freischicht, // F
    UnbezUrlaub, // O
    Handeintrag, // H
    Urlaub, // U
    Krank, // K
    Feiertag, // E
    Ungueltig,
};

// Erkennt die Art eines Tages am ersten Eintrag und schreibt dessen Buchstaben a–z (ab den
// führenden Leerzeichen) im Feld selbst groß.
TTagesArt ClassifyDay(std::span<char> beginn);

// Der Text des Meldungsfensters für einen ungültigen Tag (1..31).
[[nodiscard]] std::string UngueltigerTagText(int tag);

// Zeigt die Meldung zu einem ungültigen Tag und kehrt zurück, wenn der Benutzer sie geschlossen hat.
using TTagMelder = std::function<void(int tag, const std::string &text)>;

// Schritte 1, 3 und 4 von "Berechn.": liest die Regeln, rechnet jeden Tag, meldet ungültige
// Tage in Tagesreihenfolge und schreibt Tagesstunden und die acht Ergebnisse in die Karte.
void KarteBerechnen(TMonatsKarte &karte, const TArbeitszeitDaten &regeln, const TTagMelder &melden);

// Schreibt einen Stundenwert als Text in ein Feld: zwei Nachkommastellen, wenn sie passen, sonst
// weniger, und "######", wenn nicht einmal die ganze Zahl passt.
void StundenSchreiben(std::span<char> feld, const DezimalZeit &wert);
