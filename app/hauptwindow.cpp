// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/hauptwindow.h"

#include "app/statusanzeige.h"
#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "dialog/meldung.h"
#include "persistence/datendatei.h"
#include "printing/druckwerk.h"
#include "resources/symbole.h"
#include "settings/arbeitszeit.h"
#include "settings/info.h"
#include "settings/person.h"
#include "timecard/monat.h"
#include "timecard/stempelkarte.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

namespace
{

// Passt die Leiste nicht ins Fenster, zeigt Qt einen Knopf für den Rest; auch der braucht einen Namen.
void LeistenRestBenennen(QToolBar *leiste)
{
    if (auto *rest = leiste->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button")))
        rest->setAccessibleName(QStringLiteral("Weitere Knöpfe der Werkzeugleiste"));
}

// Die Leiste von links nach rechts; 0 ist eine Lücke.
constexpr int LeistenFolge[] = {
    100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 0, 3000, 3001, 0, 1040, 1, 0, 5000
};

} // namespace

const std::vector<THauptWindow::TBefehl> &THauptWindow::Befehle()
{
    static const std::vector<TBefehl> befehle = [] {
        static const char *const kuerzel[12] = {
            "Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Juni", "Juli", "Aug", "Sep", "Okt", "Nov", "Dez"
        };
        static const char *const namen[12] = { "januar",
            "februar",
            "maerz",
            "april",
            "mai",
            "juni",
            "juli",
            "august",
            "september",
            "oktober",
            "november",
            "dezember" };
        std::vector<TBefehl> tabelle;
        for (int monat = 0; monat < 12; ++monat) {
            const int id = 100 + monat;
            tabelle.push_back({ id,
                QString::fromLatin1(namen[monat]),
                QString::fromUtf8(kuerzel[monat]),
                true,
                [id](THauptWindow &w) {
                    w.CmMonat(id);
                } });
        }
        auto eintrag = [&](int nummer, const char *name, const char *text, bool mitBild, void (THauptWindow::*cm)()) {
            tabelle.push_back(
                { nummer, QString::fromLatin1(name), QString::fromUtf8(text), mitBild, [cm](THauptWindow &w) {
                     (w.*cm)();
                 } });
        };
        eintrag(1, "drucken", "&Drucken", true, &THauptWindow::CmDrucken);
        eintrag(1050, "druckereinrichtung", "Drucker&einrichtung", false, &THauptWindow::CmDruckereinrichtung);
        eintrag(1040, "seitenansicht", "&Seitenansicht", true, &THauptWindow::CmSeitenansicht);
        eintrag(1030, "ende", "&Ende", false, &THauptWindow::CmEnde);
        eintrag(1020, "info", "&Info", false, &THauptWindow::CmInfo);
        eintrag(2010, "stempelkarte", "&Bearbeiten", false, &THauptWindow::CmStempelkarte);
        eintrag(3000, "person", "&Person", true, &THauptWindow::CmPerson);
        eintrag(3001, "arbeitszeit", "&Arbeitszeit", true, &THauptWindow::CmArbeitszeit);
        eintrag(5000, "hilfe", "&Hilfe", true, &THauptWindow::CmHilfe);
        return tabelle;
    }();
    return befehle;
}

THauptWindow::THauptWindow(const QString &titel)
    : m_druckwerk(std::make_unique<TDruckwerk>())
{
    setObjectName(QStringLiteral("hauptWindow"));
    setWindowTitle(titel);
    DatenLaden(m_daten);
    m_gespeichert = DatenInBytes(m_daten);
    // Das Info-Fenster steht vor dem Hauptfenster allein auf dem Schirm.
    InfoZeigen(nullptr);
    AktionenAnlegen();
    auto *flaeche = new TKlientFlaeche(this);
    flaeche->setObjectName(QStringLiteral("klientFlaeche"));
    setCentralWidget(flaeche);
}

THauptWindow::~THauptWindow() = default;

TDruckwerk &THauptWindow::Druckwerk()
{
    return *m_druckwerk;
}

void THauptWindow::TitelSetzen()
{
    setWindowTitle(QStringLiteral("Gleitzeit - ") + MonatsName(m_daten.AktMonat));
}

QAction *THauptWindow::Befehl(int nummer) const
{
    const auto gefunden = m_aktionen.find(nummer);
    return gefunden == m_aktionen.end() ? nullptr : gefunden->second;
}

void THauptWindow::Aufbauen()
{
    TitelSetzen();
    WerkzeugleisteBauen();
    StatuszeileBauen();
    MenueBauen();
}

void THauptWindow::AktionenAnlegen()
{
    for (const TBefehl &befehl : Befehle()) {
        auto *aktion = new QAction(befehl.Text, this);
        aktion->setObjectName(befehl.Name);
        aktion->setData(befehl.Nummer);
        if (befehl.MitBild) {
            aktion->setIcon(LeistenBild(befehl.Name));
            aktion->setIconVisibleInMenu(false); // die Menüleiste des Programms hat keine Bilder
        }
        if (befehl.Nummer >= 100 && befehl.Nummer <= 111)
            aktion->setToolTip(MonatsName(befehl.Nummer - 100));
        connect(aktion, &QAction::triggered, this, [this, &befehl] {
            befehl.Ausfuehren(*this);
            AenderungSichern();
        });
        m_aktionen[befehl.Nummer] = aktion;
    }
    // F1 wie der Hilfeknopf; Strg+P druckt, wie überall auf dem Desktop. Sonst keine Kürzel.
    Befehl(5000)->setShortcut(QKeySequence(Qt::Key_F1));
    Befehl(1)->setShortcut(QKeySequence::Print);
}

void THauptWindow::WerkzeugleisteBauen()
{
    QToolBar *leiste = addToolBar(QStringLiteral("Werkzeugleiste"));
    leiste->setObjectName(QStringLiteral("werkzeugleiste"));
    leiste->setMovable(false);
    leiste->setFloatable(false);
    leiste->setContextMenuPolicy(Qt::PreventContextMenu);
    leiste->setIconSize(QSize(20, 20)); // die Bilder sind dafür gemacht, nicht für Qts 24 × 24
    QFont schrift = leiste->font();
    schrift.setPointSize(10);
    leiste->setFont(schrift);
    for (int nummer : LeistenFolge) {
        if (nummer == 0) {
            auto *abstand = new QWidget(leiste);
            abstand->setFixedWidth(20);
            leiste->addWidget(abstand);
        } else {
            leiste->addAction(Befehl(nummer));
            // Ein Vorleser nennt den Monat ganz, nicht sein Kürzel; "Hilfe" heißt schon der Eintrag
            // der Menüleiste.
            QWidget *knopf = leiste->widgetForAction(Befehl(nummer));
            if (nummer >= 100 && nummer <= 111)
                knopf->setAccessibleName(MonatsName(nummer - 100));
            else if (nummer == 5000)
                knopf->setAccessibleName(QStringLiteral("Hilfethemen"));
        }
    }
    LeistenRestBenennen(leiste);
}

void THauptWindow::StatuszeileBauen()
{
    QFont schrift = statusBar()->font();
    schrift.setPointSize(10);
    statusBar()->setFont(schrift);
    statusBar()->setSizeGripEnabled(false);
    new TStatusAnzeige(statusBar()); // gehört der Statusleiste
}

void THauptWindow::MenueBauen()
{
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->addAction(Befehl(1));
    datei->addAction(Befehl(1050));
    datei->addAction(Befehl(1040));
    datei->addAction(Befehl(1030));
    datei->addSeparator();
    datei->addAction(Befehl(1020));
    menuBar()->addMenu(QStringLiteral("&Stempelkarte"))->addAction(Befehl(2010));
    QMenu *angaben = menuBar()->addMenu(QStringLiteral("&Allg. Angaben"));
    angaben->addAction(Befehl(3000));
    angaben->addAction(Befehl(3001));
    // Ein Eintrag der Menüleiste selbst, ohne Untermenü; dort als Text, in der Leiste als Bild.
    QAction *hilfe = Befehl(5000);
    auto *hilfeText = new QAction(hilfe->text(), this);
    hilfeText->setObjectName(QStringLiteral("hilfeMenue"));
    connect(hilfeText, &QAction::triggered, hilfe, &QAction::trigger);
    menuBar()->addAction(hilfeText);
}

void THauptWindow::StempelkarteOeffnen()
{
    TStempelkarte karte(this, m_daten);
    // Was "Berechn." in die Karte schrieb, bleibt auch bei Abbruch: also gleich sichern.
    connect(&karte, &TStempelkarte::Berechnet, this, &THauptWindow::AenderungSichern);
    karte.exec();
}

void THauptWindow::CmMonat(int id)
{
    m_daten.KarteVorbereiten(static_cast<std::int16_t>(id - 100));
    TitelSetzen();
    AenderungSichern();
    StempelkarteOeffnen();
}

void THauptWindow::CmStempelkarte()
{
    TMonat auswahl(this, m_daten);
    if (auswahl.exec() != TMonat::Ok)
        return;
    m_daten.KarteVorbereiten(auswahl.GewaehlterMonat());
    AenderungSichern();
    StempelkarteOeffnen();
}

void THauptWindow::CmPerson()
{
    TPerson dialog(this, m_daten.Person);
    dialog.exec();
}

void THauptWindow::CmArbeitszeit()
{
    TArbeitszeit dialog(this, m_daten.Arbeitszeit);
    dialog.exec();
}

void THauptWindow::CmDrucken()
{
    m_druckwerk->Drucken(this, m_daten);
}

void THauptWindow::CmDruckereinrichtung()
{
    m_druckwerk->Einrichten(this);
}

void THauptWindow::CmSeitenansicht()
{
    m_druckwerk->Seitenansicht(this, m_daten);
}

void THauptWindow::CmEnde()
{
    close();
}

void THauptWindow::CmInfo()
{
    InfoZeigen(this);
}

void THauptWindow::CmHilfe()
{
    HilfeAnfordern(this, HilfeHauptfenster);
}

bool THauptWindow::Speichern(bool meldungZeigen)
{
    const TBytes stand = DatenInBytes(m_daten);
    const TSpeicherErgebnis ergebnis = DatenSpeichern(m_daten);
    if (ergebnis.Ok) {
        if (!ergebnis.Hinweis.empty())
            qWarning("Speichern von %s: %s", DateiName, ergebnis.Hinweis.c_str());
        m_gespeichert = stand;
        m_gescheitert.reset();
        return true;
    }
    m_gescheitert = stand;
    // Damit ein Bericht des Benutzers sagen kann, woran es lag.
    qWarning("Speichern von %s gescheitert: %s", DateiName, ergebnis.Grund.c_str());
    if (meldungZeigen) {
        QWidget *besitzer = QApplication::activeModalWidget();
        MeldungZeigen(besitzer ? besitzer : this,
            { QMessageBox::Warning,
                QString::fromLatin1(SpeicherFehlerTitel),
                QString::fromLatin1(SpeicherFehlerText),
                QMessageBox::Ok,
                QMessageBox::Ok,
                QString::fromStdString(ergebnis.Grund) });
    }
    return false;
}

void THauptWindow::AenderungSichern()
{
    if (m_beendet)
        return;
    const TBytes stand = DatenInBytes(m_daten);
    if (stand == m_gespeichert)
        return;
    if (stand == m_gescheitert)
        return; // diese Änderung ist schon gemeldet; das Schließen versucht es wieder
    Speichern(true);
}

void THauptWindow::closeEvent(QCloseEvent *event)
{
    if (m_beendet) {
        event->accept(); // schon gesichert
        return;
    }
    if (!Speichern(true)) {
        // Die Eingaben des Monats gehen nicht still verloren: erst fragen.
        const auto antwort = MeldungZeigen(this,
            { QMessageBox::Question,
                QStringLiteral("Gleitzeit"),
                QStringLiteral("Programm trotzdem beenden? Die nicht gespeicherten Eingaben gehen verloren."),
                QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No,
                {} });
        if (antwort != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void THauptWindow::SitzungSichern(bool rueckfragenErlaubt)
{
    if (!m_beendet)
        Speichern(rueckfragenErlaubt);
}

bool THauptWindow::SofortSichernUndSchliessen()
{
    const bool ok = m_beendet || Speichern(false);
    m_beendet = true;
    close();
    return ok;
}

TKlientFlaeche::TKlientFlaeche(QWidget *parent)
    : QWidget(parent)
{
    // Sie deckt jedes ihrer Pixel selbst: Qt braucht darunter nicht erst den Hintergrund des
    // Fensters zu malen (bei jedem Zeichnen einmal der ganze Schirm).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TKlientFlaeche::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.setBrush(QColor(0, 0, 255));
    maler.setPen(QPen(Qt::black, 0));
    maler.drawRect(rect().adjusted(0, 0, -1, -1));
}
