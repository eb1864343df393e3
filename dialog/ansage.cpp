// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/ansage.h"

#include "dialog/zugangsangaben.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QToolTip>
#include <QWidget>

namespace
{

// Unsichtbar, ohne Fläche und ohne Fokus: nur die Hilfstechnik sieht es, als Benachrichtigung.
class TAnsageFeld : public QWidget
{
    Q_OBJECT
public:
    explicit TAnsageFeld(QWidget *fenster)
        : QWidget(fenster)
    {
        setObjectName(QStringLiteral("ansage"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
        m_alter.start();
    }

    // Dieselbe Ansage eben erst gezeigt: etwa, weil Qt eine abgewiesene Taste zweimal prüft.
    [[nodiscard]] bool Eben(const QString &text) const
    {
        return accessibleName() == text && m_alter.elapsed() < 100;
    }

private:
    QElapsedTimer m_alter;
};

QAccessibleInterface *AnsageZugang(const QString &klasse, QObject *objekt)
{
    if (klasse == QLatin1String("TAnsageFeld") && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(objekt), QAccessible::Notification);
    return nullptr;
}

} // namespace

void Ansagen(QWidget *bezug, const QString &text)
{
    if (!bezug || text.isEmpty())
        return;
    static const bool eingerichtet = [] {
        QAccessible::installFactory(AnsageZugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    // Im Hauptfenster, nicht im Dialog: Orca sagt vor einer Benachrichtigung in einem Dialog jedes
    // Mal dessen Namen und Beschreibung, bei der Stempelkarte gut vierzig Wörter vor dem Grund.
    QWidget *fenster = bezug->window();
    while (fenster->windowType() == Qt::Dialog && fenster->parentWidget())
        fenster = fenster->parentWidget()->window();
    // Jede Ansage bekommt ein neues Objekt: ein zweites Mal gezeigt, ließ dasselbe Orca hängen
    // (Orca 43 gab danach bis zum Ende keine Antwort mehr).
    // Eine zweite gleiche Ansage gleich danach nähme Orca die erste, bevor es sie gelesen hat: es
    // sagte dann nur "Benachrichtigung" und danach den Text.
    auto *bisher = fenster->findChild<TAnsageFeld *>(QString(), Qt::FindDirectChildrenOnly);
    if (bisher && bisher->Eben(text))
        return;
    delete bisher;
    auto *feld = new TAnsageFeld(fenster);
    // Der Name trägt den Text; das Erscheinen lässt den Vorleser ihn sprechen, auch denselben
    // Text ein zweites Mal.
    feld->setAccessibleName(text);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent erscheinen(feld, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&erscheinen);
}

void Hinweisen(QWidget *wo, const QString &text)
{
    TZugangsAngaben::Zu(wo).Hinweis = text;
    QToolTip::showText(wo->mapToGlobal(QPoint(0, wo->height())), text, wo);
    Ansagen(wo, text);
}

QString LetzterHinweis(const QWidget *wo)
{
    const TZugangsAngaben *angaben = TZugangsAngaben::Von(wo);
    return angaben ? angaben->Hinweis : QString();
}

#include "ansage.moc"
