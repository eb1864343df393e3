// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Wie "Berechn." einen Eintrag liest, wo das anders ist, als ein Mensch ihn liest. Ohne Hinweis
// bleibt eine Uhrzeit nur in einer der schlichten Formen H, H:MM oder H.MM (Stunden 0 bis 24,
// Minuten 00 bis 59 mit zwei Ziffern, dahinter höchstens "h" oder "Uhr"), ein Tagescode, ein
// leeres Feld, und eine Zahl nur als Dezimalzahl mit höchstens zwei Stellen hinter dem Punkt.
// Jeder andere Eintrag sagt, was gelesen wird: ein Komma, das keine Minuten abtrennt, "1640" ohne
// Doppelpunkt, "0005", "7:5", "7;30", Minuten über 59, Uhrzeiten nach 24:00, "12.345", "1e1", ein
// Ende vor dem Beginn, Tagesstunden unter 0 oder über 24. Gelesen wird mit denselben Funktionen wie in
// der Berechnung (ClassifyDay, DezimalZeit, ZahlLesen); der Hinweis sagt, was gelesen wird und wie
// man es schreibt. Die Einträge sind die Bytes der Felder (Windows-1252), die Hinweise UTF-8.
// Nichts hier ändert einen Eintrag.

#include "store/gleitzeitdaten.h"

#include <string>
#include <string_view>

enum class TBefund {
    Keiner,
    Komma, // ein Komma beendet die Stunden oder die Zahl
    OhneTrenner, // mehr als zwei Ziffern vor dem Trenner: "1640" sind 1640 Stunden
    FuehrendeNullen, // mehr als zwei Ziffern, die Stunden bis 24 ergeben: "0005" ist 5:00
    EineMinutenziffer, // "7:5" ist 7:50
    RestNachUhrzeit, // hinter den zwei Minutenziffern steht mehr: "7:300" ist 7:30
    AndererTrenner, // kein ":" oder "." hinter den Stunden: "7;30", "7h30", "7::30" sind 7:00
    MinutenUeber59,
    NachTagesende, // eine Uhrzeit nach 24:00
    KeineUhrzeit, // ein Ende, das weder mit einer Ziffer noch mit einem Trenner beginnt: 0:00
    KeinTagescode, // weder Uhrzeit noch S, F, O, H, U, K, E: "Berechn." meldet den Tag
    EndeVorBeginn,
    EndeFehlt, // ein Stempeltag ohne Ende: 0:00
    KeineZahl, // kein Zahlentext: 0
    RestNachZahl, // hinter der Zahl steht mehr, das nicht zählt ("7:12" in Dezimalstunden)
    Gerundet, // mehr als zwei Stellen hinter dem Punkt: "12.345" im Übertrag ist 12.35
    AndereZahlform, // eine Zahl, die kein Mensch so liest: "1e1" ist 10
    StundenFehlen, // ein Handeintrag ohne Stunden: 0
    StundenAusserhalb, // die Stunden des Tages liegen unter 0 oder über 24
};

struct TLesart {
    TBefund Befund = TBefund::Keiner;
    std::string Hinweis; // leer bei TBefund::Keiner

    [[nodiscard]] bool Auffaellig() const
    {
        return Befund != TBefund::Keiner;
    }
    // Ein Eintrag, der fehlt: wer gerade tippt, hat ihn vielleicht nur noch nicht geschrieben.
    [[nodiscard]] bool Fehlt() const
    {
        return Befund == TBefund::EndeFehlt || Befund == TBefund::StundenFehlen;
    }
};

struct TTagesLesart {
    TLesart Beginn;
    TLesart Ende;
    TLesart Stunden;
};

// Die drei Einträge eines Tages. Das Ende zählt nur an Stempeltagen, die Stunden an Stempeltagen
// (als Ergebnis) und bei H (als Eintrag); ein Stempeltag mit auffälligem Beginn oder Ende nennt
// seine Stunden dort.
[[nodiscard]] TTagesLesart TagLesen(
    std::string_view beginn, std::string_view ende, std::string_view stunden, const TArbeitszeitDaten &regeln);

enum class TZahlFeld {
    Vormonat, // GAZ Vormonat, Dezimalstunden
    TaeglArbeitszeit, // Dezimalstunden; ohne Zahl rechnet jeder Tag mit 0
    Pause, // Minuten
};
[[nodiscard]] TLesart ZahlFeldLesen(std::string_view text, TZahlFeld feld);
