#include "app/anwendung.h"

#include "app/hauptwindow.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSessionManager>
#include <QTranslator>

TAnwendung::TAnwendung(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Gleitzeit")); // kein Anzeigename: Qt hängte ihn an jeden Titel
    setApplicationVersion(QStringLiteral(GLEITZEIT_VERSION));
    // Das Programm ist deutsch, auch Qts eigene Dialoge und Knöpfe.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_qtUebersetzung = std::make_unique<QTranslator>();
    if (m_qtUebersetzung->load(QLocale(QLocale::German),
            QStringLiteral("qtbase"),
            QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(m_qtUebersetzung.get());
}

TAnwendung::~TAnwendung() = default;

void TAnwendung::InitMainWindow()
{
    m_haupt = std::make_unique<THauptWindow>(QStringLiteral("Gleitzeit"));
    m_haupt->setWindowState(Qt::WindowMaximized);
    m_haupt->Aufbauen();
    THauptWindow *haupt = m_haupt.get();
    connect(this, &QGuiApplication::commitDataRequest, haupt, [haupt](QSessionManager &sitzung) {
        const bool rueckfragen = sitzung.allowsInteraction();
        haupt->SitzungEndet(rueckfragen);
        if (rueckfragen)
            sitzung.release();
    });
}

int TAnwendung::Ausfuehren()
{
    InitMainWindow();
    // Ohne Fenstermanager, der maximiert, füllt das Fenster so trotzdem den Schirm.
    if (QScreen *schirm = m_haupt->screen())
        m_haupt->setGeometry(schirm->availableGeometry());
    m_haupt->showMaximized();
    return exec();
}
