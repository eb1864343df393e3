#pragma once

// Das Hauptfenster: besitzt den Speicher und den Drucker, lädt beim Aufbau quarn.dat, zeigt das
// Info-Fenster, verteilt die Befehle von Menü und Werkzeugleiste und speichert bei jedem Schließen.

#include "store/gleitzeitdaten.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPrinter;

// Die Fläche zwischen Werkzeug- und Statusleiste: reines Blau mit schwarzem Rand.
class TKlientFlaeche : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class THauptWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit THauptWindow(const QString &titel);
    ~THauptWindow() override;

    [[nodiscard]] TGleitzeitDaten &Daten()
    {
        return m_daten;
    }
    // Der eine Drucker des Programms; erst beim ersten Gebrauch angelegt, damit der Start nicht
    // auf das Drucksystem wartet.
    [[nodiscard]] QPrinter &Drucker();

    // Ein Befehl des Hauptfensters: Menü und Werkzeugleiste werden beide aus dieser Tabelle gebaut.
    struct TBefehl {
        int Nummer; // die Befehlsnummer von Menü und Bild
        QString Name; // nach dem Zweck: Objektname der Aktion und Name des Bildes
        QString Text;
        bool MitBild;
        std::function<void(THauptWindow &)> Ausfuehren;
    };
    [[nodiscard]] static const std::vector<TBefehl> &Befehle();
    // Die Aktion zu einer Befehlsnummer, oder nullptr.
    [[nodiscard]] QAction *Befehl(int nummer) const;

    // Titel, Werkzeugleiste, Statusleiste und Menü, in dieser Reihenfolge.
    void Aufbauen();
    // "Gleitzeit - " und der Name des aktuellen Monats.
    void TitelSetzen();

    // Das Ende der Desktop-Sitzung: speichern, ein Scheitern melden (nur wenn die Sitzung
    // Rückfragen erlaubt) und beenden, ohne zu blockieren.
    void SitzungEndet(bool rueckfragenErlaubt);

public slots:
    void CmMonat(int id);
    void CmStempelkarte();
    void CmPerson();
    void CmArbeitszeit();
    void CmDrucken();
    void CmDruckereinrichtung();
    void CmSeitenansicht();
    void CmEnde();
    void CmInfo();
    void CmHilfe();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Einmal speichern; true, wenn es gelang. Ein Scheitern meldet das Meldungsfenster.
    bool Speichern(bool meldungZeigen);
    void AktionenAnlegen();
    void WerkzeugleisteBauen();
    void StatuszeileBauen();
    void MenueBauen();
    void StempelkarteOeffnen();

    TGleitzeitDaten m_daten;
    std::unique_ptr<QPrinter> m_drucker;
    std::map<int, QAction *> m_aktionen;
    bool m_sitzungBeendet = false;
};
