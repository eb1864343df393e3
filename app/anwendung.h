// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Das Anwendungsobjekt "Gleitzeit": lädt Qts deutsche Übersetzungen, nimmt die Sperre der
// Datendatei, baut das Hauptfenster (das dabei quarn.dat lädt und das Info-Fenster zeigt) und
// zeigt es maximiert. Auf SIGTERM, SIGHUP und SIGINT speichert es und endet.

#include "dialog/meldung.h"

#include <QApplication>

#include <memory>
#include <string>

class QTranslator;
class TDateiSperre;
class TFensterVerlust;
class THauptWindow;
class TSignalEnde;

class TAnwendung : public QApplication, public TMeldungsAnwendung
{
    Q_OBJECT
public:
    TAnwendung(int &argc, char **argv);
    ~TAnwendung() override;

    void InitMainWindow();
    [[nodiscard]] THauptWindow *Hauptfenster() const
    {
        return m_haupt.get();
    }
    // Die Datendatei: quarn.dat, oder die eine, die die Befehlszeile nennt. false bei einer
    // unbekannten Option oder mehr als einer Datei; fehler sagt es dann.
    [[nodiscard]] bool ArgumenteLesen(QString &fehler);
    [[nodiscard]] const std::string &DateiPfad() const
    {
        return m_pfad;
    }
    // Nimmt die Sperre der Datendatei. Hält sie ein anderes laufendes Gleitzeit, sagt es das und
    // liefert false; lässt sie sich gar nicht nehmen (ein Dateisystem ohne Sperren), sagt es, was
    // das heißt, und geht ohne weiter.
    [[nodiscard]] bool SperreNehmen();
    // Zeigt das Hauptfenster maximiert, über den ganzen verfügbaren Schirm.
    void HauptfensterZeigen();
    // Sperre, InitMainWindow, HauptfensterZeigen, dann die Ereignisschleife bis zum Ende des
    // Hauptfensters. Ließ sich quarn.dat nicht lesen, endet es nach der Meldung mit 1.
    int Ausfuehren();

    // Ein Signal beendet das Programm: offene Dialoge werden abgebrochen, der Speicher gesichert,
    // auf keine Meldung gewartet. Der Rückgabewert des Programms ist 0, wenn das Sichern gelang.
    void DurchSignalBeenden(int signal);
    // Ab dem Signal wartet es auf keine Antwort mehr.
    [[nodiscard]] bool MeldungenUnterdrueckt() const override
    {
        return m_beendet;
    }
    // Ein Fenster, das der X-Server auf Geheiß eines anderen Clients zerstört hat, endet wie eine
    // verlorene Anzeige: sichern wie bei einem Signal, die Sperre geht mit dem Prozess, Status 1.
    void DurchFensterverlustBeenden(quint32 fenster);

private:
    // Bricht offene Dialoge ab, sichert und verlässt die Ereignisschleife; liefert, ob das Sichern
    // gelang (auch wenn es nichts zu sichern gab).
    bool SichernUndEnden();

    std::unique_ptr<QTranslator> m_qtUebersetzung;
    std::unique_ptr<TDateiSperre> m_sperre;
    std::unique_ptr<THauptWindow> m_haupt;
    TSignalEnde *m_signale = nullptr;
    TFensterVerlust *m_fensterVerlust = nullptr;
    std::string m_pfad; // die Datendatei, wie sie gerufen wurde
    bool m_beendet = false;
    int m_endeStatus = 0;
};
