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
#include <QSessionManager>
#include <QShortcut>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

namespace
{

// Passt die Leiste nicht ins Fenster, zeigt Qt einen Knopf für den Rest; auch der braucht einen Namen.
void LeistenRestBenennen(QToolBar *leiste)
{
    if (auto *rest = leiste->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button")))
        rest->setAccessibleName(QStringLiteral("Weitere Knöpfe der Werkzeugleiste"));
}

// Die Menüs der Menüleiste, von links nach rechts.
struct TMenueKopf {
    THauptWindow::TMenue Menue;
    const char *Titel;
};
constexpr TMenueKopf MenueKoepfe[] = {
    { THauptWindow::TMenue::Datei, "&Datei" },
    { THauptWindow::TMenue::Stempelkarte, "&Stempelkarte" },
    { THauptWindow::TMenue::Angaben, "&Allg. Angaben" },
};

// Der Abstand einer Lücke in der Werkzeugleiste.
constexpr int LeistenLuecke = 20;

// Vom Grund eines gescheiterten Speicherns der letzte Schritt mit seinem Systemtext ("Neue Datei
// anlegen: Keine Berechtigung"); der ganze Grund steht im Meldungsfenster und im Protokoll.
QString KurzerGrund(const std::string &grund)
{
    const QString text = QString::fromStdString(grund);
    const qsizetype trenner = text.lastIndexOf(QStringLiteral("; "));
    return trenner < 0 ? text : text.mid(trenner + 2);
}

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
        using N = TBefehlsNummer;
        using M = TMenue;
        std::vector<TBefehl> tabelle;
        // Die Monate stehen nur in der Leiste, zuerst; ein Vorleser nennt den Monat ganz.
        for (int monat = 0; monat < 12; ++monat) {
            const N nummer = MonatsBefehl(monat);
            tabelle.push_back({ nummer,
                QString::fromLatin1(namen[monat]),
                QString::fromUtf8(kuerzel[monat]),
                M::Keins,
                false,
                1 + monat,
                false,
                MonatsName(monat),
                {},
                [nummer](THauptWindow &w) {
                    w.CmMonat(nummer);
                } });
        }
        struct TZeile {
            N Nummer;
            const char *Name;
            const char *Text;
            M Menue;
            bool TrennerDavor;
            int LeistenPlatz;
            bool LueckeDavor;
            const char *LeistenName;
            QKeySequence Kuerzel;
            void (THauptWindow::*Cm)();
        };
        // In der Reihenfolge der Menüs. "Hilfe" steht als Eintrag in der Menüleiste selbst, dort als
        // Text, in der Leiste als Bild; ihr Knopf heißt anders, weil der Eintrag der Menüleiste schon
        // so heißt. F1 wie der Hilfeknopf; Strg+P druckt und Strg+Q beendet, wie überall auf dem
        // Desktop.
        const TZeile zeilen[] = {
            // clang-format off
            { N::Drucken, "drucken", "&Drucken", M::Datei, false, 16, false, nullptr, QKeySequence::Print, &THauptWindow::CmDrucken },
            { N::Druckereinrichtung, "druckereinrichtung", "Drucker&einrichtung", M::Datei, false, 0, false, nullptr, {}, &THauptWindow::CmDruckereinrichtung },
            { N::Seitenansicht, "seitenansicht", "&Seitenansicht", M::Datei, false, 15, true, nullptr, {}, &THauptWindow::CmSeitenansicht },
            { N::Ende, "ende", "&Ende", M::Datei, false, 0, false, nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q), &THauptWindow::CmEnde },
            { N::Info, "info", "&Info", M::Datei, true, 0, false, nullptr, {}, &THauptWindow::CmInfo },
            { N::Stempelkarte, "stempelkarte", "&Bearbeiten", M::Stempelkarte, false, 0, false, nullptr, {}, &THauptWindow::CmStempelkarte },
            { N::Person, "person", "&Person", M::Angaben, false, 13, true, nullptr, {}, &THauptWindow::CmPerson },
            { N::Arbeitszeit, "arbeitszeit", "&Arbeitszeit", M::Angaben, false, 14, false, nullptr, {}, &THauptWindow::CmArbeitszeit },
            { N::Hilfe, "hilfe", "&Hilfe", M::Menueleiste, false, 17, true, "Hilfethemen", QKeySequence(Qt::Key_F1), &THauptWindow::CmHilfe },
            // clang-format on
        };
        for (const TZeile &zeile : zeilen) {
            tabelle.push_back({ zeile.Nummer,
                QString::fromLatin1(zeile.Name),
                QString::fromUtf8(zeile.Text),
                zeile.Menue,
                zeile.TrennerDavor,
                zeile.LeistenPlatz,
                zeile.LueckeDavor,
                zeile.LeistenName ? QString::fromUtf8(zeile.LeistenName) : QString(),
                zeile.Kuerzel,
                [cm = zeile.Cm](THauptWindow &w) {
                    (w.*cm)();
                } });
        }
        return tabelle;
    }();
    return befehle;
}

THauptWindow::THauptWindow(const QString &titel)
    : m_druckwerk(std::make_unique<TDruckwerk>())
{
    setObjectName(QStringLiteral("hauptWindow"));
    setWindowTitle(titel);
    std::string grund;
    if (DatenLaden(m_daten, DateiName, grund) == TLadeErgebnis::Unlesbar) {
        // Mit den Vorgaben weiterzuarbeiten hieße, beim ersten Speichern die Daten in der Datei zu
        // überschreiben, oder Eingaben zu sammeln, die sich nicht speichern lassen: lieber gleich
        // enden und sagen, woran es liegt.
        m_dateiUnlesbar = true;
        qWarning("%s nicht lesbar: %s", DateiName, grund.c_str());
        MeldungZeigen(nullptr,
            { QMessageBox::Critical,
                QStringLiteral("Gleitzeit"),
                QStringLiteral("Gleitzeit kann seine Datendatei %1 nicht lesen (%2).\n\nDamit die Daten darin nicht "
                               "überschrieben werden, endet Gleitzeit, ohne etwas zu ändern. Bitte die Datei "
                               "prüfen (Rechte, Datenträger) und Gleitzeit dann neu starten.")
                    .arg(QString::fromLatin1(DateiName), QString::fromStdString(grund)),
                QMessageBox::Ok,
                QMessageBox::Ok,
                {} });
    }
    m_gespeichert = DatenInBytes(m_daten);
    // Das Info-Fenster steht vor dem Hauptfenster allein auf dem Schirm.
    if (!m_dateiUnlesbar)
        InfoZeigen(nullptr);
    AktionenAnlegen();
    auto *flaeche = new TKlientFlaeche(this);
    flaeche->setObjectName(QStringLiteral("klientFlaeche"));
    setCentralWidget(flaeche);
    // Die Fläche hat den Fokus: ein Vorleser nennt beim Start Fenster und Fläche, und Tab und F10
    // bleiben nicht stumm. F10 öffnet das erste Menü.
    flaeche->setFocusPolicy(Qt::StrongFocus);
    flaeche->setAccessibleName(QStringLiteral("Monatskarten"));
    flaeche->setAccessibleDescription(QStringLiteral("F10 öffnet das Menü."));
    flaeche->setFocus();
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, [this] {
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
}

THauptWindow::~THauptWindow()
{
    // Die Statusanzeige gehört der Statusleiste, die erst nach m_eingabe endet, und hört auf jedes
    // Ereignis des Programms: sie geht vorher.
    delete m_status;
}

TDruckwerk &THauptWindow::Druckwerk()
{
    return *m_druckwerk;
}

void THauptWindow::TitelSetzen()
{
    setWindowTitle(QStringLiteral("Gleitzeit - ") + MonatsName(m_daten.AktMonat));
}

QAction *THauptWindow::Befehl(TBefehlsNummer nummer) const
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
        aktion->setData(static_cast<int>(befehl.Nummer));
        aktion->setShortcut(befehl.Kuerzel);
        if (befehl.LeistenPlatz > 0) {
            aktion->setIcon(LeistenBild(befehl.Name));
            aktion->setIconVisibleInMenu(false); // die Menüleiste des Programms hat keine Bilder
        }
        if (const int monat = BefehlsMonat(befehl.Nummer); monat >= 0)
            aktion->setToolTip(MonatsName(monat));
        connect(aktion, &QAction::triggered, this, [this, &befehl] {
            befehl.Ausfuehren(*this);
            AenderungSichern();
        });
        m_aktionen[befehl.Nummer] = aktion;
    }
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
    std::vector<const TBefehl *> folge;
    for (const TBefehl &befehl : Befehle()) {
        if (befehl.LeistenPlatz > 0)
            folge.push_back(&befehl);
    }
    std::ranges::sort(folge, {}, &TBefehl::LeistenPlatz);
    for (const TBefehl *befehl : folge) {
        if (befehl->LueckeDavor) {
            auto *abstand = new QWidget(leiste);
            abstand->setFixedWidth(LeistenLuecke);
            leiste->addWidget(abstand);
        }
        QAction *aktion = Befehl(befehl->Nummer);
        leiste->addAction(aktion);
        if (!befehl->LeistenName.isEmpty())
            leiste->widgetForAction(aktion)->setAccessibleName(befehl->LeistenName);
    }
    LeistenRestBenennen(leiste);
}

void THauptWindow::StatuszeileBauen()
{
    QFont schrift = statusBar()->font();
    schrift.setPointSize(10);
    statusBar()->setFont(schrift);
    statusBar()->setSizeGripEnabled(false);
    m_status = new TStatusAnzeige(statusBar(), m_eingabe); // gehört der Statusleiste
}

void THauptWindow::MenueBauen()
{
    for (const TMenueKopf &kopf : MenueKoepfe) {
        QMenu *menue = menuBar()->addMenu(QString::fromUtf8(kopf.Titel));
        for (const TBefehl &befehl : Befehle()) {
            if (befehl.Menue != kopf.Menue)
                continue;
            if (befehl.TrennerDavor)
                menue->addSeparator();
            menue->addAction(Befehl(befehl.Nummer));
        }
    }
    // Ein Eintrag der Menüleiste selbst, ohne Untermenü: eine eigene Aktion, damit das Bild der
    // Leiste und ihr Name dort bleiben.
    for (const TBefehl &befehl : Befehle()) {
        if (befehl.Menue != TMenue::Menueleiste)
            continue;
        QAction *aktion = Befehl(befehl.Nummer);
        auto *text = new QAction(aktion->text(), this);
        text->setObjectName(befehl.Name + QStringLiteral("Menue"));
        connect(text, &QAction::triggered, aktion, &QAction::trigger);
        menuBar()->addAction(text);
    }
}

void THauptWindow::StempelkarteOeffnen(QWidget *vorher)
{
    TStempelkarte karte(this, m_daten);
    karte.EingabeModusSetzen(m_eingabe);
    // Was "Berechn." in die Karte schrieb, bleibt auch bei Abbruch: also gleich sichern, sobald die
    // Ergebnisse gezeichnet sind. Endet die Karte vorher, sichert das Ende des Befehls.
    connect(&karte, &TStempelkarte::Berechnet, this, &THauptWindow::AenderungSichern);
    if (vorher) {
        // Das Fenster davor geht erst, wenn die Karte aktiv ist. Ginge es vorher, würde das
        // Hauptfenster kurz aktiv, und ein Vorleser verschwiege dann mitunter die Karte.
        connect(qApp, &QGuiApplication::focusWindowChanged, &karte, [&karte, vorher](QWindow *fenster) {
            if (fenster && fenster == karte.windowHandle())
                vorher->hide();
        });
    }
    karte.exec();
}

void THauptWindow::MonatWaehlen(std::int16_t monat)
{
    m_daten.KarteVorbereiten(monat);
    TitelSetzen();
}

void THauptWindow::CmMonat(TBefehlsNummer nummer)
{
    MonatWaehlen(static_cast<std::int16_t>(BefehlsMonat(nummer)));
    StempelkarteOeffnen();
}

void THauptWindow::CmStempelkarte()
{
    TMonat auswahl(this, m_daten);
    // Die Karte öffnet über der Auswahl, die dann erst geht: der Fokus wechselt von ihr direkt zur Karte.
    connect(&auswahl, &TMonat::Gewaehlt, this, [this, &auswahl](std::int16_t monat) {
        MonatWaehlen(monat);
        StempelkarteOeffnen(&auswahl);
    });
    auswahl.exec();
}

void THauptWindow::CmPerson()
{
    TPerson dialog(this, m_daten.Person);
    dialog.EingabeModusSetzen(m_eingabe);
    dialog.exec();
}

void THauptWindow::CmArbeitszeit()
{
    TArbeitszeit dialog(this, m_daten.Arbeitszeit);
    dialog.EingabeModusSetzen(m_eingabe);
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
    if (m_dateiUnlesbar)
        return false; // nie über eine Datei, die sich nicht lesen ließ
    const TBytes stand = DatenInBytes(m_daten);
    const TSpeicherErgebnis ergebnis = DatenSpeichern(m_daten);
    if (ergebnis.Ok) {
        if (!ergebnis.Hinweis.empty())
            qWarning("Speichern von %s: %s", DateiName, ergebnis.Hinweis.c_str());
        m_gespeichert = stand;
        m_gescheitert.reset();
        if (m_status)
            m_status->TextZeigen(
                QStringLiteral("Gespeichert ") + QTime::currentTime().toString(QStringLiteral("HH:mm")));
        return true;
    }
    m_gescheitert = stand;
    if (m_status)
        m_status->TextZeigen(QStringLiteral("Nicht gespeichert: ") + KurzerGrund(ergebnis.Grund));
    // Damit ein Bericht des Benutzers sagen kann, woran es lag.
    qWarning("Speichern von %s gescheitert: %s", DateiName, ergebnis.Grund.c_str());
    if (meldungZeigen) {
        QWidget *besitzer = QApplication::activeModalWidget();
        Warnen(besitzer ? besitzer : this,
            QString::fromLatin1(SpeicherFehlerTitel),
            QString::fromLatin1(SpeicherFehlerText),
            QString::fromStdString(ergebnis.Grund));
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

void THauptWindow::SitzungsAnfrage(QSessionManager &sitzung)
{
    const bool rueckfragenErlaubt = sitzung.allowsInteraction();
    SitzungSichern(rueckfragenErlaubt);
    if (rueckfragenErlaubt)
        sitzung.release();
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
