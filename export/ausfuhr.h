// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Ausfuhr von quarn.dat für andere Programme: aus einem Stand je Datei, ganz gelesen
// (DatenSchnappschuss, persistence/lesen.h), als CSV für eine deutsche Tabellenkalkulation, als
// JSON oder als Arbeitsmappe (xlsx). Alle drei geben dasselbe: Person, Jahr, Monat und seinen
// Zustand, für jeden Tag Datum, Wochentag, Art und die drei Einträge, wie "Berechn." sie liest,
// und die acht Ergebnisse, wie sie zuletzt berechnet wurden. Wo ein gespeicherter Text anders
// dasteht als sein Wert, steht er daneben, und wo "Berechn." ihn anders liest als ein Mensch, der
// Hinweis der Stempelkarte (timecard/lesart.h). Gerechnet wird nichts neu.

#include "store/gleitzeitdaten.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Eine gelesene Datendatei: der Name, unter dem sie gegeben wurde, und ihr Stand.
struct TAusfuhrDatei {
    std::string Name;
    TGleitzeitDaten Daten;
};

enum class TMonatsZustand {
    Leer, // kein Eintrag und kein Ergebnis
    Berechnet, // die Ergebnisse sind die, die "Berechn." jetzt schriebe
    Veraltet, // Einträge oder Arbeitszeit haben sich seit dem letzten "Berechn." geändert
};
[[nodiscard]] const char *ZustandText(TMonatsZustand zustand); // "leer", "berechnet", "veraltet"

// Ein Feld der Karte, wie die Ausfuhr es gibt.
struct TAusfuhrWert {
    std::string Text; // der gespeicherte Text, UTF-8, ohne führende Leerzeichen
    std::optional<double> Zahl; // Stunden, wie "Berechn." sie liest oder schrieb; sonst leer
    std::optional<int> Minuten; // eine Uhrzeit in Minuten nach Mitternacht, wie gelesen
    std::string Hinweis; // was "Berechn." anders liest als ein Mensch; sonst leer
    [[nodiscard]] std::string WertText() const; // "8.25" oder "7:30", leer ohne Wert
    // Der gespeicherte Text, wo er etwas anderes sagt als der Wert (ein Code, ein anders gelesener
    // Eintrag, ein Text ohne Zahl); sonst leer.
    [[nodiscard]] bool TextDabei() const;
};

struct TAusfuhrTag {
    int Tag = 0; // 1..31
    std::optional<std::array<int, 3>> Datum; // Jahr, Monat, Tag; leer hinter dem Monatsende
    std::string Wochentag; // "Montag"; leer hinter dem Monatsende
    std::string Art; // "Stempeltag", "Urlaub", … (TagesArtText)
    TAusfuhrWert Beginn;
    TAusfuhrWert Ende;
    TAusfuhrWert Stunden; // nur an Tagen, deren Stunden zählen (Stempeltag, H, E), mit Zahl
};

// Die acht Ergebnisfelder in der Reihenfolge der Karte, mit ihrem Namen in JSON und ihrer
// Beschriftung auf der Karte.
struct TErgebnisName {
    const char *Schluessel; // "GazFolgemonat"
    const char *Beschriftung; // "GAZ Folgemonat"
};
extern const std::array<TErgebnisName, 8> ErgebnisNamen;

struct TAusfuhrMonat {
    const TAusfuhrDatei *Datei = nullptr;
    int Jahr = 0;
    int Monat = 0; // 1..12
    TMonatsZustand Zustand = TMonatsZustand::Leer;
    std::array<TAusfuhrTag, 31> Tage;
    std::array<TAusfuhrWert, 8> Ergebnisse; // wie ErgebnisNamen
    // Alle Hinweise des Monats: "Tag 5, Beginn: „7,45“ wird als 7:00 gelesen – …".
    [[nodiscard]] std::vector<std::string> Hinweise() const;
};

// Der Name einer Datei als UTF-8: wie er ist, wenn er gültiges UTF-8 ist.
[[nodiscard]] std::string DateiNameUtf8(const std::string &name);

// Ein Monat (0..11) einer Datei, wie die Ausfuhr ihn gibt.
[[nodiscard]] TAusfuhrMonat MonatAusfuehren(const TAusfuhrDatei &datei, int monat);

// monat 0..11 gibt diesen Monat, -1 alle zwölf; je Datei und Monat eine Zeile oder ein Eintrag.
// CSV: UTF-8 mit Byte-Order-Mark, Semikolon als Trenner, Texte in Anführungszeichen, Zahlen mit
// Dezimalkomma und zwei Stellen, Uhrzeiten H:MM, Datum JJJJ-MM-TT, CRLF.
[[nodiscard]] std::string AlsCsv(const std::vector<TAusfuhrDatei> &dateien, int monat);
// JSON: UTF-8, Zahlen als Zahlen, null für leere Felder; "Version" sagt, welche Form.
[[nodiscard]] std::string AlsJson(const std::vector<TAusfuhrDatei> &dateien, int monat);
// Eine Arbeitsmappe: ein Blatt je Monat mit den Personen nebeneinander und das Blatt „Jahr“ mit
// den Ergebnissen jedes Monats. Liefert false und einen ganzen Satz in fehler, wenn sie sich
// nicht schreiben lässt (export/ausfuhr_xlsx.cpp).
[[nodiscard]] bool AlsXlsx(
    const std::vector<TAusfuhrDatei> &dateien, int monat, std::string &mappe, std::string &fehler);

// Die Form der JSON-Ausgabe; steigt, wenn ein Feld seine Bedeutung ändert oder wegfällt.
inline constexpr int JsonVersion = 2;
