# Output that cannot be written fails the command, as it does for the GNU
# programs: --help and --version into a full disk, and the tool's commands.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

expect_failure() {
    local what=$1 message=$2
    shift 2
    "$@" > /dev/full 2> "$KT_TMP/err"
    kt_expect_eq "$?" 1 "exit status of $what into a full disk"
    kt_expect_eq "$(cat "$KT_TMP/err")" "$message: cannot write the output: No space left on device" \
        "message of $what"
}

expect_failure "ktentti --help" ktentti "$KT_BIN" --help
expect_failure "ktentti --version" ktentti "$KT_BIN" --version
expect_failure "ktentti-data --help" ktentti-data "$KT_BUILD/ktentti-data" --help
expect_failure "ktentti-data verify" ktentti-data "$KT_BUILD/ktentti-data" verify "$KT_BUILD/RAMAAR"

kt_pass
