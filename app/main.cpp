#include "app/anwendung.h"

int main(int argc, char *argv[])
{
    TAnwendung anwendung(argc, argv);
    return anwendung.Ausfuehren();
}
