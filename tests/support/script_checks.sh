# What the script tests share, sourced by them: a temp folder "$work" removed at the end,
# check DESCRIPTION COMMAND... that counts the command's success and names a failure, and
# finish, which prints the counts and fails when any check failed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAILED: $what"
        failed=$((failed + 1))
    fi
}

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
