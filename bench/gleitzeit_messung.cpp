// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Das Programm wie app/main.cpp, mit dem Messhaken von bench/antwortzeit.sh.

#include "app/anwendung.h"
#include "bench/messung.h"

int main(int argc, char *argv[])
{
    TAnwendung anwendung(argc, argv);
    AntwortMessungEinrichten(anwendung);
    return anwendung.Ausfuehren();
}
