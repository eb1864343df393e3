// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Beim Bauen: macht aus den gerasterten PNG-Bildern eine C++-Quelle mit ihren Pixeln (ARGB32,
// vormultipliziert), damit das Programm beim Start weder PNG noch SVG lesen muss.
// Aufruf: bildwandler AUSGABE.cpp NAME=DATEI.png ...

#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

// Reads each image named on the command line and writes a C++ source with its pixels as a byte
// array, followed by the table RohBilder and its length. The arrays are written while the images
// are read; the table rows collect in eintraege and come last, because they refer to the arrays.
// Wrong usage returns 2.
int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("Aufruf: bildwandler AUSGABE.cpp NAME=DATEI.png ...\n", stderr);
        return 2;
    }
    QFile ausgabe(QString::fromLocal8Bit(argv[1]));
    if (!ausgabe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(ausgabe.errorString()));
        return 1;
    }
    QTextStream text(&ausgabe);
    text << "// Erzeugt von bildwandler; nicht von Hand ändern.\n#include \"resources/symbole.h\"\n\n"
            "namespace\n{\n\n";
    QStringList eintraege;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype gleich = argument.indexOf(QLatin1Char('='));
        const QString name = argument.left(gleich);
        QImage bild(argument.mid(gleich + 1));
        // Without "=" the index is -1, and with an empty name it is 0; both are rejected, as is an
        // image that did not load.
        if (gleich <= 0 || bild.isNull()) {
            std::fprintf(stderr, "bildwandler: %s nicht lesbar\n", argv[i]);
            return 1;
        }
        // Four bytes per pixel leave no padding at the end of a row, so the reader can use width *
        // 4 as its stride.
        bild = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Numbered from Pixel0, since names such as "gleitzeit-16" are not valid C++ identifiers.
        const QString bezeichner = QStringLiteral("Pixel%1").arg(i - 2);
        text << "alignas(4) const unsigned char " << bezeichner << "[] = {";
        for (int zeile = 0; zeile < bild.height(); ++zeile) {
            const auto *bytes = bild.constScanLine(zeile);
            for (qsizetype b = 0; b < bild.bytesPerLine(); ++b)
                text << (b % 24 == 0 ? "\n    " : " ") << bytes[b] << ',';
        }
        text << "\n};\n\n";
        eintraege << QStringLiteral("    { \"%1\", %2, %3, %4 },")
                         .arg(name)
                         .arg(bild.width())
                         .arg(bild.height())
                         .arg(bezeichner);
    }
    text << "} // namespace\n\nconst TRohbild RohBilder[] = {\n"
         << eintraege.join(QLatin1Char('\n')) << "\n};\nconst int RohBilderAnzahl = " << eintraege.size() << ";\n";
    return text.status() == QTextStream::Ok && ausgabe.flush() ? 0 : 1;
}
