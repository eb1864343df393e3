// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Ausfuhr von quarn.dat für andere Programme: ein Stand der Datei, ganz gelesen, und daraus
// CSV für eine deutsche Tabellenkalkulation oder JSON. Ausgegeben wird, was die Druckseite zeigt,
// mit ihren Texten: Person, Monat, die drei Einträge jedes Tages und die fünf Ergebnisse der Seite.

#include "store/gleitzeitdaten.h"

#include <span>
#include <string>

// Liest pfad auf einmal unter einer Lesesperre (F_OFD_SETLKW, F_RDLCK, die ganze Datei): wer die
// Datei an ihrem Platz schreibt, hält dabei die Schreibsperre, und ein Ersetzen über eine neue
// Datei trifft den einmal geöffneten Deskriptor nicht. Wartet höchstens warteSekunden auf die
// Sperre. Schreibt nie. Bei einem Fehler steht in fehler ein ganzer deutscher Satz.
[[nodiscard]] bool DatenSchnappschuss(
    const std::string &pfad, TGleitzeitDaten &daten, std::string &fehler, unsigned warteSekunden = 10);

// monat 0..11 gibt diesen Monat, -1 alle zwölf.
// CSV: UTF-8 mit Byte-Order-Mark, Semikolon als Trenner, Dezimalkomma in Stundenwerten, CRLF.
[[nodiscard]] std::string AlsCsv(const TGleitzeitDaten &daten, int monat);
// JSON: UTF-8, jeder Feldtext als Zeichenkette, wie er gespeichert ist.
[[nodiscard]] std::string AlsJson(const TGleitzeitDaten &daten, int monat);
