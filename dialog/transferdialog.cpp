// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/transferdialog.h"

#include "dialog/feldedit.h"
#include "dialog/hilfe.h"

#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>

TTransferDialog::TTransferDialog(QWidget *parent, std::span<char> puffer)
    : QDialog(parent)
    , m_puffer(puffer)
    , m_abgeschlossen(puffer.empty()) // ohne Puffer gibt es nichts abzudecken
{
    // Dialogeinheiten: waagrecht ein Viertel der mittleren Breite von A–Z und a–z, senkrecht ein
    // Achtel der Zeilenhöhe der Dialogschrift.
    const QFontMetrics metrik(font());
    const int breite52 =
        metrik.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_basisX = (breite52 / 26 + 1) / 2;
    m_basisY = metrik.height();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

QRect TTransferDialog::Einheiten(int x, int y, int breite, int hoehe) const
{
    auto waagrecht = [this](int wert) {
        return static_cast<int>(wert * m_basisX / 4 + 0.5);
    };
    auto senkrecht = [this](int wert) {
        return static_cast<int>(wert * m_basisY / 8 + 0.5);
    };
    return { waagrecht(x), senkrecht(y), std::max(1, waagrecht(breite)), std::max(1, senkrecht(hoehe)) };
}

void TTransferDialog::VorlageGroesse(int breite, int hoehe)
{
    m_vorlage = { breite, hoehe };
    setFixedSize(Einheiten(0, 0, breite, hoehe).size());
}

void TTransferDialog::Platzieren(QWidget *steuerelement, int x, int y, int breite, int hoehe)
{
    m_plaetze.push_back({ steuerelement, QRect(x, y, breite, hoehe) });
    steuerelement->setGeometry(Einheiten(x, y, breite, hoehe));
}

void TTransferDialog::Anordnen()
{
    // Was jedes Steuerelement mindestens braucht: Beschriftungen ihren Text, Edits ihre längste
    // Eingabe. Ist die Schrift breiter als die der Vorlage, wird die Vorlage gestreckt.
    double streckungX = 1.0;
    double streckungY = 1.0;
    for (const TPlatz &platz : m_plaetze) {
        QSize bedarf;
        if (auto *edit = qobject_cast<TFeldEdit *>(platz.steuerelement)) {
            const int zeichen = std::min(edit->Zeichen(), 12);
            bedarf = { edit->fontMetrics().horizontalAdvance(QString(zeichen, QLatin1Char('0'))) + 8,
                edit->fontMetrics().height() + 4 };
        } else if (auto *text = qobject_cast<QLabel *>(platz.steuerelement); text && !text->text().isEmpty()) {
            bedarf = { text->fontMetrics().horizontalAdvance(text->text()) + 2 * text->frameWidth() + 2,
                text->fontMetrics().height() };
        } else if (auto *knopf = qobject_cast<QPushButton *>(platz.steuerelement)) {
            bedarf = { knopf->fontMetrics().horizontalAdvance(knopf->text()) + 12, knopf->fontMetrics().height() + 6 };
        } else {
            continue;
        }
        const QRect jetzt = Einheiten(0, 0, platz.einheiten.width(), platz.einheiten.height());
        streckungX = std::max(streckungX, static_cast<double>(bedarf.width()) / jetzt.width());
        streckungY = std::max(streckungY, static_cast<double>(bedarf.height()) / jetzt.height());
    }
    m_basisX *= std::min(streckungX, 2.0);
    m_basisY *= std::min(streckungY, 2.0);
    // Bei einem gebrochenen Maßstab (1,5) fiele eine Kante auf einer ungeraden Koordinate zwischen
    // zwei Bildpunkte, und der Rahmen des Steuerelements verlöre sie: alle Kanten auf ein Raster, das
    // ganze Bildpunkte trifft.
    const double massstab = devicePixelRatioF();
    int raster = 1;
    while (raster < 8 && std::abs(raster * massstab - std::round(raster * massstab)) > 0.01)
        ++raster;
    const auto einrasten = [raster](int wert) {
        return (wert + raster / 2) / raster * raster;
    };
    for (const TPlatz &platz : m_plaetze) {
        const QRect &e = platz.einheiten;
        QRect ziel = Einheiten(e.x(), e.y(), e.width(), e.height());
        if (auto *linie = qobject_cast<QFrame *>(platz.steuerelement); linie && linie->frameShape() == QFrame::HLine)
            ziel.setHeight(std::max(ziel.height(), 2));
        const int links = einrasten(ziel.left());
        const int oben = einrasten(ziel.top());
        ziel = QRect(links,
            oben,
            std::max(raster, einrasten(ziel.left() + ziel.width()) - links),
            std::max(raster, einrasten(ziel.top() + ziel.height()) - oben));
        platz.steuerelement->setGeometry(ziel);
    }
    if (m_vorlage.isValid())
        setFixedSize(Einheiten(0, 0, m_vorlage.width(), m_vorlage.height()).size());
}

void TTransferDialog::VorlageFehler(const char *was) const
{
    qFatal("Dialog %s (%s): %s", metaObject()->className(), qPrintable(objectName()), was);
}

void TTransferDialog::Binden(QWidget *steuerelement, std::span<char> feld)
{
    if (feld.empty() || feld.data() != m_puffer.data() + m_belegt || m_belegt + feld.size() > m_puffer.size())
        VorlageFehler("Feld liegt nicht unmittelbar hinter dem vorigen im Übertragungspuffer");
    if (m_abgeschlossen)
        VorlageFehler("Steuerelement nach BindungAbschliessen gebunden");
    m_bindungen.push_back({ steuerelement, feld });
    m_belegt += feld.size();
}

void TTransferDialog::BindungAbschliessen()
{
    if (m_belegt != m_puffer.size())
        VorlageFehler("die Steuerelemente decken den Übertragungspuffer nicht ganz ab");
    m_abgeschlossen = true;
}

TFeldEdit *TTransferDialog::Edit(std::span<char> feld, int x, int y, int breite, int hoehe, const QString &name)
{
    auto *edit = new TFeldEdit(this, static_cast<int>(feld.size()));
    edit->setObjectName(name);
    Platzieren(edit, x, y, breite, hoehe);
    Binden(edit, feld);
    return edit;
}

QLabel *TTransferDialog::Statisch(std::span<char> feld, int x, int y, int breite, int hoehe, const QString &name)
{
    auto *statisch = new QLabel(this);
    statisch->setObjectName(name);
    statisch->setTextFormat(Qt::PlainText); // gespeicherter Text ist nie Markup
    Platzieren(statisch, x, y, breite, hoehe);
    Binden(statisch, feld);
    return statisch;
}

QLabel *TTransferDialog::Beschriftung(const QString &text, int x, int y, int breite, int hoehe)
{
    auto *beschriftung = new QLabel(text, this);
    beschriftung->setTextFormat(Qt::PlainText);
    Platzieren(beschriftung, x, y, breite, hoehe);
    return beschriftung;
}

QPushButton *TTransferDialog::Knopf(const QString &text, int x, int y, int breite, int hoehe, const QString &name)
{
    auto *knopf = new QPushButton(text, this);
    knopf->setObjectName(name);
    // Enter drückt den Knopf mit dem Fokus, sonst "Schalter": so zeigt Qt es auch an.
    knopf->setAutoDefault(true);
    Platzieren(knopf, x, y, breite, hoehe);
    return knopf;
}

QFrame *TTransferDialog::Rahmen(int x, int y, int breite, int hoehe)
{
    auto *rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::StyledPanel);
    rahmen->setFrameShadow(QFrame::Sunken);
    Platzieren(rahmen, x, y, breite, hoehe);
    rahmen->lower();
    return rahmen;
}

QFrame *TTransferDialog::Linie(int x, int y, int breite, int hoehe)
{
    auto *linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    Platzieren(linie, x, y, breite, hoehe);
    return linie;
}

void TTransferDialog::TabFolge(std::initializer_list<QWidget *> folge)
{
    QWidget *vorher = nullptr;
    for (QWidget *naechstes : folge) {
        if (vorher)
            setTabOrder(vorher, naechstes);
        vorher = naechstes;
    }
    if (folge.size() > 0)
        (*folge.begin())->setFocus();
}

void TTransferDialog::KnoepfeVerbinden(QPushButton *ok, QPushButton *abbruch, QPushButton *hilfe, int hilfeThema)
{
    m_hilfeThema = hilfeThema;
    ok->setDefault(true);
    ok->setAccessibleDescription(QStringLiteral("Übernehmen und schließen"));
    abbruch->setAccessibleDescription(QStringLiteral("Verwerfen und schließen"));
    hilfe->setAccessibleDescription(QStringLiteral("Hilfe zu diesem Fenster"));
    connect(ok, &QPushButton::clicked, this, &TTransferDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &TTransferDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [this, hilfeThema] {
        HilfeAnfordern(this, hilfeThema);
    });
}

void TTransferDialog::PufferInSteuerelemente()
{
    if (!m_abgeschlossen)
        VorlageFehler("BindungAbschliessen fehlt im Konstruktor");
    for (const TBindung &bindung : m_bindungen) {
        const QString text = FeldAlsText(bindung.feld);
        if (auto *edit = qobject_cast<QLineEdit *>(bindung.steuerelement))
            edit->setText(text);
        else if (auto *statisch = qobject_cast<QLabel *>(bindung.steuerelement))
            statisch->setText(text);
    }
}

void TTransferDialog::SteuerelementeInPuffer()
{
    if (!m_abgeschlossen)
        VorlageFehler("BindungAbschliessen fehlt im Konstruktor");
    for (const TBindung &bindung : m_bindungen) {
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(bindung.steuerelement))
            text = edit->text();
        else if (auto *statisch = qobject_cast<QLabel *>(bindung.steuerelement))
            text = statisch->text();
        TextInFeld(bindung.feld, text);
    }
}

void TTransferDialog::accept()
{
    SteuerelementeInPuffer();
    done(Ok);
}

void TTransferDialog::reject()
{
    done(Abbruch);
}

void TTransferDialog::showEvent(QShowEvent *event)
{
    if (!m_eingerichtet) {
        m_eingerichtet = true;
        PufferInSteuerelemente();
        Anordnen();
    }
    QDialog::showEvent(event);
}

void TTransferDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_hilfeThema > 0) {
        HilfeAnfordern(this, m_hilfeThema);
        return;
    }
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Enter drückt den Knopf mit dem Fokus, sonst bestätigt es den Dialog.
            if (auto *knopf = qobject_cast<QPushButton *>(focusWidget()))
                knopf->click();
            else
                accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
