/*
 * Starts the menu with the whole package table, so the programs it runs are carried too.
 */
#include "host/runner.h"
#include "programs/registry.h"

int main(int argc, char** argv) {
    return vpc::HostMain(argc, argv, programs::PackagePrograms(), "BLOKMENU.EXE");
}
