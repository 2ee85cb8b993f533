// The table of the package's programs: the only place that gives a program its DOS name.
//
// One line a program: its DOS name and entry, then in the comment the executable that starts
// with it, what that executable carries ("own": this program only; "all": every program of the
// table, as the menu does to run the others), the file that defines the entry, and the
// libraries the entry links. programs/CMakeLists.txt reads these lines and makes one executable
// a line, with a main of its own; keep each line in this shape.
#include "programs/registry.h"

#include <stdexcept>

#include "programs/entries.h"

namespace programs {

const std::vector<vpc::ProgramInfo>& PackagePrograms() {
    static const std::vector<vpc::ProgramInfo> kPrograms = {
        // DOS name      entry          executable carries  entry's file           libraries
        {"BLOKMENU.EXE", BlokmenuMain},  // Blokmenu  all   prog_menu.cpp          vpc_menu
        {"BLOKAN1V.EXE", Blokan1VMain},  // Blokan1V  own   prog_balloon.cpp       vpc_balloon
        {"RERUN_1V.EXE", Rerun1VMain},   // Rerun_1V  own   prog_rerun1v.cpp       vpc_balloon
        {"BLOKAN1C.EXE", Blokan1CMain},  // Blokan1C  own   prog_balloon_cga.cpp   vpc_balloon
        {"RERUN_1C.EXE", Rerun1CMain},   // Rerun_1C  own   prog_rerun1c.cpp       vpc_balloon
        {"BLOKAN2V.EXE", Blokan2VMain},  // Blokan2V  own   prog_numbers.cpp       vpc_numbers
        {"RERUN_2V.EXE", Rerun2VMain},   // Rerun_2V  own   prog_rerun2v.cpp       vpc_numbers
        {"BLOKAN2C.EXE", Blokan2CMain},  // Blokan2C  own   prog_numbers_cga.cpp   vpc_numbers
        {"RERUN_2C.EXE", Rerun2CMain},   // Rerun_2C  own   prog_rerun2c.cpp       vpc_numbers
        {"BLOKAN3V.EXE", Blokan3VMain},  // Blokan3V  own   prog_diamond.cpp       vpc_diamond
        {"RERUN_3V.EXE", Rerun3VMain},   // Rerun_3V  own   prog_rerun3v.cpp       vpc_diamond
        {"BLOKAN3C.EXE", Blokan3CMain},  // Blokan3C  own   prog_diamond_cga.cpp   vpc_diamond
        {"RERUN_3C.EXE", Rerun3CMain},   // Rerun_3C  own   prog_rerun3c.cpp       vpc_diamond
        {"BLOKAN4V.EXE", Blokan4VMain},  // Blokan4V  own   prog_blast.cpp         vpc_blast
        {"RERUN_4V.EXE", Rerun4VMain},   // Rerun_4V  own   prog_rerun4v.cpp       vpc_blast
        {"BLOKAN4C.EXE", Blokan4CMain},  // Blokan4C  own   prog_blast_cga.cpp     vpc_blast
        {"RERUN_4C.EXE", Rerun4CMain},   // Rerun_4C  own   prog_rerun4c.cpp       vpc_blast
        {"BLOKAN5V.EXE", Blokan5VMain},  // Blokan5V  own   prog_shooting.cpp      vpc_shooting
        {"RERUN_5V.EXE", Rerun5VMain},   // Rerun_5V  own   prog_rerun5v.cpp       vpc_shooting
        {"BLOKAN5C.EXE", Blokan5CMain},  // Blokan5C  own   prog_shooting_cga.cpp  vpc_shooting
        {"RERUN_5C.EXE", Rerun5CMain},   // Rerun_5C  own   prog_rerun5c.cpp       vpc_shooting
        {"TITLE.EXE", TitleMain},        // TITLE     own   prog_title.cpp         vpc_runtime
    };
    return kPrograms;
}

const vpc::ProgramInfo& PackageProgram(vpc::ProgramEntry entry) {
    for (const vpc::ProgramInfo& program : PackagePrograms())
        if (program.entry == entry) return program;
    throw std::logic_error("an entry that the program table does not name");
}

}  // namespace programs
