// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/anwendung.h"

#include "app/fensterverlust.h"
#include "app/hauptwindow.h"
#include "app/signalende.h"
#include "dialog/meldung.h"
#include "persistence/datendatei.h"
#include "persistence/sperre.h"
#include "resources/symbole.h"

#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <cstdio>

TAnwendung::TAnwendung(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_pfad(DateiName)
{
    setApplicationName(QStringLiteral("Gleitzeit")); // kein Anzeigename: Qt hängte ihn an jeden Titel
    setApplicationVersion(QStringLiteral(GLEITZEIT_VERSION));
    setDesktopFileName(QStringLiteral("de.gleitzeit.gleitzeit")); // so ordnet Wayland die Fenster zu
    setWindowIcon(ProgrammSymbol());
    // Das Programm ist deutsch, auch Qts eigene Dialoge und Knöpfe.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_qtUebersetzung = std::make_unique<QTranslator>();
    if (m_qtUebersetzung->load(QLocale(QLocale::German),
            QStringLiteral("qtbase"),
            QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(m_qtUebersetzung.get());
    m_signale = new TSignalEnde(this);
    connect(m_signale, &TSignalEnde::Empfangen, this, &TAnwendung::DurchSignalBeenden);
    m_fensterVerlust = new TFensterVerlust(this);
    connect(m_fensterVerlust, &TFensterVerlust::Zerstoert, this, &TAnwendung::DurchFensterverlustBeenden);
}

TAnwendung::~TAnwendung() = default;

bool TAnwendung::ArgumenteLesen(QString &fehler)
{
    // Qt hat seine eigenen Optionen (-platform, -display …) schon herausgenommen.
    const QStringList argumente = arguments().mid(1);
    QStringList dateien;
    bool nurDateien = false;
    for (const QString &argument : argumente) {
        if (!nurDateien && argument == QStringLiteral("--")) {
            nurDateien = true;
            continue;
        }
        if (!nurDateien && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            fehler = QStringLiteral("unbekannte Option %1").arg(argument);
            return false;
        }
        dateien << argument;
    }
    if (dateien.size() > 1) {
        fehler = QStringLiteral("nur eine Datendatei auf einmal");
        return false;
    }
    if (!dateien.isEmpty()) {
        if (dateien.front().isEmpty()) {
            fehler = QStringLiteral("ein leerer Dateiname");
            return false;
        }
        m_pfad = QFile::encodeName(dateien.front()).toStdString();
    }
    return true;
}

bool TAnwendung::SperreNehmen()
{
    m_sperre = std::make_unique<TDateiSperre>(m_pfad);
    const TSperrVersuch versuch = m_sperre->Nehmen();
    if (versuch.Zustand == TSperrZustand::Gehalten) {
        if (!versuch.Luecke.empty()) {
            qWarning("Sperre unvollständig: %s", versuch.Luecke.c_str());
            Warnen(nullptr,
                QStringLiteral("Gleitzeit"),
                QStringLiteral("Neben der Datendatei %1 liegt die Sperrdatei %2 eines älteren Gleitzeit, die "
                               "Gleitzeit nicht sperren kann. Ein älteres Gleitzeit, das mit derselben Datei läuft, "
                               "wird deshalb nicht erkannt: bitte ein solches zuerst beenden.")
                    .arg(QString::fromStdString(m_pfad), QString::fromLatin1(AlteSperrDateiName)),
                QString::fromStdString(versuch.Luecke));
        }
        return true;
    }
    if (versuch.Zustand == TSperrZustand::NichtMoeglich) {
        qWarning("Ohne Sperre weiter: %s", versuch.Grund.c_str());
        Warnen(nullptr,
            QStringLiteral("Gleitzeit"),
            QStringLiteral("Gleitzeit kann seine Datendatei %1 nicht sperren. Ein zweites Gleitzeit mit derselben "
                           "Datei wird deshalb nicht abgewiesen: speichern beide, überschreibt das eine die "
                           "Eingaben des anderen. Bitte Gleitzeit mit dieser Datei nur einmal starten.")
                .arg(QString::fromStdString(m_pfad)),
            QString::fromStdString(versuch.Grund));
        return true;
    }
    m_sperre.reset();
    const QString wer = versuch.Besitzer > 0 ? QStringLiteral(" (Prozess %1)").arg(versuch.Besitzer) : QString();
    const QString womit = m_pfad == DateiName ? QStringLiteral("in diesem Verzeichnis")
                                              : QStringLiteral("mit der Datei %1").arg(QString::fromStdString(m_pfad));
    Warnen(nullptr,
        QStringLiteral("Gleitzeit"),
        QStringLiteral("Gleitzeit läuft bereits %1%2. Ein zweites Fenster würde "
                       "die Eingaben des ersten überschreiben.")
            .arg(womit, wer));
    return false;
}

void TAnwendung::InitMainWindow()
{
    m_haupt = std::make_unique<THauptWindow>(QStringLiteral("Gleitzeit"), m_sperre ? &m_sperre->Bindung() : nullptr);
    m_haupt->Aufbauen();
    // Ein Sicherungspunkt der Sitzung speichert nur; das Fenster bleibt offen, bis die Sitzung
    // wirklich endet.
    connect(this, &QGuiApplication::commitDataRequest, m_haupt.get(), &THauptWindow::SitzungsAnfrage);
}

void TAnwendung::HauptfensterZeigen()
{
    // Ohne Fenstermanager, der maximiert, füllt das Fenster so trotzdem den Schirm.
    if (QScreen *schirm = m_haupt->screen())
        m_haupt->setGeometry(schirm->availableGeometry());
    // Maximiert, wie auch immer das Programm gestartet wurde. Erst hier: ein Fensterzustand vor dem
    // Zeigen legte das X-Fenster schon an, und jeder weitere Schritt des Aufbaus ginge einzeln an
    // den Server.
    m_haupt->showMaximized();
}

int TAnwendung::Ausfuehren()
{
    if (!m_signale->Bereit()) {
        // Ohne die Röhre beendete Abmelden, ein geschlossenes Terminal oder Strg+C das Programm
        // ohne Sichern: lieber gar nicht erst anfangen.
        Warnen(nullptr,
            QStringLiteral("Gleitzeit"),
            QStringLiteral("Gleitzeit kann sich nicht darauf einrichten, beim Abmelden, beim Schließen des "
                           "Terminals oder auf Strg+C noch zu sichern. Damit dabei keine Eingaben verloren gehen, "
                           "startet Gleitzeit nicht. Bitte später noch einmal versuchen."),
            m_signale->Fehler());
        return 1;
    }
    if (QString fehler; !ArgumenteLesen(fehler)) {
        std::fprintf(
            stderr, "gleitzeit: %s\nAufruf: gleitzeit [DATEI]; mehr mit gleitzeit --help\n", qPrintable(fehler));
        return 2;
    }
    if (!SperreNehmen())
        return 1;
    VerwaisteZwischendateienEntfernen(m_pfad);
    InitMainWindow();
    if (m_haupt->DateiUnlesbar())
        return 1; // schon gemeldet; nichts ist geändert, nichts wird gespeichert
    if (m_beendet)
        return m_endeStatus; // ein Signal kam schon während des Info-Fensters
    HauptfensterZeigen();
    const int status = exec();
    return m_beendet ? m_endeStatus : status;
}

void TAnwendung::DurchSignalBeenden(int signal)
{
    if (m_beendet)
        return;
    qInfo("Signal %d: Gleitzeit sichert und endet", signal);
    m_endeStatus = SichernUndEnden() ? 0 : 1;
    exit(m_endeStatus);
}

void TAnwendung::DurchFensterverlustBeenden(quint32 fenster)
{
    if (m_beendet)
        return;
    qWarning("Das X-Fenster 0x%x wurde von außen zerstört: Gleitzeit sichert und endet", fenster);
    if (!SichernUndEnden())
        qWarning("Sichern beim Ende ohne Fenster gescheitert");
    m_endeStatus = 1;
    exit(m_endeStatus);
}

bool TAnwendung::SichernUndEnden()
{
    m_beendet = true; // von hier an zeigt MeldungZeigen nichts mehr
    // Offene Dialoge enden wie mit Abbruch: was nicht bestätigt ist, bleibt draußen.
    for (int rest = 32; rest > 0; --rest) {
        QWidget *modal = activeModalWidget();
        if (!modal)
            break;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        if (activeModalWidget() == modal)
            modal->hide();
    }
    // Während des Info-Fensters beim Start gibt es noch kein Hauptfenster und nichts Neues.
    return !m_haupt || m_haupt->SofortSichernUndSchliessen();
}
