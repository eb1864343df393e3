// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/monat.h"

#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "store/gleitzeitdaten.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TMonat::TMonat(QWidget *parent, const TGleitzeitDaten &daten)
    : TTransferDialog(parent, {})
{
    setObjectName(QStringLiteral("monatDialog"));
    setWindowTitle(QStringLiteral("Auswahl Stempelkarte"));
    VorlageGroesse(221, 202);

    // Die Knöpfe stehen in der Vorlage zuerst: der Fokus beginnt auf "Schalter".
    QPushButton *ok = Knopf(QStringLiteral("&Schalter"), 36, 180, 40, 20, QStringLiteral("schalterButton"));
    QPushButton *abbruch = Knopf(QStringLiteral("&Abbruch"), 96, 180, 40, 20, QStringLiteral("abbruchButton"));
    QPushButton *hilfe = Knopf(QStringLiteral("&Hilfe"), 156, 180, 32, 20, QStringLiteral("hilfeButton"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("monatListe"));
    m_liste->setAccessibleName(QStringLiteral("Monat"));
    Platzieren(m_liste, 120, 12, 66, 108);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int monat = 0; monat < 12; ++monat)
        m_liste->addItem(MonatsName(monat));
    Beschriftung(QStringLiteral("Auswahl des Monates:"), 10, 13, 96, 12)->setBuddy(m_liste);

    if (daten.AktMonat >= 0 && daten.AktMonat < 12) {
        m_liste->setCurrentRow(daten.AktMonat);
        m_liste->scrollToItem(m_liste->currentItem());
    }
    // Der gewählte Monat in der Beschreibung des Dialogs und im Namen der Liste: ein Vorleser nennt
    // ihn beim Öffnen mit dem Titel, beim Wechsel in die Liste und auf Nachfrage; wählen die
    // Pfeiltasten auf einem Knopf, meldet die Liste selbst den neuen Monat.
    const auto gewaehltNennen = [this] {
        const QListWidgetItem *aktuell = m_liste->currentItem();
        const QString monat = aktuell ? aktuell->text() : QString();
        setAccessibleDescription(monat.isEmpty() ? QString() : QStringLiteral("Gewählt: %1.").arg(monat));
        m_liste->setAccessibleName(monat.isEmpty() ? QStringLiteral("Monat") : QStringLiteral("Monat: %1").arg(monat));
    };
    gewaehltNennen();
    connect(m_liste, &QListWidget::currentRowChanged, this, gewaehltNennen);
    TabFolge({ ok, abbruch, hilfe, m_liste });
    KnoepfeVerbinden(ok, abbruch, hilfe, HilfeMonatsauswahl);
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &TMonat::accept);
    // Der Fokus beginnt auf "Schalter"; die Pfeiltasten wählen trotzdem in der Liste.
    for (QPushButton *knopf : { ok, abbruch, hilfe })
        knopf->installEventFilter(this);
}

bool TMonat::eventFilter(QObject *objekt, QEvent *event)
{
    // The list must be left out: a key sent on to it passes its own event filters first, and if
    // this one were among them, it would send the key round without end.
    if (event->type() == QEvent::KeyPress && objekt != m_liste) {
        auto *taste = static_cast<QKeyEvent *>(event);
        switch (taste->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Delivered at once and without moving the focus, so the list changes its row while
            // the button stays ready for Enter. Returning true keeps the button from also using
            // the arrow keys to move the focus.
            QCoreApplication::sendEvent(m_liste, taste);
            return true;
        default:
            break;
        }
    }
    return TTransferDialog::eventFilter(objekt, event);
}

void TMonat::accept()
{
    const QList<QListWidgetItem *> auswahl = m_liste->selectedItems();
    if (auswahl.isEmpty())
        return;
    // Stored before the signal, so a slot that asks GewaehlterMonat already gets the new row, 0 to
    // 11.
    m_gewaehlt = static_cast<std::int16_t>(m_liste->row(auswahl.front()));
    emit Gewaehlt(m_gewaehlt);
    done(Ok);
}
