/*
 * Hangs an event filter on the window when the environment variable is set; the first paint event
 * queues a marker line on stderr and an immediate process exit.
 */
#include "settings/startmessung.h"

#include <QCoreApplication>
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
        if (event->type() == QEvent::Paint) {
            // Erst wenn das Zeichnen dieses Ereignisses vorbei ist.
            QTimer::singleShot(0, [] {
                std::fputs("gezeichnet\n", stderr);
                std::fflush(stderr);
                ::_exit(0);
            });
        }
        // The event is passed on, so the window really paints before the queued exit runs.
        return QObject::eventFilter(objekt, event);
    }
};

} // namespace

void StartMessungBeenden(QWidget &fenster)
{
    if (qEnvironmentVariableIsSet("GLEITZEIT_STARTMESSUNG"))
        fenster.installEventFilter(new TErstesZeichnen(&fenster));
}
