/*
 * Starts the CGA balloon game from a table holding only that program.
 */
#include "games/balloon/balloon_program.h"
#include "host/runner.h"

int main(int argc, char** argv) {
    return vpc::HostMain(argc, argv, {{"BLOKAN1C.EXE", balloon::Blokan1CMain}}, "BLOKAN1C.EXE");
}
