// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Das Hauptfenster: besitzt den Speicher und das Druckwerk, lädt beim Aufbau quarn.dat, zeigt das
// Info-Fenster und verteilt die Befehle von Menü und Werkzeugleiste. Es speichert, sobald ein
// Befehl den Speicher geändert hat, und bei jedem Schließen.

#include "dialog/befehle.h"
#include "dialog/feldedit.h"
#include "persistence/datendatei.h"
#include "settings/einstellungen.h"
#include "store/gleitzeitdaten.h"

#include <QDateTime>
#include <QKeySequence>
#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QSessionManager;
class TDruckwerk;
class TStatusAnzeige;

// Die Fläche zwischen Werkzeug- und Statusleiste: reines Blau mit schwarzem Rand.
class TKlientFlaeche : public QWidget
{
    Q_OBJECT
public:
    explicit TKlientFlaeche(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

class THauptWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Die Uhr, nach der das Fenster das heutige Datum und die Uhrzeit nimmt.
    using TUhr = std::function<QDateTime()>;
    // datei: die gebundene (und gesperrte) Datendatei; ohne sie bindet das Fenster quarn.dat selbst.
    // uhr: ohne sie die Uhr des Systems.
    explicit THauptWindow(const QString &titel, TDateiBindung *datei = nullptr, TUhr uhr = {});
    ~THauptWindow() override;

    [[nodiscard]] TGleitzeitDaten &Daten()
    {
        return m_daten;
    }
    // Das Drucken mit dem einen Drucker des Programms.
    [[nodiscard]] TDruckwerk &Druckwerk();

    // Wo ein Befehl im Menü steht: Menueleiste heißt als Eintrag der Menüleiste selbst.
    enum class TMenue { Keins, Datei, Stempelkarte, Angaben, Menueleiste };
    // Ein Befehl des Hauptfensters: Menü, Werkzeugleiste und Kürzel werden alle aus dieser
    // Tabelle gebaut, die Menüs in ihrer Reihenfolge.
    struct TBefehl {
        TBefehlsNummer Nummer;
        QString Name; // nach dem Zweck: Objektname der Aktion und Name des Bildes
        QString Text;
        TMenue Menue;
        bool TrennerDavor; // im Menü ein Strich davor
        int LeistenPlatz; // von links ab 1 in der Werkzeugleiste, mit Bild; 0: nicht dort
        bool LueckeDavor; // in der Leiste eine Lücke davor
        QString LeistenName; // was ein Vorleser am Knopf der Leiste nennt, wenn nicht den Text
        QKeySequence Kuerzel;
        std::function<void(THauptWindow &)> Ausfuehren;
    };
    [[nodiscard]] static const std::vector<TBefehl> &Befehle();
    // Die Aktion zu einer Befehlsnummer, oder nullptr.
    [[nodiscard]] QAction *Befehl(TBefehlsNummer nummer) const;

    // Titel, Werkzeugleiste, Statusleiste und Menü, in dieser Reihenfolge.
    void Aufbauen();
    // "Gleitzeit - " und der Name des aktuellen Monats; bei einer anderen Datei als quarn.dat
    // danach " - " und ihr Name, wie er gerufen wurde.
    void TitelSetzen();

    // Ließ sich quarn.dat beim Aufbau nicht lesen? Das ist dann gemeldet, das Info-Fenster nicht
    // gezeigt, und nichts wird gespeichert: das Programm endet.
    [[nodiscard]] bool DateiUnlesbar() const
    {
        return m_dateiUnlesbar;
    }

    // Ein Sicherungspunkt der Desktop-Sitzung: speichern, ein Scheitern nur melden, wenn die
    // Sitzung Rückfragen erlaubt; das Fenster bleibt offen.
    void SitzungSichern(bool rueckfragenErlaubt);
    // Die Bitte der Sitzung, zu sichern (commitDataRequest): SitzungSichern mit dem, was sie an
    // Rückfragen erlaubt.
    void SitzungsAnfrage(QSessionManager &sitzung);
    // Das Ende auf ein Signal hin: speichern ohne Rückfrage, dann schließen; true, wenn es gelang.
    [[nodiscard]] bool SofortSichernUndSchliessen();

public slots:
    void CmMonat(TBefehlsNummer nummer);
    void CmStempelkarte();
    void CmJahresuebersicht();
    void CmKommen();
    void CmGehen();
    void CmNeuesJahr();
    void CmPerson();
    void CmArbeitszeit();
    void CmBundesland();
    void CmDrucken();
    void CmDruckereinrichtung();
    void CmSeitenansicht();
    void CmEnde();
    void CmInfo();
    void CmHilfe();

    // Speichert, wenn sich der Speicher seit dem letzten Speichern geändert hat. Ein Scheitern
    // meldet es einmal je Änderung; die nächste Änderung und das Schließen versuchen es wieder.
    void AenderungSichern();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Einmal speichern; true, wenn es gelang. Ein Scheitern kommt ins Protokoll und, wenn
    // meldungZeigen, in das Meldungsfenster der Datendatei.
    bool Speichern(bool meldungZeigen);
    void AktionenAnlegen();
    void WerkzeugleisteBauen();
    void StatuszeileBauen();
    void MenueBauen();
    // Macht monat zum aktuellen Monat: bereitet seine Karte vor und setzt den Titel. Außer dem
    // Laden ändert nur dies AktMonat.
    void MonatWaehlen(std::int16_t monat);
    void StempelkarteOeffnen(QWidget *vorher = nullptr);
    // Liegt neben der Datendatei die Sicherungskopie eines unterbrochenen Speicherns, sagt es das
    // und holt ihre Daten zurück: von selbst, wenn die Datei sicher unvollständig ist, sonst auf
    // Nachfrage. Die Sicherungskopie bleibt liegen.
    void SicherungAnbieten();
    // Der Name der Datendatei, wie er gerufen wurde.
    [[nodiscard]] QString DateiText() const;
    // Schreibt die Uhrzeit in Beginn (kommen) oder Ende des heutigen Tages in der Karte des
    // heutigen Monats, wenn das Feld leer ist und die Karten von diesem Jahr sind.
    void Stempeln(bool kommen);
    // Ein Hinweis in der Statusleiste, den auch ein Vorleser sagt.
    void Mitteilen(const QString &text);
    // Die Anzeige rechts in der Statusleiste: der Übertrag des zuletzt berechneten Monats, und
    // ob die Karten von einem vergangenen Jahr sind.
    void UebertragZeigen();
    [[nodiscard]] QString VergangenesJahrText() const;

    TGleitzeitDaten m_daten;
    TEinstellungen m_einstellungen; // außerhalb von quarn.dat: das Bundesland der Feiertage
    std::unique_ptr<TDateiBindung> m_eigeneDatei; // nur ohne Bindung von außen
    TDateiBindung *m_datei = nullptr; // die Datei, aus der geladen und in die gespeichert wird
    std::unique_ptr<TDruckwerk> m_druckwerk;
    TEingabeModus m_eingabe; // Einfügen oder Überschreiben, für die Felder aller Dialoge
    TStatusAnzeige *m_status = nullptr; // gehört der Statusleiste; erst nach Aufbauen
    QLabel *m_uebertrag = nullptr; // gehört der Statusleiste; erst nach Aufbauen
    TUhr m_uhr;
    std::map<TBefehlsNummer, QAction *> m_aktionen;
    using TBytes = std::array<unsigned char, DateiGroesse>;
    TBytes m_gespeichert {}; // so steht der Speicher in quarn.dat (oder kam beim Laden)
    std::optional<TBytes> m_gescheitert; // was zuletzt vergeblich gespeichert werden sollte
    bool m_beendet = false;
    bool m_dateiUnlesbar = false;
};
