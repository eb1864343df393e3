// Das Programm wie app/main.cpp, mit dem Messhaken von bench/antwortzeit.sh.

#include "app/anwendung.h"
#include "bench/messung.h"

int main(int argc, char *argv[])
{
    TAnwendung anwendung(argc, argv);
    AntwortMessungEinrichten(anwendung);
    return anwendung.Ausfuehren();
}
