# The Debian package as dpkg installs it, unpacked into a scratch root: the
# files in their places, the installed ktentti --version, and the installed
# data files verified by the installed ktentti-data.
#     bash package_test.sh KTENTTI.deb
set -u

deb=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/kt-package.XXXXXX")
trap 'rm -rf "$root"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

dpkg -x "$deb" "$root" || fail "dpkg -x could not unpack $deb"
for f in usr/bin/ktentti usr/bin/ktentti-data \
    usr/share/man/man1/ktentti.1.gz usr/share/man/man1/ktentti-data.1.gz \
    usr/share/man/fi/man1/ktentti.1.gz usr/share/man/sv/man1/ktentti.1.gz \
    usr/share/doc/ktentti/copyright usr/share/doc/ktentti/changelog.gz \
    usr/share/doc/ktentti/LICENSE; do
    [ -e "$root/$f" ] || fail "the package lacks /$f"
done

version=$(dpkg-deb -f "$deb" Version)
out=$("$root/usr/bin/ktentti" --version) || fail "ktentti --version did not exit 0"
[ "$(head -n 1 <<< "$out")" = "ktentti $version" ] ||
    fail "ktentti --version says \"$(head -n 1 <<< "$out")\", the package is $version"
grep -qF "/usr/share/doc/ktentti/LICENSE" <<< "$out" ||
    fail "ktentti --version does not point at the installed licence: $out"

data=$root/usr/share/ktentti
names=(RAMAAR RALIIK RABEST RATRAF RAOPAS RAGUIDE)
out=$(cd "$data" && "$root/usr/bin/ktentti-data" verify "${names[@]}") ||
    fail "the installed data files do not verify: $out"
expected=$(printf '%s: good\n' "${names[@]}")
[ "$out" = "$expected" ] || fail "ktentti-data verify said: $out"

# The installed program looks in the installed folder last.
"$root/usr/bin/ktentti" --help | grep -qF "  6. /usr/share/ktentti" ||
    fail "ktentti --help does not name /usr/share/ktentti as the installed folder"

# man -L picks the page of the language from the installed tree.
if command -v man > /dev/null; then
    for case in "fi NIMI" "sv NAMN"; do
        read -r language heading <<< "$case"
        LC_ALL=C.UTF-8 MANPATH=$root/usr/share/man man -L "$language" ktentti 2> /dev/null |
            grep -qx "$heading" || fail "man -L $language ktentti does not open the $language page"
    done
fi

echo "PASS: $(basename "$deb") installs, runs and verifies its data"
