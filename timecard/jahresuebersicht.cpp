// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/jahresuebersicht.h"

#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "timecard/jahr.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>
#include <functional>

namespace
{

template <std::size_t N> std::string_view Text(const char (&feld)[N])
{
    // The view points into the card and ends at the first terminator or at N, so it must not
    // outlive the card.
    return { feld, ::strnlen(feld, N) };
}

QString StandText(TMonatsStand stand)
{
    switch (stand) {
    case TMonatsStand::Leer:
        return QStringLiteral("leer");
    case TMonatsStand::NichtBerechnet:
        return QStringLiteral("nicht berechnet");
    case TMonatsStand::Berechnet:
        return QStringLiteral("berechnet");
    case TMonatsStand::Veraltet:
        return QStringLiteral("nicht neu berechnet");
    }
    // Reached only by a value outside the four enumerators; with no default label, the compiler
    // can warn when a new state lacks its text.
    return {};
}

// Eingabe auf einer Zeile wählt sie, statt den Dialog über einen Standardknopf zu schließen.
class TEingabeWaehlt : public QObject
{
public:
    // The table becomes the QObject parent and deletes the filter with itself, so the caller keeps
    // no pointer.
    TEingabeWaehlt(QTableWidget *tabelle, std::function<void()> waehlen)
        : QObject(tabelle)
        , m_waehlen(std::move(waehlen))
    {
        tabelle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent *>(event)->key();
            // Key_Return is the main key, Key_Enter the one on the number pad; both have to choose
            // the row.
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                m_waehlen();
                // Returning true ends the event here: neither the table nor, by propagation, the
                // dialog sees the key press.
                return true;
            }
        }
        return QObject::eventFilter(objekt, event);
    }

private:
    std::function<void()> m_waehlen;
};

} // namespace

QString StundenAnzeige(std::string_view text)
{
    // The length is passed along because the view need not be terminated. Trimming comes first so
    // that the sign test below sees the minus: " -3.43" becomes "-3.43", then "-3,43", then
    // "−3,43".
    QString anzeige = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    anzeige.replace(QLatin1Char('.'), QLatin1Char(','));
    // The first character is replaced only after this test, so an empty text is never indexed.
    if (anzeige.startsWith(QLatin1Char('-')))
        anzeige[0] = QChar(0x2212);
    return anzeige;
}

// Copies what it shows into the cells while it is being built. The callbacks capture only this,
// not daten, so later changes to the cards do not appear in an open overview.
TJahresuebersicht::TJahresuebersicht(QWidget *parent, const TGleitzeitDaten &daten)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("jahresuebersicht"));
    const QString titel = QStringLiteral("Jahresübersicht %1").arg(daten.Jahr);
    setWindowTitle(titel);
    auto *layout = new QVBoxLayout(this);
    auto *erklaerung = new QLabel(
        QStringLiteral("Die zwölf Karten von %1. Spalte „Übertrag“: ob der GAZ Vormonat der GAZ Folgemonat des "
                       "Monats davor ist. Eingabe oder ein Doppelklick öffnet die Karte des Monats.")
            .arg(daten.Jahr),
        this);
    erklaerung->setWordWrap(true);
    layout->addWidget(erklaerung);

    // Row number and month index are the same thing, 0 to 11; the preselection and the choice
    // below both rely on it, so the rows must not be sorted.
    m_tabelle = new QTableWidget(12, SpaltenAnzahl, this);
    m_tabelle->setObjectName(QStringLiteral("jahrestabelle"));
    m_tabelle->setAccessibleName(titel);
    m_tabelle->setAccessibleDescription(erklaerung->text());
    erklaerung->setBuddy(m_tabelle);
    // The labels must stay in the order of TSpalte, since the cells are placed by those values.
    m_tabelle->setHorizontalHeaderLabels({ QStringLiteral("Arbeitsstd."),
        QStringLiteral("Sollstunden"),
        QStringLiteral("bez. Fehlzeit"),
        QStringLiteral("GAZ Vormonat"),
        QStringLiteral("GAZ Folgemonat"),
        QStringLiteral("Stand"),
        QStringLiteral("Übertrag") });
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the table for the buttons instead of stepping from cell to cell; the arrow
    // keys still move between rows.
    m_tabelle->setTabKeyNavigation(false);
    m_tabelle->setWordWrap(false);
    QStringList monate;
    for (int monat = 0; monat < 12; ++monat) {
        const TMonatsKarte &karte = daten.Karte[monat];
        monate << MonatsName(monat);
        const TMonatsStand stand = MonatsStand(karte, daten.Arbeitszeit);
        const bool bricht = KetteBricht(daten, monat);
        const auto setzen = [&](int spalte, const QString &text) {
            auto *zelle = new QTableWidgetItem(text);
            zelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The hour columns are right-aligned so that their digits line up; the two columns of
            // words keep the default alignment.
            if (spalte != Stand && spalte != Kette)
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the cell. The returned pointer stays usable for marking
            // it later, as long as the cell is not replaced.
            m_tabelle->setItem(monat, spalte, zelle);
            return zelle;
        };
        setzen(Arbeitsstd, StundenAnzeige(Text(karte.Arbeitsstunden)));
        setzen(Sollstunden, StundenAnzeige(Text(karte.Sollstunden)));
        setzen(BezFehlzeit, StundenAnzeige(Text(karte.BezFehlzeit)));
        // Kept because a broken chain marks this cell too, and that is decided only further down.
        QTableWidgetItem *vormonat = setzen(GazVormonat, StundenAnzeige(Text(karte.GazVormonat)));
        setzen(GazFolgemonat, StundenAnzeige(Text(karte.GazFolgemonat)));
        setzen(Stand, StandText(stand));
        const int vorher = (monat + 11) % 12;
        // Stays blank when there is nothing to compare: the month is empty or its predecessor has
        // no GAZ Folgemonat.
        QString kette;
        if (bricht) {
            const QString folgemonat = StundenAnzeige(Text(daten.Karte[vorher].GazFolgemonat));
            // With "-3.43" in the predecessor, the text names that month and ends in "(−3,43)", so
            // the expected value can be read without opening its card.
            kette = QStringLiteral("⚠ nicht wie %1 (%2)").arg(MonatsName(vorher), folgemonat);
            // Nicht nur in der Farbe: das Zeichen und der Text sagen es auch.
            QFont fett = vormonat->font();
            fett.setBold(true);
            vormonat->setFont(fett);
            // An empty GAZ Vormonat shows the sign alone, which tells a missing carry-over from a
            // differing one.
            vormonat->setText(QStringLiteral("⚠ ") + vormonat->text());
        } else if (stand != TMonatsStand::Leer && !Text(daten.Karte[vorher].GazFolgemonat).empty()) {
            kette = QStringLiteral("wie %1").arg(MonatsName(vorher));
        }
        QTableWidgetItem *ketteZelle = setzen(Kette, kette);
        if (bricht) {
            QFont fett = ketteZelle->font();
            fett.setBold(true);
            ketteZelle->setFont(fett);
        }
    }
    m_tabelle->setVerticalHeaderLabels(monate);
    // Has to follow the filling of the cells and headers: the widths come from their contents, and
    // the size calculation at the end reads them through the header's length.
    m_tabelle->resizeColumnsToContents();
    // Makes the current month's row the current one, so Enter or the open button works without a
    // prior click.
    m_tabelle->setCurrentCell(daten.AktMonat, 0);
    layout->addWidget(m_tabelle, 1);

    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *oeffnen = knoepfe->addButton(QStringLiteral("Karte ö&ffnen"), QDialogButtonBox::AcceptRole);
    oeffnen->setObjectName(QStringLiteral("oeffnenButton"));
    QPushButton *schliessen = knoepfe->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    schliessen->setObjectName(QStringLiteral("schliessenButton"));
    QPushButton *hilfe = knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    hilfe->setObjectName(QStringLiteral("hilfeButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and the focused one would
    // then become the default button for Enter.
    for (QPushButton *knopf : { oeffnen, schliessen, hilfe })
        knopf->setAutoDefault(false);
    layout->addWidget(knoepfe);

    // The one path for Enter, double click and the open button. It reads the current row and
    // ignores the cell passed by the double-click signal.
    const auto waehlen = [this] {
        const int zeile = m_tabelle->currentRow();
        // currentRow() is -1 when no cell is current; the dialog then stays open and nothing is
        // emitted.
        if (zeile < 0 || zeile > 11)
            return;
        emit Gewaehlt(static_cast<std::int16_t>(zeile));
        accept();
    };
    // Not a leak: the filter belongs to the table from its constructor on.
    new TEingabeWaehlt(m_tabelle, waehlen);
    connect(m_tabelle, &QTableWidget::cellDoubleClicked, this, waehlen);
    connect(oeffnen, &QPushButton::clicked, this, waehlen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    const auto hilfeZeigen = [this] {
        HilfeAnfordern(this, HilfeJahresuebersicht);
    };
    connect(hilfe, &QPushButton::clicked, this, hilfeZeigen);
    // The shortcut is a child of the dialog and fires wherever the focus is inside this window.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, hilfeZeigen);

    m_tabelle->setFocus();
    // So groß, wie die Tabelle es braucht, und nur wo der Schirm zu klein ist, kleiner (Qt nähme
    // sonst höchstens zwei Drittel des Schirms).
    // Alle zwölf Monate und alle Spalten auf einen Blick; die Köpfe kennen ihre Größe schon, die
    // Tabelle selbst erst nach dem Zeigen.
    const int rand = 2 * m_tabelle->frameWidth();
    // The space for everything without scroll bars: row headings plus all column widths, column
    // headings plus all row heights, and the frame on both sides.
    const QSize tabelle(
        m_tabelle->verticalHeader()->sizeHint().width() + m_tabelle->horizontalHeader()->length() + rand,
        m_tabelle->horizontalHeader()->sizeHint().height() + m_tabelle->verticalHeader()->length() + rand);
    // What the table needs beyond its own hint is added to the dialog's hint. If it needs a width
    // of 700 and hints 256, the dialog grows by 444; a negative difference is raised to 0 below,
    // so it never shrinks the dialog.
    const QSize mehr = tabelle - m_tabelle->sizeHint();
    // Without a parent the dialog's own screen counts. The margin of 40 by 60 leaves at most 1240
    // by 740 on an available area of 1280 by 800.
    if (QScreen *schirm = parent ? parent->screen() : screen())
        resize(
            (sizeHint() + mehr.expandedTo(QSize(0, 0))).boundedTo(schirm->availableGeometry().size() - QSize(40, 60)));
}
