// The diamond game's program entries, for the package's program list.
#pragma once

namespace diamond {

void Blokan3VMain();

}  // namespace diamond
