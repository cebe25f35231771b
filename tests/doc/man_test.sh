# A man page renders without a warning, as groff checks it with every
# warning on and, where man-db is installed, as man checks it.
# Run as: bash man_test.sh PAGE. Status 77: the check could not be made.
page=$1
if ! command -v groff > /dev/null; then
    echo "SKIPPED: groff is not installed"
    exit 77
fi
out=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1)
if [ -n "$out" ]; then
    printf 'FAIL: groff warns about %s:\n%s\n' "$page" "$out"
    exit 1
fi
if command -v man > /dev/null; then
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 > /dev/null)
    if [ -n "$out" ]; then
        printf 'FAIL: man warns about %s:\n%s\n' "$page" "$out"
        exit 1
    fi
fi
echo "PASS: $page"
