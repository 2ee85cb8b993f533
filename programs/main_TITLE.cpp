/*
 * Runs the title show by itself, without the menu or its table.
 */
#include "host/runner.h"
#include "programs/title.h"

int main(int argc, char** argv) {
    return vpc::HostMain(argc, argv, {{"TITLE.EXE", title::TitleMain}}, "TITLE.EXE");
}
