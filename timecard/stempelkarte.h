// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Dialog "Stempelkarte" auf der Karte des aktuellen Monats: 31 Tage mit je drei Einträgen,
// der Übertrag aus dem Vormonat und die Ergebnisse. Die Karte selbst ist der Übertragungspuffer;
// "Berechn." rechnet und schreibt in sie, auch wenn der Dialog danach abgebrochen wird.

#include "dialog/transferdialog.h"

#include <QEvent>

#include <vector>

class QLabel;
class TFeldEdit;
struct TGleitzeitDaten;
struct TMonatsKarte;

class TStempelkarte : public TTransferDialog
{
    Q_OBJECT
public:
    TStempelkarte(QWidget *parent, TGleitzeitDaten &daten);

public slots:
    void CmBerechnen();

signals:
    // "Berechn." hat Einträge und Ergebnisse in die Karte geschrieben. Das Signal kommt aus der
    // Ereignisschleife, wenn die Karte die Ergebnisse gezeichnet hat.
    void Berechnet();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    // Eine Eingabe seit dem letzten "Berechn." (oder seit dem Öffnen): die gerechneten Werte
    // erscheinen grau, bis wieder gerechnet ist. Was in der Karte steht, bleibt.
    void Geaendert();
    void VeraltetZeigen();
    void AlsVeraltetZeigen(QWidget *wert, bool veraltet);
    static QEvent::Type NachDemZeichnen();
    void BerechnetMelden();

    TGleitzeitDaten &m_daten;
    TMonatsKarte &m_karte;
    TFeldEdit *m_tage[31][3] = {};
    std::vector<QLabel *> m_ergebnisse;
    bool m_veraltet = false;
    bool m_berechnetMelden = false; // beim nächsten Zeichnen
};
