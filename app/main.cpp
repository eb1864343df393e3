// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/anwendung.h"

int main(int argc, char *argv[])
{
    TAnwendung anwendung(argc, argv);
    return anwendung.Ausfuehren();
}
