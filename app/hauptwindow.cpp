// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/hauptwindow.h"

#include "app/statusanzeige.h"
#include "dialog/ansage.h"
#include "dialog/feldedit.h"
#include "dialog/feldzugang.h"
#include "dialog/hilfe.h"
#include "dialog/meldung.h"
#include "dialog/nachdemzeichnen.h"
#include "persistence/archiv.h"
#include "persistence/datendatei.h"
#include "printing/druckwerk.h"
#include "resources/symbole.h"
#include "settings/arbeitszeit.h"
#include "settings/bundesland.h"
#include "settings/info.h"
#include "settings/person.h"
#include "timecard/jahr.h"
#include "timecard/jahresuebersicht.h"
#include "timecard/monat.h"
#include "timecard/stempelkarte.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSessionManager>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace
{

// Passt die Leiste nicht ins Fenster, zeigt Qt einen Knopf für den Rest; auch der braucht einen Namen.
void LeistenRestBenennen(QToolBar *leiste)
{
    // The button is found by the object name Qt gives it internally. If it is not there, findChild
    // returns null and the toolbar simply goes without the name.
    if (auto *rest = leiste->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button")))
        rest->setAccessibleName(QStringLiteral("Weitere Knöpfe der Werkzeugleiste"));
}

// Die Menüs der Menüleiste, von links nach rechts.
struct TMenueKopf {
    // Matched against TBefehl::Menue in MenueBauen: a command lands in the menu whose value it
    // carries.
    THauptWindow::TMenue Menue;
    const char *Titel;
};
// The order here is the order on screen. Menueleiste and Keins have no row: a Menueleiste command
// gets its own entry behind these menus, and a Keins command, such as a month, appears in no menu.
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
    // "Sichern; Neue Datei anlegen: Keine Berechtigung" has its last separator after "Sichern";
    // skipping its two characters leaves "Neue Datei anlegen: Keine Berechtigung". A reason
    // without a separator is shown whole.
    const QString text = QString::fromStdString(grund);
    const qsizetype trenner = text.lastIndexOf(QStringLiteral("; "));
    return trenner < 0 ? text : text.mid(trenner + 2);
}

} // namespace

// The one table from which actions, toolbar and menus are built. It is created on the first call
// and stays in place until the program ends. That matters because the handlers in AktionenAnlegen
// hold references to its elements, so it must not be rebuilt or grow later.
const std::vector<THauptWindow::TBefehl> &THauptWindow::Befehle()
{
    static const std::vector<TBefehl> befehle = [] {
        // These are the button texts. March has an umlaut, so they are read as UTF-8 below, while
        // the plain ASCII names can go through fromLatin1.
        static const char *const kuerzel[12] = {
            "Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Juni", "Juli", "Aug", "Sep", "Okt", "Nov", "Dez"
        };
        // The names become object names of the actions and also the key under which LeistenBild
        // looks up the picture, so renaming one affects both.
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
            // The month index counts from 0, the toolbar place from 1: January takes place 1,
            // December place 12. The rows further down therefore continue at 13.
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
                    // Months share one method that needs the number, so they get their own lambda;
                    // the other commands are reached through a member pointer without arguments.
                    w.CmMonat(nummer);
                } });
        }
        // A compact row form for the table below; the loop after it turns each row into a TBefehl.
        // The order of the rows decides the order in the menus, LeistenPlatz independently decides
        // the order in the toolbar: Drucken is first in its menu but has place 18 in the bar.
        struct TZeile {
            N Nummer;
            const char *Name;
            const char *Text;
            M Menue;
            bool TrennerDavor;
            // 0 means no button in the toolbar. Other values must be unique across months and
            // rows, because the sort in WerkzeugleisteBauen does not keep the order of equal
            // places.
            int LeistenPlatz;
            bool LueckeDavor;
            // Null becomes an empty string, and WerkzeugleisteBauen then leaves the button with
            // the name Qt derives from the action.
            const char *LeistenName;
            QKeySequence Kuerzel;
            void (THauptWindow::*Cm)();
        };
        // In der Reihenfolge der Menüs. "Hilfe" steht als Eintrag in der Menüleiste selbst, dort als
        // Text, in der Leiste als Bild; ihr Knopf heißt anders, weil der Eintrag der Menüleiste schon
        // so heißt. F1 wie der Hilfeknopf; Strg+P druckt und Strg+Q beendet, wie überall auf dem
        // Desktop. Kommen und Gehen stehen gleich nach den Monaten, mit Strg+K und Strg+G.
        const TZeile zeilen[] = {
            // clang-format off
            { N::Drucken, "drucken", "&Drucken", M::Datei, false, 18, false, nullptr, QKeySequence::Print, &THauptWindow::CmDrucken },
            { N::Druckereinrichtung, "druckereinrichtung", "Drucker&einrichtung", M::Datei, false, 0, false, nullptr, {}, &THauptWindow::CmDruckereinrichtung },
            { N::Seitenansicht, "seitenansicht", "&Seitenansicht", M::Datei, false, 17, true, nullptr, {}, &THauptWindow::CmSeitenansicht },
            { N::NeuesJahr, "neuesjahr", "&Neues Jahr …", M::Datei, true, 0, false, nullptr, {}, &THauptWindow::CmNeuesJahr },
            { N::Ende, "ende", "&Ende", M::Datei, false, 0, false, nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q), &THauptWindow::CmEnde },
            { N::Info, "info", "&Info", M::Datei, true, 0, false, nullptr, {}, &THauptWindow::CmInfo },
            { N::Stempelkarte, "stempelkarte", "&Bearbeiten", M::Stempelkarte, false, 0, false, nullptr, {}, &THauptWindow::CmStempelkarte },
            { N::Jahresuebersicht, "jahresuebersicht", "&Jahresübersicht", M::Stempelkarte, false, 0, false, nullptr, QKeySequence(Qt::CTRL | Qt::Key_U), &THauptWindow::CmJahresuebersicht },
            { N::Kommen, "kommen", "&Kommen", M::Stempelkarte, true, 13, true, "Kommen: Uhrzeit als Beginn von heute", QKeySequence(Qt::CTRL | Qt::Key_K), &THauptWindow::CmKommen },
            { N::Gehen, "gehen", "&Gehen", M::Stempelkarte, false, 14, false, "Gehen: Uhrzeit als Ende von heute", QKeySequence(Qt::CTRL | Qt::Key_G), &THauptWindow::CmGehen },
            { N::Person, "person", "&Person", M::Angaben, false, 15, true, nullptr, {}, &THauptWindow::CmPerson },
            { N::Arbeitszeit, "arbeitszeit", "&Arbeitszeit", M::Angaben, false, 16, false, nullptr, {}, &THauptWindow::CmArbeitszeit },
            { N::Bundesland, "bundesland", "&Bundesland …", M::Angaben, false, 0, false, nullptr, {}, &THauptWindow::CmBundesland },
            { N::Hilfe, "hilfe", "&Hilfe", M::Menueleiste, false, 19, true, "Hilfethemen", QKeySequence(Qt::Key_F1), &THauptWindow::CmHilfe },
            // clang-format on
        };
        for (const TZeile &zeile : zeilen) {
            // The member pointer is copied into the lambda. A reference to the row would dangle,
            // since the array of rows ends with this initialisation while the table lives on.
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

// Loads the data, offers a backup copy, shows the info window and creates the actions; bars and
// menus follow in Aufbauen. A binding passed in is not owned and must outlive the window.
// TAnwendung ensures that by declaring the lock, which holds the binding, before the window, so
// that it is destroyed after it. An empty clock is replaced by the system clock.
THauptWindow::THauptWindow(const QString &titel, TDateiBindung *datei, TUhr uhr)
    : m_datei(datei)
    , m_druckwerk(std::make_unique<TDruckwerk>())
    , m_uhr(uhr ? std::move(uhr) : TUhr([] {
        return QDateTime::currentDateTime();
    }))
{
    setObjectName(QStringLiteral("hauptWindow"));
    setWindowTitle(titel);
    // Without a binding from outside the window makes its own for the default file, so that
    // m_datei can be used everywhere below without a null check.
    if (!m_datei) {
        m_eigeneDatei = std::make_unique<TDateiBindung>(DateiName);
        m_datei = m_eigeneDatei.get();
    }
    std::string grund;
    const TLadeErgebnis geladen = DatenLaden(m_daten, *m_datei, grund);
    // Eine neue Datei beginnt mit dem laufenden Jahr; eine vorhandene behält ihres.
    if (geladen == TLadeErgebnis::Vorgaben)
        m_daten.Jahr = static_cast<std::int16_t>(m_uhr().date().year());
    // The constructor still runs to its end in this case, without backup offer and info window.
    // The flag then does two things: Speichern refuses to write, and TAnwendung::Ausfuehren reads
    // it through DateiUnlesbar and returns 1 before showing the window.
    if (geladen == TLadeErgebnis::Unlesbar) {
        // Mit den Vorgaben weiterzuarbeiten hieße, beim ersten Speichern die Daten in der Datei zu
        // überschreiben, oder Eingaben zu sammeln, die sich nicht speichern lassen: lieber gleich
        // enden und sagen, woran es liegt.
        m_dateiUnlesbar = true;
        qWarning("%s nicht lesbar: %s", m_datei->Pfad.c_str(), grund.c_str());
        MeldungZeigen(nullptr,
            { QMessageBox::Critical,
                QStringLiteral("Gleitzeit"),
                QStringLiteral("Gleitzeit kann seine Datendatei %1 nicht lesen (%2).\n\nDamit die Daten darin nicht "
                               "überschrieben werden, endet Gleitzeit, ohne etwas zu ändern. Bitte die Datei "
                               "prüfen (Rechte, Datenträger) und Gleitzeit dann neu starten.")
                    .arg(DateiText(), QString::fromStdString(grund)),
                QMessageBox::Ok,
                QMessageBox::Ok,
                {} });
    }
    // The state that AenderungSichern compares against. It is taken after the year has been set,
    // so a new file with untouched defaults does not count as a change, and before the backup
    // offer, so that recovered data does.
    m_gespeichert = DatenInBytes(m_daten);
    if (!m_dateiUnlesbar)
        SicherungAnbieten();
    // Das Info-Fenster steht vor dem Hauptfenster allein auf dem Schirm.
    if (!m_dateiUnlesbar)
        InfoZeigen(nullptr);
    // Must happen before Aufbauen: toolbar and menus fetch their actions through Befehl(), which
    // would still return null.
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
        // The menu bar is filled in Aufbauen. Until then its list is empty, and constFirst() on an
        // empty list is not allowed.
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

// Decides between two kinds of find. If the data file is known to be torn, the copy is taken
// without a choice and the user is merely told; otherwise the user decides. It runs inside the
// constructor, so the messages have no owner window and Speichern finds no status line yet.
void THauptWindow::SicherungAnbieten()
{
    const std::optional<TSicherungsFund> fund = SicherungFinden(*m_datei);
    if (!fund)
        return;
    const QString name = QString::fromStdString(fund->Name);
    const QString datei = DateiText();
    // Zeit counts seconds since 1970; the text shows it in local time.
    const QString vom = QDateTime::fromSecsSinceEpoch(fund->Zeit).toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
    qWarning("Sicherungskopie %s neben %s gefunden", fund->Name.c_str(), m_datei->Pfad.c_str());
    // Starts as true for a torn file and stays so; in the other branch the answer overwrites it.
    bool zurueck = fund->Zerrissen;
    if (fund->Zerrissen) {
        MeldungZeigen(nullptr,
            { QMessageBox::Information,
                QStringLiteral("Gleitzeit"),
                QStringLiteral("Das letzte Speichern in %1 wurde unterbrochen, die Datei ist unvollständig.\n\n"
                               "Gleitzeit holt die Daten aus der Sicherungskopie %2 (vom %3) zurück und "
                               "speichert sie in %1. Die Sicherungskopie bleibt liegen; Sie können sie danach "
                               "löschen.")
                    .arg(datei, name, vom),
                QMessageBox::Ok,
                QMessageBox::Ok,
                {} });
    } else {
        const QString woher = fund->Alt
            ? QStringLiteral("Neben %1 liegt %2 (vom %3), die Sicherungskopie eines älteren Gleitzeit, und sie "
                             "unterscheidet sich von %1. Ältere Gleitzeit ließen sie liegen, wenn ein Speichern "
                             "unterbrochen wurde: dann ist %1 vielleicht unvollständig.")
            : QStringLiteral("Neben %1 liegt die Sicherungskopie %2 (vom %3): ein Speichern wurde unterbrochen, "
                             "und %1 ist vielleicht unvollständig.");
        // No is the default button, so pressing Enter without reading leaves the data file as it
        // is.
        const auto antwort = MeldungZeigen(nullptr,
            { QMessageBox::Question,
                QStringLiteral("Gleitzeit"),
                woher.arg(datei, name, vom)
                    + QStringLiteral("\n\nDaten aus der Sicherungskopie zurückholen? „Ja“ lädt die Sicherungskopie "
                                     "und speichert sie in %1, „Nein“ behält %1, wie sie ist. Die Sicherungskopie "
                                     "bleibt in beiden Fällen liegen.")
                          .arg(datei),
                QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No,
                {} });
        zurueck = antwort == QMessageBox::Yes;
    }
    if (!zurueck)
        return;
    // The recovered data replaces what was loaded and is written back at once. If that write
    // fails, the data is still in memory, and since it has not become m_gespeichert, closing the
    // window tries again.
    DatenAusBytes(m_daten, fund->Bytes);
    qWarning("Daten aus %s zurückgeholt", fund->Name.c_str());
    Speichern(true);
}

// The constructor creates the object and the window keeps ownership; callers must not hold the
// reference longer than the window lives.
TDruckwerk &THauptWindow::Druckwerk()
{
    return *m_druckwerk;
}

void THauptWindow::TitelSetzen()
{
    // The path is appended only when it differs from the default name: March in quarn.dat gives
    // "Gleitzeit - März", March in alt.dat gives "Gleitzeit - März - alt.dat".
    QString titel = QStringLiteral("Gleitzeit - ") + MonatsName(m_daten.AktMonat);
    if (m_datei->Pfad != DateiName)
        titel += QStringLiteral(" - ") + DateiText();
    setWindowTitle(titel);
}

QString THauptWindow::DateiText() const
{
    return QString::fromStdString(m_datei->Pfad);
}

QAction *THauptWindow::Befehl(TBefehlsNummer nummer) const
{
    // Looked up with find, so that an unknown number yields null and does not add an empty entry
    // to the map, as operator[] would.
    const auto gefunden = m_aktionen.find(nummer);
    return gefunden == m_aktionen.end() ? nullptr : gefunden->second;
}

// To be called once after the constructor; a second call would add a second toolbar and second
// menus. The status line has to exist before UebertragZeigen, which otherwise returns without
// showing anything.
void THauptWindow::Aufbauen()
{
    TitelSetzen();
    WerkzeugleisteBauen();
    StatuszeileBauen();
    MenueBauen();
    UebertragZeigen();
    // Karten eines vergangenen Jahres: die Statusleiste sagt es, und sobald das Fenster am Schirm
    // ist, auch ein Vorleser; kein Meldungsfenster hält den Start auf.
    if (const QString vergangen = VergangenesJahrText(); !vergangen.isEmpty()) {
        // The text is copied into the handlers, because the local variable is gone by the time the
        // window is first drawn.
        new TNachDemErstenZeichnen(this, [this, vergangen] {
            Ansagen(this, vergangen);
        });
    }
}

// Creates one action per table row, whether it ends up in a menu, in the toolbar or in both.
// Sharing the action keeps shortcut and handler in one place.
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
        // BefehlsMonat is negative for commands that are not months. The month buttons show a
        // short text such as "Jan", and the tooltip gives the full name.
        if (const int monat = BefehlsMonat(befehl.Nummer); monat >= 0)
            aktion->setToolTip(MonatsName(monat));
        // Saving is tied to the end of the command, so the Cm methods that edit data in a dialog
        // need no saving of their own: exec() returns when the dialog closes, then the bytes are
        // compared. A new command that changes m_daten gets this for free, but only when it is
        // started through its action.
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
    // Stops the menu with which QMainWindow lets the user hide toolbars. NoContextMenu would not
    // do, as it passes the request on to the window, which would then show that menu.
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
    // The table is in menu order, so pointers to its rows are sorted by place: months 1 to 12,
    // then Kommen 13, Gehen 14, Person 15, Arbeitszeit 16, Seitenansicht 17, Drucken 18, Hilfe 19.
    std::ranges::sort(folge, {}, &TBefehl::LeistenPlatz);
    for (const TBefehl *befehl : folge) {
        // A gap is an empty widget of fixed width. It comes before places 13, 15, 17 and 19 and so
        // splits the buttons after the months into pairs, with help alone at the end.
        if (befehl->LueckeDavor) {
            auto *abstand = new QWidget(leiste);
            abstand->setFixedWidth(LeistenLuecke);
            leiste->addWidget(abstand);
        }
        QAction *aktion = Befehl(befehl->Nummer);
        leiste->addAction(aktion);
        // The button exists only after addAction. The name is set on the button and not on the
        // action, so the menu entry of the same action keeps its own text.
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
    m_uebertrag = new QLabel(statusBar());
    m_uebertrag->setObjectName(QStringLiteral("statusUebertrag"));
    // The text is shown literally, so characters that look like markup cannot change its
    // appearance.
    m_uebertrag->setTextFormat(Qt::PlainText);
    m_uebertrag->setFocusPolicy(Qt::TabFocus); // damit ein Vorleser ihn auch mit Tab erreicht
    statusBar()->addWidget(m_uebertrag);
}

void THauptWindow::MenueBauen()
{
    for (const TMenueKopf &kopf : MenueKoepfe) {
        QMenu *menue = menuBar()->addMenu(QString::fromUtf8(kopf.Titel));
        for (const TBefehl &befehl : Befehle()) {
            if (befehl.Menue != kopf.Menue)
                continue;
            // The separator belongs to the command below it, so moving a row in the table moves
            // its line along with it.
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
        // This second action gets no shortcut. If both carried F1, Qt would treat the key as
        // ambiguous and trigger neither.
        auto *text = new QAction(aktion->text(), this);
        text->setObjectName(befehl.Name + QStringLiteral("Menue"));
        // Passing the click on to the real action keeps one path for the command, including the
        // save that follows it.
        connect(text, &QAction::triggered, aktion, &QAction::trigger);
        menuBar()->addAction(text);
    }
}

// Opens the card for the month that MonatWaehlen has set before, and returns when the card is
// closed. vorher is the dialog the card was chosen from, or null when a month button opened it; it
// stays owned by the caller.
void THauptWindow::StempelkarteOeffnen(QWidget *vorher)
{
    TStempelkarte karte(this, m_daten, m_einstellungen.Land());
    karte.EingabeModusSetzen(m_eingabe);
    // Was "Berechn." in die Karte schrieb, bleibt auch bei Abbruch: also gleich sichern, sobald die
    // Ergebnisse gezeichnet sind. Endet die Karte vorher, sichert das Ende des Befehls.
    connect(&karte, &TStempelkarte::Berechnet, this, &THauptWindow::AenderungSichern);
    // Der gewählte Monat steht in der Datei, sobald die Karte gezeichnet ist: erst danach, damit
    // die Karte nicht auf die Platte wartet, und nicht erst mit ihrem Ende, damit ihn kein Absturz
    // nimmt, solange sie offen ist.
    new TNachDemErstenZeichnen(&karte, [this] {
        AenderungSichern();
    });
    if (vorher) {
        // Das Fenster davor geht erst, wenn die Karte aktiv ist. Ginge es vorher, würde das
        // Hauptfenster kurz aktiv, und ein Vorleser verschwiege dann mitunter die Karte.
        connect(qApp, &QGuiApplication::focusWindowChanged, &karte, [&karte, vorher](QWindow *fenster) {
            // Focus can also go to no window at all, and windowHandle() is null until the card has
            // a native window. Without the first test two null pointers would match and hide the
            // dialog too early. It is hidden and not deleted, as it lives on the stack of the
            // calling method.
            if (fenster && fenster == karte.windowHandle())
                vorher->hide();
        });
    }
    karte.exec();
}

void THauptWindow::MonatWaehlen(std::int16_t monat)
{
    // The title is derived from the data, so it is set after the card has been prepared. The month
    // counts from 0.
    m_daten.KarteVorbereiten(monat);
    TitelSetzen();
}

void THauptWindow::CmMonat(TBefehlsNummer nummer)
{
    // Undoes MonatsBefehl: the button for May carries the number made from 4 and leads back to 4.
    // For other commands the result would be negative, so this method is for month numbers alone.
    MonatWaehlen(static_cast<std::int16_t>(BefehlsMonat(nummer)));
    StempelkarteOeffnen();
}

void THauptWindow::CmStempelkarte()
{
    TMonat auswahl(this, m_daten);
    // Die Karte öffnet über der Auswahl, die dann erst geht: der Fokus wechselt von ihr direkt zur Karte.
    connect(&auswahl, &TMonat::Gewaehlt, this, [this, &auswahl](std::int16_t monat) {
        // Runs while auswahl.exec() is still waiting, so the card opens in a nested loop and the
        // reference to the dialog stays valid. If the user picks nothing, month and title remain
        // unchanged.
        MonatWaehlen(monat);
        StempelkarteOeffnen(&auswahl);
    });
    auswahl.exec();
}

void THauptWindow::CmJahresuebersicht()
{
    TJahresuebersicht uebersicht(this, m_daten);
    // Wie die Monatsauswahl: die Karte öffnet über der Übersicht, die dann erst geht.
    connect(&uebersicht, &TJahresuebersicht::Gewaehlt, this, [this, &uebersicht](std::int16_t monat) {
        // The title already shows the new month while the card is open. Saving is left to
        // StempelkarteOeffnen and to the end of the command.
        MonatWaehlen(monat);
        StempelkarteOeffnen(&uebersicht);
    });
    uebersicht.exec();
}

void THauptWindow::CmKommen()
{
    Stempeln(true);
}

void THauptWindow::CmGehen()
{
    Stempeln(false);
}

namespace
{

// Empty means nothing but spaces up to the first zero byte or the end of the array. "   " counts
// as empty, "8:15" does not, and a field filled to its last byte is read no further than N.
template <std::size_t N> bool FeldLeer(const char (&feld)[N])
{
    for (std::size_t i = 0; i < N && feld[i]; ++i) {
        if (feld[i] != ' ')
            return false;
    }
    return true;
}

template <std::size_t N> QString FeldText(const char (&feld)[N])
{
    // strnlen bounds the length, because a completely filled field has no terminating zero.
    return QString::fromLatin1(feld, static_cast<qsizetype>(::strnlen(feld, N)));
}

} // namespace

// Enters the current time as start or end of today. Nothing is written if the cards belong to
// another year or the field already has content, so a second press of Kommen cannot replace the
// first time.
void THauptWindow::Stempeln(bool kommen)
{
    // The clock is read once. Two readings around midnight could combine the old date with the new
    // time.
    const QDateTime jetzt = m_uhr();
    const QDate heute = jetzt.date();
    const QString was = kommen ? QStringLiteral("Kommen") : QStringLiteral("Gehen");
    const QString feldName = kommen ? QStringLiteral("Beginn") : QStringLiteral("Ende");
    if (m_daten.Jahr != heute.year()) {
        Mitteilen(QStringLiteral("%1: nichts eingetragen, die Karten sind von %2, nicht von %3. „Neues Jahr …“ im "
                                 "Menü Datei beginnt ein neues Jahr.")
                      .arg(was)
                      .arg(m_daten.Jahr)
                      .arg(heute.year()));
        return;
    }
    TMonatsKarte &karte = m_daten.Karte[heute.month() - 1];
    // Card and day count from 0: 31 March is card 2, entry 30. The reference to the whole array
    // keeps its size known, so sizeof below gives 6 and not the size of a pointer.
    char(&feld)[6] = kommen ? karte.Beginn[heute.day() - 1] : karte.Ende[heute.day() - 1];
    const QString tag = QStringLiteral("%1. %2").arg(heute.day()).arg(MonatsName(heute.month() - 1));
    if (!FeldLeer(feld)) {
        Mitteilen(QStringLiteral("%1: nichts eingetragen, %2 am %3 ist schon ausgefüllt (%4).")
                      .arg(was, feldName, tag, FeldText(feld).trimmed()));
        return;
    }
    const QTime zeit = jetzt.time();
    // The hour has no leading zero, the minute is padded to two digits: five past eight becomes
    // "8:05".
    const QString uhrzeit = QStringLiteral("%1:%2").arg(zeit.hour()).arg(zeit.minute(), 2, 10, QLatin1Char('0'));
    // A field of spaces counts as empty too. Without clearing it, old spaces would remain behind a
    // short time such as "8:05", and the terminating zero would be missing.
    std::memset(feld, 0, sizeof feld);
    const QByteArray bytes = uhrzeit.toLatin1();
    // Copies at most five characters, enough for "17:05", and leaves the sixth byte as the zero
    // written before.
    std::memcpy(feld, bytes.constData(), std::min<std::size_t>(bytes.size(), sizeof feld - 1));
    // Gespeichert wie nach jedem Befehl; die Statusleiste sagt danach, was eingetragen ist, außer
    // das Speichern scheiterte: das bleibt dort stehen.
    AenderungSichern();
    const QString eingetragen = QStringLiteral("%1 %2 eingetragen").arg(was, uhrzeit);
    // m_gescheitert is set while the last save attempt has failed. The entry is then just
    // announced, and the error text stays visible in the status line.
    if (m_gescheitert)
        Ansagen(this, eingetragen);
    else
        Mitteilen(eingetragen);
}

// Says the same thing twice: in the status line for the eye and through Ansagen for a screen
// reader. Before StatuszeileBauen there is no status display, and the announcement alone remains.
void THauptWindow::Mitteilen(const QString &text)
{
    if (m_status)
        m_status->TextZeigen(text);
    Ansagen(this, text);
}

// Empty when the cards are from the current or a later year. With cards of 2025 and the clock in
// 2026 there is a text; with cards of 2027 there is none, so a year begun early brings no
// reminder.
QString THauptWindow::VergangenesJahrText() const
{
    const int heute = m_uhr().date().year();
    if (m_daten.Jahr >= heute)
        return {};
    return QStringLiteral("Die Karten sind von %1. „Neues Jahr …“ im Menü Datei beginnt %2.")
        .arg(m_daten.Jahr)
        .arg(heute);
}

// Rebuilds the text from the data on every call and stores nothing itself. AenderungSichern calls
// it after each command, so the display follows changes even when saving them fails.
void THauptWindow::UebertragZeigen()
{
    if (!m_uebertrag)
        return;
    QString text;
    const int monat = LetzterBerechneterMonat(m_daten);
    // A negative index means that no month has been calculated; it must be caught before it is
    // used to pick a card.
    if (monat < 0) {
        text = QStringLiteral("Übertrag: noch kein Monat berechnet");
    } else {
        const TMonatsKarte &karte = m_daten.Karte[monat];
        text = QStringLiteral("Übertrag %1: %2")
                   .arg(MonatsName(monat),
                       StundenAnzeige(
                           { karte.GazFolgemonat, ::strnlen(karte.GazFolgemonat, sizeof karte.GazFolgemonat) }));
        // The figure is still shown when its month has changed since the calculation, but marked,
        // so that it is not taken for the current balance.
        if (MonatsStand(karte, m_daten.Arbeitszeit) == TMonatsStand::Veraltet)
            text += QStringLiteral(", nicht neu berechnet");
    }
    if (const QString vergangen = VergangenesJahrText(); !vergangen.isEmpty())
        text = vergangen + QStringLiteral("  ") + text;
    WertTextSetzen(m_uebertrag, text);
    m_uebertrag->setAccessibleName(text);
}

// Keeps the old cards as a copy and empties them for a new year. The order protects the data: ask,
// save, copy, then clear, then save again. Until NeuesJahrBeginnen the cards in memory are
// untouched, so each earlier return leaves the old year as it was.
void THauptWindow::CmNeuesJahr()
{
    const int heute = m_uhr().date().year();
    const int alt = m_daten.Jahr;
    // Used for the explanation in the dialog. After the change the result of NeuesJahrBeginnen
    // decides whether the follow-up message is needed.
    const bool uebertragMoeglich = MonatsStand(m_daten.Karte[11], m_daten.Arbeitszeit) == TMonatsStand::Berechnet;
    // A suggestion for the dialog text. Whether the name can be used is settled later by
    // ArchivAnlegen.
    const std::string archivVorschlag = ArchivName(*m_datei, alt);

    QDialog frage(this);
    frage.setObjectName(QStringLiteral("neuesJahrDialog"));
    frage.setWindowTitle(QStringLiteral("Neues Jahr"));
    auto *layout = new QVBoxLayout(&frage);
    auto *jahrText = new QLabel(QStringLiteral("&Neues Jahr:"), &frage);
    auto *jahr = new QSpinBox(&frage);
    jahr->setObjectName(QStringLiteral("neuesJahr"));
    // The new year must lie after the old one, so the cards cannot be emptied for the same year
    // again. The upper limit of 9999 also makes the cast to 16 bits further down fit.
    jahr->setRange(std::max(alt + 1, 1), 9999);
    // Cards of 2023 opened in 2026 suggest 2026, not 2024; cards of 2026 opened in 2026 suggest
    // 2027.
    jahr->setValue(alt < heute ? heute : alt + 1);
    jahrText->setBuddy(jahr);
    auto *erklaerung = new QLabel(&frage);
    erklaerung->setObjectName(QStringLiteral("neuesJahrErklaerung"));
    erklaerung->setWordWrap(true);
    erklaerung->setTextFormat(Qt::PlainText);
    const auto erklaeren = [&](int neu) {
        const QString uebertrag = uebertragMoeglich
            ? QStringLiteral("Der GAZ Folgemonat des Dezembers %1 (%2) wird GAZ Vormonat des Januars %3.")
                  .arg(alt)
                  .arg(StundenAnzeige({ m_daten.Karte[11].GazFolgemonat,
                      ::strnlen(m_daten.Karte[11].GazFolgemonat, sizeof m_daten.Karte[11].GazFolgemonat) }))
                  .arg(neu)
            : QStringLiteral("Der Dezember %1 ist nicht berechnet oder nicht neu berechnet: der Januar %2 "
                             "bekommt keinen GAZ Vormonat, den tragen Sie dann selbst ein.")
                  .arg(alt)
                  .arg(neu);
        const QString text = QStringLiteral(
            "Die Datei %1 mit den Karten von %2 bleibt als %3 daneben erhalten, unverändert; sie wird nie ersetzt "
            "oder gelöscht. Danach werden alle zwölf Karten geleert (Tageseinträge und Ergebnisse), und die Karten "
            "gelten für %4. Person und Arbeitszeit bleiben. %5")
                                 .arg(DateiText())
                                 .arg(alt)
                                 .arg(QString::fromStdString(archivVorschlag))
                                 .arg(neu)
                                 .arg(uebertrag);
        erklaerung->setText(text);
        // The same text is attached to the number field, which has the focus, so a screen reader
        // can give the explanation there.
        jahr->setAccessibleDescription(text);
    };
    // valueChanged reports changes only, so the text for the initial year has to be set by hand.
    erklaeren(jahr->value());
    connect(jahr, &QSpinBox::valueChanged, &frage, erklaeren);
    auto *knoepfe = new QDialogButtonBox(&frage);
    QPushButton *ok = knoepfe->addButton(QStringLiteral("Neues Jahr &beginnen"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    QPushButton *abbruch = knoepfe->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole);
    abbruch->setObjectName(QStringLiteral("abbruchButton"));
    connect(knoepfe, &QDialogButtonBox::accepted, &frage, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &frage, &QDialog::reject);
    layout->addWidget(jahrText);
    layout->addWidget(jahr);
    layout->addWidget(erklaerung);
    layout->addWidget(knoepfe);
    frage.setMinimumWidth(480);
    jahr->setFocus();
    if (frage.exec() != QDialog::Accepted)
        return;
    const auto neu = static_cast<std::int16_t>(jahr->value());

    // Erst steht die Datei so auf der Platte, wie der Speicher ist; die Kopie ist dann genau sie.
    if (!Speichern(true))
        return;
    std::string name = archivVorschlag;
    // Repeats until the copy exists. An error or a cancelled question leaves the method; a name
    // that is taken or unsuitable leads to a question and another try.
    for (;;) {
        std::string grund;
        const TArchivErgebnis ergebnis = ArchivAnlegen(*m_datei, name, grund);
        if (ergebnis == TArchivErgebnis::Angelegt)
            break;
        if (ergebnis == TArchivErgebnis::Fehler) {
            qWarning("Kopie %s nicht angelegt: %s", name.c_str(), grund.c_str());
            Warnen(this,
                QStringLiteral("Gleitzeit"),
                QStringLiteral("Gleitzeit konnte die Kopie %1 nicht anlegen. Das neue Jahr ist nicht begonnen; die "
                               "Karten von %2 bleiben, wie sie sind.")
                    .arg(QString::fromStdString(name))
                    .arg(alt),
                QString::fromStdString(grund));
            return;
        }
        // Ein anderer Name; den vorhandenen ersetzt Gleitzeit nie.
        const std::string frei = FreierArchivName(*m_datei, alt);
        bool gewaehlt = false;
        // Fehler and Angelegt are dealt with above, so what remains besides Vorhanden is a name
        // that cannot be used next to the data file.
        const QString warum = ergebnis == TArchivErgebnis::Vorhanden
            ? QStringLiteral("Neben %1 gibt es %2 schon; Gleitzeit ersetzt es nicht.")
            : QStringLiteral("„%2“ ist kein Name einer Datei neben %1.");
        const QString anderer = QInputDialog::getText(this,
            QStringLiteral("Neues Jahr"),
            warum.arg(DateiText(), QString::fromStdString(name))
                + QStringLiteral("\nUnter welchem Namen soll die Kopie der Karten von %1 liegen?").arg(alt),
            QLineEdit::Normal,
            QString::fromStdString(frei),
            &gewaehlt);
        if (!gewaehlt)
            return; // nichts ist geändert
        // The input is not checked here. It goes back to the top of the loop, where ArchivAnlegen
        // judges it like the suggested name.
        name = anderer.toStdString();
    }
    qInfo("Karten von %d nach %s kopiert", alt, name.c_str());
    // From here on the old cards exist only in the copy, which is why this comes after the loop.
    // The result tells whether December's balance was carried over to January.
    const bool uebertragen = NeuesJahrBeginnen(m_daten, neu);
    TitelSetzen();
    // A failure is reported by Speichern itself. The year stays begun in memory, and closing the
    // window tries the save again.
    Speichern(true);
    UebertragZeigen();
    Mitteilen(QStringLiteral("Neues Jahr %1 begonnen; die Karten von %2 liegen in %3.")
                  .arg(neu)
                  .arg(alt)
                  .arg(QString::fromStdString(name)));
    // Comes last, because the message waits for the user: by then the save has been attempted and
    // title and status line show the new year.
    if (!uebertragen) {
        MeldungZeigen(this,
            { QMessageBox::Information,
                QStringLiteral("Gleitzeit"),
                QStringLiteral("Der Dezember %1 war nicht berechnet oder nicht neu berechnet: der GAZ Vormonat des "
                               "Januars %2 bleibt leer. Tragen Sie ihn in der Karte des Januars ein, oder rechnen "
                               "Sie den Dezember in %3 nach (gleitzeit %3).")
                    .arg(alt)
                    .arg(neu)
                    .arg(QString::fromStdString(name)),
                QMessageBox::Ok,
                QMessageBox::Ok,
                {} });
    }
}

void THauptWindow::CmPerson()
{
    // The dialog gets the part of the data it edits. There is no save here, since the action's
    // handler compares the bytes once the dialog is closed.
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

// The state is kept in the settings and not in m_daten. AenderungSichern therefore would not
// notice a change, and it is stored here through LandSetzen.
void THauptWindow::CmBundesland()
{
    TBundeslandDialog dialog(this, m_einstellungen.Land());
    // Confirming the state that is already set counts as no change and does not touch the settings
    // file.
    if (dialog.exec() != TTransferDialog::Ok || dialog.Gewaehlt() == m_einstellungen.Land())
        return;
    if (!m_einstellungen.LandSetzen(dialog.Gewaehlt()))
        Warnen(this,
            QStringLiteral("Gleitzeit"),
            QStringLiteral("Das Bundesland ließ sich nicht speichern; es gilt nur bis zum Ende dieses Laufs."),
            QStringLiteral("Einstellungsdatei: %1").arg(m_einstellungen.Datei()));
}

void THauptWindow::CmDrucken()
{
    // The data comes from memory, so entries whose saving failed are passed to the printing code
    // as well.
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
    // Takes the same path as the window's close button, so closeEvent saves and, if that fails,
    // asks.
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

// The one place where the window writes its data. It returns true only after a successful write.
// With meldungZeigen false a failure goes to the status line and the log without waiting for the
// user, as needed when the program is ending.
bool THauptWindow::Speichern(bool meldungZeigen)
{
    if (m_dateiUnlesbar)
        return false; // nie über eine Datei, die sich nicht lesen ließ
    // Taken before writing, so that m_gespeichert or m_gescheitert describes exactly the state of
    // this attempt.
    const TBytes stand = DatenInBytes(m_daten);
    const TSpeicherErgebnis ergebnis = DatenSpeichern(m_daten, *m_datei);
    if (ergebnis.Ok) {
        // The save succeeded but left a remark; it goes to the log and does not disturb the user.
        if (!ergebnis.Hinweis.empty())
            qWarning("Speichern von %s: %s", m_datei->Pfad.c_str(), ergebnis.Hinweis.c_str());
        m_gespeichert = stand;
        m_gescheitert.reset();
        if (m_status)
            m_status->TextZeigen(QStringLiteral("Gespeichert ") + m_uhr().time().toString(QStringLiteral("HH:mm")));
        return true;
    }
    // Remembers which state failed, so that AenderungSichern does not show the same message after
    // each further command.
    m_gescheitert = stand;
    if (m_status)
        m_status->TextZeigen(QStringLiteral("Nicht gespeichert: ")
            + (ergebnis.Gewechselt ? QStringLiteral("%1 ist nicht mehr die geladene Datei").arg(DateiText())
                                   : KurzerGrund(ergebnis.Grund)));
    // Damit ein Bericht des Benutzers sagen kann, woran es lag.
    qWarning("Speichern von %s gescheitert: %s", m_datei->Pfad.c_str(), ergebnis.Grund.c_str());
    if (meldungZeigen) {
        // The message must belong to the dialog in front, or it could end up behind it. Without
        // one the main window is the owner if visible; during startup it is not, and the message
        // stands alone.
        QWidget *besitzer = QApplication::activeModalWidget();
        if (!besitzer && isVisible())
            besitzer = this;
        if (ergebnis.Gewechselt) {
            // Kein Fehler der Platte: der Name führt woandershin. Das sagt die Meldung selbst.
            Warnen(besitzer,
                QStringLiteral("Gleitzeit"),
                QStringLiteral("Gleitzeit speichert nicht in %1: %2.\n\nGespeichert wird nur in die Datei, die "
                               "beim Start geladen wurde, damit keine andere Datei überschrieben wird. Ihre "
                               "Eingaben bleiben im Programm. Steht unter dem Namen wieder die geladene Datei oder "
                               "ist der Name frei, speichert Gleitzeit bei der nächsten Änderung und beim Beenden "
                               "wieder.")
                    .arg(DateiText(), QString::fromStdString(ergebnis.Grund)));
        } else {
            Warnen(besitzer,
                QString::fromLatin1(SpeicherFehlerTitel),
                QString::fromLatin1(SpeicherFehlerText),
                QString::fromStdString(ergebnis.Grund));
        }
    }
    return false;
}

// Finds changes by comparing bytes, so no dialog has to report them. Suppose A is saved and a
// change to B fails: further calls with B stay quiet, a change to C tries again, and going back to
// A needs no write because the file still holds it.
void THauptWindow::AenderungSichern()
{
    // When the program ends by signal, open dialogs are cancelled and their commands return here
    // afterwards. The data has been dealt with by then, and no second save or message may follow.
    if (m_beendet)
        return;
    UebertragZeigen();
    const TBytes stand = DatenInBytes(m_daten);
    if (stand == m_gespeichert)
        return;
    if (stand == m_gescheitert)
        return; // diese Änderung ist schon gemeldet; das Schließen versucht es wieder
    Speichern(true);
}

// Saves without comparing first, so a state that failed earlier gets another try. If it fails
// again, the window closes only after an explicit Yes.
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
            // An ignored event keeps the window open and the entries in memory, so the user can
            // remove the cause and try again.
            event->ignore();
            return;
        }
    }
    event->accept();
}

// The permission to ask becomes the permission to show a message. Without it a failed save appears
// only in the status line and the log.
void THauptWindow::SitzungSichern(bool rueckfragenErlaubt)
{
    if (!m_beendet)
        Speichern(rueckfragenErlaubt);
}

void THauptWindow::SitzungsAnfrage(QSessionManager &sitzung)
{
    // This asks the session manager for the right to interact with the user. It has to be held
    // until Speichern has shown its message, and is given back with release() only if it was
    // granted, so that other programs get their turn.
    const bool rueckfragenErlaubt = sitzung.allowsInteraction();
    SitzungSichern(rueckfragenErlaubt);
    if (rueckfragenErlaubt)
        sitzung.release();
}

// Ends without questions. The window closes even if the save failed; the caller learns of it from
// the result and chooses the exit status. A repeated call saves nothing more and returns true.
bool THauptWindow::SofortSichernUndSchliessen()
{
    const bool ok = m_beendet || Speichern(false);
    // Must be set before close(): closeEvent would otherwise save a second time and, after a
    // failure, wait for an answer.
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
    // Brush and outline together must cover the whole area, as promised by the opaque attribute in
    // the constructor; a spot left out would show stale pixels.
    QPainter maler(this);
    maler.setBrush(QColor(0, 0, 255));
    maler.setPen(QPen(Qt::black, 0));
    // The outline is drawn one pixel beyond the rectangle's width and height. For an area of 100
    // by 50 the rectangle is therefore 99 by 49, and its right and bottom edges fall on the last
    // visible column and row.
    maler.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Die Fläche sieht mit und ohne Fokus gleich aus: QWidget zeichnete sie bei jedem Wechsel neu, also
// jedes Mal, wenn eine Karte aufgeht oder zugeht, einmal so groß wie der Schirm.
void TKlientFlaeche::focusInEvent(QFocusEvent *)
{
}

// Both handlers have to stay empty: the area accepts focus, and the base version of either one
// would trigger the repaint again.
void TKlientFlaeche::focusOutEvent(QFocusEvent *)
{
}
