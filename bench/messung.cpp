#include "bench/messung.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace
{

class TErstesZeichnen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_gesehen) {
            auto *widget = qobject_cast<QWidget *>(objekt);
            if (widget && widget->isWindow()) {
                m_gesehen = true;
                // Erst wenn das Zeichnen dieses Ereignisses vorbei ist.
                QTimer::singleShot(0, [] {
                    std::fputs("gezeichnet\n", stderr);
                    std::fflush(stderr);
                    ::_exit(0);
                });
            }
        }
        return QObject::eventFilter(objekt, event);
    }

private:
    bool m_gesehen = false;
};

} // namespace

void StartMessungEinrichten(QApplication &anwendung)
{
    anwendung.installEventFilter(new TErstesZeichnen(&anwendung));
}
