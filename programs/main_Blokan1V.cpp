/*
 * Hands HostMain the VGA balloon game as both sole table entry and start name.
 */
#include "games/balloon/balloon_program.h"
#include "host/runner.h"

int main(int argc, char** argv) {
    return vpc::HostMain(argc, argv, {{"BLOKAN1V.EXE", balloon::Blokan1VMain}}, "BLOKAN1V.EXE");
}
