// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "bench/messung.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <QtGui/qguiapplication_platform.h>

#include "bench/xtest.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int TastenAnzahl = 20;

long long Jetzt() // Mikrosekunden, CLOCK_MONOTONIC
{
    timespec zeit {};
    ::clock_gettime(CLOCK_MONOTONIC, &zeit);
    return zeit.tv_sec * 1000000LL + zeit.tv_nsec / 1000;
}

long long Wanduhr() // Mikrosekunden seit 1970, für den Abgleich mit dem Start im Skript
{
    timespec zeit {};
    ::clock_gettime(CLOCK_REALTIME, &zeit);
    return zeit.tv_sec * 1000000LL + zeit.tv_nsec / 1000;
}

class TMessung : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        auto *widget = objekt->isWidgetType() ? static_cast<QWidget *>(objekt) : nullptr;
        if (event->type() == QEvent::KeyPress && widget && widget == m_ziel)
            m_tasteAngekommen = true;
        if (event->type() == QEvent::Paint && widget)
            Gezeichnet(widget);
        return QObject::eventFilter(objekt, event);
    }

private:
    enum class Schritt { Info, Hauptfenster, Karte, Taste, Berechnen, Fertig };

    // Erst wenn das Zeichnen dieses Ereignisses vorbei ist, gilt es als Antwort.
    void Gezeichnet(QWidget *widget)
    {
        switch (m_schritt) {
        case Schritt::Info:
            if (widget->isWindow() && qobject_cast<QDialog *>(widget)) {
                m_schritt = Schritt::Hauptfenster;
                QTimer::singleShot(0, this, [this, widget] {
                    AmSchirm();
                    std::fprintf(stderr, "info_gezeichnet_wanduhr %lld\n", Wanduhr());
                    EndeNach("info");
                    Fokus(widget);
                    m_start = Jetzt();
                    Taste("Return");
                });
            }
            break;
        case Schritt::Hauptfenster:
            if (widget->isWindow() && qobject_cast<QMainWindow *>(widget)) {
                m_schritt = Schritt::Karte;
                QTimer::singleShot(0, this, [this, widget] {
                    Ergebnis("enter_hauptfenster");
                    EndeNach("hauptfenster");
                    Fokus(widget);
                    KnopfKlicken(static_cast<QMainWindow *>(widget));
                });
            }
            break;
        case Schritt::Karte:
            if (widget->isWindow() && qobject_cast<QDialog *>(widget)) {
                m_schritt = Schritt::Taste;
                QTimer::singleShot(0, this, [this, widget] {
                    Ergebnis("monatsknopf_karte");
                    EndeNach("karte");
                    Fokus(widget);
                    m_ziel = widget->focusWidget(); // das Feld, das die Karte beim Öffnen wählt
                    NaechsteTaste();
                });
            }
            break;
        case Schritt::Taste:
            if (m_tasteAngekommen && widget == m_ziel) {
                m_tasteAngekommen = false;
                QTimer::singleShot(0, this, [this] {
                    AmSchirm();
                    m_tasten.push_back(Jetzt() - m_start);
                    if (m_tasten.size() == 1)
                        EndeNach("erste_taste");
                    NaechsteTaste();
                });
            }
            break;
        case Schritt::Berechnen:
            if (widget == m_ziel) {
                m_schritt = Schritt::Fertig;
                QTimer::singleShot(0, this, [this] {
                    Ergebnis("berechnen_ergebnisse");
                    std::fflush(stderr);
                    ::_exit(0);
                });
            }
            break;
        case Schritt::Fertig:
            break;
        }
    }

    void NaechsteTaste()
    {
        if (m_tasten.size() == static_cast<std::size_t>(TastenAnzahl) + 1) {
            std::fprintf(stderr, "erste_taste %lld\n", m_tasten.front());
            std::vector<long long> weitere(m_tasten.begin() + 1, m_tasten.end());
            std::sort(weitere.begin(), weitere.end());
            std::fprintf(stderr, "taste %lld\n", weitere[weitere.size() / 2]);
            EndeNach("tasten");
            BerechnenKlicken();
            return;
        }
        // Abwechselnd eine Ziffer und Rücktaste: jede ändert den Text und will gezeichnet sein.
        m_start = Jetzt();
        Taste(m_tasten.size() % 2 == 0 ? "1" : "BackSpace");
    }

    // Zum Untersuchen eines Abschnitts allein (etwa mit callgrind, als Unterschied zweier Läufe):
    // GLEITZEIT_MESSUNG_ENDE=info, hauptfenster, karte, erste_taste, tasten (alle Tasten, vor dem
    // Klick auf "Berechn.") oder berechnen endet, sobald das gezeichnet ist.
    static void EndeNach(const char *schritt)
    {
        if (qEnvironmentVariable("GLEITZEIT_MESSUNG_ENDE") == QLatin1String(schritt)) {
            std::fflush(stderr);
            ::_exit(0);
        }
    }

    void Ergebnis(const char *name)
    {
        AmSchirm();
        std::fprintf(stderr, "%s %lld\n", name, Jetzt() - m_start);
    }

    // Gezeichnet ist, was der X-Server gezeichnet hat: erst wenn er alle Anfragen bis hierher
    // ausgeführt hat, ist es am Schirm. Ohne das endete die Uhr eines Programms, das nach dem
    // Zeichnen nichts mehr fragt, bevor der Server sein Bild hat, und die eines anderen, das etwas
    // fragt (etwa den Zustand der Sperrtasten), erst danach.
    static void AmSchirm()
    {
        XAbgleichen(Anzeige());
    }

    static _XDisplay *Anzeige()
    {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        _XDisplay *anzeige = x11 ? x11->display() : nullptr;
        if (!anzeige) {
            std::fputs("kein X11\n", stderr);
            ::_exit(2);
        }
        return anzeige;
    }

    // Ohne Fenstermanager gibt niemand dem neuen Fenster den Fokus; beide Programme gleich.
    static void Fokus(QWidget *fenster)
    {
        XFokusSetzen(Anzeige(), static_cast<unsigned long>(fenster->winId()));
    }

    static void Taste(const char *name)
    {
        XTasteDruecken(Anzeige(), name);
    }

    // Die Monate stehen zuerst in der Werkzeugleiste.
    void KnopfKlicken(QMainWindow *fenster)
    {
        auto *leiste = fenster->findChild<QToolBar *>();
        QWidget *knopf = leiste ? leiste->widgetForAction(leiste->actions().value(MessMonat())) : nullptr;
        if (!knopf) {
            std::fputs("kein Monatsknopf\n", stderr);
            ::_exit(2);
        }
        const QPoint mitte = knopf->mapToGlobal(knopf->rect().center()) * knopf->devicePixelRatio();
        XZeigerBewegen(Anzeige(), mitte.x(), mitte.y());
        m_start = Jetzt();
        XKlicken(Anzeige());
    }

    // "Berechn." in der Karte; gewartet wird, bis "GAZ Folgemonat" gezeichnet ist.
    void BerechnenKlicken()
    {
        QWidget *karte = m_ziel ? m_ziel->window() : nullptr;
        QWidget *knopf = karte ? karte->findChild<QWidget *>(QStringLiteral("berechnenButton")) : nullptr;
        m_ziel = karte ? karte->findChild<QWidget *>(QStringLiteral("gazFolgemonatLabel")) : nullptr;
        if (!knopf || !m_ziel) {
            std::fputs("kein Berechn.-Knopf oder kein GAZ Folgemonat\n", stderr);
            ::_exit(2);
        }
        m_schritt = Schritt::Berechnen;
        const QPoint mitte = knopf->mapToGlobal(knopf->rect().center()) * knopf->devicePixelRatio();
        XZeigerBewegen(Anzeige(), mitte.x(), mitte.y());
        m_start = Jetzt();
        XKlicken(Anzeige());
    }

    Schritt m_schritt = Schritt::Info;
    long long m_start = 0;
    QWidget *m_ziel = nullptr;
    bool m_tasteAngekommen = false;
    std::vector<long long> m_tasten;
};

} // namespace

int MessMonat()
{
    bool zahl = false;
    const int monat = qEnvironmentVariableIntValue("GLEITZEIT_MESSUNG_MONAT", &zahl);
    return zahl && monat >= 0 && monat < 12 ? monat : 9;
}

void AntwortMessungEinrichten(QApplication &anwendung)
{
    anwendung.installEventFilter(new TMessung(&anwendung));
}
