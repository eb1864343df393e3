// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/statusanzeige.h"

#include "app/xkbzustand.h"
#include "dialog/feldedit.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xproto.h>

namespace
{

QLabel *Anzeige(QStatusBar *leiste, const QString &text)
{
    auto *anzeige = new QLabel(text, leiste);
    anzeige->setObjectName(text.toLower() + QStringLiteral("Label"));
    anzeige->setFrameShape(QFrame::Panel);
    anzeige->setFrameShadow(QFrame::Sunken);
    anzeige->setAlignment(Qt::AlignCenter);
    anzeige->setMinimumWidth(anzeige->fontMetrics().horizontalAdvance(QStringLiteral("SCRLW")));
    leiste->addPermanentWidget(anzeige);
    return anzeige;
}

} // namespace

TStatusAnzeige::TStatusAnzeige(QStatusBar *leiste, TEingabeModus &modus)
    : QObject(leiste)
    , m_modus(modus)
{
    m_text = new QLabel(leiste);
    m_text->setObjectName(QStringLiteral("statusText"));
    m_text->setTextFormat(Qt::PlainText);
    leiste->addWidget(m_text, 1);
    m_caps = Anzeige(leiste, QStringLiteral("CAPS"));
    m_numAnzeige = Anzeige(leiste, QStringLiteral("NUM"));
    m_scrl = Anzeige(leiste, QStringLiteral("SCRL"));
    m_ovr = Anzeige(leiste, QStringLiteral("OVR"));
    qApp->installEventFilter(this);
    m_xkb = SperrtastenLesen();
    Anzeigen();
}

bool TStatusAnzeige::SperrtastenLesen()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    TSperrtasten tasten { m_gross, m_num, m_rollen };
    if (!XkbSperrtastenLesen(x11->connection(), tasten))
        return false;
    m_gross = tasten.Gross;
    m_num = tasten.Num;
    m_rollen = tasten.Rollen;
    return true;
}

void TStatusAnzeige::Aktualisieren()
{
    SperrtastenLesen();
    Anzeigen();
}

void TStatusAnzeige::TextZeigen(const QString &text)
{
    m_text->setText(text);
}

void TStatusAnzeige::Anzeigen()
{
    m_caps->setEnabled(m_gross);
    m_numAnzeige->setEnabled(m_num);
    m_scrl->setEnabled(m_rollen);
    m_ovr->setEnabled(m_modus.Ueberschreiben);
}

void TStatusAnzeige::SperrtasteGedrueckt(int taste)
{
    if (m_xkb) {
        // Der XKB-Zustand ändert sich erst mit der Taste selbst; danach einmal lesen.
        QTimer::singleShot(50, this, &TStatusAnzeige::Aktualisieren);
        return;
    }
    switch (taste) {
    case Qt::Key_CapsLock:
        m_gross = !m_gross;
        break;
    case Qt::Key_NumLock:
        m_num = !m_num;
        break;
    default:
        m_rollen = !m_rollen;
        break;
    }
    Anzeigen();
}

bool TStatusAnzeige::eventFilter(QObject *objekt, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Jedes Tastenereignis kommt erst beim Fenster an, dann an seinem Ziel: nur einmal zählen.
        if (!objekt->isWindowType())
            break;
        const auto *taste = static_cast<QKeyEvent *>(event);
        if (taste->isAutoRepeat())
            break;
        switch (taste->key()) {
        case Qt::Key_Insert:
            // Die Felder aller Dialoge des Hauptfensters überschreiben dann, wie OVR es anzeigt.
            m_modus.Ueberschreiben = !m_modus.Ueberschreiben;
            Anzeigen();
            break;
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            SperrtasteGedrueckt(taste->key());
            break;
        default:
            // Eine echte Taste trägt den Zustand der Sperrtasten mit sich (X11 und Wayland
            // zählen die Umschalter gleich: Lock, und Num Lock als Mod2); kein Weg zum Server.
            // Erfundene Ereignisse ohne Scancode sagen darüber nichts.
            if (taste->nativeScanCode() != 0) {
                const quint32 native = taste->nativeModifiers();
                const bool gross = native & XCB_MOD_MASK_LOCK;
                const bool num = native & XCB_MOD_MASK_2;
                if (gross != m_gross || num != m_num) {
                    m_gross = gross;
                    m_num = num;
                    Anzeigen();
                }
            }
            break;
        }
        break;
    }
    case QEvent::ApplicationActivate:
        Aktualisieren();
        break;
    case QEvent::WindowActivate:
        // Qt schickt das an jedes sichtbare Kind des Fensters, das aktiv wird: nur beim Fenster lesen.
        if (objekt->isWidgetType() && static_cast<QWidget *>(objekt)->isWindow())
            Aktualisieren();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, event);
}
