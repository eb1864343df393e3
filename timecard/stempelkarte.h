// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Dialog "Stempelkarte" auf der Karte des aktuellen Monats: 31 Tage mit je drei Einträgen,
// der Übertrag aus dem Vormonat und die Ergebnisse. Die Karte selbst ist der Übertragungspuffer;
// "Berechn." rechnet und schreibt in sie, auch wenn der Dialog danach abgebrochen wird.

#include "dialog/erklaerung.h"
#include "dialog/naht.h"
#include "dialog/transferdialog.h"
#include "timecard/kalender.h"
#include "timecard/kartenvorlage.h"

#include <QDateTime>
#include <QEvent>
#include <QFont>
#include <QPalette>

#include <array>
#include <bitset>
#include <vector>

class QLabel;
class TFeldEdit;
struct TGleitzeitDaten;
struct TMonatsKarte;

// Für Tests: die Uhr, aus der Strg+J die Uhrzeit und die Karte den heutigen Tag nimmt; ohne sie
// die Ortszeit des Systems.
using TUhrNaht = TNaht<struct TUhrMarke, QDateTime()>;
inline void UhrNahtSetzen(TUhrNaht::Funktion uhr)
{
    TUhrNaht::Setzen(std::move(uhr));
}

// Strg+J trägt in Beginn oder Ende die Uhrzeit ein, in "GAZ Vormonat" den Übertrag des Vormonats;
// Strg+L springt zum Beginn des heutigen Tages, wenn die Karte die des laufenden Monats ist. Beide
// Tasten belegt weder das Edit (unter X11 nutzt es Strg+D, Strg+E, Strg+K und Strg+U) noch eine der
// Standardtasten von Qt noch eine gängige Eingabemethode.
inline constexpr QKeyCombination JetztTaste { Qt::CTRL, Qt::Key_J };
inline constexpr QKeyCombination HeuteTaste { Qt::CTRL, Qt::Key_L };

class TStempelkarte : public TTransferDialog
{
    Q_OBJECT
public:
    // land: dessen Feiertage die Karte zeigt und einträgt.
    TStempelkarte(QWidget *parent, TGleitzeitDaten &daten, TBundesland land = TBundesland::Keins);
    // Beim Abbau verliert ein Feld den Fokus und meldet sich fertig: dann prüft niemand mehr.
    ~TStempelkarte() override;

public slots:
    void CmBerechnen();
    // "S und E eintragen": S in den leeren Beginn jedes Samstags und Sonntags, E in den jedes
    // Feiertags; wie getippt, nie über einen Eintrag, und angesagt.
    void CmFreieTageEintragen();

signals:
    // "Berechn." hat Einträge und Ergebnisse in die Karte geschrieben. Das Signal kommt aus der
    // Ereignisschleife, wenn die Karte die Ergebnisse gezeichnet hat.
    void Berechnet();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Beim ersten Zeigen: rechnet die Karte in eine Kopie und zeigt die Ergebnisse als veraltet,
    // wenn sie davon abweichen; markiert, was anders gelesen wird, als es dasteht, und setzt den
    // Titel mit dem Zustand.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Ein Steuerelement der Vorlage, an seinem Feld der Karte.
    QWidget *TeilBauen(int zeile);
    // Die Tage als Tabelle für Vorleser, mit Rahmen und Linien als Zierde darin.
    void TageTabelleBauen();
    // Der Rahmen, der zeigt, welcher Wert den Fokus hat.
    void FokusRahmenBauen();
    // Tooltip und kurze Beschreibung jedes Teils, nach den Knöpfen.
    void ErklaerungenSetzen();
    // Eine Eingabe seit dem letzten "Berechn." (oder seit dem Öffnen): die gerechneten Werte
    // erscheinen grau, bis wieder gerechnet ist. Was in der Karte steht, bleibt.
    void Geaendert();
    void VeraltetZeigen();
    struct TVeraltetAussehen {
        QPalette farben;
        QFont schrift;
    };
    void AlsVeraltetZeigen(int zeile, bool veraltet, const TVeraltetAussehen &aussehen);
    static QEvent::Type NachDemZeichnen();
    void BerechnetMelden();
    // Strg+J und Strg+L. Eingetragen wird über das Edit selbst, wie getippt: Prüfer, Rückgängig,
    // textEdited und die Ereignisse für Vorleser laufen wie bei einer Eingabe.
    void JetztEintragen();
    void ZuHeute();
    void Hinweisen(QWidget *wo, const QString &text);
    // Die Marken eines Tages und des Übertrags; true, wenn dabei eine erscheint. In auffaellig
    // kommen die Namen der Felder, deren Eintrag anders gelesen wird, als er dasteht.
    bool TagPruefen(int tag, TPruefAnlass anlass, QStringList *auffaellig = nullptr);
    bool VormonatPruefen(TPruefAnlass anlass, QStringList *auffaellig = nullptr);
    // Prüft alle Einträge; liefert die Ansage, welche auffallen (und beim Öffnen, ob veraltet).
    [[nodiscard]] QString AllesPruefen();
    // Titel: "Stempelkarte Januar 2027 – nicht neu berechnet, 2 Einträge anders gelesen".
    void TitelSetzen();
    [[nodiscard]] QString VeraltetWort() const;
    // Sagt an jedem gerechneten Wert, ob "Berechn." ihn gekürzt schrieb.
    void KuerzungZeigen();
    [[nodiscard]] bool ClassifyDayText(int zeile) const;

    TGleitzeitDaten &m_daten;
    TMonatsKarte &m_karte;
    TKartenMonat m_kalender; // Wochentage und Feiertage der Karte
    std::array<TTagesAnzeige, 31> m_tagesAnzeige; // wie jede Tageszeile erscheint
    std::array<QWidget *, KartenTeilAnzahl> m_teile {}; // je Zeile der Vorlage
    std::bitset<KartenTeilAnzahl> m_zeigtVeraltet; // je Zeile: zeigt sich veraltet
    std::bitset<KartenTeilAnzahl> m_zeigtGekuerzt; // je Zeile: sagt, dass der Wert gekürzt ist
    std::bitset<3 * 31 + 1> m_markiert; // je Eintrag (Tag mal drei und Spalte, dann der Übertrag): trägt eine Marke
    bool m_nieBerechnet = false; // ohne Ergebnisse geöffnet und seitdem nicht berechnet
    class QFocusFrame *m_fokusRahmen = nullptr;
    QMetaObject::Connection m_fokusVerbindung;
    TFeldEdit *m_tage[31][3] = {};
    TFeldEdit *m_vormonat = nullptr;
    int m_heute = -1; // der heutige Tag 0..30, wenn die Karte die des laufenden Monats ist
    QWidget *m_tageTabelle = nullptr;
    std::vector<QLabel *> m_ergebnisse;
    std::vector<QLabel *> m_werte; // Kopf und Ergebnisse: nehmen den Fokus, sobald die Karte aktiv ist
    bool m_werteErreichbar = false;
    bool m_veraltet = false;
    bool m_berechnetMelden = false; // beim nächsten Zeichnen
    bool m_gezeigt = false;
};
