// Das Programm wie app/main.cpp, aber es endet, sobald das Info-Fenster gezeichnet ist.

#include "app/anwendung.h"
#include "bench/messung.h"

int main(int argc, char *argv[])
{
    TAnwendung anwendung(argc, argv);
    StartMessungEinrichten(anwendung);
    return anwendung.Ausfuehren();
}
