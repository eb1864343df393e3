#include "app/statusanzeige.h"

#include "app/xkbzustand.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <QtGui/qguiapplication_platform.h>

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

TStatusAnzeige::TStatusAnzeige(QStatusBar *leiste)
    : QObject(leiste)
{
    auto *text = new QLabel(leiste);
    text->setObjectName(QStringLiteral("statusText"));
    leiste->addWidget(text, 1);
    m_caps = Anzeige(leiste, QStringLiteral("CAPS"));
    m_numAnzeige = Anzeige(leiste, QStringLiteral("NUM"));
    m_scrl = Anzeige(leiste, QStringLiteral("SCRL"));
    m_ovr = Anzeige(leiste, QStringLiteral("OVR"));
    qApp->installEventFilter(this);
    Aktualisieren();
}

bool TStatusAnzeige::SperrtastenLesen()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    TSperrtasten tasten { m_gross, m_num, m_rollen };
    if (!XkbSperrtastenLesen(x11->display(), tasten))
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

void TStatusAnzeige::Anzeigen()
{
    m_caps->setEnabled(m_gross);
    m_numAnzeige->setEnabled(m_num);
    m_scrl->setEnabled(m_rollen);
    m_ovr->setEnabled(m_ueberschreiben);
}

bool TStatusAnzeige::eventFilter(QObject *objekt, QEvent *event)
{
    // Jedes Tastenereignis kommt erst beim Fenster an, dann an seinem Ziel: nur einmal zählen.
    if (event->type() == QEvent::KeyPress && objekt->isWindowType()) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        if (!taste->isAutoRepeat()) {
            const bool xkb = SperrtastenLesen();
            switch (taste->key()) {
            case Qt::Key_Insert:
                m_ueberschreiben = !m_ueberschreiben;
                break;
            case Qt::Key_CapsLock:
                if (!xkb)
                    m_gross = !m_gross;
                break;
            case Qt::Key_NumLock:
                if (!xkb)
                    m_num = !m_num;
                break;
            case Qt::Key_ScrollLock:
                if (!xkb)
                    m_rollen = !m_rollen;
                break;
            default:
                break;
            }
            Anzeigen();
            // Der XKB-Zustand ändert sich erst mit der Taste selbst; danach noch einmal lesen.
            if (xkb)
                QTimer::singleShot(50, this, &TStatusAnzeige::Aktualisieren);
        }
    } else if (event->type() == QEvent::ApplicationActivate || event->type() == QEvent::WindowActivate) {
        Aktualisieren();
    }
    return QObject::eventFilter(objekt, event);
}
