# Keys typed ahead are worked off at once: 5,000 keys that the main menu
# refuses, each with its beep, and then X, which ends the program in seconds
# (a pause for every beep would take minutes).
source "$(dirname "$0")/lib.sh"
kt_init "$@"

kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_send Enter
kt_wait_row 3 "PÄÄVALIKKO"
kt_type "$(printf 'z%.0s' $(seq 5000))X"
kt_wait_exit 30
kt_expect_eq "$KT_STATUS" 3 "exit status after the type-ahead"

kt_pass
