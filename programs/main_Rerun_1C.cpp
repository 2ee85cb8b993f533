/*
 * Starts the CGA balloon replay, passing the command line on to HostMain unchanged.
 */
#include "games/balloon/balloon_program.h"
#include "host/runner.h"

int main(int argc, char** argv) {
    return vpc::HostMain(argc, argv, {{"RERUN_1C.EXE", balloon::Rerun1CMain}}, "RERUN_1C.EXE");
}
