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
#include <string_view>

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

// Wie "Berechn." die Zahlen der Karte und der Regeln liest: die tägliche Arbeitszeit und der
// Übertrag auf zwei Stellen, die Stunden eines Handeintrags voll genau.
[[nodiscard]] DezimalZeit TaeglicheStunden(const TArbeitszeitDaten &regeln);
[[nodiscard]] DezimalZeit HandStunden(std::string_view stunden);
[[nodiscard]] DezimalZeit VormonatStunden(std::string_view vormonat);
// Die Pausen eines Stempeltages in Stunden: (Vesperpause + Mittagspause) / 60.
[[nodiscard]] DezimalZeit PausenStunden(const TArbeitszeitDaten &regeln);
// Die Stunden eines Stempeltages: (Ende − Beginn) − Pausen, beide als Uhrzeit gelesen.
[[nodiscard]] DezimalZeit StempelStunden(std::string_view beginn, std::string_view ende, const DezimalZeit &pausen);

// Schritte 1, 3 und 4 von "Berechn.": liest die Regeln, rechnet jeden Tag, meldet ungültige
// Tage in Tagesreihenfolge und schreibt Tagesstunden und die acht Ergebnisse in die Karte.
void KarteBerechnen(TMonatsKarte &karte, const TArbeitszeitDaten &regeln, const TTagMelder &melden);

// Rechnet die Karte in eine Kopie, ohne Meldungen: true, wenn "Berechn." jetzt andere Tagesstunden
// oder Ergebnisse schriebe, als in der Karte stehen. Die Karte selbst bleibt, wie sie ist.
[[nodiscard]] bool ErgebnisseVeraltet(const TMonatsKarte &karte, const TArbeitszeitDaten &regeln);

// Schreibt einen Stundenwert als Text in ein Feld: zwei Nachkommastellen, wenn sie passen, sonst
// weniger, und "######", wenn nicht einmal die ganze Zahl passt.
void StundenSchreiben(std::span<char> feld, const DezimalZeit &wert);
