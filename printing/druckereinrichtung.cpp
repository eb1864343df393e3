// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "printing/druckereinrichtung.h"

#include "dialog/ansage.h"
#include "dialog/feldzugang.h"
#include "dialog/hilfe.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

// Lets the user pick printer, paper size and orientation for a QPrinter that the dialog only
// references, so the printer must outlive it. The constructor shows the printer's current
// settings, and each change of printer refills the paper list through PapierFuellen. Until OK is
// pressed the choices live in the widgets alone; accept then writes them into the printer, while
// cancelling leaves it untouched. The event filter handles the access keys of the two orientation
// buttons.
TDruckereinrichtung::TDruckereinrichtung(QWidget *parent, QPrinter &drucker)
    : QDialog(parent)
    , m_drucker(drucker)
{
    setObjectName(QStringLiteral("druckereinrichtungDialog"));
    setWindowTitle(QStringLiteral("Druckereinrichtung"));

    // Wie ein Vorleser die Auswahllisten sieht, steht fest, bevor sie etwas melden.
    FeldZugangEinrichten();
    m_druckerWahl = new QComboBox(this);
    AuswahlBeschriftungSetzen(m_druckerWahl, QStringLiteral("Drucker"));
    m_druckerWahl->setObjectName(QStringLiteral("druckerCombo"));
    const QStringList namen = QPrinterInfo::availablePrinterNames();
    // The name is stored as item data too, because PapierFuellen and accept read the data, not the
    // text. The placeholder entry below carries an empty string there, which both take as no
    // printer.
    for (const QString &name : namen)
        m_druckerWahl->addItem(name, name);
    if (namen.isEmpty()) {
        // Ohne eingerichteten Drucker bleibt die Ausgabe in eine PDF-Datei (im Druckdialog).
        m_druckerWahl->addItem(QStringLiteral("Kein Drucker eingerichtet – Ausgabe als PDF-Datei"), QString());
        m_druckerWahl->setEnabled(false);
        // Gesperrt nimmt die Liste keinen Fokus, und ein Vorleser käme nie zu ihr: der Dialog sagt es.
        setAccessibleDescription(QStringLiteral("Kein Drucker eingerichtet – Ausgabe als PDF-Datei."));
    } else {
        // Preselects the printer already set, else the system default, else the first entry:
        // findData gives -1 for an unknown name, and max turns that into 0.
        const int aktuell = m_druckerWahl->findData(drucker.printerName());
        m_druckerWahl->setCurrentIndex(
            aktuell >= 0 ? aktuell : std::max(0, m_druckerWahl->findData(QPrinterInfo::defaultPrinterName())));
    }

    m_papier = new QComboBox(this);
    AuswahlBeschriftungSetzen(m_papier, QStringLiteral("Papier"));
    m_papier->setObjectName(QStringLiteral("papierCombo"));
    // Filled by hand before the signal is connected: the list is still empty at this point, so
    // PapierFuellen takes the paper size from the printer itself.
    PapierFuellen();
    connect(m_druckerWahl, &QComboBox::currentIndexChanged, this, &TDruckereinrichtung::PapierFuellen);

    // Ein Vorleser nennt bei einer beschrifteten Auswahlliste sonst nur die Beschriftung: der Name
    // trägt die Wahl mit, und jede neue Wahl wird angesagt.
    for (QComboBox *auswahl : { m_druckerWahl, m_papier }) {
        // activated fires only on a choice by the user, so the refilling in PapierFuellen is not
        // announced.
        connect(auswahl, &QComboBox::activated, this, [auswahl] {
            Ansagen(auswahl, auswahl->currentText());
        });
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] {
        HilfeAnfordern(this, HilfeHauptfenster);
    });

    auto *ausrichtung = new QGroupBox(QStringLiteral("Ausrichtung"), this);
    // Both buttons share the group box as parent, which makes them mutually exclusive; accept
    // therefore needs to ask only m_quer.
    m_hoch = new QRadioButton(QStringLiteral("&Hochformat"), ausrichtung);
    m_hoch->setObjectName(QStringLiteral("hochRadio"));
    m_quer = new QRadioButton(QStringLiteral("&Querformat"), ausrichtung);
    m_quer->setObjectName(QStringLiteral("querRadio"));
    (drucker.pageLayout().orientation() == QPageLayout::Landscape ? m_quer : m_hoch)->setChecked(true);
    m_hoch->installEventFilter(this);
    m_quer->installEventFilter(this);
    auto *knoepfeAusrichtung = new QHBoxLayout(ausrichtung);
    knoepfeAusrichtung->addWidget(m_hoch);
    knoepfeAusrichtung->addWidget(m_quer);

    auto *felder = new QFormLayout;
    felder->addRow(QStringLiteral("&Drucker:"), m_druckerWahl);
    felder->addRow(QStringLiteral("&Papier:"), m_papier);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    // Zugriffstasten auch hier: nur der Unterstrich kommt hinzu.
    for (QAbstractButton *knopf : knoepfe->buttons()) {
        if (!knopf->text().contains(QLatin1Char('&')))
            knopf->setText(QLatin1Char('&') + knopf->text());
    }
    connect(knoepfe, &QDialogButtonBox::accepted, this, &TDruckereinrichtung::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &TDruckereinrichtung::reject);

    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(felder);
    spalte->addWidget(ausrichtung);
    spalte->addWidget(knoepfe);
}

void TDruckereinrichtung::PapierFuellen()
{
    // Must be read before clear() empties the list, or the user's paper choice would be lost on
    // every change of printer.
    const QPageSize bisher = m_papier->count() > 0
        ? QPageSize(static_cast<QPageSize::PageSizeId>(m_papier->currentData().toInt()))
        : m_drucker.pageLayout().pageSize();
    m_papier->clear();
    QList<QPageSize> groessen;
    const QString name = m_druckerWahl->currentData().toString();
    if (!name.isEmpty())
        groessen = QPrinterInfo::printerInfo(name).supportedPageSizes();
    // Applies without a printer and also when the chosen one reports no sizes, so there is still
    // something to pick.
    if (groessen.isEmpty()) {
        for (const auto id : { QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter, QPageSize::Legal })
            groessen << QPageSize(id);
    }
    for (const QPageSize &groesse : groessen) {
        if (groesse.id() != QPageSize::Custom)
            m_papier->addItem(groesse.name(), int(groesse.id()));
    }
    // Keeps the previous size if the new list has it: A5 stays A5, but if only A4 and Letter are
    // offered, findData gives -1 and the first entry is taken.
    const int index = m_papier->findData(int(bisher.id()));
    m_papier->setCurrentIndex(index >= 0 ? index : 0);
}

bool TDruckereinrichtung::eventFilter(QObject *objekt, QEvent *event)
{
    // The access key checks the button and moves the focus to it at once; returning true ends the
    // handling, so the button's own reaction does not follow.
    if (event->type() == QEvent::Shortcut && (objekt == m_hoch || objekt == m_quer)) {
        auto *knopf = static_cast<QRadioButton *>(objekt);
        knopf->setChecked(true);
        knopf->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QDialog::eventFilter(objekt, event);
}

void TDruckereinrichtung::accept()
{
    const QString name = m_druckerWahl->currentData().toString();
    if (!name.isEmpty()) {
        // Native output sends the job to the named printer instead of a PDF file. The printer is
        // set before paper and orientation, so that these apply to the newly chosen device.
        m_drucker.setOutputFormat(QPrinter::NativeFormat);
        m_drucker.setPrinterName(name);
    }
    // The index is -1 if the list is empty, as when a printer reports nothing but custom sizes;
    // the printer then keeps its page size.
    if (m_papier->currentIndex() >= 0)
        m_drucker.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(m_papier->currentData().toInt())));
    m_drucker.setPageOrientation(m_quer->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}
