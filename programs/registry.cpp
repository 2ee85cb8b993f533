#include "programs/registry.h"

#include "games/balloon/balloon_program.h"
#include "games/diamond/diamond_program.h"
#include "programs/title.h"

namespace programs {

const std::vector<vpc::ProgramInfo>& PackagePrograms() {
    static const std::vector<vpc::ProgramInfo> kPrograms = {
        {"BLOKMENU.EXE", blokmenu::BlokmenuMain},
        {"BLOKAN1V.EXE", balloon::Blokan1VMain},
        {"RERUN_1V.EXE", balloon::Rerun1VMain},
        {"BLOKAN1C.EXE", balloon::Blokan1CMain},
        {"RERUN_1C.EXE", balloon::Rerun1CMain},
        {"BLOKAN3V.EXE", diamond::Blokan3VMain},
        {"TITLE.EXE", title::TitleMain},
    };
    return kPrograms;
}

}  // namespace programs
