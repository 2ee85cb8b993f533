/*
 * Starts the VGA balloon replay; HostMain's result becomes the exit code.
 */
#include "games/balloon/balloon_program.h"
#include "host/runner.h"

int main(int argc, char** argv) {
    return vpc::HostMain(argc, argv, {{"RERUN_1V.EXE", balloon::Rerun1VMain}}, "RERUN_1V.EXE");
}
