// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Das Vergleichsprogramm für bench/antwortzeit.sh: nacktes Qt, das dieselben Fenster baut wie
// Gleitzeit, ohne Daten, Übersetzung und Statusanzeige. Ein modales Info-Fenster vor dem
// Hauptfenster; das Hauptfenster mit den Knöpfen der Werkzeugleiste von Gleitzeit (dieselben
// Bilder, ebenso geladen) und Lücken dazwischen, 20 Einträge, vier Menüs und Statusleiste, beide
// Leisten in der 10-Punkt-Schrift von Gleitzeit; der Oktober-Knopf öffnet eine Karte mit
// denselben Steuerelementen wie die Stempelkarte (Rahmen, Werte, Edits, Knöpfe, jedes mit Namen
// für den Vorleser), deren "Berechn." alle Einträge liest und Stunden und Ergebnisse schreibt.
// Es bindet dieselben Qt-Module wie Gleitzeit.

#include "app/hauptwindow.h"
#include "bench/messung.h"
#include "resources/symbole.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFocusFrame>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace
{

// Die Vorlage der Karte in Dialogeinheiten, in Pixel so weit gestreckt, wie Gleitzeit seine Karte
// bei Qts Standardschrift im Maßstab 1 streckt: 9 Pixel je vier Einheiten waagrecht, 14 je acht
// senkrecht. So liegen beide Karten Pixel für Pixel gleich.
QRect Platz(int x, int y, int breite, int hoehe)
{
    const auto waagrecht = [](int wert) {
        return static_cast<int>(wert * 9 / 4.0 + 0.5);
    };
    const auto senkrecht = [](int wert) {
        return static_cast<int>(wert * 14 / 8.0 + 0.5);
    };
    return { waagrecht(x), senkrecht(y), waagrecht(breite), senkrecht(hoehe) };
}

QLabel *Text(QDialog *karte, const QString &text, const QRect &platz)
{
    auto *label = new QLabel(text, karte);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(platz);
    return label;
}

// Ein Wert mit Namen für den Vorleser; der Text kommt wie bei Gleitzeit erst vor dem Zeigen.
QLabel *Wert(QDialog *karte, const QString &name, const QRect &platz)
{
    auto *wert = new QLabel(karte);
    wert->setTextFormat(Qt::PlainText);
    wert->setGeometry(platz);
    wert->setAccessibleName(name);
    return wert;
}

// Ein Eintrag mit dem kräftigen Fokusrahmen, den Gleitzeit um das Feld mit dem Fokus zeichnet.
class TEintrag : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLineEdit::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter maler(this);
        maler.setPen(QPen(palette().color(QPalette::Highlight), 2));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

QLineEdit *Eintrag(QDialog *karte, int zeichen, const QString &name, const QRect &platz)
{
    auto *edit = new TEintrag(karte);
    edit->setMaxLength(zeichen);
    edit->setGeometry(platz);
    edit->setAccessibleName(name);
    return edit;
}

// Die Marke eines Eintrags, der anders gelesen wird, als er dasteht: ein kräftiger Rahmen und eine
// Ecke oben rechts über dem Feld, wie bei Gleitzeit.
class TMarke : public QFocusFrame
{
public:
    explicit TMarke(QWidget *feld)
        : QFocusFrame(feld)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(feld->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor farbe = QColor::fromHslF(0.0, 0.9, 0.42);
        QPainter maler(this);
        maler.setPen(QPen(farbe, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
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

// Eine Ansage für den Vorleser: ein unsichtbares Kind des Fensters, das den Text als Namen trägt.
void Ansagen(QDialog *karte, const QString &text)
{
    delete karte->findChild<QWidget *>(QStringLiteral("ansage"), Qt::FindDirectChildrenOnly);
    auto *ansage = new QWidget(karte);
    ansage->setObjectName(QStringLiteral("ansage"));
    ansage->setFocusPolicy(Qt::NoFocus);
    ansage->setGeometry(0, 0, 0, 0);
    ansage->hide();
    ansage->setAccessibleName(text);
}

// Was ein Steuerelement über sich sagt, wie bei Gleitzeit im Tooltip und für den Vorleser.
void Erklaeren(QWidget *steuerelement, const QString &text)
{
    steuerelement->setToolTip(QStringLiteral("<p>") + text + QStringLiteral("</p>"));
    steuerelement->setAccessibleDescription(text);
}

QFrame *Rahmen(QDialog *karte, QFrame::Shape form, const QRect &platz)
{
    auto *rahmen = new QFrame(karte);
    rahmen->setFrameShape(form);
    rahmen->setFrameShadow(QFrame::Sunken);
    rahmen->setGeometry(platz);
    return rahmen;
}

// Dieselben Steuerelemente wie die Stempelkarte, in derselben Reihenfolge, mit denselben Rahmen,
// Namen und Erklärungen für den Vorleser und derselben Tab-Folge, mit den Texten einer neuen Karte:
// die Ergebnisse noch nicht berechnet (grau), und das sagt eine Ansage.
void KarteZeigen(QWidget *parent)
{
    QDialog karte(parent);
    karte.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    karte.setWindowTitle(QStringLiteral("Karte"));
    karte.setFixedSize(Platz(0, 0, 309, 221).size());
    std::vector<QWidget *> zierde;
    for (const QRect &rahmen : { Platz(3, 12, 180, 204), Platz(186, 12, 114, 144), Platz(186, 168, 114, 48) })
        zierde.push_back(Rahmen(&karte, QFrame::StyledPanel, rahmen));

    QLabel *kopf[5] = { Wert(&karte, QStringLiteral("Jahr"), Platz(282, 0, 24, 12)),
        Wert(&karte, QStringLiteral("Monat"), Platz(246, 0, 18, 12)),
        Wert(&karte, QStringLiteral("Name"), Platz(96, 0, 60, 12)),
        Wert(&karte, QStringLiteral("Abt. Nr"), Platz(180, 0, 42, 12)),
        Wert(&karte, QStringLiteral("Pers.Nr"), Platz(30, 0, 42, 12)) };
    const struct {
        const char *text;
        int x, breite;
    } beschriftungen[5] = {
        { "Pers.Nr", 0, 30 }, { "Name", 72, 24 }, { "Abt. Nr", 156, 24 }, { "Monat:", 222, 24 }, { "Jahr", 264, 18 }
    };
    for (int i = 0; i < 5; ++i) {
        const QString erklaerung = QStringLiteral("Erklärung zu „%1“ im Kopf der Karte.").arg(i);
        Erklaeren(kopf[4 - i], erklaerung);
        QLabel *beschriftung = Text(&karte,
            QString::fromLatin1(beschriftungen[i].text),
            Platz(beschriftungen[i].x, 0, beschriftungen[i].breite, 12));
        beschriftung->setBuddy(kopf[4 - i]);
        Erklaeren(beschriftung, erklaerung);
    }

    // Spalte für Spalte: alle Beginne, alle Enden, alle Stunden; links die Tage 1 bis 16.
    QLineEdit *tage[31][3] = {};
    const char *spalten[3] = { "Beginn", "Ende", "Stunden" };
    for (int spalte = 0; spalte < 3; ++spalte) {
        for (int tag = 0; tag < 31; ++tag) {
            const int x = (tag < 16 ? 16 : 103) + 24 * spalte;
            const int y = 22 + 12 * (tag < 16 ? tag : tag - 16);
            tage[tag][spalte] = Eintrag(&karte,
                spalte == 2 ? 6 : 5,
                QStringLiteral("Tag %1 %2").arg(tag + 1).arg(QLatin1String(spalten[spalte])),
                Platz(x, y, 24, 12));
            Erklaeren(tage[tag][spalte],
                QStringLiteral("Erklärung der Spalte %1: was sie hält, wie sie gelesen wird und wer sie füllt, "
                               "mit Beispielen für die Einträge.")
                    .arg(QLatin1String(spalten[spalte])));
        }
    }
    QLabel *nummern[31] = {};
    for (int tag = 0; tag < 31; ++tag) {
        QLabel *nummer = nummern[tag] = Text(
            &karte, QString::number(tag + 1), Platz(tag < 16 ? 4 : 89, 23 + 12 * (tag < 16 ? tag : tag - 16), 11, 10));
        nummer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nummer->setBuddy(tage[tag][0]);
        Erklaeren(nummer, QStringLiteral("Tag %1: Beginn oder Tagescode, Ende und Stunden.").arg(tag + 1));
    }

    // Die Ergebnisse: versenkt umrandet, rechtsbündig, jedes mit seiner Beschriftung.
    QLabel *werte[7] = {};
    QString erklaerungen[7];
    QLineEdit *vormonat = nullptr;
    struct TErgebnis {
        const char *name;
        int x, y, breite, wertX;
    };
    const TErgebnis ergebnisse[7] = { { "Summe:", 104, 202, 40, 145 },
        { "Sollstunden", 192, 23, 54, 252 },
        { "pers. Sollstd.", 192, 52, 54, 252 },
        { "Arbeitsstd.", 192, 80, 54, 252 },
        { "bez. Fehlzeit", 192, 92, 54, 252 },
        { "ges. bez. Std.", 192, 107, 54, 252 },
        { "GAZ Folgemonat", 192, 133, 54, 252 } };
    for (int i = 0; i < 7; ++i) {
        const TErgebnis &e = ergebnisse[i];
        const QString name = QString::fromLatin1(e.name);
        werte[i] = Wert(&karte, i == 0 ? QStringLiteral("Summe") : name, Platz(e.wertX, e.y, 30, 12));
        werte[i]->setFrameShape(QFrame::Panel);
        werte[i]->setFrameShadow(QFrame::Sunken);
        werte[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        erklaerungen[i] = QStringLiteral("Erklärung des Ergebnisses %1: was es zählt, in Dezimalstunden.").arg(name);
        QLabel *beschriftung = Text(&karte, name, Platz(e.x, e.y, e.breite, 12));
        beschriftung->setBuddy(werte[i]);
        Erklaeren(beschriftung, erklaerungen[i]);
        erklaerungen[i] += QStringLiteral(" „Berechn.“ schreibt den Wert.");
        if (i == 1) {
            vormonat = Eintrag(&karte, 6, QStringLiteral("GAZ Vormonat"), Platz(252, 35, 30, 12));
            QLabel *vormonatText = Text(&karte, QStringLiteral("GAZ Vormonat"), Platz(192, 35, 54, 12));
            vormonatText->setBuddy(vormonat);
            const QString erklaerung =
                QStringLiteral("Erklärung des Übertrags aus dem Vormonat: wie er einzutragen ist.");
            Erklaeren(vormonat, erklaerung);
            Erklaeren(vormonatText, erklaerung);
        }
    }
    werte[6]->setObjectName(QStringLiteral("gazFolgemonatLabel"));
    zierde.push_back(Rahmen(&karte, QFrame::HLine, Platz(192, 49, 101, 1)));
    zierde.push_back(Rahmen(&karte, QFrame::HLine, Platz(192, 105, 103, 1)));

    // Wie bei Gleitzeit die Tage als eine Tabelle "Tage" unter allem anderen, mit Rahmen und Linien.
    auto *tabelle = new QWidget(&karte);
    tabelle->setAccessibleName(QStringLiteral("Tage"));
    for (QWidget *teil : zierde)
        teil->setParent(tabelle);
    for (auto &tag : tage) {
        for (QLineEdit *edit : tag)
            edit->setParent(tabelle);
    }
    for (QLabel *nummer : nummern)
        nummer->setParent(tabelle);
    tabelle->lower();
    const QRect belegt = tabelle->childrenRect();
    tabelle->setGeometry(0, 0, belegt.x() + belegt.width(), belegt.y() + belegt.height());

    struct TKnopf {
        const char *text;
        int x, y, breite, hoehe;
    };
    const TKnopf knoepfe[4] = { { "&Berechn.", 204, 169, 36, 24 },
        { "&Schalter", 204, 193, 40, 20 },
        { "&Abbruch", 258, 169, 40, 20 },
        { "&Hilfe", 258, 193, 32, 20 } };
    QPushButton *knopf[4] = {};
    for (int i = 0; i < 4; ++i) {
        knopf[i] = new QPushButton(QString::fromLatin1(knoepfe[i].text), &karte);
        knopf[i]->setAutoDefault(true);
        knopf[i]->setGeometry(Platz(knoepfe[i].x, knoepfe[i].y, knoepfe[i].breite, knoepfe[i].hoehe));
    }
    knopf[0]->setObjectName(QStringLiteral("berechnenButton"));
    knopf[1]->setDefault(true);

    // Tag für Tag über die drei Einträge, dann die Knöpfe, zuletzt der Übertrag.
    QWidget *vorher = nullptr;
    const auto weiter = [&vorher](QWidget *naechstes) {
        if (vorher)
            QWidget::setTabOrder(vorher, naechstes);
        vorher = naechstes;
    };
    for (auto &tag : tage) {
        for (QLineEdit *edit : tag)
            weiter(edit);
    }
    for (QPushButton *k : knopf)
        weiter(k);
    weiter(vormonat);
    for (QPushButton *k : knopf)
        Erklaeren(
            k, QStringLiteral("Erklärung des Knopfes „%1“: was er tut und welche Taste dasselbe tut.").arg(k->text()));
    Erklaeren(&karte,
        QStringLiteral("Erklärung der Karte: wie Tab durch die Tage geht, welche Tasten den Tag wechseln, die Uhrzeit "
                       "eintragen, übernehmen oder verwerfen."));

    // Wie "Berechn.": alle Einträge lesen, die Stunden der gestempelten Tage und die Ergebnisse
    // schreiben; ein Feld, das schon stimmt, bleibt, wie es ist. Ein fehlendes Ende bekommt eine
    // Marke und eine Erklärung, und eine Ansage nennt es.
    QObject::connect(knopf[0], &QPushButton::clicked, &karte, [&karte, &tage, &werte, &erklaerungen] {
        double summe = 0;
        for (auto &tag : tage) {
            if (tag[0]->text().isEmpty() && tag[1]->text().isEmpty())
                continue;
            if (tag[1]->text().isEmpty() && !tag[1]->findChild<TMarke *>()) {
                Erklaeren(tag[1], QStringLiteral("Ohne Ende zählt der Tag nicht. ") + tag[1]->accessibleDescription());
                auto *marke = new TMarke(tag[1]);
                marke->show();
                marke->raise();
                Ansagen(&karte,
                    QStringLiteral("Ein Eintrag wird anders gelesen, als er dasteht: %1.")
                        .arg(tag[1]->accessibleName()));
            }
            const double stunden = tag[1]->text().toDouble() - tag[0]->text().toDouble();
            const QString text = QString::number(stunden, 'f', 2);
            if (tag[2]->text() != text)
                tag[2]->setText(text);
            summe += stunden;
        }
        for (int i = 0; i < 7; ++i) {
            werte[i]->setText(QString::number(summe + i, 'f', 2));
            werte[i]->setPalette(QPalette());
            werte[i]->setFont(QFont());
            Erklaeren(werte[i], erklaerungen[i]);
        }
    });
    QObject::connect(knopf[1], &QPushButton::clicked, &karte, &QDialog::accept);
    QObject::connect(knopf[2], &QPushButton::clicked, &karte, &QDialog::reject);
    tage[0][0]->setFocus();

    // Die Texte einer neuen Karte, vor dem Zeigen.
    kopf[0]->setText(QStringLiteral("1995"));
    kopf[1]->setText(QStringLiteral("10"));
    vormonat->setText(QStringLiteral("0"));
    // Gedämpft und schräg, in den Farben, die Gleitzeit bei Qts Standardpalette dafür wählt.
    QPalette grau = karte.palette();
    grau.setColor(QPalette::Text, QColor(0x72, 0x72, 0x72));
    grau.setColor(QPalette::WindowText, QColor(0x69, 0x69, 0x69));
    QFont schraeg = karte.font();
    schraeg.setItalic(true);
    for (int i = 0; i < 7; ++i) {
        werte[i]->setPalette(grau);
        werte[i]->setFont(schraeg);
        Erklaeren(werte[i], QStringLiteral("Noch nicht berechnet – Berechn. drücken ") + erklaerungen[i]);
    }
    Ansagen(&karte, QStringLiteral("Die Ergebnisse sind noch nicht berechnet."));
    karte.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication anwendung(argc, argv);
    anwendung.setWindowIcon(ProgrammSymbol());
    AntwortMessungEinrichten(anwendung);
    // Ein Verweis hält Qt PrintSupport in den Abhängigkeiten (der Linker ließe eine ungenutzte
    // Bibliothek weg); Gleitzeit lädt es ebenso beim Start und druckt erst auf Befehl.
    [[maybe_unused]] const void *volatile druckteil = &QPrintDialog::staticMetaObject;
    {
        QDialog info;
        info.setWindowTitle(QStringLiteral("Leer"));
        auto *spalte = new QVBoxLayout(&info);
        spalte->addWidget(new QLabel(QStringLiteral("Leer  Version 1"), &info));
        auto *ok = new QPushButton(QStringLiteral("OK"), &info);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
        spalte->addWidget(ok);
        info.exec();
    }
    QMainWindow fenster;
    QToolBar *leiste = fenster.addToolBar(QStringLiteral("Leiste"));
    // Werkzeug- und Statusleiste in 10 Punkt, wie bei Gleitzeit.
    QFont zehnPunkt = leiste->font();
    zehnPunkt.setPointSize(10);
    leiste->setFont(zehnPunkt);
    leiste->setIconSize(QSize(20, 20));
    // Vier Menüs wie bei Gleitzeit, die Einträge reihum.
    QMenu *menues[4] = { fenster.menuBar()->addMenu(QStringLiteral("&Datei")),
        fenster.menuBar()->addMenu(QStringLiteral("&Stempelkarte")),
        fenster.menuBar()->addMenu(QStringLiteral("&Allg.")),
        fenster.menuBar()->addMenu(QStringLiteral("&Hilfe")) };
    // Die Knöpfe der Leiste, wie sie die Befehlstabelle von Gleitzeit beschreibt, mit denselben
    // Bildern, ebenso geladen.
    std::vector<const THauptWindow::TBefehl *> knoepfe;
    for (const THauptWindow::TBefehl &befehl : THauptWindow::Befehle()) {
        if (befehl.LeistenPlatz > 0)
            knoepfe.push_back(&befehl);
    }
    std::ranges::sort(knoepfe, {}, &THauptWindow::TBefehl::LeistenPlatz);
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
        if (knoepfe[i]->LueckeDavor)
            leiste->addSeparator();
        auto *aktion = new QAction(LeistenBild(knoepfe[i]->Name), knoepfe[i]->Text, &fenster);
        leiste->addAction(aktion);
        menues[i % 4]->addAction(aktion);
        if (knoepfe[i]->Nummer == MonatsBefehl(9))
            QObject::connect(aktion, &QAction::triggered, &fenster, [&fenster] {
                // Wie Gleitzeit: der gewählte Monat steht im Titel, dann öffnet seine Karte.
                fenster.setWindowTitle(QStringLiteral("Leer - Oktober"));
                KarteZeigen(&fenster);
            });
    }
    fenster.statusBar()->setFont(zehnPunkt);
    fenster.statusBar()->addWidget(new QLabel(&fenster), 1);
    for (const char *anzeige : { "CAPS", "NUM", "SCRL", "OVR" })
        fenster.statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(anzeige), &fenster));
    // Wie Gleitzeit: ohne Fenstermanager, der maximiert, füllt das Fenster so den Schirm.
    if (QScreen *schirm = fenster.screen())
        fenster.setGeometry(schirm->availableGeometry());
    fenster.showMaximized();
    return anwendung.exec();
}
