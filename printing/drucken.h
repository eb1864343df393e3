// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Drucken der aktuellen Karte (eine Seite je Exemplar) und die Druckereinrichtung. Beide arbeiten
// auf dem einen Drucker des Hauptfensters; seine Wahl gilt bis zum Programmende.

#include "dialog/naht.h"

#include <QString>

class QPrinter;
class QWidget;
struct TGleitzeitDaten;

// Der Name des Auftrags im Drucksystem und der Titel einer PDF-Datei: "Stempelkarte März 2027 –
// Erika Muster", ohne Namen nur Monat und Jahr. Eine Dokumentenverwaltung oder ein Mailanhang zeigt ihn.
[[nodiscard]] QString DruckTitel(const TGleitzeitDaten &daten);
// Wer die Datei gemacht hat, in den Angaben einer PDF-Datei.
inline const QString DruckErsteller = QStringLiteral("Gleitzeit " GLEITZEIT_VERSION);

// So weit bleibt die Seite mindestens vom Papierrand: näher am Rand drucken viele Drucker nicht, und
// eine PDF-Datei wird oft später auf einem solchen gedruckt.
inline constexpr double MindestRandMm = 10.0;
// Rückt den bedruckbaren Bereich auf jeder Seite auf mindestens MindestRandMm ein. Ein Drucker, der
// größere Ränder meldet, behält sie: die ganze Seite rückt dann mit ihnen ein, nichts wird abgeschnitten.
void SeitenRandSichern(QPrinter &drucker);

// Der Ausdruck: übergibt den Drucker an ZeichneStempelkarte, in Druckerpunkten ab der linken
// oberen Ecke des bedruckbaren Bereichs.
class TWindowPrintout
{
public:
    explicit TWindowPrintout(const TGleitzeitDaten &haupt);
    [[nodiscard]] QString Titel() const
    {
        return DruckTitel(m_haupt);
    }
    // Druckt die Seite so oft, wie Exemplare verlangt sind und der Drucker sie nicht selbst macht.
    [[nodiscard]] bool Drucken(QPrinter &drucker) const;

private:
    const TGleitzeitDaten &m_haupt;
};

// Druckdialog (ohne Seitenbereich und Auswahl), dann der Druck; Abbrechen druckt nichts.
void KarteDrucken(QWidget *parent, QPrinter &drucker, const TGleitzeitDaten &daten);
// Wählt Drucker, Papier und Ausrichtung; eine bestätigte Wahl gilt für Druck und Vorschau.
void DruckerEinrichten(QWidget *parent, QPrinter &drucker);

// Ob Druck und Vorschau Ergebnisse zeigen, die "Berechn." jetzt anders schriebe: dann der Satz, den
// Druckdialog und Vorschau neben der Seite zeigen, sonst leer. Gedruckt wird immer, was in der
// Karte steht; nichts hier rechnet die Karte neu.
[[nodiscard]] QString VeraltetHinweis(const TGleitzeitDaten &daten);

// Der Druckdialog auf dem Drucker; true, wenn bestätigt. Für den Druck in eine PDF-Datei schlägt
// er "Stempelkarte-<Monat>.pdf" im aktuellen Verzeichnis vor. Tests setzen hier die Antwort.
bool DruckDialogAusfuehren(QWidget *parent, QPrinter &drucker, const TGleitzeitDaten &daten);
// Der Name, den der Druckdialog für eine PDF-Datei vorschlägt, mit vollem Pfad.
[[nodiscard]] QString PdfVorschlag(const TGleitzeitDaten &daten);
using TDruckDialogNaht = TNaht<struct TDruckDialogMarke, bool(QWidget *parent, QPrinter &drucker)>;
inline void DruckDialogNahtSetzen(TDruckDialogNaht::Funktion naht)
{
    TDruckDialogNaht::Setzen(std::move(naht));
}
