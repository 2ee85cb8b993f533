#include "programs/registry.h"

#include "games/balloon/balloon_program.h"
#include "programs/title.h"

namespace programs {

const std::vector<vpc::ProgramInfo>& PackagePrograms() {
    static const std::vector<vpc::ProgramInfo> kPrograms = {
        {"BLOKMENU.EXE", blokmenu::BlokmenuMain},
        {"BLOKAN1V.EXE", balloon::Blokan1VMain},
        {"TITLE.EXE", title::TitleMain},
    };
    return kPrograms;
}

}  // namespace programs
