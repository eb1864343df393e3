// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/erklaerung.h"

#include "dialog/ansage.h"
#include "dialog/kontrast.h"
#include "dialog/zugangsangaben.h"

#include <QEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace
{

// Ein kräftiges Rot, so weit abgedunkelt oder aufgehellt, dass es sich von beiden Gründen mit
// mindestens 3:1 abhebt (auch in einer dunklen Palette).
QColor MarkenFarbe(const QColor &feld, const QColor &fenster)
{
    const bool hell = Leuchtdichte(feld) > 0.18;
    for (int schritt = 0; schritt <= 20; ++schritt) {
        const double l = hell ? 0.42 - 0.02 * schritt : 0.62 + 0.018 * schritt;
        const QColor farbe = QColor::fromHslF(0.0, 0.9, std::clamp(l, 0.0, 1.0));
        if (Kontrast(farbe, feld) >= 3.0 && Kontrast(farbe, fenster) >= 3.0)
            return farbe;
    }
    return hell ? QColor(Qt::black) : QColor(Qt::white);
}

// Liegt über dem ganzen Feld und malt nur seinen Rand und die Ecke. Als Zierrahmen (QFocusFrame)
// bleibt sie aus dem Baum der Barrierefreiheit: was sie zeigt, sagt die Beschreibung des Feldes.
class TLeseMarke : public QFocusFrame
{
public:
    explicit TLeseMarke(QWidget *feld)
        : QFocusFrame(feld)
    {
        setObjectName(QStringLiteral("leseMarke"));
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(feld->rect());
        feld->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (objekt == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false; // das Feld bekommt jedes Ereignis selbst
    }

    void paintEvent(QPaintEvent *) override
    {
        const QPalette &farben = parentWidget()->palette();
        const QColor farbe = MarkenFarbe(farben.color(QPalette::Base), farben.color(QPalette::Window));
        QPainter maler(this);
        // Zwei Punkte breit, ganz innerhalb des Feldes: bei jedem Maßstab ganz zu sehen.
        maler.setPen(QPen(farbe, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        // Die Ecke sagt es auch ohne Farbe: ein Dreieck oben rechts.
        const double ecke = std::max(6.0, height() * 0.45);
        QPainterPath dreieck;
        dreieck.moveTo(width() - ecke, 0);
        dreieck.lineTo(width(), 0);
        dreieck.lineTo(width(), ecke);
        dreieck.closeSubpath();
        maler.setRenderHint(QPainter::Antialiasing);
        maler.fillPath(dreieck, farbe);
    }
};

// Ein Absatz des Tooltips. Der Inhalt ist nie Markup; Zeichen, die in HTML etwas bedeuten, sind
// in diesen Texten selten, und nur dann lohnt das Maskieren.
QString Absatz(const QString &teil)
{
    const bool rein = std::none_of(teil.cbegin(), teil.cend(), [](QChar zeichen) {
        return zeichen == u'<' || zeichen == u'>' || zeichen == u'&' || zeichen == u'"';
    });
    return QStringLiteral("<p>") + (rein ? teil : teil.toHtmlEscaped()) + QStringLiteral("</p>");
}

void Zusammensetzen(QWidget *steuerelement, const TZugangsAngaben &angaben)
{
    QStringList teile;
    for (const QString *teil : { &angaben.Lesehinweis, &angaben.Veraltet, &angaben.Erklaerung }) {
        if (!teil->isEmpty())
            teile << *teil;
    }
    // Als Absätze, damit Qt lange Texte umbricht.
    QString tooltip;
    for (const QString &teil : teile)
        tooltip += Absatz(teil);
    steuerelement->setToolTip(tooltip);
    if (angaben.Kurz.isEmpty()) {
        steuerelement->setAccessibleDescription(teile.join(QLatin1Char(' ')));
        return;
    }
    // Kurz zuerst: was es ist, dann der Zustand. Den ganzen Lesehinweis sagt die Ansage beim
    // Verlassen des Feldes, und er steht im Tooltip.
    QStringList kurz { angaben.Kurz };
    if (!angaben.Lesehinweis.isEmpty())
        kurz << QStringLiteral("anders gelesen");
    if (!angaben.Veraltet.isEmpty())
        kurz << angaben.Veraltet;
    QString beschreibung = kurz.join(QStringLiteral(", "));
    if (!beschreibung.endsWith(QLatin1Char('.')))
        beschreibung += QLatin1Char('.');
    steuerelement->setAccessibleDescription(beschreibung);
}

} // namespace

void ErklaerungSetzen(QWidget *steuerelement, const QString &text)
{
    TZugangsAngaben &angaben = TZugangsAngaben::Zu(steuerelement);
    angaben.Erklaerung = text;
    Zusammensetzen(steuerelement, angaben);
}

void ErklaerungSetzen(QWidget *steuerelement, const QString &text, const QString &kurz)
{
    TZugangsAngaben &angaben = TZugangsAngaben::Zu(steuerelement);
    angaben.Erklaerung = text;
    angaben.Kurz = kurz;
    Zusammensetzen(steuerelement, angaben);
}

void VeraltetSetzen(QWidget *steuerelement, const QString &text)
{
    if (Veraltet(steuerelement) == text)
        return;
    TZugangsAngaben &angaben = TZugangsAngaben::Zu(steuerelement);
    angaben.Veraltet = text;
    Zusammensetzen(steuerelement, angaben);
}

QString Veraltet(const QWidget *steuerelement)
{
    const TZugangsAngaben *angaben = TZugangsAngaben::Von(steuerelement);
    return angaben ? angaben->Veraltet : QString();
}

bool LesehinweisSetzen(QWidget *feld, const QString &hinweis)
{
    const QString bisher = Lesehinweis(feld);
    if (bisher == hinweis)
        return false;
    const bool neu = bisher.isEmpty();
    TZugangsAngaben &angaben = TZugangsAngaben::Zu(feld);
    angaben.Lesehinweis = hinweis;
    Zusammensetzen(feld, angaben);
    QWidget *marke = LeseMarke(feld);
    if (hinweis.isEmpty()) {
        delete marke;
        return false;
    }
    if (!marke) {
        marke = new TLeseMarke(feld);
        marke->show();
        marke->raise();
    }
    marke->update();
    return neu;
}

QString Lesehinweis(const QWidget *feld)
{
    const TZugangsAngaben *angaben = TZugangsAngaben::Von(feld);
    return angaben ? angaben->Lesehinweis : QString();
}

QWidget *LeseMarke(const QWidget *feld)
{
    return feld->findChild<QWidget *>(QStringLiteral("leseMarke"), Qt::FindDirectChildrenOnly);
}

bool LesehinweisPruefen(QWidget *feld, const TLesehinweis &hinweis, TPruefAnlass anlass)
{
    const bool markiert = !Lesehinweis(feld).isEmpty();
    if (!markiert && !hinweis.Text.isEmpty()
        && (anlass == TPruefAnlass::Tippen || (anlass == TPruefAnlass::Verlassen && hinweis.Fehlt)))
        return false;
    const bool neu = LesehinweisSetzen(feld, hinweis.Text);
    if (neu && anlass == TPruefAnlass::Verlassen)
        Ansagen(feld, feld->accessibleName() + QStringLiteral(": ") + hinweis.Text);
    return neu;
}
