// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Datendatei quarn.dat: fünf Bytes Kopf (3A 00 01 00 00), dann Jahr, AktMonat, Person,
// Karte[0..11] und Arbeitszeit, Zahlen mit dem niederwertigen Byte zuerst, zusammen 8463 Bytes.
// Laden liest nie mehr als diese 8463 Bytes; Speichern ersetzt die Datei erst, wenn die neue
// vollständig auf der Platte ist.

#include "store/gleitzeitdaten.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

class TDateiZugriff;

inline constexpr std::size_t DateiKopfGroesse = 5;
inline constexpr std::size_t DateiGroesse = 8463;
inline constexpr const char *DateiName = "quarn.dat";

// Füllt den Speicher aus dem Inhalt einer Datei: erst die Vorgaben, dann jeder Block, den die
// Bytes ganz enthalten; endet der Inhalt vor Jahr oder AktMonat, wird dieser Wert 0.
// Danach hat jedes Textfeld ein NUL und AktMonat liegt in 0..11.
void DatenAusBytes(TGleitzeitDaten &daten, std::span<const unsigned char> bytes);
[[nodiscard]] std::array<unsigned char, DateiGroesse> DatenInBytes(const TGleitzeitDaten &daten);

enum class TLadeErgebnis {
    Gelesen, // die Datei war da und ist gelesen
    Vorgaben, // keine lesbare normale Datei: Vorgaben
};

// Lädt quarn.dat (oder pfad). Eine Datei, die fehlt, nicht lesbar ist oder keine normale Datei
// ist (Verzeichnis, FIFO, Gerät), gibt die Vorgaben; nichts blockiert.
TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad = DateiName);

struct TSpeicherErgebnis {
    bool Ok = false;
    std::string Grund; // was scheiterte ("Neue Datei anlegen: Keine Berechtigung"), leer bei Erfolg
    std::string Hinweis; // bei Erfolg: was dabei nicht ganz glatt ging; gehört nur ins Protokoll
};

// Schreibt den ganzen Speicher in eine neue Datei im selben Verzeichnis und ersetzt damit die alte
// (bei einem symbolischen Link die Datei, auf die er zeigt). Die neue Datei hat Eigentümer, Gruppe
// und Rechte der alten, bevor ein Byte in ihr steht. Scheitert ein Schritt vor dem Ersetzen, bleibt
// die alte Datei unverändert und die neue wird entfernt. Bytes einer älteren, längeren Datei hinter
// den 8463 Bytes werden in Stücken übernommen. Eine Datei, die der Benutzer nicht schreiben darf,
// wird nie ersetzt. Erlaubt das Verzeichnis keine neue Datei, die alte aber ist beschreibbar,
// werden die 8463 Bytes an ihren Platz geschrieben. Das Ergebnis ist der einzige Weg, auf dem ein
// Scheitern bekannt wird: der Aufrufer meldet es.
[[nodiscard]] TSpeicherErgebnis DatenSpeichern(const TGleitzeitDaten &daten, const std::string &pfad = DateiName);
[[nodiscard]] TSpeicherErgebnis DatenSpeichern(
    const TGleitzeitDaten &daten, const std::string &pfad, TDateiZugriff &zugriff);

// Entfernt Zwischendateien eines Speicherns (.quarn.dat.neu-PID-N), deren Prozess nicht mehr
// läuft: ein Absturz mitten im Speichern ließe sonst eine Kopie des Monats liegen.
void VerwaisteZwischendateienEntfernen(const std::string &pfad = DateiName);

// Die Texte des Meldungsfensters bei einem gescheiterten Speichern.
inline constexpr const char *SpeicherFehlerText = "Fehler beim Speichern der eingegebenen Daten";
inline constexpr const char *SpeicherFehlerTitel = "Disk error";
