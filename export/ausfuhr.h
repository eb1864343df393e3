// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Ausfuhr von quarn.dat für andere Programme: aus einem Stand der Datei, ganz gelesen
// (DatenSchnappschuss, persistence/lesen.h), CSV für eine deutsche Tabellenkalkulation oder JSON.
// Ausgegeben wird, was die Druckseite zeigt, mit ihren Texten: Person, Monat, die drei Einträge
// jedes Tages und die fünf Ergebnisse der Seite.

#include "store/gleitzeitdaten.h"

#include <string>

// monat 0..11 gibt diesen Monat, -1 alle zwölf.
// CSV: UTF-8 mit Byte-Order-Mark, Semikolon als Trenner, Dezimalkomma in Stundenwerten, CRLF.
[[nodiscard]] std::string AlsCsv(const TGleitzeitDaten &daten, int monat);
// JSON: UTF-8, jeder Feldtext als Zeichenkette, wie er gespeichert ist.
[[nodiscard]] std::string AlsJson(const TGleitzeitDaten &daten, int monat);
