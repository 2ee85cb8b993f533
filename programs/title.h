// TITLE.EXE: the package's title picture, shown for a few seconds or until a key.
#pragma once

namespace title {

void TitleMain();

}  // namespace title
