# The Windows zip: one top folder ktentti-VERSION holding exactly the two
# programs, the six data files, README.txt and LICENSE.txt; the data files
# stored as binary, so that even unzip -a (which changes the line ends of
# text entries) leaves their checksums good; README.txt in three languages;
# LICENSE.txt names what the zip holds and keeps the licence's own words.
#     bash zip_test.sh PATH-TO-KTENTTI-WINDOWS.ZIP LINUX-BUILD-DIR
set -u
zip_file=$(realpath "$1")
linux=$2
source_dir=$(dirname "$0")/../..
out=$(mktemp -d "${TMPDIR:-/tmp}/kt-wine-zip.XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
data_files="RAMAAR RALIIK RABEST RATRAF RAOPAS RAGUIDE"
# The project's version as the build knows it: the Linux program itself
# need not be built (make windows builds only the data tool there).
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$linux/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $linux/CMakeCache.txt"
top=ktentti-$version

expected=$(for f in ktentti.exe ktentti-data.exe README.txt LICENSE.txt $data_files; do echo "$top/$f"; done | sort)
kt_entries=$(zipinfo -1 "$zip_file" | sort) || fail "zipinfo cannot read $zip_file"
[ "$kt_entries" = "$expected" ] || fail "the zip holds $(echo $kt_entries), not $(echo $expected)"

# zipinfo's fifth column: t for an entry flagged as text, b for binary.
for f in $data_files ktentti.exe ktentti-data.exe; do
    zipinfo "$zip_file" "$top/$f" | grep -qE "^-[rwx-]{9} .* b[-X] [a-zA-Z0-9]{4} .* $top/$f$" ||
        fail "$f is not stored as binary: $(zipinfo "$zip_file" "$top/$f")"
done

(cd "$out" && unzip -q -a "$zip_file") || fail "unzip -a failed"
for f in $data_files; do
    "$linux/ktentti-data" verify "$out/$top/$f" > /dev/null || fail "$f is damaged after unzip -a"
done
(cd "$out" && mkdir plain && cd plain && unzip -q "$zip_file") || fail "unzip failed"
for f in README.txt LICENSE.txt; do
    [ "$(grep -c $'\r$' "$out/plain/$top/$f")" = "$(wc -l < "$out/plain/$top/$f")" ] ||
        fail "$f has a line without CR LF"
done

# README.txt: UTF-8 that Notepad knows for it, in Finnish, Swedish and
# English in that order, each saying that the statements are a sample and
# that the real rules are Traficom's.
readme=$out/plain/$top/README.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "README.txt lacks its byte order mark"
order=$(grep -nE '^(SUOMEKSI|PÅ SVENSKA|IN ENGLISH)'$'\r''$' "$readme" | cut -d: -f2 | tr -d '\r' | tr '\n' ,)
[ "$order" = "SUOMEKSI,PÅ SVENSKA,IN ENGLISH," ] || fail "README.txt's languages are $order"
for sample in "ovat harjoitusnäyte, eivät virallisen tutkinnon kysymyksiä" \
    "De är ett övningsprov, inte frågor ur den officiella examen" \
    "They are a practice sample, not questions of the official examination"; do
    grep -qF "$sample" "$readme" || fail "README.txt does not say: $sample"
done
[ "$(grep -c "Traficom: www.traficom.fi" "$readme")" = 3 ] || fail "README.txt does not name Traficom in each language"

licence=$(tr -d '\r' < "$out/plain/$top/LICENSE.txt")
! grep -qF "data/" <<< "$licence" || fail "LICENSE.txt names a data/ folder that the zip has not"
for f in ktentti.exe ktentti-data.exe $data_files; do
    grep -qw -- "$f" <<< "$licence" || fail "LICENSE.txt does not name $f"
done
[ "$(sed -n '/^Permission/,$p' <<< "$licence")" = "$(sed -n '/^Permission/,$p' "$source_dir/LICENSE")" ] ||
    fail "LICENSE.txt lost the licence's own words"
echo "PASS: zip_test"
