#include "app/hauptwindow.h"

#include "app/statusanzeige.h"
#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "dialog/meldung.h"
#include "persistence/datendatei.h"
#include "printing/drucken.h"
#include "printing/preview.h"
#include "settings/arbeitszeit.h"
#include "settings/info.h"
#include "settings/person.h"
#include "timecard/monat.h"
#include "timecard/stempelkarte.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace
{

const char *const MonatsKuerzel[12] = {
    "Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Juni", "Juli", "Aug", "Sep", "Okt", "Nov", "Dez"
};

QString MonatsName(int monat)
{
    return FeldAlsText({ MonatsNamen[monat], sizeof MonatsNamen[monat] });
}

} // namespace

THauptWindow::THauptWindow(const QString &titel)
{
    setObjectName(QStringLiteral("hauptWindow"));
    setWindowTitle(titel);
    setWindowIcon(QIcon(QStringLiteral(":/symbole/gleitzeit.svg")));
    DatenLaden(m_daten);
    // Das Info-Fenster steht vor dem Hauptfenster allein auf dem Schirm.
    InfoZeigen(nullptr);
    AktionenAnlegen();
    auto *flaeche = new TKlientFlaeche(this);
    flaeche->setObjectName(QStringLiteral("klientFlaeche"));
    setCentralWidget(flaeche);
}

THauptWindow::~THauptWindow() = default;

QPrinter &THauptWindow::Drucker()
{
    if (!m_drucker)
        m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_drucker;
}

void THauptWindow::TitelSetzen()
{
    setWindowTitle(QStringLiteral("Gleitzeit - ") + MonatsName(m_daten.AktMonat));
}

QAction *THauptWindow::Aktion(int id, const QString &text, const QString &bild)
{
    auto *aktion = new QAction(text, this);
    aktion->setObjectName(QStringLiteral("aktion%1").arg(id));
    aktion->setData(id);
    if (!bild.isEmpty())
        aktion->setIcon(QIcon(bild));
    return aktion;
}

void THauptWindow::WerkzeugleisteBauen()
{
    QToolBar *leiste = addToolBar(QStringLiteral("Werkzeugleiste"));
    leiste->setObjectName(QStringLiteral("werkzeugleiste"));
    leiste->setMovable(false);
    leiste->setFloatable(false);
    leiste->setContextMenuPolicy(Qt::PreventContextMenu);
    QFont schrift = leiste->font();
    schrift.setPointSize(10);
    leiste->setFont(schrift);
    auto luecke = [leiste] {
        auto *abstand = new QWidget(leiste);
        abstand->setFixedWidth(20);
        leiste->addWidget(abstand);
    };

    for (int monat = 0; monat < 12; ++monat) {
        const int id = 100 + monat;
        QAction *aktion =
            Aktion(id, QString::fromUtf8(MonatsKuerzel[monat]), QStringLiteral(":/symbole/%1.svg").arg(id));
        aktion->setToolTip(MonatsName(monat));
        connect(aktion, &QAction::triggered, this, [this, id] {
            CmMonat(id);
        });
        leiste->addAction(aktion);
    }
    luecke();
    leiste->addAction(findChild<QAction *>(QStringLiteral("aktion3000")));
    leiste->addAction(findChild<QAction *>(QStringLiteral("aktion3001")));
    luecke();
    leiste->addAction(findChild<QAction *>(QStringLiteral("aktion1040")));
    leiste->addAction(findChild<QAction *>(QStringLiteral("aktion1")));
    luecke();
    leiste->addAction(findChild<QAction *>(QStringLiteral("aktion5000")));
}

void THauptWindow::StatuszeileBauen()
{
    QFont schrift = statusBar()->font();
    schrift.setPointSize(10);
    statusBar()->setFont(schrift);
    statusBar()->setSizeGripEnabled(false);
    m_status = new TStatusAnzeige(statusBar());
}

void THauptWindow::AktionenAnlegen()
{
    QAction *drucken = Aktion(1, QStringLiteral("&Drucken"), QStringLiteral(":/symbole/1.svg"));
    QAction *einrichtung = Aktion(1050, QStringLiteral("Drucker&einrichtung"), {});
    QAction *ansicht = Aktion(1040, QStringLiteral("&Seitenansicht"), QStringLiteral(":/symbole/1040.svg"));
    QAction *ende = Aktion(1030, QStringLiteral("&Ende"), {});
    QAction *info = Aktion(1020, QStringLiteral("&Info"), {});
    QAction *bearbeiten = Aktion(2010, QStringLiteral("&Bearbeiten"), {});
    QAction *person = Aktion(3000, QStringLiteral("&Person"), QStringLiteral(":/symbole/3000.svg"));
    QAction *arbeitszeit = Aktion(3001, QStringLiteral("&Arbeitszeit"), QStringLiteral(":/symbole/3001.svg"));
    QAction *hilfe = Aktion(5000, QStringLiteral("&Hilfe"), QStringLiteral(":/symbole/5000.svg"));
    connect(drucken, &QAction::triggered, this, &THauptWindow::CmDrucken);
    connect(einrichtung, &QAction::triggered, this, &THauptWindow::CmDruckereinrichtung);
    connect(ansicht, &QAction::triggered, this, &THauptWindow::CmSeitenansicht);
    connect(ende, &QAction::triggered, this, &THauptWindow::CmEnde);
    connect(info, &QAction::triggered, this, &THauptWindow::CmInfo);
    connect(bearbeiten, &QAction::triggered, this, &THauptWindow::CmStempelkarte);
    connect(person, &QAction::triggered, this, &THauptWindow::CmPerson);
    connect(arbeitszeit, &QAction::triggered, this, &THauptWindow::CmArbeitszeit);
    connect(hilfe, &QAction::triggered, this, &THauptWindow::CmHilfe);
}

void THauptWindow::MenueBauen()
{
    QAction *drucken = findChild<QAction *>(QStringLiteral("aktion1"));
    QAction *einrichtung = findChild<QAction *>(QStringLiteral("aktion1050"));
    QAction *ansicht = findChild<QAction *>(QStringLiteral("aktion1040"));
    QAction *ende = findChild<QAction *>(QStringLiteral("aktion1030"));
    QAction *info = findChild<QAction *>(QStringLiteral("aktion1020"));
    QAction *bearbeiten = findChild<QAction *>(QStringLiteral("aktion2010"));
    QAction *person = findChild<QAction *>(QStringLiteral("aktion3000"));
    QAction *arbeitszeit = findChild<QAction *>(QStringLiteral("aktion3001"));
    QAction *hilfe = findChild<QAction *>(QStringLiteral("aktion5000"));
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->addAction(drucken);
    datei->addAction(einrichtung);
    datei->addAction(ansicht);
    datei->addAction(ende);
    datei->addSeparator();
    datei->addAction(info);
    menuBar()->addMenu(QStringLiteral("&Stempelkarte"))->addAction(bearbeiten);
    QMenu *angaben = menuBar()->addMenu(QStringLiteral("&Allg. Angaben"));
    angaben->addAction(person);
    angaben->addAction(arbeitszeit);
    // Ein Eintrag der Menüleiste selbst, ohne Untermenü; dort als Text, in der Leiste als Bild.
    auto *hilfeText = new QAction(hilfe->text(), this);
    hilfeText->setObjectName(QStringLiteral("aktion5000Menue"));
    connect(hilfeText, &QAction::triggered, hilfe, &QAction::trigger);
    menuBar()->addAction(hilfeText);
}

void THauptWindow::StempelkarteOeffnen()
{
    TStempelkarte karte(this, m_daten);
    karte.exec();
}

void THauptWindow::CmMonat(int id)
{
    m_daten.KarteVorbereiten(static_cast<std::int16_t>(id - 100));
    TitelSetzen();
    StempelkarteOeffnen();
}

void THauptWindow::CmStempelkarte()
{
    TMonat auswahl(this, m_daten);
    if (auswahl.exec() != TMonat::Ok)
        return;
    m_daten.KarteVorbereiten(auswahl.GewaehlterMonat());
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
    KarteDrucken(this, Drucker(), m_daten);
}

void THauptWindow::CmDruckereinrichtung()
{
    DruckerEinrichten(this, Drucker());
}

void THauptWindow::CmSeitenansicht()
{
    TPreview vorschau(this, Drucker(), m_daten, Drucker().isValid());
    vorschau.exec();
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
    const TSpeicherErgebnis ergebnis = DatenSpeichern(m_daten, [this, meldungZeigen](const TSpeicherErgebnis &) {
        if (meldungZeigen) {
            MeldungZeigen(this,
                { QMessageBox::Warning,
                    QString::fromLatin1(SpeicherFehlerTitel),
                    QString::fromLatin1(SpeicherFehlerText),
                    QMessageBox::Ok,
                    QMessageBox::Ok });
        }
    });
    return ergebnis.Ok;
}

void THauptWindow::closeEvent(QCloseEvent *event)
{
    if (m_sitzungBeendet) {
        event->accept(); // schon beim Ende der Sitzung gespeichert
        return;
    }
    if (!Speichern(true)) {
        // Die Eingaben des Monats gehen nicht still verloren: erst fragen.
        const auto antwort = MeldungZeigen(this,
            { QMessageBox::Question,
                QStringLiteral("Gleitzeit"),
                QStringLiteral("Programm trotzdem beenden? Die nicht gespeicherten Eingaben gehen verloren."),
                QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No });
        if (antwort != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void THauptWindow::SitzungEndet(bool rueckfragenErlaubt)
{
    if (m_sitzungBeendet)
        return;
    Speichern(rueckfragenErlaubt);
    m_sitzungBeendet = true;
    QTimer::singleShot(0, this, &QWidget::close);
}

void TKlientFlaeche::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.setBrush(QColor(0, 0, 255));
    maler.setPen(QPen(Qt::black, 0));
    maler.drawRect(rect().adjusted(0, 0, -1, -1));
}
