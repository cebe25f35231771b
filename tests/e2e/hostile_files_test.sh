# Data files that are no files: a link to an endless device, a FIFO without
# a writer, a link to the terminal itself, one over 2 GB. Each is named with
# what it is, at once; nothing waits, spins or reads the keyboard as data.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

P=$KT_TMP/prog
mkdir -p "$P"
cp "$KT_BIN" "$P/ktentti"
ln -s /dev/zero "$P/RAMAAR"
cp "$KT_BUILD/RALIIK" "$P/"
ln -s /dev/tty "$P/RAOPAS"
mkfifo "$P/RABEST"
truncate -s 3G "$P/RATRAF"  # sparse: nothing is written
KT_PROGRAM=$P/ktentti

kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")"
kt_expect_eq "$(kt_row 5 | cut -c1-40 | sed "s/ *$//")" "Tiedosto 'RAMAAR' on laite" "the regulations window"
kt_send Enter
kt_wait_row 3 "PÄÄVALIKKO"
kt_send O
kt_wait_row 1 "Tiedosto 'RAOPAS' on laite"
kt_expect_eq "$(kt_row 2)" "Hanki uusi Haruvelasta!" "row 2 of the guidance message"
kt_wait_row 3 "PÄÄVALIKKO"  # after the pause
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 2 "exit status with the traffic part alone"

kt_start SV
kt_wait_row 25 "$(kt_centered "Enter  Fortsätt")"
kt_expect_eq "$(kt_row 5)" "Filen 'RABEST' är en namngiven pipe     Filen 'RATRAF' är för stor" \
    "the two part windows"
kt_send Enter
kt_wait_exit
kt_expect_eq "$KT_STATUS" 0 "exit status with neither part loaded"

kt_pass
