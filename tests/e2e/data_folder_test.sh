# KTENTTI_DATA names the folder looked at first: the program built beside
# the sample loads the other module found there instead, and a file missing
# there is still found in the next place.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

kt_expect_sample
D=$KT_TMP/other
mkdir -p "$D"
kt_fixture_source 0 > "$KT_TMP/RAMAAR.txt"
kt_fixture_source 1 > "$KT_TMP/RALIIK.txt"
kt_pack "$KT_TMP/RAMAAR.txt" "$D/RAMAAR"
kt_pack "$KT_TMP/RALIIK.txt" "$D/RALIIK"

cat > "$KT_TMP/named.sh" << INNER
#!/bin/sh
KTENTTI_DATA="$D" exec "$KT_BIN" "\$@"
INNER
chmod +x "$KT_TMP/named.sh"
KT_PROGRAM=$KT_TMP/named.sh

kt_start SU
kt_wait_screen "$(kt_load_screen fi "$KT_TMP/RAMAAR.txt" "$KT_TMP/RALIIK.txt")" 15

# Without RALIIK there, the traffic part comes from beside the program.
rm -f "$D/RALIIK"  # the program made it read-only; -f asks nothing
kt_unpack "$KT_BUILD/RALIIK" > "$KT_TMP/sample_RALIIK.txt"
kt_start SU
kt_wait_screen "$(kt_load_screen fi "$KT_TMP/RAMAAR.txt" "$KT_TMP/sample_RALIIK.txt")" 15

kt_pass
