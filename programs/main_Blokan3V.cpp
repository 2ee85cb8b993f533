/*
 * Runs the VGA diamond game alone, named once as entry and once as start.
 */
#include "games/diamond/diamond_program.h"
#include "host/runner.h"

int main(int argc, char** argv) {
    return vpc::HostMain(argc, argv, {{"BLOKAN3V.EXE", diamond::Blokan3VMain}}, "BLOKAN3V.EXE");
}
