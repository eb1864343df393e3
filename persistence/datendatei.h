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
// Das erste Byte des Kopfes. Beginnt eine Datei mit einem anderen Byte, hat sie keinen Kopf, und
// die Felder beginnen bei Byte 0.
inline constexpr unsigned char KopfMarke = 0x3A;
inline constexpr std::size_t DateiGroesse = 8463;
inline constexpr const char *DateiName = "quarn.dat";
// Die Kopie neben der Datei, solange sie an Ort und Stelle geschrieben wird.
inline constexpr const char *SicherungsEndung = "~";

// Füllt den Speicher aus dem Inhalt einer Datei: erst die Vorgaben, dann jeder Block, den die
// Bytes ganz enthalten; endet der Inhalt vor Jahr oder AktMonat, wird dieser Wert 0.
// Danach hat jedes Textfeld ein NUL und AktMonat liegt in 0..11.
void DatenAusBytes(TGleitzeitDaten &daten, std::span<const unsigned char> bytes);
[[nodiscard]] std::array<unsigned char, DateiGroesse> DatenInBytes(const TGleitzeitDaten &daten);
// Wie viele der Bytes vom Anfang einer Datei ihr Kopf einnimmt: 5, ohne Kopfmarke 0, und nie mehr,
// als da sind.
[[nodiscard]] std::size_t KopfLaenge(std::span<const unsigned char> bytes);

// Das Verzeichnis eines Pfades: "." ohne Schrägstrich, "/" für einen Pfad direkt darunter.
[[nodiscard]] std::string Verzeichnis(const std::string &pfad);

enum class TLadeErgebnis {
    Gelesen, // die Datei war da und ist gelesen
    Vorgaben, // es gibt keine Datei: Vorgaben
    Unlesbar, // die Datei ist da, ließ sich aber nicht lesen: Vorgaben, und sie wird nie ersetzt
};

// Lädt quarn.dat (oder pfad). Nur eine fehlende Datei gibt still die Vorgaben. Eine, die sich
// nicht öffnen oder nicht ganz lesen lässt oder keine normale Datei ist (Verzeichnis, FIFO,
// Gerät), gibt Unlesbar und in grund, woran es lag; der Speicher hat dann die Vorgaben. Nichts
// blockiert.
TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad, std::string &grund);
TLadeErgebnis DatenLaden(TGleitzeitDaten &daten, const std::string &pfad = DateiName);

// Folgt symbolischen Links von pfad bis zur Datei selbst (auch wenn sie noch fehlt). Einem Link in
// einem Verzeichnis, in das jeder schreiben darf und das nur dem Eigentümer das Löschen erlaubt
// (/tmp), wird nur gefolgt, wenn er uns oder root gehört: einen fremden könnte dort jeder gelegt
// haben, um uns eine andere Datei überschreiben zu lassen.
[[nodiscard]] bool DateiZielFinden(const std::string &pfad, std::string &ziel, std::string &grund);

struct TSpeicherErgebnis {
    bool Ok = false;
    std::string Grund; // was scheiterte ("Neue Datei anlegen: Keine Berechtigung"), leer bei Erfolg
    std::string Hinweis; // bei Erfolg: was dabei nicht ganz glatt ging; gehört nur ins Protokoll
};

// Schreibt den ganzen Speicher in eine neue Datei im selben Verzeichnis und ersetzt damit die alte
// (bei einem symbolischen Link die Datei, auf die er zeigt). Die neue Datei hat Eigentümer, Gruppe,
// Rechte, ACL und erweiterte Attribute der alten, bevor ein Byte in ihr steht. Scheitert ein
// Schritt vor dem Ersetzen, bleibt die alte Datei unverändert und die neue wird entfernt. Bytes
// einer älteren, längeren Datei hinter den 8463 Bytes übernimmt der Kern, Löcher bleiben Löcher.
// Eine Datei, die der Benutzer nicht schreiben darf oder in deren Rechten für niemanden ein
// Schreibrecht steht (auch für root nicht), wird nie ersetzt.
//
// Was eine neue Datei der alten nicht mitgeben könnte, behält die alte, indem die 8463 Bytes an
// ihren Platz geschrieben werden: weitere harte Links, ein Eigentümer oder eine Gruppe, die wir
// nicht vergeben dürfen, ein Attribut, das sich nicht übertragen lässt, oder ein Verzeichnis, das
// keine neue Datei erlaubt. Davor entsteht neben ihr eine vollständige Kopie (quarn.dat~), sicher
// auf der Platte, danach wird sie wieder entfernt; nur wo das Verzeichnis keine Datei erlaubt,
// geht es ohne sie.
//
// Andere Programme, die quarn.dat nur lesen, nehmen dafür eine Lesesperre über die ganze Datei
// (fcntl F_OFD_SETLKW, F_RDLCK) auf dem Deskriptor, durch den sie lesen: so sehen sie die alten
// oder die neuen Bytes, nie ein Gemisch. Beim Ersetzen sorgt das Umbenennen dafür, beim Schreiben
// an Ort und Stelle hält DatenSpeichern eine Schreibsperre derselben Art (F_OFD_SETLK, F_WRLCK,
// ganze Datei) auf dem Deskriptor, durch den es schreibt, bis die Bytes auf der Platte sind. Auf
// einen Leser wartet es höchstens zwei Sekunden; ein Leser hält seine Sperre also nur kurz.
// Die Leseseite ist DatenSchnappschuss (persistence/lesen.h).
//
// Das Ergebnis ist der einzige Weg, auf dem ein Scheitern bekannt wird: der Aufrufer meldet es.
[[nodiscard]] TSpeicherErgebnis DatenSpeichern(const TGleitzeitDaten &daten, const std::string &pfad = DateiName);
[[nodiscard]] TSpeicherErgebnis DatenSpeichern(
    const TGleitzeitDaten &daten, const std::string &pfad, TDateiZugriff &zugriff);

// Entfernt Zwischendateien eines Speicherns (.quarn.dat.neu-PID-N), deren Prozess nicht mehr
// läuft: ein Absturz mitten im Speichern ließe sonst eine Kopie des Monats liegen.
void VerwaisteZwischendateienEntfernen(const std::string &pfad = DateiName);

// Die Texte des Meldungsfensters bei einem gescheiterten Speichern.
inline constexpr const char *SpeicherFehlerText = "Fehler beim Speichern der eingegebenen Daten";
inline constexpr const char *SpeicherFehlerTitel = "Disk error";
