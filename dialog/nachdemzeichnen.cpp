// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/nachdemzeichnen.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

// Watches a window's events for its first paint and then queues the callback once.
TNachDemErstenZeichnen::TNachDemErstenZeichnen(QWidget *fenster, std::function<void()> danach)
    : QObject(fenster)
    , m_danach(std::move(danach))
{
    fenster->installEventFilter(this);
}

bool TNachDemErstenZeichnen::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::Paint && objekt == parent()) {
        objekt->removeEventFilter(this);
        // The filter runs before the window handles the paint event, so the zero timer defers the
        // callback until control returns to the event loop.
        QTimer::singleShot(0, this, m_danach);
    }
    return QObject::eventFilter(objekt, event);
}
