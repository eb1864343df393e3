// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// gleitzeit-hilfe DATEI THEMA: zeigt die Hilfedatei (HTML mit <a name="N">) am Thema N.
// Läuft schon einer, bekommt er die Anfrage über einen lokalen Socket, und dieser Aufruf endet.
// Die Datei wird gesucht im aktuellen Verzeichnis, neben dem Programm, dann im Datenverzeichnis.

#include "resources/symbole.h"
#include "zugang/lesetext.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSet>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace
{

// Ein Betrachter je Benutzer und grafischer Sitzung: eine Anfrage von einer anderen Anzeige
// desselben Benutzers öffnet dort einen eigenen.
QString KanalName()
{
    const QByteArray vorgabe = qgetenv("GLEITZEIT_HILFE_KANAL");
    if (!vorgabe.isEmpty())
        return QString::fromLocal8Bit(vorgabe);
    QByteArray anzeige = qgetenv("WAYLAND_DISPLAY");
    if (anzeige.isEmpty())
        anzeige = qgetenv("DISPLAY");
    QString sitzung = QString::fromLocal8Bit(anzeige);
    for (QChar &zeichen : sitzung) {
        if (!zeichen.isLetterOrNumber())
            zeichen = QLatin1Char('_');
    }
    return QStringLiteral("gleitzeit-hilfe-%1-%2").arg(::getuid()).arg(sitzung);
}

// Wo die Hilfedatei gesucht wird: im aktuellen Verzeichnis, neben dem Programm, im
// Datenverzeichnis relativ zum Programm (wohin auch immer der Baum installiert ist), zuletzt im
// beim Bauen eingestellten Datenverzeichnis.
QStringList SuchOrte()
{
    const QDir programm(QCoreApplication::applicationDirPath());
    return { QDir::currentPath(),
        programm.absolutePath(),
        QDir::cleanPath(programm.absoluteFilePath(QStringLiteral(GLEITZEIT_DATENDIR_RELATIV))),
        QStringLiteral(GLEITZEIT_DATENDIR) };
}

QString DateiFinden(const QString &name)
{
    if (name.contains(QLatin1Char('/')))
        return QFileInfo(name).isFile() ? QFileInfo(name).absoluteFilePath() : QString();
    for (const QString &ort : SuchOrte()) {
        const QFileInfo datei(QDir(ort), name);
        if (datei.isFile())
            return datei.absoluteFilePath();
    }
    return {};
}

// Für Vorleser ist der Hilfetext ein Dokument mit Cursor und Auswahl: das Vorlesen beginnt am
// Cursor, und die Pfeiltasten lesen Zeile für Zeile.
class THilfeTextZugang : public TLeseDokumentZugang
{
public:
    explicit THilfeTextZugang(QTextBrowser *text)
        : TLeseDokumentZugang(text)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand = TLeseDokumentZugang::state();
        zustand.selectableText = true;
        return zustand;
    }

    QRect characterRect(int stelle) const override
    {
        QTextCursor cursor(Text()->document());
        cursor.setPosition(std::clamp(stelle, 0, characterCount()));
        QRect rechteck = Text()->cursorRect(cursor);
        rechteck.setWidth(Text()->fontMetrics().averageCharWidth());
        return QRect(Text()->viewport()->mapToGlobal(rechteck.topLeft()), rechteck.size());
    }
    int offsetAtPoint(const QPoint &punkt) const override
    {
        return Text()->cursorForPosition(Text()->viewport()->mapFromGlobal(punkt)).position();
    }
    void scrollToSubstring(int von, int) override
    {
        setCursorPosition(von);
    }
    void selection(int nummer, int *von, int *bis) const override
    {
        const QTextCursor cursor = Text()->textCursor();
        *von = nummer == 0 && cursor.hasSelection() ? cursor.selectionStart() : 0;
        *bis = nummer == 0 && cursor.hasSelection() ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override
    {
        return Text()->textCursor().hasSelection() ? 1 : 0;
    }
    void addSelection(int von, int bis) override
    {
        setSelection(0, von, bis);
    }
    void removeSelection(int) override
    {
        QTextCursor cursor = Text()->textCursor();
        cursor.clearSelection();
        Text()->setTextCursor(cursor);
    }
    void setSelection(int, int von, int bis) override
    {
        QTextCursor cursor(Text()->document());
        cursor.setPosition(std::clamp(von, 0, characterCount()));
        cursor.setPosition(std::clamp(bis, 0, characterCount()), QTextCursor::KeepAnchor);
        Text()->setTextCursor(cursor);
    }
    int cursorPosition() const override
    {
        return Text()->textCursor().position();
    }
    void setCursorPosition(int stelle) override
    {
        QTextCursor cursor(Text()->document());
        cursor.setPosition(std::clamp(stelle, 0, characterCount()));
        Text()->setTextCursor(cursor);
    }

protected:
    // Wie das Dokument seine Zeichen zählt: Absätze mit einem Zeilenumbruch getrennt, die Zellen
    // einer Tabellenzeile in einer Zeile.
    QString Inhalt() const override
    {
        return DokumentLeseText(*Text()->document());
    }

private:
    QTextBrowser *Text() const
    {
        return static_cast<QTextBrowser *>(widget());
    }
};

QAccessibleInterface *HilfeTextZugang(const QString &klasse, QObject *objekt)
{
    if (klasse == QLatin1String("QTextBrowser") && objekt->objectName() == QLatin1String("hilfeText"))
        return new THilfeTextZugang(static_cast<QTextBrowser *>(objekt));
    return nullptr;
}

class THilfeFenster : public QMainWindow
{
public:
    THilfeFenster()
    {
        setWindowTitle(QStringLiteral("Gleitzeit - Hilfe"));
        m_text = new QTextBrowser(this);
        m_text->setObjectName(QStringLiteral("hilfeText"));
        m_text->setAccessibleName(QStringLiteral("Hilfetext"));
        // Mit Cursor: die Pfeiltasten bewegen ihn Zeile für Zeile, und ein Vorleser liest mit.
        m_text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        m_text->installEventFilter(this);
        m_text->setOpenExternalLinks(false);
        m_text->setOpenLinks(true);
        setCentralWidget(m_text);
        resize(640, 520);
        for (const QKeySequence &taste : { QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W) })
            connect(new QShortcut(taste, this), &QShortcut::activated, this, &QWidget::close);
    }

    // Zeigt die Datei am Thema; liefert den Zustand für eine Abfrage.
    void Zeigen(const QString &name, const QString &pfad, int thema)
    {
        m_name = name;
        m_thema = thema;
        m_pfad = pfad;
        m_anker.clear();
        if (pfad.isEmpty()) {
            m_zustand = QStringLiteral("datei-fehlt");
            QStringList orte = SuchOrte();
            orte.removeDuplicates();
            m_text->setPlainText(QStringLiteral("Die Hilfedatei \"%1\" wurde nicht gefunden.\n\nGesucht in:\n%2")
                                     .arg(name, orte.join(QLatin1Char('\n'))));
            return;
        }
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly)) {
            m_zustand = QStringLiteral("datei-fehlt");
            m_text->setPlainText(
                QStringLiteral("Die Hilfedatei \"%1\" lässt sich nicht lesen:\n%2").arg(pfad, datei.errorString()));
            return;
        }
        const QString html = QString::fromUtf8(datei.read(4 * 1024 * 1024));
        QSet<int> themen;
        static const QRegularExpression anker(QStringLiteral("<a\\s+name=\"(\\d+)\""));
        for (const QRegularExpressionMatch &treffer : anker.globalMatch(html))
            themen.insert(treffer.captured(1).toInt());
        if (!themen.contains(thema)) {
            m_zustand = QStringLiteral("thema-fehlt");
            m_text->setHtml(QStringLiteral("<p><b>Das Hilfethema %1 gibt es in der Hilfedatei nicht.</b> "
                                           "Hier ist der ganze Inhalt.</p><hr>")
                                .arg(thema)
                + html);
            return;
        }
        m_zustand = QStringLiteral("ok");
        m_text->setHtml(html);
        m_anker = QString::number(thema);
        AnkerZeigen();
        // Erst wenn das Fenster seine Größe hat, steht fest, wie weit gerollt werden kann.
        QTimer::singleShot(0, this, &THilfeFenster::AnkerZeigen);
    }

    [[nodiscard]] QString Zustand() const
    {
        // Zuletzt die oberste sichtbare Zeile: steht dort die Überschrift des Themas?
        const QString oben = m_text->cursorForPosition(QPoint(4, 4)).block().text();
        return QStringLiteral("%1\t%2\t%3\t%4\t%5\n").arg(m_name).arg(m_thema).arg(m_zustand, m_pfad, oben);
    }

protected:
    // Auf und Ab gehen Absatz für Absatz und in einer Tabelle Zeile für Zeile: so hört ein Vorleser
    // einen umbrochenen Absatz einmal ganz und eine Zeile der Tabelle mit allen Zellen.
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (objekt == m_text && event->type() == QEvent::KeyPress) {
            const auto *taste = static_cast<QKeyEvent *>(event);
            const int schritt = taste->key() == Qt::Key_Down ? 1 : taste->key() == Qt::Key_Up ? -1 : 0;
            if (schritt != 0 && (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                QTextCursor cursor = m_text->textCursor();
                cursor.setPosition(ZeilenAnfang(DokumentLeseText(*m_text->document()), cursor.position(), schritt));
                m_text->setTextCursor(cursor);
                m_text->ensureCursorVisible();
                return true;
            }
        }
        return QMainWindow::eventFilter(objekt, event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QMainWindow::resizeEvent(event);
        AnkerZeigen();
    }

private:
    // Die Überschrift des Themas oben im Fenster, auch beim letzten Thema der Seite: unter dem
    // Text ist so viel Platz, wie das Fenster hoch ist.
    void AnkerZeigen()
    {
        if (m_anker.isEmpty())
            return;
        QTextFrame *wurzel = m_text->document()->rootFrame();
        QTextFrameFormat format = wurzel->frameFormat();
        format.setBottomMargin(m_text->viewport()->height());
        wurzel->setFrameFormat(format);
        m_text->scrollToAnchor(m_anker);
        CursorAnsThema();
    }

    // Der Cursor steht auf der Überschrift des Themas: dort beginnt das Vorlesen.
    void CursorAnsThema()
    {
        for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
            for (auto stueck = block.begin(); !stueck.atEnd(); ++stueck) {
                if (stueck.fragment().charFormat().anchorNames().contains(m_anker)) {
                    QTextCursor cursor(block);
                    if (m_text->textCursor().position() != cursor.position())
                        m_text->setTextCursor(cursor);
                    return;
                }
            }
        }
        // Sonst die oberste sichtbare Zeile: dorthin hat scrollToAnchor das Thema gerollt.
        QTextCursor oben = m_text->cursorForPosition(QPoint(4, 4));
        oben.movePosition(QTextCursor::StartOfBlock);
        m_text->setTextCursor(oben);
    }

    QTextBrowser *m_text = nullptr;
    QString m_anker;
    QString m_name;
    int m_thema = 0;
    QString m_zustand;
    QString m_pfad;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QAccessible::installFactory(HilfeTextZugang);
    app.setDesktopFileName(QStringLiteral("de.gleitzeit.gleitzeit.hilfe"));
    app.setWindowIcon(ProgrammSymbol());
    const QStringList argumente = app.arguments();
    // --stand: was der laufende Betrachter zeigt ("DATEI<Tab>THEMA<Tab>ok<Tab>PFAD<Tab>oberste Zeile"), etwa für Tests.
    if (argumente.value(1) == QLatin1String("--stand")) {
        QLocalSocket frage;
        frage.connectToServer(KanalName());
        if (!frage.waitForConnected(2000))
            return 1;
        frage.write("stand\n");
        if (!frage.waitForReadyRead(2000))
            return 1;
        std::fputs(frage.readAll().constData(), stdout);
        return 0;
    }
    const QString name = argumente.value(1, QStringLiteral("QUARN.HLP"));
    const int thema = argumente.value(2, QStringLiteral("1")).toInt();
    const QString pfad = DateiFinden(name);

    // Ein laufender Betrachter übernimmt die Anfrage; die Datei sucht dieser Aufruf selbst,
    // denn sein aktuelles Verzeichnis ist das des Programms, das fragt.
    {
        QLocalSocket verbindung;
        verbindung.connectToServer(KanalName());
        if (verbindung.waitForConnected(500)) {
            verbindung.write(QStringLiteral("zeige\t%1\t%2\t%3\n").arg(name, pfad).arg(thema).toUtf8());
            verbindung.waitForBytesWritten(1000);
            verbindung.disconnectFromServer();
            return 0;
        }
    }

    THilfeFenster fenster;
    QLocalServer server;
    QLocalServer::removeServer(KanalName()); // ein Überrest eines abgestürzten Betrachters
    server.setSocketOptions(QLocalServer::UserAccessOption);
    server.listen(KanalName());
    QObject::connect(&server, &QLocalServer::newConnection, &fenster, [&] {
        while (QLocalSocket *anfrage = server.nextPendingConnection()) {
            QObject::connect(anfrage, &QLocalSocket::disconnected, anfrage, &QObject::deleteLater);
            QObject::connect(anfrage, &QLocalSocket::readyRead, &fenster, [&fenster, anfrage] {
                while (anfrage->canReadLine()) {
                    const QStringList teile =
                        QString::fromUtf8(anfrage->readLine(64 * 1024)).trimmed().split(QLatin1Char('\t'));
                    if (teile.value(0) == QLatin1String("zeige") && teile.size() == 4) {
                        fenster.Zeigen(teile[1], teile[2], teile[3].toInt());
                        fenster.showNormal();
                        fenster.raise();
                        fenster.activateWindow();
                    } else if (teile.value(0) == QLatin1String("stand")) {
                        anfrage->write(fenster.Zustand().toUtf8());
                    }
                }
            });
        }
    });
    fenster.Zeigen(name, pfad, thema);
    fenster.show();
    return app.exec();
}
