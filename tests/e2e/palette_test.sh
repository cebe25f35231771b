# The console's own colors on a terminal of 256: the help line white on the
# console's brown, not on the terminal's yellow, and readable (contrast of
# at least 4.5 : 1, as text should be).
source "$(dirname "$0")/lib.sh"
kt_init "$@"

# kt_help_colors: the foreground and background of the help line's first
# letter, as SGR codes.
kt_help_colors() {
    kt_capture_escapes | sed -n 25p | LC_ALL=C awk '{
        fg = "-1"; bg = "-1"; s = $0
        while (length(s) > 0) {
            if (substr(s, 1, 1) == "\033") {
                e = index(s, "m")
                n = split(substr(s, 3, e - 3), code, ";")
                for (i = 1; i <= n; i++) {
                    if (code[i] == "38" || code[i] == "48") {
                        c = code[i] ";" code[i + 1] ";" code[i + 2]; i += 2
                        if (code[i - 2] == "38") fg = c; else bg = c
                    } else if (code[i] == "0" || code[i] == "") { fg = "-1"; bg = "-1" }
                    else if (code[i] ~ /^(3|9)[0-7]$/) fg = code[i]
                    else if (code[i] ~ /^(4|10)[0-7]$/) bg = code[i]
                }
                s = substr(s, e + 1)
                continue
            }
            if (substr(s, 1, 1) != " ") { print fg, bg; exit }
            s = substr(s, 2)
        }
    }'
}

# kt_contrast FG BG: the contrast ratio of two entries of the 256, times 10.
kt_contrast() {
    LC_ALL=C awk -v a="$1" -v b="$2" '
        function level(i) { split("0 95 135 175 215 255", l, " "); return l[i + 1] }
        function channel(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
        function luminance(n,   r, g, b, i) {
            if (n >= 232) { r = g = b = 8 + 10 * (n - 232) }
            else { i = n - 16; r = level(int(i / 36)); g = level(int(i / 6) % 6); b = level(i % 6) }
            return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)
        }
        BEGIN {
            x = luminance(a); y = luminance(b)
            if (x < y) { t = x; x = y; y = t }
            printf "%d\n", 10 * (x + 0.05) / (y + 0.05)
        }'
}

kt_use_terminal xterm-256color
kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
read -r fg bg <<< "$(kt_help_colors)"
kt_expect_eq "$fg $bg" "38;5;231 48;5;130" "help line colors on xterm-256color"
ratio=$(kt_contrast "${fg##*;}" "${bg##*;}")
[ "$ratio" -ge 45 ] || kt_fail "the help line's contrast is $ratio / 10, below 4.5"

# Monochrome stays without colors there.
kt_start SU BW
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_expect_eq "$(kt_help_colors)" "-1 -1" "monochrome help line on xterm-256color"

kt_pass
