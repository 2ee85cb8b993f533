#!/bin/bash
# The layer check passes on the project's own tree, and fails on a small tree of files that
# break a rule, naming the file, the line and the include; every case is a tree of its own, so
# a fault is found for the case's own reason.
# Run as: bash check_layers_test.sh BINARY-DIR SOURCE-DIR
set -u
source_dir=$2
checker=$source_dir/scripts/check-layers.py
source "$source_dir/tests/support/script_checks.sh"

held() { [ "$1" = yes ]; }

out=$(python3 "$checker" "$source_dir" 2>&1)
code=$?
[ $code -eq 0 ] && ok=yes || ok=no
check "the project's tree keeps to its layers (exit $code): $out" held $ok

# One file that includes one header, both written into a fresh tree with the headers a layer
# has; the check must pass or fail as the case says, and a fault names file:2 and the include.
#   file                              include                            expect
cases="
runtime/a.cpp                         games/balloon/frame.h              fail
runtime/a.cpp                         sound/voice.h                      pass
sound/a.cpp                           runtime/blit.h                     fail
platform/a.cpp                        host/runner.h                      fail
host/a.cpp                            platform/machine.h                 pass
host/a.cpp                            sound/voice.h                      fail
menu/a.cpp                            runtime/blit.h                     pass
menu/a.cpp                            games/balloon/frame.h              fail
menu/a.cpp                            programs/registry.h                fail
games/balloon/a.cpp                   games/balloon/frame.h              pass
games/balloon/a.cpp                   menu/series.h                      fail
games/balloon/frame/a.cpp             games/balloon/balloon_game.h       fail
games/balloon/frame/a.cpp             games/balloon/frame/panels.h       pass
games/numbers/a.cpp                   games/balloon/frame/panels.h       pass
games/numbers/a.cpp                   games/balloon/balloon_game.h       fail
games/diamond/a.cpp                   games/numbers/numbers.h            fail
games/blast/a.cpp                     games/shooting/frame/frame.h       pass
games/blast/a.cpp                     games/balloon/frame/panels.h       fail
games/shooting/a.cpp                  games/shooting/frame/frame.h       pass
games/shooting/frame/a.cpp            games/shooting/cannon.h            fail
tools/mkdata/a.cpp                    sound/song_format.h                pass
tools/mkdata/a.cpp                    sound/voice.h                      fail
tools/mkdata/a.cpp                    platform/bgi.h                     fail
programs/a.cpp                        games/balloon/balloon_game.h       pass
tests/runtime/a_test.cpp              games/balloon/frame.h              pass
bench/a_bench.cpp                     menu/series.h                      pass
"
run_case() {  # tree, file, include, expect: prints whether it held, then what the check said
    local tree=$1 file=$2 include=$3 expect=$4 out code
    mkdir -p "$tree/$(dirname "$file")" "$tree/$(dirname "$include")"
    echo "// a header" > "$tree/$include"
    printf '#include <vector>\n#include "%s"\n' "$include" > "$tree/$file"
    out=$(python3 "$checker" "$tree" 2>/dev/null)
    code=$?
    if [ "$expect" = pass ]; then
        [ $code -eq 0 ] && echo yes || echo no
    else
        [ $code -eq 1 ] && grep -qF "$file:2: #include \"$include\"" <<<"$out" && echo yes || echo no
    fi
    echo "$file including $include should $expect (exit $code): $out"
}
n=0
while read -r file include expect; do  # the cases run side by side
    [ -n "$file" ] || continue
    n=$((n + 1))
    run_case "$work/case$n" "$file" "$include" "$expect" > "$work/result$n" &
done <<<"$cases"
wait
for ((i = 1; i <= n; i++)); do
    check "$(tail -n +2 "$work/result$i")" held "$(head -n 1 "$work/result$i")"
done

# Includes that are not the project's count for nothing: a system header of a layer's name, a
# quoted name of no project folder.
tree=$work/system
mkdir -p "$tree/runtime" "$tree/games/balloon"
echo "// a header" > "$tree/games/balloon/frame.h"
printf '#include <games/balloon/frame.h>\n#include "gtest/gtest.h"\n' > "$tree/runtime/a.cpp"
python3 "$checker" "$tree" >/dev/null 2>&1 && ok=yes || ok=no
check "system includes and quoted names outside the project are not looked at" held $ok

# A relative include is taken from the including file's folder.
tree=$work/relative
mkdir -p "$tree/runtime" "$tree/games/balloon"
echo "// a header" > "$tree/games/balloon/frame.h"
printf '// a file\n#include "../games/balloon/frame.h"\n' > "$tree/runtime/a.cpp"
out=$(python3 "$checker" "$tree" 2>/dev/null)
[ $? -eq 1 ] && grep -qF 'runtime/a.cpp:2:' <<<"$out" && ok=yes || ok=no
check "a relative include that reaches into another layer fails: $out" held $ok

# A source file in a folder the table does not know fails, so a new folder gets its rule.
tree=$work/unknown
mkdir -p "$tree/extras"
echo "int x;" > "$tree/extras/a.cpp"
out=$(python3 "$checker" "$tree" 2>/dev/null)
[ $? -eq 1 ] && grep -qF 'extras/a.cpp' <<<"$out" && ok=yes || ok=no
check "a file outside every layer fails: $out" held $ok

# The program table's DOS names, written anywhere but in the table and the tests, fail,
# whatever the case of their letters; build folders are not looked at.
tree=$work/names
mkdir -p "$tree/programs" "$tree/menu" "$tree/tests/menu" "$tree/build-x"
printf '    {"GAME1V.EXE", Game1VMain},  // Game1V own prog_game.cpp vpc_game\n' > "$tree/programs/registry.cpp"
printf 'void F() {}\n' > "$tree/menu/ok.cpp"
printf 'TEST(A, B) { Run("GAME1V.EXE"); }\n' > "$tree/tests/menu/a_test.cpp"
printf 'const char* n = "GAME1V.EXE";\n' > "$tree/build-x/gen.cpp"
python3 "$checker" "$tree" >/dev/null 2>&1 && ok=yes || ok=no
check "the table and the tests may name programs" held $ok
printf '// runs it\nRun("Game1V.exe");\n' > "$tree/menu/runs.cpp"
out=$(python3 "$checker" "$tree" 2>/dev/null)
[ $? -eq 1 ] && grep -qF 'menu/runs.cpp:2: the program name "Game1V.exe"' <<<"$out" && ok=yes || ok=no
check "a program name outside the table fails: $out" held $ok

python3 "$checker" "$work/no-such-folder" >/dev/null 2>&1
code=$?
[ $code -eq 2 ] && ok=yes || ok=no
check "a missing folder is a usage error (exit $code)" held $ok

finish
