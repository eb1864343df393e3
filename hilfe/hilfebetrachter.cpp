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
#include <QScreen>
#include <QSet>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Ein Ordner, in dem nur der Benutzer etwas anlegen kann: er gehört ihm, ist kein Link und steht
// nur ihm offen (0700). Sonst steht in grund, was nicht stimmt.
bool NurFuerDenBenutzer(const QString &ordner, QString &grund)
{
    struct stat info {
    };
    if (::lstat(QFile::encodeName(ordner).constData(), &info) != 0) {
        grund = QStringLiteral("%1: %2").arg(ordner, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (S_ISLNK(info.st_mode))
        grund = QStringLiteral("%1 ist ein symbolischer Link").arg(ordner);
    else if (!S_ISDIR(info.st_mode))
        grund = QStringLiteral("%1 ist kein Verzeichnis").arg(ordner);
    else if (info.st_uid != ::getuid())
        grund = QStringLiteral("%1 gehört dem Benutzer %2").arg(ordner).arg(info.st_uid);
    else if ((info.st_mode & 07777) != 0700)
        grund = QStringLiteral("%1 hat die Rechte %2, nicht 0700")
                    .arg(ordner)
                    .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    else
        return true;
    return false;
}

// Wo der Kanal liegt: in $XDG_RUNTIME_DIR, wenn der nur dem Benutzer gehört, sonst in einem
// eigenen Ordner gleitzeit-hilfe-UID im temporären Verzeichnis, den der erste Aufruf mit 0700
// anlegt. Hat ein anderer diesen Ordner schon angelegt, gibt es keinen Kanal: leer, und grund
// sagt, warum.
QString KanalOrdner(QString &grund)
{
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString grundLaufzeit;
    if (laufzeit.startsWith(QLatin1Char('/')) && NurFuerDenBenutzer(laufzeit, grundLaufzeit))
        return laufzeit;
    const QString eigener = QDir::tempPath() + QStringLiteral("/gleitzeit-hilfe-%1").arg(::getuid());
    if (::mkdir(QFile::encodeName(eigener).constData(), 0700) != 0 && errno != EEXIST) {
        grund = QStringLiteral("%1 lässt sich nicht anlegen: %2")
                    .arg(eigener, QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    return NurFuerDenBenutzer(eigener, grund) ? eigener : QString();
}

// Ein Betrachter je Benutzer und grafischer Sitzung: eine Anfrage von einer anderen Anzeige
// desselben Benutzers öffnet dort einen eigenen. GLEITZEIT_HILFE_KANAL gibt statt dessen einen
// Namen im selben Ordner oder einen ganzen Pfad vor. Leer, wenn es keinen sicheren Ort gibt.
QString KanalName(QString &grund)
{
    const QString vorgabe = qEnvironmentVariable("GLEITZEIT_HILFE_KANAL");
    if (vorgabe.contains(QLatin1Char('/')))
        return vorgabe;
    const QString ordner = KanalOrdner(grund);
    if (ordner.isEmpty())
        return {};
    if (!vorgabe.isEmpty())
        return ordner + QLatin1Char('/') + vorgabe;
    QByteArray anzeige = qgetenv("WAYLAND_DISPLAY");
    if (anzeige.isEmpty())
        anzeige = qgetenv("DISPLAY");
    QString sitzung = QString::fromLocal8Bit(anzeige);
    for (QChar &zeichen : sitzung) {
        if (!zeichen.isLetterOrNumber())
            zeichen = QLatin1Char('_');
    }
    return ordner + QStringLiteral("/gleitzeit-hilfe-%1").arg(sitzung);
}

// Ist am anderen Ende der Verbindung derselbe Benutzer (SO_PEERCRED, vom Kern)? Nur dann geht
// eine Anfrage hinaus oder wird angenommen. Sonst steht in grund, wer es ist.
bool VomBenutzer(const QLocalSocket &verbindung, QString &grund)
{
    ucred wer {};
    socklen_t laenge = sizeof wer;
    if (::getsockopt(static_cast<int>(verbindung.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &wer, &laenge) != 0) {
        grund = QStringLiteral("SO_PEERCRED: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (wer.uid == ::getuid())
        return true;
    grund = QStringLiteral("Benutzer %1, Prozess %2").arg(wer.uid).arg(wer.pid);
    return false;
}

// Verbindet mit einem laufenden Betrachter desselben Benutzers; false, wenn keiner läuft oder am
// Kanal ein anderer Benutzer wartet (das kommt ins Protokoll).
bool Verbinden(QLocalSocket &verbindung, const QString &kanal, int warteMs)
{
    if (kanal.isEmpty())
        return false;
    verbindung.connectToServer(kanal);
    if (!verbindung.waitForConnected(warteMs))
        return false;
    QString grund;
    if (VomBenutzer(verbindung, grund))
        return true;
    std::fprintf(stderr,
        "gleitzeit-hilfe: Am Kanal %s wartet ein anderer Benutzer (%s); die Anfrage geht nicht hinaus.\n",
        qPrintable(kanal),
        qPrintable(grund));
    verbindung.abort();
    return false;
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
        // Ganz auf dem freien Teil des Schirms, auch bei großem Maßstab: so groß wie gewollt, aber
        // nicht größer als dieser (mit Platz für den Fensterrahmen), und mittig darauf.
        QSize groesse(640, 520);
        if (const QScreen *schirm = screen()) {
            const QRect frei = schirm->availableGeometry();
            groesse = groesse.boundedTo(frei.size() - QSize(16, 48));
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, groesse, frei));
        } else {
            resize(groesse);
        }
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
    QString ohneKanal;
    const QString kanal = KanalName(ohneKanal);
    if (argumente.value(1) == QLatin1String("--stand")) {
        QLocalSocket frage;
        if (!Verbinden(frage, kanal, 2000))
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
        if (Verbinden(verbindung, kanal, 500)) {
            verbindung.write(QStringLiteral("zeige\t%1\t%2\t%3\n").arg(name, pfad).arg(thema).toUtf8());
            verbindung.waitForBytesWritten(1000);
            verbindung.disconnectFromServer();
            return 0;
        }
    }

    THilfeFenster fenster;
    QLocalServer server;
    // Ohne Kanal zeigt dieser Betrachter die Hilfe trotzdem; die nächste Anfrage öffnet dann einen
    // eigenen.
    if (kanal.isEmpty()) {
        std::fprintf(stderr, "gleitzeit-hilfe: Kein sicherer Ort für den Kanal (%s).\n", qPrintable(ohneKanal));
    } else {
        QLocalServer::removeServer(kanal); // ein Überrest eines abgestürzten Betrachters
        server.setSocketOptions(QLocalServer::UserAccessOption);
        if (!server.listen(kanal))
            std::fprintf(stderr,
                "gleitzeit-hilfe: Kein Kanal %s für weitere Anfragen: %s\n",
                qPrintable(kanal),
                qPrintable(server.errorString()));
    }
    QObject::connect(&server, &QLocalServer::newConnection, &fenster, [&] {
        while (QLocalSocket *anfrage = server.nextPendingConnection()) {
            QString fremd;
            if (!VomBenutzer(*anfrage, fremd)) {
                std::fprintf(
                    stderr, "gleitzeit-hilfe: Anfrage eines anderen Benutzers abgewiesen (%s).\n", qPrintable(fremd));
                anfrage->abort();
                anfrage->deleteLater();
                continue;
            }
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
