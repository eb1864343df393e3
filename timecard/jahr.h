// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Das Jahr der zwölf Karten, ohne Fenster: in welchem Stand ein Monat ist, wo die Kette der
// Überträge bricht, der zuletzt berechnete Monat, und der Beginn eines neuen Jahres im Speicher.

#include "store/gleitzeitdaten.h"

#include <cstdint>

enum class TMonatsStand {
    Leer, // keine Tageseinträge und keine Ergebnisse
    NichtBerechnet, // Einträge, aber kein GAZ Folgemonat
    Berechnet, // die Ergebnisse passen zu Einträgen und Arbeitszeit
    Veraltet, // Ergebnisse stehen da, "Berechn." schriebe andere
};

[[nodiscard]] TMonatsStand MonatsStand(const TMonatsKarte &karte, const TArbeitszeitDaten &regeln);

// Bricht die Kette vor monat (0..11)? Ja, wenn der Vormonat (für Januar der Dezember derselben
// Datei) einen GAZ Folgemonat hat, der Monat nicht leer ist und sein GAZ Vormonat einen anderen
// Wert nennt.
[[nodiscard]] bool KetteBricht(const TGleitzeitDaten &daten, int monat);

// Der späteste Monat mit einem GAZ Folgemonat, oder -1.
[[nodiscard]] int LetzterBerechneterMonat(const TGleitzeitDaten &daten);

// Leert die zwölf Karten (Tageseinträge, Stunden und Ergebnisse) und macht jahr zum Jahr; Person,
// Arbeitszeit und der aktuelle Monat bleiben. Januars GAZ Vormonat bekommt den GAZ Folgemonat des
// Dezembers, wenn der berechnet ist und nicht veraltet; true dann, sonst bleibt er leer.
bool NeuesJahrBeginnen(TGleitzeitDaten &daten, std::int16_t jahr);
