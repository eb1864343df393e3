// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/anwendung.h"

#include <cstdio>
#include <cstring>

namespace
{

// Answers -h, --help and --version straight from the argument list; any other call goes to
// TAnwendung, whose Ausfuehren supplies the exit code.
constexpr const char *Hilfetext =
    "Aufruf: gleitzeit [DATEI]\n"
    "Die Stempelkarte der Gleitzeit: zwölf Monatskarten, Person und Arbeitszeit in einer Datei.\n"
    "\n"
    "  DATEI        diese Datendatei statt quarn.dat im aktuellen Verzeichnis öffnen\n"
    "               (etwa die Kopie eines vergangenen Jahres, quarn-2026.dat)\n"
    "  -h, --help   diese Hilfe zeigen\n"
    "  --version    die Version zeigen\n"
    "\n"
    "Sperre, Links, Rechte und Sicherungskopie gelten für DATEI wie für quarn.dat;\n"
    "siehe man gleitzeit.\n";

} // namespace

int main(int argc, char *argv[])
{
    // Vor der Anwendung: Hilfe und Version brauchen keine Anzeige.
    for (int i = 1; i < argc; ++i) {
        // Everything after "--" is left to TAnwendung, so "gleitzeit -- --help" does not print the
        // help.
        if (std::strcmp(argv[i], "--") == 0)
            break;
        // The first match wins at any position: "x.dat --version --help" prints only the version.
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Hilfetext, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // The macro must expand to a string literal, because the compiler joins it to the text
            // before it.
            std::puts("gleitzeit " GLEITZEIT_VERSION);
            return 0;
        }
    }
    TAnwendung anwendung(argc, argv);
    return anwendung.Ausfuehren();
}
