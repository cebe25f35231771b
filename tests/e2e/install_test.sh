# make install into a scratch root: the installed ktentti, started from
# another folder, finds the installed sample and shows the load screen of
# both parts, and leaves the installed files' modes alone; a copy of the
# user's own in the current folder comes first and loses its write bits.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

src=$(realpath "$(dirname "$0")/../..")
root=$KT_TMP/root
make -C "$src" --no-print-directory install BUILD="$KT_BUILD" DESTDIR="$root" DEPS=true \
    JOBS=2 > "$KT_TMP/install.log" 2>&1 || kt_fail "make install failed: $(cat "$KT_TMP/install.log")"
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$KT_BUILD/CMakeCache.txt")
bin=$root$prefix/bin/ktentti
data=$root$prefix/share/ktentti
for f in "$bin" "$root$prefix/bin/ktentti-data" "$data/RAMAAR" "$data/RAGUIDE" \
    "$root$prefix/share/man/man1/ktentti.1" "$root$prefix/share/man/man1/ktentti-data.1" \
    "$root$prefix/share/doc/ktentti/README.md" "$root$prefix/share/doc/ktentti/LICENSE"; do
    [ -f "$f" ] || kt_fail "make install did not install $f"
done

# The scratch root stands where the prefix would be, so the system's data
# folders are named to the program the way an installed system names them.
mkdir -p "$KT_TMP/home"
cat > "$KT_TMP/installed.sh" << INNER
#!/bin/sh
exec env -u KTENTTI_DATA -u XDG_DATA_HOME HOME="$KT_TMP/home" \
    XDG_DATA_DIRS="$root$prefix/share" "$bin" "\$@"
INNER
chmod +x "$KT_TMP/installed.sh"
KT_PROGRAM=$KT_TMP/installed.sh

modes() {  # modes FILE...: the permission bits of each, in octal
    stat -c '%a' "$@" | tr '\n' ' '
}
S=$KT_TMP/src
mkdir -p "$S"
kt_unpack "$data/RAMAAR" > "$S/RAMAAR.txt"
kt_unpack "$data/RALIIK" > "$S/RALIIK.txt"
installed_modes=$(modes "$data/RAMAAR" "$data/RALIIK")

kt_start SU
kt_wait_screen "$(kt_load_screen fi "$S/RAMAAR.txt" "$S/RALIIK.txt")" 15
kt_expect_eq "$(modes "$data/RAMAAR" "$data/RALIIK")" "$installed_modes" \
    "the modes of the installed files after a run"
kt_send Enter
kt_wait_for "PÄÄVALIKKO"
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status with both parts installed"

# The user's own copies in the current folder are found first and marked.
cp "$data/RAMAAR" "$data/RALIIK" "$KT_CWD/"
chmod 644 "$KT_CWD/RAMAAR" "$KT_CWD/RALIIK"
kt_start SU
kt_wait_screen "$(kt_load_screen fi "$S/RAMAAR.txt" "$S/RALIIK.txt")" 15
kt_expect_eq "$(modes "$KT_CWD/RAMAAR" "$KT_CWD/RALIIK")" "444 444 " \
    "the modes of the user's copies after a good read"
kt_expect_eq "$(modes "$data/RAMAAR" "$data/RALIIK")" "$installed_modes" \
    "the modes of the installed files beside the user's copies"

kt_pass
