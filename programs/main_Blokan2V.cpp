/*
 * Runs the VGA numbers game; its one-line table carries no other program.
 */
#include "games/numbers/numbers_program.h"
#include "host/runner.h"

int main(int argc, char** argv) {
    return vpc::HostMain(argc, argv, {{"BLOKAN2V.EXE", numbers::Blokan2VMain}}, "BLOKAN2V.EXE");
}
