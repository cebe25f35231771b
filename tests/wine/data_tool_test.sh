# ktentti-data.exe under wine packs the sample sources into files that are
# byte for byte the Linux tool's, and verifies them. Its input is no
# console, as from a script: alone in a console it would wait for a key.
#     bash data_tool_test.sh PATH-TO-KTENTTI-DATA.EXE LINUX-BUILD-DIR
set -u
exe=$1
linux=$2
source_dir=$(dirname "$0")/../../data
out=$(mktemp -d "${TMPDIR:-/tmp}/kt-wine-pack.XXXXXX")
trap 'rm -rf "$out"' EXIT
status=0
for f in RAMAAR RALIIK RABEST RATRAF RAOPAS RAGUIDE; do
    "$linux/ktentti-data" pack "$source_dir/$f.txt" "$out/$f.linux" || status=1
    wine "$exe" pack "$source_dir/$f.txt" "$out/$f" < /dev/null || { echo "FAIL: pack $f under wine" >&2; status=1; }
    cmp "$out/$f" "$out/$f.linux" || { echo "FAIL: $f differs from the Linux tool's" >&2; status=1; }
    wine "$exe" verify "$out/$f" < /dev/null | tr -d '\r' | grep -qx "$out/$f: good" ||
        { echo "FAIL: verify $f under wine" >&2; status=1; }
done
# unpack writes LF line ends, as on Linux: standard output is binary.
wine "$exe" unpack "$out/RAOPAS" < /dev/null > "$out/RAOPAS.txt" || status=1
cmp "$out/RAOPAS.txt" <("$linux/ktentti-data" unpack "$out/RAOPAS.linux") ||
    { echo "FAIL: unpack differs from the Linux tool's" >&2; status=1; }
[ $status = 0 ] && echo "PASS: data_tool_test"
exit $status
