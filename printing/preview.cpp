// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "printing/preview.h"

#include "dialog/ansage.h"
#include "dialog/befehle.h"
#include "dialog/dialogeinheiten.h"
#include "dialog/ergebnis.h"
#include "dialog/feldedit.h"
#include "dialog/feldzugang.h"
#include "dialog/hilfe.h"
#include "printing/drucken.h"
#include "printing/malerflaeche.h"
#include "printing/seite.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{

const QColor Gelb(255, 255, 0);

} // namespace

QTransform VorschauAbbildung(const QSize &seite, const QRect &ziel)
{
    QTransform abbildung;
    abbildung.translate(ziel.x(), ziel.y());
    abbildung.scale(static_cast<double>(ziel.width()) / std::max(1, seite.width()),
        static_cast<double>(ziel.height()) / std::max(1, seite.height()));
    return abbildung;
}

TAusschnitt::TAusschnitt(QWidget *parent, QPrinter &drucker, const TGleitzeitDaten &haupt, bool geraetDa)
    : QFrame(parent)
    , m_drucker(drucker)
    , m_haupt(haupt)
{
    setObjectName(QStringLiteral("ausschnitt"));
    // Für Vorleser sind die Zeilen der Seite ein Text, den sie lesen können; dazu nimmt die Seite
    // den Fokus.
    QStringList zeilen;
    for (const std::string &zeile : SeitenZeilen(haupt))
        zeilen << FeldAlsText(zeile);
    // Vor dem ersten Namen: der legt fest, wie die Seite sich Vorlesern zeigt.
    FeldZugangEinrichten();
    LeseTextSetzen(this, zeilen.join(QLatin1Char('\n')));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Seite"));
    setAccessibleDescription(QStringLiteral("Seite der Stempelkarte %1").arg(MonatsName(haupt.AktMonat)));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    if (!geraetDa) {
        // Der gewählte Drucker ist nicht da: erst den Druckdialog anbieten, dann ohne Drucker
        // weiter, mit einer A4-Seite in seiner Auflösung, damit die Vorschau nie leer ist.
        DruckDialogAusfuehren(nullptr, m_drucker, m_haupt);
        m_ersatz = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_ersatz->setOutputFormat(QPrinter::PdfFormat);
        m_ersatz->setResolution(m_drucker.resolution());
        m_ersatz->setPageSize(QPageSize(QPageSize::A4));
    }
    // Dieselben Ränder wie beim Druck: die Vorschau zeigt die Seite, die gedruckt wird.
    SeitenRandSichern(Geraet());
}

TAusschnitt::~TAusschnitt() = default;

QPrinter &TAusschnitt::Geraet() const
{
    return m_ersatz ? *m_ersatz : m_drucker;
}

void TAusschnitt::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers andere = event->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier);
    const int ziel =
        andere == Qt::NoModifier ? LeseCursorBewegt(this, event->key(), event->modifiers() & Qt::ControlModifier) : -1;
    if (ziel < 0) {
        QFrame::keyPressEvent(event);
        return;
    }
    LeseCursorSetzen(this, ziel);
}

QSize TAusschnitt::Seite() const
{
    QPrinter &geraet = Geraet();
    return geraet.pageLayout().paintRectPixels(geraet.resolution()).size();
}

void TAusschnitt::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter maler(this);
    const QRect innen = contentsRect();
    maler.fillRect(innen, Gelb);
    maler.setClipRect(innen);
    maler.setBackground(Gelb);
    maler.setBackgroundMode(Qt::OpaqueMode);
    maler.setPen(Qt::black);
    maler.setTransform(VorschauAbbildung(Seite(), innen));
    const double massstab = SeitenMassstab(m_haupt, Geraet(), Seite());
    maler.scale(massstab, massstab);
    TMalerFlaeche flaeche(maler, Geraet());
    ZeichneStempelkarte(m_haupt, flaeche);
}

TPreview::TPreview(QWidget *parent, QPrinter &drucker, const TGleitzeitDaten &haupt, bool geraetDa)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("previewDialog"));
    setWindowTitle(QStringLiteral("Ansicht"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    auto *menue = new QMenuBar(this);
    QMenu *datei = menue->addMenu(QStringLiteral("&Datei"));
    QAction *ende = datei->addAction(QStringLiteral("&Ende"));
    ende->setObjectName(QStringLiteral("ende"));
    ende->setData(static_cast<int>(TBefehlsNummer::Ende));
    connect(ende, &QAction::triggered, this, &TPreview::reject);

    auto *klient = new QWidget(this);
    klient->setObjectName(QStringLiteral("previewKlient"));
    m_ausschnitt = new TAusschnitt(klient, drucker, haupt, geraetDa);
    // Fest an seinem Platz und in seiner Größe, auch wenn die Ansicht größer oder kleiner wird.
    m_ausschnitt->setGeometry(50, 20, 400, 400);

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setMenuBar(menue);
    spalte->addWidget(klient, 1);
    // Vorlage 600: 304 × 295 Einheiten, aber nie so klein, dass das Seitenfenster nicht ganz zu sehen ist.
    QSize groesse = TDialogEinheiten(font()).Einheiten(0, 0, 304, 295).size().expandedTo(QSize(470, 460));
    // Die Statuszeile unter der Seite, nie auf ihr: gezeigt wird, was in der Karte steht.
    m_veraltet = VeraltetHinweis(haupt);
    if (!m_veraltet.isEmpty()) {
        auto *status = new QStatusBar(this);
        status->setObjectName(QStringLiteral("vorschauStatus"));
        status->setSizeGripEnabled(false);
        auto *zeile = new QLabel(m_veraltet, status);
        zeile->setObjectName(QStringLiteral("veraltetHinweis"));
        zeile->setTextFormat(Qt::PlainText);
        zeile->setWordWrap(true);
        status->addWidget(zeile, 1);
        spalte->addWidget(status);
        groesse.rheight() += status->sizeHint().height() + zeile->fontMetrics().height();
        // Gesagt als Ansage beim Zeigen, nicht noch einmal in der Beschreibung der Seite.
    }
    resize(groesse);
    m_ausschnitt->setFocus();
    // F1: das Thema, das Drucken, Seitenansicht und Druckereinrichtung beschreibt.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] {
        HilfeAnfordern(this, HilfeHauptfenster);
    });
}

void TPreview::reject()
{
    done(Dialog::Abbruch);
}

void TPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    Ansagen(this, m_veraltet);
}
