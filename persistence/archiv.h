// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Kopie eines abgeschlossenen Jahres neben der Datendatei (quarn-2026.dat): Byte für Byte die
// Datei, wie sie die Bindung hält, ganz auf der Platte, bevor sich am Speicher etwas ändert. Sie
// entsteht ohne Namen und bekommt ihren erst, wenn sie vollständig ist; ein Name, unter dem schon
// etwas steht, wird nie ersetzt. Ein Abbruch an jeder Stelle lässt also keine halbe Kopie zurück.

#include "persistence/datendatei.h"

#include <string>

// Der Name, den die Kopie des Jahres jahr bekommt: der Name der Datendatei mit "-jahr" vor der
// Endung (quarn.dat gibt quarn-2026.dat).
// Mit zahl ab 2 danach "-zahl" (quarn-2026-2.dat).
[[nodiscard]] std::string ArchivName(const TDateiBindung &bindung, int jahr, int zahl = 1);
// Der erste dieser Namen, unter dem im Verzeichnis der Bindung nichts steht.
[[nodiscard]] std::string FreierArchivName(const TDateiBindung &bindung, int jahr);

enum class TArchivErgebnis {
    Angelegt, // die Kopie steht unter dem Namen und ist auf der Platte
    Vorhanden, // unter dem Namen steht schon etwas; nichts ist angelegt
    Ungueltig, // kein Name einer Datei in diesem Verzeichnis (leer, mit "/", "." oder "..")
    Fehler, // grund sagt, was scheiterte; nichts ist angelegt
};

// Kopiert die Datei der Bindung unter name in ihr Verzeichnis, mit ihren Rechten (ohne Schreibrecht
// für andere als den Eigentümer), und macht Datei und Verzeichnis dauerhaft (fsync).
[[nodiscard]] TArchivErgebnis ArchivAnlegen(const TDateiBindung &bindung, const std::string &name, std::string &grund);
