#!/usr/bin/env bash
# Vesk beside Qt and FLTK on the same window of N push buttons (peer_forms.py writes it in each
# toolkit's form), timed by hyperfine in one run on this machine, with the machine's cores and
# load written beside the figures:
#
#   show     load and show the window until it is painted: peer_vesk_show on the headless
#            screen, Qt's uic code on its offscreen platform, FLTK's fluid code under Xvfb
#   build    Vesk's `vesk build` (text form to resource file) against `uic`
#   generate Vesk's `vesk gen` against `fluid -c`
#   compile  g++ -O0 -c of each one's generated source (uic's is a header: a file that
#            includes it), at the smallest N
#   memory   the peak resident size of each show at the largest N (kB)
#
# A benchmark, never a test: `./vesk.sh bench` runs it after the Google Benchmark programs.
#
#   bench/peers/compare.sh BUILD [N...]      (BUILD holds tools/vesk and bench/peer_vesk_show)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: compare.sh BUILD [N...]}" && pwd)
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100 1000 10000)
vesk=$build/tools/vesk
show=$build/bench/peer_vesk_show
python=/usr/bin/python3
for program in "$vesk" "$show"; do
    [ -x "$program" ] || { echo "compare.sh: $program is not built" >&2; exit 1; }
done
for program in hyperfine uic fluid fltk-config Xvfb pkg-config g++; do
    command -v "$program" >/dev/null || { echo "compare.sh: $program is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# FLTK draws on an X display: a server of our own, on a display it picks itself.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "compare.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work

# median COMMAND...: the median wall time of COMMAND in milliseconds.
median() {
    hyperfine -N --warmup 3 --min-runs 15 --export-json "$work/run.json" "$@" >/dev/null 2>&1
    "$python" -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$work/run.json"
}
# median_fresh OUTPUT COMMAND...: the same for a command that must not find OUTPUT there.
median_fresh() {
    local output=$1
    shift
    hyperfine -N --warmup 3 --min-runs 15 --prepare "rm -f $output" \
        --export-json "$work/run.json" "$*" >/dev/null 2>&1
    "$python" -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$work/run.json"
}
# peak COMMAND...: the peak resident size of COMMAND in kB.
peak() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}
ratio() {
    "$python" -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$1" "$2"
}
lesser() {
    "$python" -c 'import sys; print(min(float(sys.argv[1]), float(sys.argv[2])))' "$1" "$2"
}

rows=()
row() { rows+=("$(printf '%-9s %6s %10s %10s %10s %8s' "$@")"); }

for n in "${sizes[@]}"; do
    dir=$work/$n
    mkdir -p "$dir"
    cd "$dir"
    "$python" "$here/peer_forms.py" "$n" "$dir"
    "$vesk" build form.json -o form.dat
    "$vesk" gen form.dat
    uic form.ui -o ui_form.h
    fluid -c form.fl >/dev/null
    # shellcheck disable=SC2046 # the flags are words
    g++ -O2 -fPIC -I. "$here/qt_show.cpp" -o qt_show $(pkg-config --cflags --libs Qt5Widgets)
    # shellcheck disable=SC2046
    g++ -O2 -I. "$here/fltk_show.cpp" form.cxx -o fltk_show $(fltk-config --cxxflags --ldflags)

    v=$(median "$show form.dat FORM")
    q=$(median "$dir/qt_show")
    f=$(median "$dir/fltk_show")
    row show "$n" "$v" "$q" "$f" "$(ratio "$v" "$(lesser "$q" "$f")")"
    v=$(median_fresh built.dat "$vesk build form.json -o built.dat")
    q=$(median "uic form.ui -o ui_again.h")
    row build "$n" "$v" "$q" - "$(ratio "$v" "$q")"
    v=$(median "$vesk gen form.dat")
    f=$(median "fluid -c form.fl")
    row generate "$n" "$v" - "$f" "$(ratio "$v" "$f")"
    if [ "$n" = "${sizes[0]}" ]; then
        printf '#include "ui_form.h"\n' >qt_form.cpp
        qtflags=$(pkg-config --cflags Qt5Widgets)
        v=$(median "g++ -std=c++20 -O0 -c -I$source -I$source/controls form.cpp -o v.o")
        q=$(median "g++ -O0 -fPIC -c -I. $qtflags qt_form.cpp -o q.o")
        f=$(median "g++ -O0 -c -I. form.cxx -o f.o")
        row compile "$n" "$v" "$q" "$f" "$(ratio "$v" "$(lesser "$q" "$f")")"
    fi
    if [ "$n" = "${sizes[-1]}" ]; then
        v=$(peak "$show" form.dat FORM)
        q=$(peak "$dir/qt_show")
        f=$(peak "$dir/fltk_show")
        row memory "$n" "$v" "$q" "$f" "$(ratio "$v" "$(lesser "$q" "$f")")"
    fi
done

echo "Vesk beside Qt $(pkg-config --modversion Qt5Widgets) and FLTK $(fltk-config --version):" \
    "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "(milliseconds, hyperfine medians; memory in kB; ratio: Vesk over the faster peer)"
printf '%-9s %6s %10s %10s %10s %8s\n' what N vesk qt fltk ratio
printf '%s\n' "${rows[@]}"
