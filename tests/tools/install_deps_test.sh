# tools/install-deps with a stand-in dpkg-query and no apt-get on the PATH:
# the lists of the groups, silence when nothing is missing, the packages
# named and a failure when something is missing and apt-get is not there.
# Run as: bash install_deps_test.sh SOURCE_FOLDER
script=$1/tools/install-deps
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
expect() {  # expect WHAT ACTUAL EXPECTED
    if [ "$2" != "$3" ]; then
        printf 'FAIL: %s: expected "%s", got "%s"\n' "$1" "$3" "$2"
        faults=$((faults + 1))
    fi
}

# stub_dpkg STATUS: every package reported with that status.
stub_dpkg() {
    mkdir -p "$tmp/bin"
    printf '#!/bin/sh\nprintf "%%s" "%s"\n' "$1" > "$tmp/bin/dpkg-query"
    chmod +x "$tmp/bin/dpkg-query"
}
run() {  # run ARG...: the script on a PATH of the stand-ins alone
    out=$(PATH=$tmp/bin "$BASH" "$script" "$@" 2>&1)
    status=$?
}

run --list build
expect "status of --list" "$status" 0
expect "the build group" "$out" "cmake g++ make libncurses-dev"

run --list nothing
expect "status of an unknown group" "$status" 2

stub_dpkg "install ok installed"
run build test
expect "status with nothing missing" "$status" 0
expect "output with nothing missing" "$out" ""

stub_dpkg "deinstall ok config-files"
run build
expect "status without apt-get" "$status" 1
case $out in
*"no apt-get"*"cmake g++ make libncurses-dev"*) ;;
*) expect "the message without apt-get" "$out" "the missing packages named" ;;
esac

# npm may come with another package's nodejs: its command is enough.
printf '#!/bin/sh\n' > "$tmp/bin/npm"
chmod +x "$tmp/bin/npm"
run web
expect "status of the web group without apt-get" "$status" 1
case $out in
*"emscripten chromium"*npm*) expect "npm with its command on the path" "$out" "npm not named" ;;
*"emscripten chromium"*) ;;
*) expect "the web group's missing packages" "$out" "emscripten and chromium named" ;;
esac
rm -f "$tmp/bin/npm"
run web
case $out in
*"emscripten chromium npm"*) ;;
*) expect "npm without its command" "$out" "npm named" ;;
esac

[ $faults -eq 0 ] || exit 1
echo "PASS: install-deps"
