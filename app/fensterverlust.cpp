// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/fensterverlust.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

TFensterVerlust::TFensterVerlust(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TFensterVerlust::~TFensterVerlust()
{
    // Als Kind der Anwendung endet der Filter erst in ihrem Abbau, wenn es sie nicht mehr gibt.
    if (QCoreApplication *anwendung = QCoreApplication::instance())
        anwendung->removeNativeEventFilter(this);
}

bool TFensterVerlust::nativeEventFilter(const QByteArray &art, void *nachricht, qintptr *)
{
    if (art != "xcb_generic_event_t")
        return false;
    const auto *ereignis = static_cast<const xcb_generic_event_t *>(nachricht);
    if ((ereignis->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
        return false;
    const xcb_window_t fenster = reinterpret_cast<const xcb_destroy_notify_event_t *>(ereignis)->window;
    for (QWindow *qtFenster : QGuiApplication::allWindows()) {
        // Nur ein Fenster mit X-Fenster fragen: winId() legte sonst eines an.
        if (qtFenster->handle() && qtFenster->winId() == fenster) {
            QMetaObject::invokeMethod(
                this,
                [this, fenster] {
                    emit Zerstoert(fenster);
                },
                Qt::QueuedConnection);
            break;
        }
    }
    return false;
}
