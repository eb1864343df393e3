#pragma once

// Das Anwendungsobjekt "Gleitzeit": lädt Qts deutsche Übersetzungen, baut das Hauptfenster
// (das dabei quarn.dat lädt und das Info-Fenster zeigt) und zeigt es maximiert.

#include <QApplication>

#include <memory>

class QTranslator;
class THauptWindow;

class TAnwendung : public QApplication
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
    // InitMainWindow, dann die Ereignisschleife bis zum Ende des Hauptfensters.
    int Ausfuehren();

private:
    std::unique_ptr<QTranslator> m_qtUebersetzung;
    std::unique_ptr<THauptWindow> m_haupt;
};
