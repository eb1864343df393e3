// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "printing/drucken.h"

#include "dialog/ansage.h"
#include "dialog/feldedit.h"
#include "dialog/meldung.h"
#include "printing/druckereinrichtung.h"
#include "printing/malerflaeche.h"
#include "printing/seite.h"
#include "store/feldtext.h"
#include "timecard/berechnung.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

// Prints the time card to paper or PDF through a QPrinter that the caller passes in. KarteDrucken
// first runs the print dialog, which puts the user's choices into that printer, and only on
// confirmation builds a TWindowPrintout, whose Drucken secures the margins and paints the page for
// each copy. The printout keeps just a reference to the card data, so that data must outlive it.
// Stale results are not recalculated here; they only lead to a hint in the dialog.
TWindowPrintout::TWindowPrintout(const TGleitzeitDaten &haupt)
    : m_haupt(haupt)
{
}

QString DruckTitel(const TGleitzeitDaten &daten)
{
    const QString name = QString::fromStdU16String(FeldLesen(daten.Person.Name)).trimmed();
    QString titel = QStringLiteral("Stempelkarte %1 %2").arg(MonatsName(daten.AktMonat)).arg(daten.Jahr);
    // A name of blanks only is empty after trimming and adds no dash. It is appended after arg()
    // has run, so a percent sign in it stays literal.
    if (!name.isEmpty())
        titel += QStringLiteral(" – ") + name;
    return titel;
}

void SeitenRandSichern(QPrinter &drucker)
{
    QPageLayout layout = drucker.pageLayout();
    const QMarginsF rand = layout.margins(QPageLayout::Millimeter);
    // Each edge is raised on its own: margins of 4, 12, 4 and 4 mm become 10, 12, 10 and 10.
    const QMarginsF gesichert(std::max(rand.left(), MindestRandMm),
        std::max(rand.top(), MindestRandMm),
        std::max(rand.right(), MindestRandMm),
        std::max(rand.bottom(), MindestRandMm));
    if (gesichert == rand)
        return;
    // Im Standardmodus hält das Layout die Mindestränder des Druckers ein.
    layout.setMode(QPageLayout::StandardMode);
    // setMargins reads its numbers in the layout's current unit, so millimetres are set first; in
    // points, 10 would be only about 3.5 mm.
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(gesichert);
    drucker.setPageLayout(layout);
}

bool TWindowPrintout::Drucken(QPrinter &drucker) const
{
    drucker.setDocName(Titel());
    drucker.setCreator(DruckErsteller);
    drucker.setFullPage(false);
    SeitenRandSichern(drucker);
    // Macht der Drucker die Exemplare nicht selbst (etwa bei PDF), kommt jede Seite von hier.
    const int seiten = drucker.supportsMultipleCopies() ? 1 : std::max(1, drucker.copyCount());
    QPainter maler;
    if (!maler.begin(&drucker))
        return false;
    // newPage comes only before the second and later copies: three copies made here mean three
    // drawings and two page breaks, with no blank sheet at the end.
    for (int seite = 0; seite < seiten; ++seite) {
        if (seite > 0 && !drucker.newPage())
            return false;
        // scale multiplies onto the existing transform; without the reset, a factor of 0.5 would
        // shrink the second copy to 0.25.
        maler.resetTransform();
        const double massstab =
            SeitenMassstab(m_haupt, drucker, drucker.pageLayout().paintRectPixels(drucker.resolution()).size());
        maler.scale(massstab, massstab);
        TMalerFlaeche flaeche(maler, drucker);
        ZeichneStempelkarte(m_haupt, flaeche);
    }
    return maler.end();
}

QString PdfVorschlag(const TGleitzeitDaten &daten)
{
    return QDir::current().absoluteFilePath(QStringLiteral("Stempelkarte-%1.pdf").arg(MonatsName(daten.AktMonat)));
}

QString VeraltetHinweis(const TGleitzeitDaten &daten)
{
    if (!ErgebnisseVeraltet(daten.AktuelleKarte(), daten.Arbeitszeit))
        return {};
    return QStringLiteral("Nicht neu berechnet: die Ergebnisse der Karte passen nicht zu ihren Einträgen und der "
                          "Arbeitszeit. Gedruckt wird, was in der Karte steht; „Berechn.“ in der Stempelkarte rechnet "
                          "neu.");
}

bool DruckDialogAusfuehren(QWidget *parent, QPrinter &drucker, const TGleitzeitDaten &daten)
{
    if (const auto &naht = TDruckDialogNaht::Gesetzt())
        return naht(parent, drucker);
    QPrintDialog dialog(&drucker, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    // Über den Einstellungen des Dialogs, nicht auf der Seite: die Seite bleibt, wie sie gespeichert ist.
    if (const QString hinweis = VeraltetHinweis(daten); !hinweis.isEmpty()) {
        auto *zeile = new QLabel(hinweis, &dialog);
        zeile->setObjectName(QStringLiteral("veraltetHinweis"));
        zeile->setTextFormat(Qt::PlainText);
        zeile->setWordWrap(true);
        if (auto *spalte = qobject_cast<QBoxLayout *>(dialog.layout()))
            spalte->insertWidget(0, zeile);
        else
            dialog.setWindowTitle(QStringLiteral("Drucken – nicht neu berechnet"));
        dialog.setAccessibleDescription(hinweis);
        // Runs once the event loop of exec is going, so the hint is spoken with the dialog open;
        // as context object, the label cancels the call if it is destroyed first.
        QTimer::singleShot(0, zeile, [zeile, hinweis] {
            Ansagen(zeile, hinweis);
        });
    }
    // Eine einzige Seite: weder Seitenbereich noch Auswahl.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Qt schlüge den Namen des Auftrags oder print.pdf im Heimatverzeichnis vor; das Feld dafür
    // hat im Dialog unter Unix diesen Namen. Einen echten Drucker wählt das nicht ab.
    if (auto *datei = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        datei->setText(PdfVorschlag(daten));
    return dialog.exec() == QDialog::Accepted;
}

void KarteDrucken(QWidget *parent, QPrinter &drucker, const TGleitzeitDaten &daten)
{
    if (!DruckDialogAusfuehren(parent, drucker, daten))
        return;
    const TWindowPrintout ausdruck(daten);
    if (!ausdruck.Drucken(drucker)) {
        Warnen(parent,
            QStringLiteral("Drucken"),
            QStringLiteral("Die Stempelkarte ließ sich nicht drucken. Bitte den Drucker oder die Zieldatei prüfen."));
    }
}

void DruckerEinrichten(QWidget *parent, QPrinter &drucker)
{
    TDruckereinrichtung dialog(parent, drucker);
    // The result can be ignored: the dialog's accept has already written a confirmed choice into
    // drucker, and cancelling leaves the printer as it was.
    dialog.exec();
}
